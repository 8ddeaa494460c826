/*
 * Registers a canvas with the UI module while it is attached, and converts points between window
 * pixels and canvas units with the scale of the latest layout pass.
 */
#include "engine/ui/canvas.h"

#include "engine/core/engine.h"
#include "engine/ui/ui_module.h"
#include "engine/ui/ui_rect.h"

namespace eng::ui {

// At a scale of 2, pixel (200, 100) is canvas point (100, 50).
Vec2 Canvas::screenToCanvas(Vec2 p) const { return p / scale_; }
Vec2 Canvas::canvasToScreen(Vec2 p) const { return p * scale_; }

void Canvas::onAttached() {
    requireRect(object()).canvasRoot_ = true;
    if (UiModule* m = engine().module<UiModule>()) m->addCanvas(*this);
}

void Canvas::onDetaching() {
    if (UiModule* m = engine().module<UiModule>()) m->removeCanvas(*this);
}

void Canvas::describe(TypeBuilder<Canvas>& t) {
    t.field("referenceResolution", &Canvas::referenceResolution);
    t.field("matchWidthOrHeight", &Canvas::matchWidthOrHeight);
    t.field("scaleWithScreenSize", &Canvas::scaleWithScreenSize);
    t.field("sortingOrder", &Canvas::sortingOrder);
}

}  // namespace eng::ui
