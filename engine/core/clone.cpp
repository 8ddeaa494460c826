// Copies of live objects.
#include <unordered_map>

#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace eng {

namespace {
// Pointers into the copied tree map to their copies and all others come back unchanged. A field
// that refers to a child of the original ends up at the copied child, while one that refers to an
// object outside the tree still refers to that same object.
class TreeCopyMap final : public CopyMap {
public:
    std::unordered_map<Object*, Object*> objects;
    std::unordered_map<Component*, Component*> components;
    Object* map(Object* o) const override {
        auto it = objects.find(o);
        return it == objects.end() ? o : it->second;
    }
    Component* map(Component* c) const override {
        auto it = components.find(c);
        return it == components.end() ? c : it->second;
    }
};
}  // namespace

Object* Engine::instantiate(Object& original, Object* parent) {
    return instantiate(original, original.transform().position(), original.transform().rotation(), parent);
}

// Works in two passes: the loop makes every object and component, then the fields are copied,
// since a field may refer to something later in the tree whose copy must already be in `map`. The
// raised build depth holds activation callbacks back until the fields are filled in; inside an
// outer build, the outer one announces.
Object* Engine::instantiate(Object& original, Vec3 position, Quat rotation, Object* parent) {
    if (original.removalPending()) {
        log::error("Cannot copy \"" + original.name() + "\": it is being removed.");
        return nullptr;
    }
    TreeCopyMap map;
    std::vector<std::pair<Component*, Component*>> pairs;
    ++buildDepth_;
    // Objects first, parents before children, keeping local poses.
    std::vector<std::pair<Object*, Object*>> stack{{&original, parent}};
    Object* root = nullptr;
    while (!stack.empty()) {
        auto [src, dstParent] = stack.back();
        stack.pop_back();
        Object& dst = createObject(src == &original ? src->name() + "(Clone)" : src->name(), dstParent);
        if (!root) root = &dst;
        map.objects[src] = &dst;
        dst.setTag(src->tag());
        dst.setLayer(src->layer());
        dst.setStatic(src->isStatic());
        dst.setActive(src->activeSelf());
        dst.transform().setLocalPosition(src->transform().localPosition());
        dst.transform().setLocalRotation(src->transform().localRotation());
        dst.transform().setLocalScale(src->transform().localScale());
        for (auto& c : src->components()) {
            if (c->removalPending()) continue;
            const Component& component = *c;
            const TypeInfo* t = TypeRegistry::instance().find(std::type_index(typeid(component)));
            if (!t) {
                // An unregistered type costs only this component; the rest of the tree is still
                // copied.
                log::error("Component " + c->typeName() + " of \"" + src->name() + "\" cannot be copied.");
                continue;
            }
            Component* copy = t->add(dst);
            if (auto* b = dynamic_cast<Behaviour*>(c.get())) static_cast<Behaviour*>(copy)->enabled_ = b->enabled();
            map.components[c.get()] = copy;
            pairs.emplace_back(copy, c.get());
        }
        auto& ch = src->transform().children();
        // Pushed in reverse because the stack pops the last entry first: children A, B are pushed
        // as B, A, so A and its subtree are created before B.
        for (auto it = ch.rbegin(); it != ch.rend(); ++it) stack.emplace_back(&(*it)->object(), &dst);
    }
    for (auto& pair : pairs) {
        Component* dst = pair.first;
        const Component* src = pair.second;
        const TypeInfo* t = TypeRegistry::instance().find(std::type_index(typeid(*src)));
        for (const FieldInfo& f : t->fields)
            if (f.copy) guarded(dst, "copy", [&] { f.copy(*dst, *src, map); });
    }
    // Replaces the local pose the root took from the original in the loop, and does so before any
    // activation callback can read it.
    root->transform().setPosition(position);
    root->transform().setRotation(rotation);
    --buildDepth_;
    if (!building()) announceActivation(*root);
    return root;
}

}  // namespace eng
