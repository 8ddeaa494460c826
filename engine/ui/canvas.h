// A canvas: the root of a UI tree, drawn over the cameras. Its size in canvas units follows the
// window: scaled from the reference resolution with the width-or-height match factor (0 follows
// the width, 1 the height), or one unit per pixel when scaling with the screen is off.
#pragma once

#include "engine/core/component.h"
#include "engine/core/registry.h"
#include "engine/ui/geometry.h"

namespace eng::ui {

class Canvas : public Component {
public:
    Vec2 referenceResolution{1280.0f, 720.0f};
    float matchWidthOrHeight = 0.0f;
    bool scaleWithScreenSize = true;
    int sortingOrder = 0;  // higher draws later, on top, and is hit first

    // From the latest layout pass.
    float scaleFactor() const { return scale_; }  // pixels per canvas unit
    Vec2 size() const { return size_; }          // canvas units
    Vec2 screenToCanvas(Vec2 screenPixels) const;  // both with the origin at the bottom left
    Vec2 canvasToScreen(Vec2 canvasPoint) const;

    void onAttached() override;
    void onDetaching() override;
    static void describe(TypeBuilder<Canvas>& t);

private:
    friend class LayoutPass;
    float scale_ = 1.0f;
    Vec2 size_{1280.0f, 720.0f};
};

}  // namespace eng::ui
