/*
 * Implements scene objects and the base behaviour of their components. An object owns its
 * components and reports renames, layer changes, attachments and activation changes to the engine,
 * mostly after its own fields hold the new value. Activation is worked out through the parent
 * chain and announced down the subtree. Behaviours pass their sequences and delayed calls to the
 * engine's scheduler with themselves as host.
 */
#include "engine/core/object.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/registry.h"
#include "engine/core/scheduler.h"

namespace eng {

Object::Object(Engine& engine, std::string name)
    : engine_(engine), name_(std::move(name)), instanceId_(engine.nextInstanceId()), transform_(*this),
      token_(std::make_shared<LifeToken>()), componentsStamp_(nextComponentsStamp()) {
    token_->ptr = this;
}

// One counter serves all objects, which keeps stamps distinct between them; the first one handed
// out is 1.
unsigned long long Object::nextComponentsStamp() {
    static unsigned long long counter = 0;
    return ++counter;
}

Object::~Object() {
    token_->ptr = nullptr;
    // Clears every component's token before any component is destroyed, so a destructor that looks
    // at a sibling's token already finds null.
    for (auto& c : components_) c->token_->ptr = nullptr;
}

void Object::setName(std::string name) {
    if (name == name_) return;
    std::string old = std::move(name_);
    name_ = std::move(name);
    engine_.objectRenamed(*this, old);
}

void Object::setLayer(int layer) {
    // Clamped before the comparison, so asking for 40 on an object already at 31 announces
    // nothing.
    layer = std::clamp(layer, 0, 31);
    if (layer == layer_) return;
    layer_ = layer;
    engine_.objectLayerChanged(*this);
}

bool Object::activeInHierarchy() const {
    for (const Object* o = this; o; o = o->parent())
        if (!o->activeSelf_) return false;
    return true;
}

Object* Object::parent() const {
    Transform* p = transform_.parent();
    return p ? &p->object() : nullptr;
}

Object& Object::root() {
    Object* o = this;
    while (Object* p = o->parent()) o = p;
    return *o;
}

Object* Object::findChild(std::string_view name) const {
    for (Transform* c : transform_.children())
        if (c->object().name() == name) return &c->object();
    return nullptr;
}

// Takes the first child matching each part and never backtracks: with two children named "arm",
// "arm/hand" searches only the first. An empty path returns this object, and a trailing slash is
// ignored.
Object* Object::findPath(std::string_view path) const {
    const Object* cur = this;
    while (!path.empty() && cur) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        cur = cur->findChild(part);
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return const_cast<Object*>(cur);
}

void Object::setActive(bool active) {
    if (active == activeSelf_) return;
    bool was = activeInHierarchy();
    activeSelf_ = active;
    hierarchyActivityMayHaveChanged(was);
}

// Compares with lastActive_, not with the argument, so switching an object under an inactive
// parent announces nothing.
void Object::hierarchyActivityMayHaveChanged(bool /*wasActive*/) {
    if (engine_.building()) return;  // announced once the build is complete
    // Walk the subtree and announce every change of activeInHierarchy, parents first.
    std::vector<Object*> stack{this};
    while (!stack.empty()) {
        Object* o = stack.back();
        stack.pop_back();
        bool now = o->activeInHierarchy();
        if (now != o->lastActive_) {
            // Stored before the callbacks run, so a nested walk started by one of them does not
            // announce the same change again.
            o->lastActive_ = now;
            if (now) o->everActive_ = true;
            // Callbacks may add components and reallocate the vector, so this goes by index and
            // rereads the size; an iterator could dangle.
            for (size_t i = 0; i < o->components_.size(); ++i) {
                Component* c = o->components_[i].get();
                if (c->removalPending_) continue;
                engine_.guarded(c, "activation", [&] { c->onActivityChanged(now); });
                if (auto* b = dynamic_cast<Behaviour*>(c)) engine_.behaviourActivity(*b, now);
            }
        }
        auto& ch = o->transform_.children();
        // Pushed in reverse so that the first child is popped, and so visited, first.
        for (auto it = ch.rbegin(); it != ch.rend(); ++it) stack.push_back(&(*it)->object());
    }
}

void Object::attach(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    // Must precede componentAttached, because a component reaches its engine and transform through
    // object_. For the same reason a component's constructor cannot use them yet.
    raw->object_ = this;
    components_.push_back(std::move(c));
    componentsStamp_ = nextComponentsStamp();
    engine_.componentAttached(*raw);
}

// Returns null when no type is registered under the name.
Component* Object::addComponentOfType(std::string_view typeName) {
    const TypeInfo* t = TypeRegistry::instance().find(typeName);
    return t ? t->add(*this) : nullptr;
}

// ---- Component and Behaviour

Component::Component() : token_(std::make_shared<LifeToken>()) { token_->ptr = this; }
Component::~Component() { token_->ptr = nullptr; }

Transform& Component::transform() const { return object_->transform(); }
Engine& Component::engine() const { return object_->engine(); }

std::string Component::typeName() const {
    if (const TypeInfo* t = TypeRegistry::instance().find(std::type_index(typeid(*this)))) return t->name;
    // An unregistered type falls back to the compiler's own name for it, which may be mangled.
    return typeid(*this).name();
}

bool Behaviour::isActiveAndEnabled() const {
    return enabled_ && !removalPending() && object().activeInHierarchy();
}

void Behaviour::setEnabled(bool on) {
    if (on == enabled_) return;
    // Set before the engine is told, so isActiveAndEnabled() already gives the new answer during
    // that call.
    enabled_ = on;
    engine().behaviourEnabledChanged(*this);
}

SequenceHandle Behaviour::startSequence(Sequence seq) { return engine().scheduler().start(*this, std::move(seq)); }
void Behaviour::stopSequence(const SequenceHandle& h) { engine().scheduler().stop(h); }
void Behaviour::stopAllSequences() { engine().scheduler().stopHostedBy(this); }

void Behaviour::invoke(std::function<void()> fn, float delay, std::string name) {
    if (removalPending()) return;
    // The -1.0 fills the place where invokeRepeating passes its period. A behaviour awaiting
    // removal schedules nothing.
    engine().scheduler().addCall(*this, std::move(fn), delay, -1.0, std::move(name));
}
void Behaviour::invokeRepeating(std::function<void()> fn, float firstDelay, float period, std::string name) {
    if (removalPending()) return;
    engine().scheduler().addCall(*this, std::move(fn), firstDelay, period, std::move(name));
}
void Behaviour::cancelInvoke(const std::string& name) { engine().scheduler().cancelCalls(this, &name); }
// Passes null where cancelInvoke passes a name, so no single name is picked out.
void Behaviour::cancelInvokes() { engine().scheduler().cancelCalls(this, nullptr); }
bool Behaviour::isInvoking(const std::string& name) const { return engine().scheduler().hasCall(this, name); }

const Time& Behaviour::time() const { return engine().time(); }

}  // namespace eng
