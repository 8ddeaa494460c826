/*
 * Recolours its object as light events arrive. onStart registers three listeners and saves the
 * material's colour in kColor, OnEnter and OnStay overwrite that colour, and OnExit restores it.
 * Events about other objects reach the handlers too, so each one compares addresses first.
 */
#include "game/lights/samples/fov_script_kivo.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/render/renderer.h"
#include "game/lights/light2d.h"

namespace game {

void FOVScript_Kivo::onStart() {
    Light2D::RegisterEventListener(LightEventListenerType::OnEnter, Light2DEvent::of(*this, &FOVScript_Kivo::OnEnter));
    Light2D::RegisterEventListener(LightEventListenerType::OnStay, Light2DEvent::of(*this, &FOVScript_Kivo::OnStay));
    Light2D::RegisterEventListener(LightEventListenerType::OnExit, Light2DEvent::of(*this, &FOVScript_Kivo::OnExit));
    registered_ = true;
    // Must be read before a handler changes the material, or OnExit would restore a tint.
    if (auto* r = object().getComponent<eng::Renderer>()) kColor = r->material().color();
}

void FOVScript_Kivo::onDisable() {
    // Makes a repeated disable, or one before onStart, do nothing.
    if (!registered_) return;
    Light2D::UnregisterEventListener(LightEventListenerType::OnEnter, Light2DEvent::of(*this, &FOVScript_Kivo::OnEnter));
    Light2D::UnregisterEventListener(LightEventListenerType::OnStay, Light2DEvent::of(*this, &FOVScript_Kivo::OnStay));
    Light2D::UnregisterEventListener(LightEventListenerType::OnExit, Light2DEvent::of(*this, &FOVScript_Kivo::OnExit));
    registered_ = false;
}

void FOVScript_Kivo::OnEnter(Light2D&, eng::Object& o) {
    if (&o != &object()) return;
    eng::log::info("Object Entered Light");
    if (auto* r = object().getComponent<eng::Renderer>()) r->material().setColor({0, 0, 1, 1});
}

void FOVScript_Kivo::OnStay(Light2D&, eng::Object& o) {
    if (&o != &object()) return;
    eng::log::info("Object Inside Light");
    if (auto* r = object().getComponent<eng::Renderer>()) {
        eng::Color a = r->material().color();
        float t = std::clamp(engine().time().deltaTime() * 0.5f, 0.0f, 1.0f);
        // Moves each channel towards opaque red. From blue with a 0.02 s frame, t is 0.01 and the
        // result is (0.01, 0, 0.99, 1).
        r->material().setColor({a.r + (1 - a.r) * t, a.g - a.g * t, a.b - a.b * t, a.a + (1 - a.a) * t});
    }
}

void FOVScript_Kivo::OnExit(Light2D&, eng::Object& o) {
    if (&o != &object()) return;
    eng::log::info("Object Exited Light");
    if (auto* r = object().getComponent<eng::Renderer>()) r->material().setColor(kColor);
}

}  // namespace game
