/*
 * Adds the UI component types to the shared type registry, each under a fixed string name.
 */
#include "engine/ui/register.h"

#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_rect.h"

namespace eng {

void registerUiTypes() {
    auto& r = TypeRegistry::instance();
    // The strings stand apart from the C++ names, so renaming a class does not change the name it
    // is registered under.
    r.add<ui::UiRect>("UiRect");
    r.add<ui::Canvas>("Canvas");
    r.add<ui::Image>("Image");
    r.add<ui::Text>("Text");
    r.add<ui::Button>("Button");
    r.add<ui::Toggle>("Toggle");
    r.add<ui::Slider>("Slider");
    r.add<ui::Dropdown>("Dropdown");
    r.add<ui::ScrollView>("ScrollView");
    r.add<ui::PointerEvents>("PointerEvents");
    r.add<ui::EventSystem>("EventSystem");
}

}  // namespace eng
