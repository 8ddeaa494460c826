/*
 * Ties graphics to the rectangle of their object, tells the UI module when one goes, and reads
 * text anchors by name from scene files.
 */
#include "engine/ui/graphic.h"

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/ui/ui_module.h"
#include "engine/ui/ui_rect.h"

namespace eng::ui {

void Graphic::onAttached() { requireRect(object()).addMember(this); }
void Graphic::onDetaching() {
    detachMember(*this);
    if (UiModule* m = engine().module<UiModule>()) m->graphicRemoved();
}

void Image::describe(TypeBuilder<Image>& t) {
    describeGraphic(t);
    t.field("sprite", &Image::sprite);
}

bool parseTextAnchor(const std::string& name, TextAnchor& out) {
    // The order must match the TextAnchor enumerators, because the index is cast to the enum:
    // "middleCenter" at index 4 becomes the anchor with value 4.
    static const char* names[] = {"upperLeft", "upperCenter", "upperRight", "middleLeft", "middleCenter",
                                  "middleRight", "lowerLeft", "lowerCenter", "lowerRight"};
    for (int i = 0; i < 9; ++i)
        if (name == names[i]) {
            out = static_cast<TextAnchor>(i);
            return true;
        }
    return false;
}

void Text::describe(TypeBuilder<Text>& t) {
    describeGraphic(t);
    t.field("text", &Text::text);
    t.field("font", &Text::font);
    t.field("fontSize", &Text::fontSize);
    t.field("alignment", &Text::alignment);
    t.field("wrap", &Text::wrap);
}

}  // namespace eng::ui

namespace eng {

// A value that is not a string, or a name that differs even in case, returns false and leaves the
// anchor unchanged.
bool FieldCodec<ui::TextAnchor>::load(ui::TextAnchor& a, const Json& j, LoadContext&) {
    return j.is_string() && ui::parseTextAnchor(j.get<std::string>(), a);
}

}  // namespace eng
