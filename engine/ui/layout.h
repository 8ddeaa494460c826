// The layout pass: places every rectangle under a canvas and lists its visible graphics in
// drawing order (depth first, parents before children), for drawing and hit tests.
#pragma once

#include <array>
#include <vector>

#include "engine/ui/geometry.h"

namespace eng {
class Object;
}

namespace eng::ui {

class Canvas;
class Graphic;

struct PlacedGraphic {
    Graphic* graphic = nullptr;
    Affine2 toCanvas{};
    Rect rect{};           // in the graphic's own space
    bool clipped = false;  // limited to `clip`
    Rect clip{};           // canvas units
    Color tint = Color::white();  // state tint of a control that targets this graphic
    std::array<Vec2, 4> corners() const;  // canvas units: lower-left, lower-right, upper-right, upper-left
};

class Selectable;

struct CanvasLayout {
    Canvas* canvas = nullptr;
    std::vector<PlacedGraphic> graphics;
    std::vector<Selectable*> controls;  // controls tinting a graphic on another object
};

class LayoutPass {
public:
    // Lays out `canvas` for a window of `screen` pixels into `out` (reused between frames).
    static void run(Canvas& canvas, Vec2 screen, CanvasLayout& out);

private:
    struct Clip {
        bool on = false;
        Rect rect{};
    };
    static void visit(Object& o, const Rect& parentRect, const Affine2& parentToCanvas, Clip clip, Canvas& canvas,
                      const Object* selected, CanvasLayout& out);
};

Color multiply(Color a, Color b);

}  // namespace eng::ui
