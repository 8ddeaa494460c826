/*
 * Prints Light2D's shared counters in a 200 by 400 area placed by screen fraction: position (0.5,
 * 0) starts it halfway across.
 */
#include "game/lights/samples/hud_kivo.h"

#include <string>

#include "game/lights/light2d.h"

namespace game {

void HUD_Kivo::onImmediateGui(eng::ui::ImmediateGui& gui) {
    eng::Vec2 screen = gui.screenSize();
    gui.area({screen.x * position.x, screen.y * position.y, 200, 400}, [&] {
        gui.label("Lights Rendered: \t\t" + std::to_string(Light2D::TotalLightsRendered()));
        gui.label("Light Mesh Updates: \t" + std::to_string(Light2D::TotalLightsUpdated()));
    });
}

}  // namespace game
