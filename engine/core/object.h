// Scene objects: name, tag, layer, static mark, activation, transform and ordered components.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/transform.h"

namespace eng {

class Engine;
class Component;

class Object {
public:
    Object(Engine& engine, std::string name);
    ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    Engine& engine() const { return engine_; }
    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    const std::string& name() const { return name_; }
    void setName(std::string name);
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    bool compareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void setLayer(int layer);
    bool isStatic() const { return static_; }
    void setStatic(bool s) { static_ = s; }
    unsigned long long instanceId() const { return instanceId_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    void setActive(bool active);

    // True from the moment removal is requested until the object is gone.
    bool removalPending() const { return removalPending_; }
    // Removed from the engine (only seen while a batch of removals is still running its callbacks).
    bool removed() const { return token_->ptr == nullptr; }

    Object* parent() const;
    void setParent(Object* parent, bool keepWorld = true) {
        transform_.setParent(parent ? &parent->transform() : nullptr, keepWorld);
    }
    int childCount() const { return transform_.childCount(); }
    Object& child(int i) const { return transform_.child(i).object(); }
    // A direct child with exactly this name, active or not.
    Object* findChild(std::string_view name) const;
    // A descendant by a "/"-separated path of names, active or not.
    Object* findPath(std::string_view path) const;
    Object& root();

    template <class T, class... Args>
    T& addComponent(Args&&... args);
    template <class T>
    T* getComponent() const;
    template <class T>
    std::vector<T*> getComponents() const;
    // This object first, then its active descendants depth first in child order.
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> getComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* getComponentInParent() const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    // Changes whenever a component joins or leaves; never the same for two objects, so engine
    // layers can cache what they found among the components.
    unsigned long long componentsStamp() const { return componentsStamp_; }
    Component* addComponentOfType(std::string_view typeName);  // by registered type name

    const std::shared_ptr<LifeToken>& lifeToken() const { return token_; }
    Ref<Object> ref() { return Ref<Object>(this); }

    // Engine-internal.
    void hierarchyActivityMayHaveChanged(bool wasActive);
    void attach(std::unique_ptr<Component> c);

private:
    friend class Engine;
    Engine& engine_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool static_ = false;
    bool activeSelf_ = true;
    bool removalPending_ = false;
    bool keptAlive_ = false;
    bool everActive_ = false;
    bool lastActive_ = false;  // activeInHierarchy as last announced to components
    unsigned long long instanceId_;
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
    std::shared_ptr<LifeToken> token_;
    unsigned long long componentsStamp_;
    static unsigned long long nextComponentsStamp();
};

}  // namespace eng

#include "engine/core/component.h"

namespace eng {

template <class T, class... Args>
T& Object::addComponent(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *c;
    if constexpr (std::is_base_of_v<Behaviour, T>) static_cast<Behaviour&>(ref).hooks_ = Behaviour::hooksOf<T>();
    attach(std::move(c));
    return ref;
}

template <class T>
T* Object::getComponent() const {
    for (auto& c : components_)
        if (!c->removalPending())
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
}

template <class T>
std::vector<T*> Object::getComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
        if (!c->removalPending())
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
}

template <class T>
T* Object::getComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (T* t = getComponent<T>()) return t;
    for (Transform* ch : transform_.children())
        if (T* t = ch->object().getComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
std::vector<T*> Object::getComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    if (!includeInactive && !activeInHierarchy()) return out;
    for (T* t : getComponents<T>()) out.push_back(t);
    for (Transform* ch : transform_.children())
        for (T* t : ch->object().getComponentsInChildren<T>(includeInactive)) out.push_back(t);
    return out;
}

template <class T>
T* Object::getComponentInParent() const {
    for (const Object* o = this; o; o = o->parent())
        if (T* t = o->getComponent<T>()) return t;
    return nullptr;
}

}  // namespace eng
