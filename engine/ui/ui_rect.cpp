/*
 * Ties a UI element's rectangle to its object's transform and keeps the lists of graphics and
 * controls that sit on the same object. The anchored position has no storage of its own: it is
 * read from and written to the local x and y. An object can hold two rectangles for a while, one
 * made on demand by requireRect and one attached later, and onAttached then moves the members from
 * the first to the second. The lists hold plain pointers that this class does not own, so
 * detachMember has to take a component off when it leaves.
 */
#include "engine/ui/ui_rect.h"

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"

namespace eng::ui {

Vec2 UiRect::anchoredPosition() const { return transform().localPosition().xy(); }

void UiRect::setAnchoredPosition(Vec2 p) {
    // The local z is read back first, so moving the element in its plane keeps its depth.
    Vec3 l = transform().localPosition();
    transform().setLocalPosition({p.x, p.y, l.z});
}

bool UiRect::layoutCurrent() const { return canvas_ && !transform().changedSince(layoutStamp_); }

bool UiRect::canvasToLocal(Vec2 canvasPoint, Vec2& local) const {
    Affine2 inv;
    // A rectangle scaled to zero on an axis has no inverse; local is then left as the caller had
    // it.
    if (!toCanvas_.inverse(inv)) return false;
    local = inv.apply(canvasPoint);
    return true;
}

void UiRect::describe(TypeBuilder<UiRect>& t) {
    t.field("anchorMin", &UiRect::anchorMin);
    t.field("anchorMax", &UiRect::anchorMax);
    t.field("pivot", &UiRect::pivot);
    t.field("sizeDelta", &UiRect::sizeDelta);
    t.field("clipChildren", &UiRect::clipChildren);
    // There is no data member to bind, so the value goes through the setter; a failed load returns
    // before it and leaves the position alone.
    t.field("anchoredPosition", std::function<bool(UiRect&, const Json&, LoadContext&)>(
                                    [](UiRect& r, const Json& j, LoadContext& ctx) {
                                        Vec2 p;
                                        if (!FieldCodec<Vec2>::load(p, j, ctx)) return false;
                                        r.setAnchoredPosition(p);
                                        return true;
                                    }));
}

void UiRect::addMember(Graphic* g) { graphics_.push_back(g); }
void UiRect::addMember(Selectable* s) { controls_.push_back(s); }

void UiRect::removeMember(const Component* c) {
    std::erase_if(graphics_, [c](const Graphic* g) { return static_cast<const Component*>(g) == c; });
    std::erase_if(controls_, [c](const Selectable* s) { return static_cast<const Component*>(s) == c; });
}

void UiRect::onAttached() {
    // A scene file may list the rectangle after a graphic that has already added one: this one
    // takes over its members.
    for (UiRect* other : object().getComponents<UiRect>())
        if (other != this && other->autoAdded_) {
            graphics_.insert(graphics_.end(), other->graphics_.begin(), other->graphics_.end());
            controls_.insert(controls_.end(), other->controls_.begin(), other->controls_.end());
            // A canvas may have marked the old rectangle as its root; the mark has to survive the
            // takeover.
            canvasRoot_ = canvasRoot_ || other->canvasRoot_;
            // Emptied before the destroy call, so no member stays listed in two rectangles.
            other->graphics_.clear();
            other->controls_.clear();
            engine().destroy(*other);
        }
}

void detachMember(Component& c) {
    // Visits every rectangle, not just the first, because two can exist during a takeover.
    for (auto& comp : c.object().components())
        if (auto* r = dynamic_cast<UiRect*>(comp.get())) r->removeMember(&c);
}

UiRect& requireRect(Object& o) {
    if (UiRect* r = o.getComponent<UiRect>()) return *r;
    auto& r = o.addComponent<UiRect>();
    r.autoAdded_ = true;
    return r;
}

}  // namespace eng::ui
