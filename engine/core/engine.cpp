/*
 * Owns the game objects and drives their life: it creates and finds them, calls the hooks of their
 * behaviours, steps the frame and loads scenes and templates. Much of the work is deferred:
 * destroy only marks and queues, loadScene only records a name, and runFrame carries both out at
 * fixed points. Lists hold raw pointers, so removal prunes an entry from them before its memory
 * goes. During a build, components are attached but not activated; announceActivation then wakes
 * the finished tree. Callbacks run through guarded, so that one failing does not stop the loops
 * around it.
 */
#include "engine/core/engine.h"

#include <algorithm>
#include <unordered_set>

#include "engine/core/json_text.h"
#include "engine/core/log.h"
#include "engine/core/scheduler.h"
#include "engine/core/scene_file.h"

namespace eng {

Engine::Engine(EngineConfig config)
    : config_(std::move(config)), random_(config_.seed), scheduler_(std::make_unique<Scheduler>(*this)) {
    sceneFiles_.build(config_.assetsDir, "scenes");
    templateFiles_.build(config_.assetsDir, "templates");
    for (const AssetIndex* index : {&sceneFiles_, &templateFiles_})
        for (const std::string& conflict : index->conflicts()) {
            log::error(conflict + ".");
            startupErrors_.push_back(conflict);
        }
}

// The order matters: objects go while the scheduler and modules still exist, because their
// onDisable, onDestroy and onDetaching calls may use both. Clearing `objects_` afterwards drops
// what those callbacks created, which was not among the roots collected here.
Engine::~Engine() {
    tearingDown_ = true;
    for (Object* r : roots()) destroy(*r);
    processRemovals();
    scheduler_->stopAll();
    objects_.clear();
    // Modules go in the reverse order of their installation, so a layer built on another (UI on
    // drawing) can still reach it while it shuts down; a module being removed is no longer found.
    while (!modules_.empty()) {
        Module* m = modules_.back().get();
        std::erase_if(moduleIndex_, [m](const auto& entry) { return entry.second == m; });
        modules_.pop_back();
    }
}

// Keeps one entry per type: indexing a second module under the same type replaces the pointer in
// place. The types are compared by value, not by address, as one type may have more than one
// type_info object.
void Engine::indexModule(const std::type_info& type, Module* m) {
    for (auto& entry : moduleIndex_)
        if (*entry.first == type) {
            entry = {&type, m};
            return;
        }
    moduleIndex_.emplace_back(&type, m);
}

// ---------------------------------------------------------------- objects

Object& Engine::createObject(std::string name, Object* parent) {
    auto o = std::make_unique<Object>(*this, std::move(name));
    Object& ref = *o;
    objects_.push_back(std::move(o));
    // Appending keeps each name's list in creation order, which find relies on to return the
    // oldest active match.
    byName_[ref.name()].push_back(&ref);
    if (parent) ref.transform().setParent(&parent->transform(), false);
    // Outside a build the object's present activity is recorded at once, so components added next
    // are activated as they attach. During a build this is left to announceActivation.
    if (!building()) {
        ref.lastActive_ = ref.activeInHierarchy();
        ref.everActive_ = ref.lastActive_;
    }
    return ref;
}

Object* Engine::find(std::string_view name) const {
    auto it = byName_.find(std::string(name));
    if (it == byName_.end()) return nullptr;
    for (Object* o : it->second)
        if (!o->removed() && o->activeInHierarchy()) return o;
    return nullptr;
}

std::vector<Object*> Engine::findAll(std::string_view name, bool includeInactive) const {
    std::vector<Object*> out;
    auto it = byName_.find(std::string(name));
    if (it == byName_.end()) return out;
    for (Object* o : it->second)
        if (!o->removed() && (includeInactive || o->activeInHierarchy())) out.push_back(o);
    return out;
}

// Tags have no index, so this walks the objects in creation order and its cost grows with their
// number, unlike find.
Object* Engine::findWithTag(std::string_view tag) const {
    for (auto& o : objects_)
        if (!o->removed() && o->tag() == tag && o->activeInHierarchy()) return o.get();
    return nullptr;
}

std::vector<Object*> Engine::findAllWithTag(std::string_view tag) const {
    std::vector<Object*> out;
    for (auto& o : objects_)
        if (!o->removed() && o->tag() == tag && o->activeInHierarchy()) out.push_back(o.get());
    return out;
}

// The result is a separate list, so a caller can destroy objects and process removals while
// walking it.
std::vector<Object*> Engine::roots() const {
    std::vector<Object*> out;
    for (auto& o : objects_)
        if (!o->parent() && !o->removed()) out.push_back(o.get());
    return out;
}

// Must be called after the name has changed: the old name comes as an argument and the new one is
// read from the object.
void Engine::objectRenamed(Object& o, const std::string& oldName) {
    auto it = byName_.find(oldName);
    if (it != byName_.end()) {
        auto& v = it->second;
        v.erase(std::remove(v.begin(), v.end(), &o), v.end());
        if (v.empty()) byName_.erase(it);
    }
    // Keep creation order within the list of the new name.
    auto& v = byName_[o.name()];
    // Instance ids stand for creation order here. If the list holds ids 3 and 9, a renamed object
    // with id 5 goes between them, so find tries 3, then 5, then 9.
    auto pos = std::upper_bound(v.begin(), v.end(), &o, [](Object* a, Object* b) {
        return a->instanceId() < b->instanceId();
    });
    v.insert(pos, &o);
}

void Engine::objectLayerChanged(Object& o) {
    for (auto& m : modules_) m->layerChanged(o);
}

// The mark is put on the root because a scene load destroys whole root trees. An object moved
// under another root later follows that root's mark.
void Engine::keepAlive(Object& o) { o.root().keptAlive_ = true; }
bool Engine::isKeptAlive(const Object& o) const {
    const Object* r = &o;
    while (r->parent()) r = r->parent();
    return r->keptAlive_;
}

// An inactive object counts as missing too, since find passes over it. Thrown inside a guarded
// callback, the exception ends that callback.
Object& require(Engine& e, std::string_view name) {
    Object* o = e.find(name);
    if (!o) throw MissingObject(std::string(name));
    return *o;
}

// ---------------------------------------------------------------- life cycle

void Engine::reportFailure(const Component* c, const char* what, const char* message) {
    std::string line = "Exception in ";
    if (c) {
        line += c->typeName();
        line += " on \"";
        line += c->object().name();
        line += "\"";
    } else {
        line += "engine";
    }
    line += " (";
    line += what;
    line += "): ";
    line += message;
    log::exception(line);
}

// onAttached runs first and even during a build, so a component can set up its resources before
// anything else reaches it. A behaviour then joins only the lists its hooks ask for. Activation
// follows at once outside a build, and through announceActivation within one.
void Engine::componentAttached(Component& c) {
    guarded(&c, "attach", [&] { c.onAttached(); });
    auto* b = dynamic_cast<Behaviour*>(&c);
    if (b) {
        // The lookup uses the object's real class, not Behaviour. An unregistered class keeps the
        // default start priority of 0.
        if (const TypeInfo* t = TypeRegistry::instance().find(std::type_index(typeid(*b))))
            b->startPriority_ = t->startPriority;
        behaviours_.push_back(b);
        if (b->hooks_ & kHookStep) stepUsers_.push_back(b);
        if (b->hooks_ & kHookFrame) frameUsers_.push_back(b);
        if (b->hooks_ & kHookAfterFrame) afterFrameUsers_.push_back(b);
    }
    if (building()) return;
    Object& o = c.object();
    if (o.lastActive_) {
        guarded(&c, "activation", [&] { c.onActivityChanged(true); });
        if (b) behaviourActivity(*b, true);
    }
}

// onCreate comes once, at the first activation, even for a disabled behaviour; onEnable needs it
// enabled as well. Each flag is set before its callback, so a callback that changes the activity
// again cannot cause a second call.
void Engine::behaviourActivity(Behaviour& b, bool active) {
    if (active) {
        if (!b.created_) {
            b.created_ = true;
            guarded(&b, "onCreate", [&] { b.onCreate(); });
        }
        // Tested after onCreate because that callback may have disabled or destroyed the
        // behaviour, or deactivated its object.
        if (b.enabled_ && !b.enableAnnounced_ && !b.removalPending() && b.object().activeInHierarchy()) {
            b.enableAnnounced_ = true;
            guarded(&b, "onEnable", [&] { b.onEnable(); });
            // A behaviour switched off and on before its start can be queued twice; `started_`
            // still limits it to one onStart.
            if (!b.started_) pendingStarts_.push_back(&b);
        }
    } else {
        // onDisable answers an earlier onEnable, so a behaviour that was never enabled gets none.
        if (b.enableAnnounced_) {
            b.enableAnnounced_ = false;
            guarded(&b, "onDisable", [&] { b.onDisable(); });
        }
        // Deactivation ends the sequences and calls hosted on the behaviour.
        scheduler_->stopHostedBy(&b);
        scheduler_->cancelCalls(&b, nullptr);
    }
}

// Before onCreate, or while the object is inactive, nothing is called here: behaviourActivity
// reads `enabled_` when the object becomes active. Unlike deactivation, this stops no sequences or
// delayed calls.
void Engine::behaviourEnabledChanged(Behaviour& b) {
    if (!b.created_ || !b.object().lastActive_ || b.removalPending()) return;
    if (b.enabled_ && !b.enableAnnounced_) {
        b.enableAnnounced_ = true;
        guarded(&b, "onEnable", [&] { b.onEnable(); });
        if (!b.started_) pendingStarts_.push_back(&b);
    } else if (!b.enabled_ && b.enableAnnounced_) {
        b.enableAnnounced_ = false;
        guarded(&b, "onDisable", [&] { b.onDisable(); });
    }
}

// A behaviour that is not ready is skipped with `started_` still false, so its next onEnable
// queues it again. The flag is set before the call, so an onStart that throws is not repeated.
void Engine::ensureStarted(Behaviour& b) {
    if (b.started_ || !b.enabled_ || b.removalPending() || !b.object().activeInHierarchy()) return;
    b.started_ = true;
    guarded(&b, "onStart", [&] { b.onStart(); });
}

void Engine::runPendingStarts() {
    // The list is swapped out because onStart may create behaviours, which queue themselves while
    // the batch runs; the loop repeats until no new ones appear.
    while (!pendingStarts_.empty()) {
        std::vector<Behaviour*> batch;
        batch.swap(pendingStarts_);
        // Lower priorities start first and equal ones keep the order they were queued in: A at 0,
        // B at -10 and C at 0 start as B, A, C.
        std::stable_sort(batch.begin(), batch.end(),
                         [](Behaviour* a, Behaviour* b) { return a->startPriority_ < b->startPriority_; });
        for (Behaviour* b : batch) ensureStarted(*b);
    }
}

void Engine::callBehaviours(std::vector<Behaviour*>& users, void (Behaviour::*fn)(), const char* what) {
    // Behaviours added during the loop wait for the next call; removed ones are still allocated
    // until the next removal point. The copies are kept for reuse (a call may run inside another).
    if (callCopies_.size() <= callDepth_) callCopies_.emplace_back();
    std::vector<Behaviour*>& snapshot = callCopies_[callDepth_];
    // assign reuses the storage of earlier calls at this depth, so a steady number of behaviours
    // needs no new memory each frame.
    snapshot.assign(users.begin(), users.end());
    ++callDepth_;
    // The object's announced activity is its activity in the hierarchy outside a build.
    auto runnable = [this](const Behaviour* b) {
        if (!b->enabled_ || b->removalPending()) return false;
        return building() ? b->object().activeInHierarchy() : b->object().lastActive_;
    };
    for (Behaviour* b : snapshot) {
        if (!runnable(b)) continue;
        ensureStarted(*b);
        // Asked again because onStart may have disabled or destroyed the behaviour, or deactivated
        // its object.
        if (!runnable(b)) continue;
        guarded(b, what, [&] { (b->*fn)(); });
    }
    --callDepth_;
}

// Looks only in the lists that `hooks_` names, so the hooks must be the same as when the behaviour
// was attached. Pending starts are left to the caller.
void Engine::forgetBehaviour(Behaviour& b) {
    auto drop = [&b](std::vector<Behaviour*>& v) { v.erase(std::remove(v.begin(), v.end(), &b), v.end()); };
    drop(behaviours_);
    if (b.hooks_ & kHookStep) drop(stepUsers_);
    if (b.hooks_ & kHookFrame) drop(frameUsers_);
    if (b.hooks_ & kHookAfterFrame) drop(afterFrameUsers_);
}

// Set before the callbacks, the flag makes a repeated or nested call return at once. Modules hear
// of the quit after the behaviours, so they are still running during onQuit.
void Engine::notifyQuit() {
    if (quitNotified_) return;
    quitNotified_ = true;
    std::vector<Behaviour*> snapshot = behaviours_;
    for (Behaviour* b : snapshot)
        if (b->created_ && !b->removalPending() && b->object().activeInHierarchy())
            guarded(b, "onQuit", [&] { b->onQuit(); });
    for (auto& m : modules_) m->quitting();
}

// ---------------------------------------------------------------- removal

void Engine::destroy(Object& o) {
    // Marks the whole subtree at once, so callBehaviours passes over its behaviours and their
    // sequences stop within this call. The memory stays until processRemovals. Only the top object
    // is queued, as its subtree goes with it, and a second call does nothing.
    if (o.removalPending_) return;
    ++removalMarks_;
    std::vector<Object*> stack{&o};
    while (!stack.empty()) {
        Object* x = stack.back();
        stack.pop_back();
        x->removalPending_ = true;
        for (auto& c : x->components_) {
            c->removalPending_ = true;
            if (auto* b = dynamic_cast<Behaviour*>(c.get())) scheduler_->stopFor(b);
        }
        for (Transform* ch : x->transform().children()) stack.push_back(&ch->object());
    }
    pendingObjectRemovals_.push_back(&o);
}

void Engine::destroy(Component& c) {
    if (c.removalPending_) return;
    ++removalMarks_;
    c.removalPending_ = true;
    if (auto* b = dynamic_cast<Behaviour*>(&c)) scheduler_->stopFor(b);
    pendingComponentRemovals_.push_back(&c);
}

void Engine::processRemovals() {
    // Repeats because onDisable, onDestroy and onDetaching may destroy more; those entries land in
    // the emptied queues and are handled in the next round.
    while (!pendingComponentRemovals_.empty() || !pendingObjectRemovals_.empty()) {
        // Pending entries are only ever deleted here, so the raw pointers are still valid;
        // an entry whose object goes with a pending parent is handled with that parent.
        std::vector<Component*> comps;
        comps.swap(pendingComponentRemovals_);
        for (Component* c : comps)
            if (!c->object().removalPending_) removeComponentNow(*c);
        std::vector<Object*> objs;
        objs.swap(pendingObjectRemovals_);
        std::unordered_set<Object*> roots(objs.begin(), objs.end());
        std::vector<Object*> top;
        for (Object* o : objs) {
            bool underPending = false;
            // If B was destroyed first and then its parent A, both are queued. B finds A above it
            // and is left out, so its callbacks run once, as part of A's tree.
            for (Object* p = o->parent(); p && !underPending; p = p->parent())
                if (roots.count(p)) underPending = true;
            if (!underPending) top.push_back(o);
        }
        removeObjectsNow(top);
    }
}

// The callbacks run while the component is still on its object, so they can reach its neighbours.
// Every list entry must be gone before the erase below deletes it.
void Engine::removeComponentNow(Component& c) {
    auto* b = dynamic_cast<Behaviour*>(&c);
    if (b) {
        if (b->enableAnnounced_) {
            b->enableAnnounced_ = false;
            guarded(b, "onDisable", [&] { b->onDisable(); });
        }
        if (b->created_) guarded(b, "onDestroy", [&] { b->onDestroy(); });
        // destroy has already stopped its sequences; this catches those that onDisable or
        // onDestroy started since.
        scheduler_->stopFor(b);
        forgetBehaviour(*b);
        pendingStarts_.erase(std::remove(pendingStarts_.begin(), pendingStarts_.end(), b), pendingStarts_.end());
    }
    guarded(&c, "detach", [&] { c.onDetaching(); });
    Object& o = c.object();
    auto it = std::find_if(o.components_.begin(), o.components_.end(),
                           [&](const std::unique_ptr<Component>& p) { return p.get() == &c; });
    if (it != o.components_.end()) o.components_.erase(it);  // deletes it
    o.componentsStamp_ = Object::nextComponentsStamp();
}

// No entry of `tops` may lie under another, or its subtree would be gathered twice;
// processRemovals filters them for this. Memory is freed only in the last line, after the whole
// batch has had its callbacks.
void Engine::removeObjectsNow(const std::vector<Object*>& tops) {
    // Each tree gets its callbacks in turn and is unregistered at once (it reads absent from then
    // on); the lists are then pruned in one pass for the whole batch, so that removing many
    // objects costs time in proportion to their number.
    std::vector<Object*> gone;
    std::unordered_set<Behaviour*> goneB;
    for (Object* top : tops) {
        std::vector<Object*> subtree;
        std::vector<Object*> stack{top};
        while (!stack.empty()) {
            Object* x = stack.back();
            stack.pop_back();
            subtree.push_back(x);
            auto& ch = x->transform().children();
            // Reversed so that the first child is popped first: the subtree is listed parents
            // before children, in sibling order.
            for (auto it = ch.rbegin(); it != ch.rend(); ++it) stack.push_back(&(*it)->object());
        }
        std::vector<Behaviour*> doomed;
        for (Object* x : subtree)
            for (auto& c : x->components_)
                if (auto* b = dynamic_cast<Behaviour*>(c.get())) doomed.push_back(b);
        // Every onDisable in the tree comes before the first onDestroy, so no behaviour is
        // destroyed while another in its tree is still enabled.
        for (Behaviour* b : doomed)
            if (b->enableAnnounced_) {
                b->enableAnnounced_ = false;
                guarded(b, "onDisable", [&] { b->onDisable(); });
            }
        for (Behaviour* b : doomed)
            if (b->created_) guarded(b, "onDestroy", [&] { b->onDestroy(); });
        for (Behaviour* b : doomed) scheduler_->stopFor(b);
        // Walks the list backwards, so children give up their resources before their parents do.
        for (auto it = subtree.rbegin(); it != subtree.rend(); ++it)
            for (auto& c : (*it)->components_) guarded(c.get(), "detach", [&] { c->onDetaching(); });
        // Cleared only after the callbacks, which may still follow references within their own
        // tree.
        for (Object* x : subtree) {
            x->token_->ptr = nullptr;
            for (auto& c : x->components_) c->token_->ptr = nullptr;
        }
        goneB.insert(doomed.begin(), doomed.end());
        gone.insert(gone.end(), subtree.begin(), subtree.end());
    }
    if (gone.empty()) return;
    std::unordered_set<Object*> goneSet(gone.begin(), gone.end());
    // Detach the trees from parents that stay, one pass per parent.
    std::unordered_set<Transform*> parents;
    for (Object* top : tops)
        if (Transform* p = top->transform().parent(); p && !goneSet.count(&p->object())) parents.insert(p);
    for (Transform* p : parents)
        std::erase_if(p->children_, [&](Transform* c) { return goneSet.count(&c->object()) > 0; });
    for (Object* top : tops) top->transform().parent_ = nullptr;
    // The name lists, one pass per name.
    std::unordered_set<std::string> names;
    // Gathering the names in a set keeps this quick: with 500 removed objects of one name, that
    // name's list is scanned once, not 500 times.
    for (Object* x : gone) names.insert(x->name());
    for (const std::string& n : names) {
        auto it = byName_.find(n);
        if (it == byName_.end()) continue;
        std::erase_if(it->second, [&](Object* o) { return goneSet.count(o) > 0; });
        if (it->second.empty()) byName_.erase(it);
    }
    auto isGone = [&](Behaviour* b) { return goneB.count(b) > 0; };
    for (auto* list : {&behaviours_, &stepUsers_, &frameUsers_, &afterFrameUsers_}) std::erase_if(*list, isGone);
    std::erase_if(pendingStarts_, isGone);
    // Last, because this deletes the objects, and the steps above still read their names, parents
    // and components.
    std::erase_if(objects_, [&](const std::unique_ptr<Object>& x) { return goneSet.count(x.get()) > 0; });
}

// ---------------------------------------------------------------- frame loop

void Engine::runFrame() { runFrame(config_.frameTime); }

// A quit requested during a frame lets that frame finish and stops before the next.
void Engine::runFrames(int n) {
    for (int i = 0; i < n && !quitRequested_; ++i) runFrame();
}

void Engine::runSeconds(double seconds) {
    // Rounds to the nearest whole frame: 0.1 s at a frame time of 0.03 gives 3.33 + 0.5, cut down
    // to 3 frames.
    int n = static_cast<int>(seconds / config_.frameTime + 0.5);
    runFrames(n);
}

void Engine::runFrame(double dt) {
    constexpr double kMaxFrame = Time::kMaxFrameTime;
    constexpr double kEps = 1e-7;
    // 1. input
    for (auto& m : modules_) m->frameStart();
    // 2. time
    double unscaled = std::clamp(dt, 0.0, kMaxFrame);
    time_.frames_ += 1;
    time_.real_ += dt > 0 ? dt : 0.0;
    time_.unscaledDelta_ = unscaled;
    time_.delta_ = unscaled * static_cast<double>(time_.scale_);
    time_.time_ += time_.delta_;
    // 3. physics steps
    if (time_.scale_ > 0.0f) {
        for (;;) {
            double step = static_cast<double>(time_.fixedDelta_);
            // Steps while a whole step fits. With a step of 0.02 and game time moving from 0 to
            // 0.05, steps end at 0.02 and 0.04; 0.06 is too far, and the remaining 0.01 counts
            // towards the next frame. `kEps` keeps a step that rounding has put a hair past the
            // game time from slipping a frame.
            if (time_.fixedTime_ + step > time_.time_ + kEps) break;
            time_.fixedTime_ += step;
            time_.inStep_ = true;
            // Repeated before each step, so a behaviour created in one step has started by the
            // next. Removals at the end of the step likewise keep destroyed bodies out of the
            // following one.
            runPendingStarts();
            callBehaviours(stepUsers_, &Behaviour::onStep, "onStep");
            for (auto& m : modules_) m->physicsStep(time_.fixedDelta_);
            time_.inStep_ = false;
            processRemovals();
        }
    } else {
        // Paused: the step clock does not owe time for the paused frames.
        time_.fixedTime_ = std::min(time_.fixedTime_, time_.time_);
    }
    // 4. pending starts
    runPendingStarts();
    // 5. UI events
    for (auto& m : modules_) m->uiEvents();
    // 6. frame updates
    callBehaviours(frameUsers_, &Behaviour::onFrame, "onFrame");
    // 7. sequences, then calls
    scheduler_->resumeDue();
    scheduler_->runDueCalls();
    // 8. starts, after-frame
    runPendingStarts();
    callBehaviours(afterFrameUsers_, &Behaviour::onAfterFrame, "onAfterFrame");
    // 9. removals
    processRemovals();
    // 10. drawing
    for (auto& m : modules_) m->draw();
    // 11. end of frame
    scheduler_->resumeEndOfFrame();
    // 12. removals and the requested scene load
    processRemovals();
    for (auto& a : asyncLoads_) {
        if (a->isDone) continue;
        // Until activation is allowed the load waits at 0.9, and it is looked at again at the end
        // of each frame.
        if (a->allowActivation) {
            a->progress = 1.0f;
            a->isDone = true;
            // A request already standing, from loadScene or an earlier entry in this list, takes
            // precedence over a different scene asked for here.
            if (!sceneRequested_ || requestedScene_ == a->scene) {
                requestedScene_ = a->scene;
                sceneRequested_ = true;
            }
        } else {
            a->progress = 0.9f;
        }
    }
    asyncLoads_.erase(std::remove_if(asyncLoads_.begin(), asyncLoads_.end(),
                                     [](const std::shared_ptr<AsyncLoad>& a) { return a->isDone; }),
                      asyncLoads_.end());
    if (sceneRequested_) {
        // The request is cleared before loading, so a loadScene call made by a builder, a callback
        // or a listener during the load survives and is carried out at the end of the next frame.
        sceneRequested_ = false;
        std::string name = std::move(requestedScene_);
        requestedScene_.clear();
        doSceneLoad(name);
    }
    for (auto& m : modules_) m->frameEnd();
}

// ---------------------------------------------------------------- scenes and templates

void Engine::registerScene(std::string name, std::function<void(Engine&)> builder) {
    sceneBuilders_[std::move(name)] = std::move(builder);
}
void Engine::registerSceneData(std::string name, Json data) { sceneData_[std::move(name)] = std::move(data); }

// Accepts relative paths such as "levels/one" and refuses whatever could lead out of the folder:
// "../x" has a ".." part, "a//b" an empty one, and "/x" starts at the root.
bool isAssetName(std::string_view name) {
    if (name.empty() || name.size() > 200 || name.front() == '/' || name.back() == '/') return false;
    size_t segment = 0;
    for (size_t i = 0; i <= name.size(); ++i) {
        // The loop runs one place past the end, so the last part is checked as if a slash followed
        // it.
        if (i == name.size() || name[i] == '/') {
            std::string_view part = name.substr(segment, i - segment);
            if (part.empty() || part == "." || part == "..") return false;
            segment = i + 1;
            continue;
        }
        // The cast lets UTF-8 names through: where char is signed, their bytes are negative and
        // would fail the test for control characters.
        unsigned char c = static_cast<unsigned char>(name[i]);
        if (c < 0x20 || c == 0x7f || c == '\\') return false;
    }
    return true;
}

// A name missing from the index becomes a plain path under the folder, which covers names given
// with subfolders and files added since the index was built. The name is not checked here; callers
// test it with isAssetName before reading the file.
std::string Engine::assetFile(const AssetIndex& index, const char* folder, std::string_view name) const {
    if (const std::string* file = index.find(name)) return *file;
    return std::string(folder) + "/" + std::string(name) + ".json";
}

namespace {

// 32 MiB, the size limit passed on when a scene or template file is read.
constexpr size_t kMaxDataFileBytes = 32u << 20;

// Counts a build in progress for as long as it lives, also when the build throws.
struct BuildScope {
    explicit BuildScope(int& depth) : depth_(depth) { ++depth_; }
    // A depth left above zero would hold back the activation callbacks of everything created
    // later.
    ~BuildScope() { --depth_; }
    BuildScope(const BuildScope&) = delete;
    BuildScope& operator=(const BuildScope&) = delete;
    int& depth_;
};

}  // namespace

// Looks in the same order as doSceneLoad: builders, registered data, then files. For a file only
// its presence is checked, so a true result does not promise that it can be parsed.
bool Engine::hasScene(std::string_view name) {
    std::string n(name);
    if (sceneBuilders_.count(n) || sceneData_.count(n)) return true;
    return isAssetName(name) && isRegularFilePath(config_.assetsDir + "/" + assetFile(sceneFiles_, "scenes", name));
}

// Only records the request; runFrame loads the scene at its end, when no behaviour callback of
// that frame is running. The last name asked for wins.
void Engine::loadScene(std::string name) {
    if (sceneRequested_ && requestedScene_ != name)
        log::warning("Scene load of \"" + requestedScene_ + "\" replaced by a later request for \"" + name + "\".");
    requestedScene_ = std::move(name);
    sceneRequested_ = true;
}

// Nothing is read in the background: the entry waits for runFrame, and doSceneLoad reads the file
// in one go.
std::shared_ptr<AsyncLoad> Engine::loadSceneAsync(std::string name) {
    auto a = std::make_shared<AsyncLoad>();
    a->scene = std::move(name);
    asyncLoads_.push_back(a);
    return a;
}

// Replaces the scene within this call, so pointers to objects of the old scene that are not kept
// alive are invalid once it returns true.
bool Engine::loadSceneNow(const std::string& name) {
    if (!hasScene(name)) {
        log::error("Scene \"" + printable(name, 200) + "\" was not found.");
        return false;
    }
    return doSceneLoad(name);
}

// The data is read and parsed before anything is destroyed, so a bad name or an unreadable file
// leaves the current scene running. Old objects are then removed fully before the first new one is
// made, and finds made during the build cannot meet them.
bool Engine::doSceneLoad(const std::string& name) {
    Json data;
    std::function<void(Engine&)> builder;
    std::string where = "scenes/" + name + ".json";
    if (auto it = sceneBuilders_.find(name); it != sceneBuilders_.end()) {
        // Taken as a copy, so the running function survives if the builder registers its own name
        // anew.
        builder = it->second;
    } else if (auto d = sceneData_.find(name); d != sceneData_.end()) {
        data = d->second;
    } else {
        where = assetFile(sceneFiles_, "scenes", name);
        std::string err;
        if (!isAssetName(name)) {
            log::error("Scene \"" + printable(name, 200) +
                       "\" could not be loaded (a scene name is a path inside the scenes folder).");
            return false;
        }
        if (!readJsonFile(config_.assetsDir + "/" + where, kMaxDataFileBytes, data, err)) {
            log::error("Scene \"" + name + "\" could not be loaded (" + where + ": " + err + ").");
            return false;
        }
    }
    for (Object* r : roots())
        if (!r->keptAlive_) destroy(*r);
    processRemovals();
    std::string previous = activeScene_;
    activeScene_ = name;
    ++sceneLoads_;
    if (builder)
        guarded(nullptr, "scene builder", [&] { builder(*this); });
    else
        buildFromData(data, where);
    for (auto& m : modules_) m->activeSceneChanged();
    // Walks a copy because a listener may add or remove listeners; one removed during the loop is
    // still called this time.
    auto listeners = sceneListeners_;
    for (auto& listener : listeners) {
        auto& fn = listener.second;
        guarded(nullptr, "scene change listener", [&] { fn(previous, name); });
    }
    return true;
}

int Engine::onActiveSceneChanged(SceneChangedFn fn) {
    int id = nextListenerId_++;
    sceneListeners_.emplace_back(id, std::move(fn));
    return id;
}
void Engine::removeSceneChangedListener(int id) {
    sceneListeners_.erase(std::remove_if(sceneListeners_.begin(), sceneListeners_.end(),
                                         [id](auto& p) { return p.first == id; }),
                          sceneListeners_.end());
}

void Engine::registerTemplate(std::string name, Json data) { templates_[std::move(name)] = std::move(data); }

// Registered templates come first, then files. A file is read once and kept under its name, so
// later changes to it go unseen; a failed read is not kept and is tried again at the next call.
const Json* Engine::templateData(std::string_view name) {
    std::string n(name);
    if (auto it = templates_.find(n); it != templates_.end()) return &it->second;
    if (!isAssetName(name)) {
        log::error("Template \"" + printable(n, 200) +
                   "\" could not be loaded (a template name is a path inside the templates folder).");
        return nullptr;
    }
    Json data;
    std::string err;
    std::string where = assetFile(templateFiles_, "templates", name);
    if (!readJsonFile(config_.assetsDir + "/" + where, kMaxDataFileBytes, data, err)) {
        log::error("Template \"" + n + "\" could not be loaded (" + where + ": " + err + ").");
        return nullptr;
    }
    return &(templates_[n] = std::move(data));
}

bool Engine::hasTemplate(std::string_view name) {
    std::string n(name);
    if (templates_.count(n)) return true;
    return isAssetName(name) &&
           isRegularFilePath(config_.assetsDir + "/" + assetFile(templateFiles_, "templates", name));
}

Object* Engine::instantiate(std::string_view templateName, Object* parent) {
    return instantiateTemplate(templateName, parent, nullptr);
}

Object* Engine::instantiate(std::string_view templateName, Vec3 position, Quat rotation, Object* parent) {
    const std::pair<Vec3, Quat> pose{position, rotation};
    return instantiateTemplate(templateName, parent, &pose);
}

// `templateChain_` lists the templates being built at the moment, outermost first. If A places B
// and B places A, the chain is A, B when A is asked for again: that inner copy is refused and the
// outer two are still built. A null `pose` keeps the pose the template gives.
Object* Engine::instantiateTemplate(std::string_view templateName, Object* parent, const std::pair<Vec3, Quat>* pose) {
    std::string name(templateName);
    // A template that places itself, directly or through others, would never end.
    if (std::find(templateChain_.begin(), templateChain_.end(), name) != templateChain_.end()) {
        log::error("Template \"" + printable(name, 200) + "\" includes itself (through " +
                   printable(templateChain_.back(), 200) + "); that copy is left out.");
        return nullptr;
    }
    if (templateChain_.size() >= kMaxTemplateNesting) {
        log::error("Template \"" + printable(name, 200) + "\" is nested more than " +
                   std::to_string(kMaxTemplateNesting) + " templates deep; that copy is left out.");
        return nullptr;
    }
    const Json* data = templateData(templateName);
    if (!data) return nullptr;
    std::string cloneName = name + "(Clone)";
    // A "name" in the data takes the place of the template's own: "Lamp" gives "Lamp(Clone)". Data
    // that is not an object has no name to look up, so the default stands.
    if (auto n = data->is_object() ? data->find("name") : data->end(); data->is_object() && n != data->end()) {
        if (n->is_string())
            cloneName = n->get<std::string>() + "(Clone)";
        else
            log::error("Bad \"name\" in templates/" + name + ".json: " + printable(n->dump(), 80) +
                       " is not a text; the copy is named \"" + cloneName + "\".");
    }
    Object* root = nullptr;
    {
        // The inner braces end this scope before the building() test below; otherwise the test
        // would find its own build and never announce the copy.
        BuildScope scope(buildDepth_);
        templateChain_.push_back(name);
        // An exception stops at guarded, so the chain is still popped; a name left on it would
        // make every later copy of this template look like a self-inclusion.
        guarded(nullptr, "template building", [&] {
            root = scene_file::buildTemplate(*this, *data, assetFile(templateFiles_, "templates", name), parent,
                                             cloneName);
            // Placed before activation, so onCreate and onEnable already see the final pose.
            if (root && pose) {
                root->transform().setPosition(pose->first);
                root->transform().setRotation(pose->second);
            }
        });
        templateChain_.pop_back();
    }
    // A template nested in another build is not announced here; the outermost build announces it
    // with its own tree.
    if (root && !building()) announceActivation(*root);
    return root;
}

std::vector<Object*> Engine::buildFromData(const Json& data, const std::string& where) {
    std::vector<Object*> roots;
    {
        BuildScope scope(buildDepth_);
        guarded(nullptr, "scene building", [&] { roots = scene_file::buildScene(*this, data, where); });
    }
    // Announced only once all the roots exist, so an onCreate in the first can find objects of the
    // last.
    if (!building())
        for (Object* r : roots) announceActivation(*r);
    return roots;
}

void Engine::announceActivation(Object& root) {
    // Objects built with callbacks held: their components are announced now, in scene order.
    root.lastActive_ = false;
    root.hierarchyActivityMayHaveChanged(false);
}

}  // namespace eng
