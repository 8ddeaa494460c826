#include "engine/ui/ui_rect.h"

#include "engine/core/engine.h"
#include "engine/core/object.h"

namespace eng::ui {

Vec2 UiRect::anchoredPosition() const { return transform().localPosition().xy(); }

void UiRect::setAnchoredPosition(Vec2 p) {
    Vec3 l = transform().localPosition();
    transform().setLocalPosition({p.x, p.y, l.z});
}

bool UiRect::layoutCurrent() const { return canvas_ && !transform().changedSince(layoutStamp_); }

bool UiRect::canvasToLocal(Vec2 canvasPoint, Vec2& local) const {
    Affine2 inv;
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
    t.field("anchoredPosition", std::function<bool(UiRect&, const Json&, LoadContext&)>(
                                    [](UiRect& r, const Json& j, LoadContext& ctx) {
                                        Vec2 p;
                                        if (!FieldCodec<Vec2>::load(p, j, ctx)) return false;
                                        r.setAnchoredPosition(p);
                                        return true;
                                    }));
}

void UiRect::onAttached() {
    // A scene file may list the rectangle after a graphic that has already added one.
    for (UiRect* other : object().getComponents<UiRect>())
        if (other != this && other->autoAdded_) engine().destroy(*other);
}

UiRect& requireRect(Object& o) {
    if (UiRect* r = o.getComponent<UiRect>()) return *r;
    auto& r = o.addComponent<UiRect>();
    r.autoAdded_ = true;
    return r;
}

}  // namespace eng::ui
