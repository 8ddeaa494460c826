// Drawn UI elements: images and texts. A graphic that is disabled, on an inactive object or
// squashed to nothing by a scale of 0 is neither drawn nor hit.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/registry.h"

namespace eng::ui {

class Graphic : public Behaviour {
public:
    Color color = Color::white();  // kept unclamped; clamped when drawn
    bool raycastTarget = true;
    void onAttached() override;
    void onDetaching() override;

protected:
    template <class T>
    static void describeGraphic(TypeBuilder<T>& t) {
        t.field("color", &Graphic::color);
        t.field("raycastTarget", &Graphic::raycastTarget);
    }
};

class Image : public Graphic {
public:
    std::string sprite;  // file under assets/sprites/ (".png" may be left out); empty: a plain rectangle
    static void describe(TypeBuilder<Image>& t);
};

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };
bool parseTextAnchor(const std::string& name, TextAnchor& out);

// Plain UTF-8 text (no markup), laid out in the element's rectangle.
class Text : public Graphic {
public:
    std::string text;
    std::string font;  // file under assets/fonts/; empty: the default font
    int fontSize = 24;  // canvas units (drawn at 1 or more pixels)
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;  // break lines at the rectangle's width
    static void describe(TypeBuilder<Text>& t);
};

}  // namespace eng::ui

namespace eng {

// "upperLeft", "middleCenter", "lowerRight", ...
template <>
struct FieldCodec<ui::TextAnchor> {
    static bool load(ui::TextAnchor& a, const Json& j, LoadContext& ctx);
};

}  // namespace eng
