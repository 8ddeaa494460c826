// The engine: owns every object, runs the frame loop, loads scenes and templates.
// The frame order is documented in docs/architecture.md and implemented in runFrame().
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/asset_index.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/random.h"
#include "engine/core/registry.h"
#include "engine/core/time.h"

namespace eng {

class Scheduler;

// Engine layers (physics, drawing, input, sound, UI) plug into fixed slots of the frame.
class Module {
public:
    virtual ~Module() = default;
    virtual void frameStart() {}              // step 1: input
    virtual void physicsStep(float /*dt*/) {} // step 3, after the step callbacks
    virtual void uiEvents() {}                // step 5
    virtual void draw() {}                    // step 10
    virtual void frameEnd() {}                // after step 12
    virtual void layerChanged(Object&) {}
    virtual void activeSceneChanged() {}
    virtual void quitting() {}                // after every behaviour's onQuit
};

struct EngineConfig {
    std::string assetsDir;           // folder holding scenes/, templates/, sprites/ ...
    double frameTime = 1.0 / 60.0;   // used when runFrame() is called without a frame time
    uint64_t seed = 5489u;
};

// Progress of an asynchronous scene load: 0..0.9 while activation is held, then 1.
struct AsyncLoad {
    float progress = 0.0f;
    bool allowActivation = true;
    bool isDone = false;
    std::string scene;
};

class Engine {
public:
    explicit Engine(EngineConfig config = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    const EngineConfig& config() const { return config_; }
    // Faults of the assets found while the engine was made (two scene or template files of one
    // name), each also logged as an error; the game does not start with any.
    const std::vector<std::string>& startupErrors() const { return startupErrors_; }
    Time& time() { return time_; }
    const Time& time() const { return time_; }
    Random& random() { return random_; }
    Scheduler& scheduler() { return *scheduler_; }

    // ---- objects
    Object& createObject(std::string name, Object* parent = nullptr);
    // An active object with exactly this name, the oldest first; null when there is none.
    Object* find(std::string_view name) const;
    std::vector<Object*> findAll(std::string_view name, bool includeInactive = false) const;
    Object* findWithTag(std::string_view tag) const;
    std::vector<Object*> findAllWithTag(std::string_view tag) const;
    template <class T>
    T* findComponent() const;  // first active object carrying a T
    template <class T>
    std::vector<T*> findComponents() const;
    const std::vector<std::unique_ptr<Object>>& objects() const { return objects_; }
    std::vector<Object*> roots() const;

    // Removal waits for the next removal point of the frame; asking twice is harmless.
    void destroy(Object& o);
    void destroy(Component& c);
    // How many removals have been marked so far (a marked object or component reads as absent
    // to lookups and queries at once): modules that keep results of queries compare it.
    uint64_t removalMarks() const { return removalMarks_; }
    void keepAlive(Object& o);
    bool isKeptAlive(const Object& o) const;

    // ---- templates: <name>.json anywhere under assets/templates/, or registered from code
    void registerTemplate(std::string name, Json data);
    bool hasTemplate(std::string_view name);
    // Copy named "<template>(Clone)"; references inside the copy point at the copy.
    Object* instantiate(std::string_view templateName, Object* parent = nullptr);
    Object* instantiate(std::string_view templateName, Vec3 position, Quat rotation, Object* parent = nullptr);
    // Copy of a live object in its current state, named "<name>(Clone)"; registered component
    // types are copied field by field, handles into the copied tree pointing at the copies.
    Object* instantiate(Object& original, Object* parent = nullptr);
    Object* instantiate(Object& original, Vec3 position, Quat rotation, Object* parent = nullptr);

    // ---- scenes: <name>.json anywhere under assets/scenes/, or registered from code
    void registerScene(std::string name, std::function<void(Engine&)> builder);
    void registerSceneData(std::string name, Json data);
    bool hasScene(std::string_view name);
    // Loads at the end of this frame; the last request of a frame wins.
    void loadScene(std::string name);
    std::shared_ptr<AsyncLoad> loadSceneAsync(std::string name);
    // Loads at once (start-up and tests); same steps as the end-of-frame load. False, with an
    // error line and the current scene left as it is, when the scene is missing or unreadable.
    bool loadSceneNow(const std::string& name);
    const std::string& activeSceneName() const { return activeScene_; }
    // Counts scene loads (a reload of the same scene counts too); 0 before the first.
    unsigned long long sceneLoadCount() const { return sceneLoads_; }
    // Builds objects from scene-file data into the current scene (no unloading).
    std::vector<Object*> buildFromData(const Json& data, const std::string& where);
    using SceneChangedFn = std::function<void(const std::string& previous, const std::string& next)>;
    int onActiveSceneChanged(SceneChangedFn fn);
    void removeSceneChangedListener(int id);

    // ---- frame loop
    void runFrame();           // with the configured frame time
    void runFrame(double dt);  // dt: real seconds since the previous frame
    void runFrames(int n);
    void runSeconds(double seconds);  // whole frames at the configured frame time
    void quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }
    // Calls every active behaviour's onQuit (once).
    void notifyQuit();

    // ---- modules
    template <class T, class... Args>
    T& addModule(Args&&... args) {
        auto m = std::make_unique<T>(std::forward<Args>(args)...);
        T& r = *m;
        indexModule(typeid(T), m.get());
        modules_.push_back(std::move(m));
        return r;
    }
    // Asked many times a frame: a short list searched by the type's identity first (no hashing of
    // its name), by type equality only when no entry is that very identity.
    template <class T>
    T* module() const {
        const std::type_info& t = typeid(T);
        for (const auto& [type, m] : moduleIndex_)
            if (type == &t) return static_cast<T*>(m);
        for (const auto& [type, m] : moduleIndex_)
            if (*type == t) return static_cast<T*>(m);
        return nullptr;
    }

    // ---- the exception boundary: runs fn, logging a failure with the object and behaviour named
    template <class F>
    void guarded(const Component* c, const char* what, F&& fn);
    static void reportFailure(const Component* c, const char* what, const char* message);
    // The same boundary for callbacks that belong to no component (answers of outside services).
    template <class F>
    static void guardedCall(const char* what, F&& fn);

    // ---- engine-internal
    void componentAttached(Component& c);
    void behaviourActivity(Behaviour& b, bool active);
    void behaviourEnabledChanged(Behaviour& b);
    void objectRenamed(Object& o, const std::string& oldName);
    void objectLayerChanged(Object& o);
    bool building() const { return buildDepth_ > 0; }
    void processRemovals();
    void runPendingStarts();
    void ensureStarted(Behaviour& b);
    unsigned long long nextInstanceId() { return ++instanceCounter_; }

private:
    friend class Object;
    bool doSceneLoad(const std::string& name);
    static constexpr size_t kMaxTemplateNesting = 32;
    std::vector<std::string> templateChain_;  // templates being built, outermost first
    std::vector<Object*> buildObjects(const Json& list, const std::string& where, Object* parent,
                                      const std::string* rootNameOverride);
    const Json* templateData(std::string_view name);
    // The file of a scene or template name relative to the assets folder: the indexed one, else
    // <folder>/<name>.json (a file written after start-up).
    std::string assetFile(const AssetIndex& index, const char* folder, std::string_view name) const;
    // Builds a template's copy, moved to `pose` (position, rotation) when given.
    Object* instantiateTemplate(std::string_view name, Object* parent, const std::pair<Vec3, Quat>* pose);
    void announceActivation(Object& root);
    void callBehaviours(std::vector<Behaviour*>& users, void (Behaviour::*fn)(), const char* what);
    void forgetBehaviour(Behaviour& b);
    void removeObjectsNow(const std::vector<Object*>& tops);
    void removeComponentNow(Component& c);

    EngineConfig config_;
    Time time_;
    Random random_;
    std::unique_ptr<Scheduler> scheduler_;
    std::vector<std::unique_ptr<Object>> objects_;  // every object, in creation order
    std::unordered_map<std::string, std::vector<Object*>> byName_;
    std::vector<Behaviour*> behaviours_;  // in creation order
    // The behaviours with each per-frame hook, in creation order; a call walks a copy of its list.
    std::vector<Behaviour*> stepUsers_, frameUsers_, afterFrameUsers_;
    std::deque<std::vector<Behaviour*>> callCopies_;  // a deque keeps outer copies in place
    size_t callDepth_ = 0;
    std::vector<Behaviour*> pendingStarts_;
    std::vector<Object*> pendingObjectRemovals_;
    uint64_t removalMarks_ = 0;
    std::vector<Component*> pendingComponentRemovals_;
    AssetIndex sceneFiles_, templateFiles_;
    std::vector<std::string> startupErrors_;
    std::unordered_map<std::string, Json> templates_;
    std::unordered_map<std::string, std::function<void(Engine&)>> sceneBuilders_;
    std::unordered_map<std::string, Json> sceneData_;
    std::string activeScene_;
    unsigned long long sceneLoads_ = 0;
    std::string requestedScene_;
    bool sceneRequested_ = false;
    std::vector<std::shared_ptr<AsyncLoad>> asyncLoads_;
    std::vector<std::pair<int, SceneChangedFn>> sceneListeners_;
    int nextListenerId_ = 1;
    std::vector<std::unique_ptr<Module>> modules_;
    void indexModule(const std::type_info& type, Module* m);
    std::vector<std::pair<const std::type_info*, Module*>> moduleIndex_;
    int buildDepth_ = 0;
    bool quitRequested_ = false;
    bool quitNotified_ = false;
    bool tearingDown_ = false;
    unsigned long long instanceCounter_ = 0;
};

template <class T>
T* Engine::findComponent() const {
    for (auto& o : objects_)
        if (!o->removed() && o->activeInHierarchy())
            if (T* t = o->getComponent<T>()) return t;
    return nullptr;
}

template <class T>
std::vector<T*> Engine::findComponents() const {
    std::vector<T*> out;
    for (auto& o : objects_)
        if (!o->removed() && o->activeInHierarchy())
            for (T* t : o->getComponents<T>()) out.push_back(t);
    return out;
}

template <class F>
void Engine::guarded(const Component* c, const char* what, F&& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        reportFailure(c, what, e.what());
    } catch (...) {
        reportFailure(c, what, "unknown failure");
    }
}

template <class F>
void Engine::guardedCall(const char* what, F&& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        reportFailure(nullptr, what, e.what());
    } catch (...) {
        reportFailure(nullptr, what, "unknown failure");
    }
}

// A failure that game code throws when an object it requires is missing.
class MissingObject : public std::runtime_error {
public:
    explicit MissingObject(const std::string& name) : std::runtime_error("Missing object: " + name) {}
};

// Finds a required active object by name, or throws MissingObject.
Object& require(Engine& e, std::string_view name);

// True for a scene or template name that stays inside its assets folder: one or more
// slash-separated parts, none empty, "." or "..", no leading slash, backslash or control character.
bool isAssetName(std::string_view name);

}  // namespace eng
