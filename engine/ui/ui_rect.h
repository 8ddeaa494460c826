// The rectangle of a UI element inside its parent's rectangle, in canvas units.
// The anchored position is the object's local position (x, y): the offset of the pivot from the
// anchor reference point. Local scale (x, y) and rotation (about z) come from the transform too.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/registry.h"
#include "engine/ui/geometry.h"

namespace eng::ui {

class Canvas;
class Graphic;
class Selectable;

class UiRect : public Component {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 sizeDelta{100.0f, 100.0f};
    bool clipChildren = false;  // descendants are drawn and hit only inside this rectangle

    Vec2 anchoredPosition() const;
    void setAnchoredPosition(Vec2 p);
    // Anchors together at one point.
    void setAnchors(Vec2 point) { anchorMin = anchorMax = point; }

    // Results of the latest layout pass.
    const Rect& rect() const { return rect_; }  // own space, pivot at the origin
    const Affine2& toCanvas() const { return toCanvas_; }
    Vec2 canvasPosition() const { return toCanvas_.apply({0, 0}); }  // pivot, canvas units from bottom left
    Canvas* canvas() const { return canvas_; }
    // Laid out, and neither this transform nor a parent's written since.
    bool layoutCurrent() const;
    // The point in canvas units into this rectangle's own space; false when it is squashed.
    bool canvasToLocal(Vec2 canvasPoint, Vec2& local) const;

    // The graphics and controls of this object, in the order they joined it.
    const std::vector<Graphic*>& graphics() const { return graphics_; }
    const std::vector<Selectable*>& controls() const { return controls_; }
    void addMember(Graphic* g);
    void addMember(Selectable* s);
    void removeMember(const Component* c);

    void onAttached() override;
    static void describe(TypeBuilder<UiRect>& t);

private:
    friend class LayoutPass;
    friend class Canvas;
    friend UiRect& requireRect(Object& o);
    bool autoAdded_ = false;   // added by a graphic or control, replaced by one the scene lists
    bool canvasRoot_ = false;  // laid out by its own canvas, not by an enclosing one
    unsigned long long layoutStamp_ = 0;
    std::vector<Graphic*> graphics_;
    std::vector<Selectable*> controls_;
    Rect rect_{};
    Affine2 toCanvas_{};
    Canvas* canvas_ = nullptr;
};

// The element's rectangle, added when the object has none yet.
UiRect& requireRect(Object& o);
// Takes a graphic or control off its object's rectangles (when it leaves the object).
void detachMember(Component& c);

}  // namespace eng::ui
