// Components and behaviours. A behaviour is a component with life-cycle callbacks; the engine
// calls them inside its exception boundary, so a throwing callback costs one error line.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <type_traits>

#include "engine/core/ref.h"
#include "engine/core/sequence.h"

namespace eng {

class Object;
class Engine;
class Transform;
class Time;
struct Collision;  // solid contact record, defined by the physics layer
class Collider;    // defined by the physics layer

class Component {
public:
    Component();
    virtual ~Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    Object& object() const { return *object_; }
    Transform& transform() const;
    Engine& engine() const;
    bool removalPending() const { return removalPending_; }
    // The registered type name, or the C++ name when the type is not registered.
    std::string typeName() const;

    const std::shared_ptr<LifeToken>& lifeToken() const { return token_; }

    // Called by the engine right after the component joined its object (before any callback),
    // and right before it leaves. Engine layers use these to create and free their resources.
    virtual void onAttached() {}
    virtual void onDetaching() {}
    // Called when the object's activation in the hierarchy changes (all component kinds).
    virtual void onActivityChanged(bool /*active*/) {}

private:
    friend class Object;
    friend class Engine;
    Object* object_ = nullptr;
    bool removalPending_ = false;
    std::shared_ptr<LifeToken> token_;
};

// The per-frame and physics-event hooks a behaviour class implements; the engine calls each hook
// only on the behaviours that have it.
enum BehaviourHook : unsigned {
    kHookStep = 1u << 0,
    kHookFrame = 1u << 1,
    kHookAfterFrame = 1u << 2,
    kHookContactBegin = 1u << 3,
    kHookContactStay = 1u << 4,
    kHookContactEnd = 1u << 5,
    kHookTriggerBegin = 1u << 6,
    kHookTriggerStay = 1u << 7,
    kHookTriggerEnd = 1u << 8,
    kAllHooks = (1u << 9) - 1u,
};

class Behaviour : public Component {
public:
    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    // Enabled and on an object active in the hierarchy.
    bool isActiveAndEnabled() const;

    // Life cycle, in the words of the frame order in docs/architecture.md.
    virtual void onCreate() {}
    virtual void onEnable() {}
    virtual void onStart() {}
    virtual void onStep() {}       // each physics step
    virtual void onFrame() {}      // each frame
    virtual void onAfterFrame() {} // after every frame update
    virtual void onDisable() {}
    virtual void onDestroy() {}
    virtual void onQuit() {}

    // Physics events (solid contacts and trigger overlaps).
    virtual void onContactBegin(const Collision&) {}
    virtual void onContactStay(const Collision&) {}
    virtual void onContactEnd(const Collision&) {}
    virtual void onTriggerBegin(Collider&) {}
    virtual void onTriggerStay(Collider&) {}
    virtual void onTriggerEnd(Collider&) {}

    // Runs `seq` on this behaviour: at once up to its first wait, then from the frame loop.
    // It ends when this object is removed or deactivated, or when the behaviour whose method
    // produced it is removed.
    SequenceHandle startSequence(Sequence seq);
    void stopSequence(const SequenceHandle& h);
    void stopAllSequences();

    // Delayed and repeating calls on game time, run at most once per frame each.
    void invoke(std::function<void()> fn, float delay, std::string name = {});
    void invokeRepeating(std::function<void()> fn, float firstDelay, float period, std::string name = {});
    void cancelInvoke(const std::string& name);
    void cancelInvokes();
    bool isInvoking(const std::string& name) const;

    bool started() const { return started_; }
    const Time& time() const;

    // Which of the per-frame and physics-event hooks the class overrides (all when unknown).
    template <class T>
    static constexpr unsigned hooksOf();
    unsigned hooks() const { return hooks_; }

private:
    friend class Engine;
    friend class Object;
    unsigned hooks_ = kAllHooks;
    bool enabled_ = true;
    bool created_ = false;
    bool started_ = false;
    bool enableAnnounced_ = false;  // onEnable was called and no onDisable since
    int startPriority_ = 0;
};

// A hook counts as overridden unless the class plainly inherits Behaviour's own empty one.
#define ENG_HOOK_BIT(T, name, type, bit)                                                 \
    if constexpr (requires { &T::name; }) {                                             \
        if (!std::is_same_v<decltype(&T::name), type>) h |= bit;                         \
    } else {                                                                            \
        h |= bit;                                                                       \
    }
template <class T>
constexpr unsigned Behaviour::hooksOf() {
    unsigned h = 0;
    ENG_HOOK_BIT(T, onStep, void (Behaviour::*)(), kHookStep)
    ENG_HOOK_BIT(T, onFrame, void (Behaviour::*)(), kHookFrame)
    ENG_HOOK_BIT(T, onAfterFrame, void (Behaviour::*)(), kHookAfterFrame)
    ENG_HOOK_BIT(T, onContactBegin, void (Behaviour::*)(const Collision&), kHookContactBegin)
    ENG_HOOK_BIT(T, onContactStay, void (Behaviour::*)(const Collision&), kHookContactStay)
    ENG_HOOK_BIT(T, onContactEnd, void (Behaviour::*)(const Collision&), kHookContactEnd)
    ENG_HOOK_BIT(T, onTriggerBegin, void (Behaviour::*)(Collider&), kHookTriggerBegin)
    ENG_HOOK_BIT(T, onTriggerStay, void (Behaviour::*)(Collider&), kHookTriggerStay)
    ENG_HOOK_BIT(T, onTriggerEnd, void (Behaviour::*)(Collider&), kHookTriggerEnd)
    return h;
}
#undef ENG_HOOK_BIT

}  // namespace eng
