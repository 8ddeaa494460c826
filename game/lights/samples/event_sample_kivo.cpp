/*
 * Mixes the colours of the lights touching this object and fades its material towards the mix.
 * OnEnter adds a light's colour to c and OnExit takes it off again, while OnStay only marks the
 * object as lit. onFrame then uses and clears that mark. The listeners are registered on Light2D
 * as a whole, not on one light, so the handlers filter by object id.
 */
#include "game/lights/samples/event_sample_kivo.h"

#include <algorithm>

#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/render/fields.h"
#include "engine/render/renderer.h"
#include "game/lights/light2d.h"

namespace game {

namespace {

// The clamp keeps a long frame from overshooting b.
eng::Color blend(eng::Color a, eng::Color b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

void playAt(eng::Engine& e, const eng::ClipRef& clip, eng::Vec3 at, float volume) {
    if (!clip) return;
    if (auto* audio = e.module<eng::Audio>()) audio->playClipAtPoint(clip, at, volume);
}

}  // namespace

void EventSample_Kivo::onStart() {
    // Set before the listeners are registered, since the handlers compare against it.
    id = object().instanceId();
    Light2D::RegisterEventListener(LightEventListenerType::OnStay, Light2DEvent::of(*this, &EventSample_Kivo::OnStay));
    Light2D::RegisterEventListener(LightEventListenerType::OnEnter, Light2DEvent::of(*this, &EventSample_Kivo::OnEnter));
    Light2D::RegisterEventListener(LightEventListenerType::OnExit, Light2DEvent::of(*this, &EventSample_Kivo::OnExit));
    registered_ = true;
}

void EventSample_Kivo::onDestroy() {
    // Covers an object destroyed before onStart ran, which has nothing to unregister.
    if (!registered_) return;
    Light2D::UnregisterEventListener(LightEventListenerType::OnStay, Light2DEvent::of(*this, &EventSample_Kivo::OnStay));
    Light2D::UnregisterEventListener(LightEventListenerType::OnEnter, Light2DEvent::of(*this, &EventSample_Kivo::OnEnter));
    Light2D::UnregisterEventListener(LightEventListenerType::OnExit, Light2DEvent::of(*this, &EventSample_Kivo::OnExit));
    registered_ = false;
}

void EventSample_Kivo::OnEnter(Light2D& light, eng::Object& o) {
    if (o.instanceId() != id) return;
    eng::Color l = light.LightColor();
    // The sum is not clamped: red, green and blue lights together give (1, 1, 1) on top of the
    // black start.
    c = {c.r + l.r, c.g + l.g, c.b + l.b, c.a + l.a};
    playAt(engine(), hitSound, object().transform().position(), 0.1f);
}

void EventSample_Kivo::OnStay(Light2D&, eng::Object& o) {
    if (o.instanceId() == id) isDetected = true;
}

void EventSample_Kivo::OnExit(Light2D& light, eng::Object& o) {
    if (o.instanceId() != id) return;
    eng::Color l = light.LightColor();
    // Undoes the addition in OnEnter, which balances only if the light keeps its colour in
    // between.
    c = {c.r - l.r, c.g - l.g, c.b - l.b, c.a - l.a};
    auto* r = object().getComponent<eng::Renderer>();
    if (!r) return;
    eng::Color now = r->material().color();
    // Tests the colour on show, which lags behind c, so the mix must have had time to fade in. The
    // check runs when a light leaves, not when white is reached.
    if (now.r > 0.95f && now.g > 0.95f && now.b > 0.95f) {
        eng::Vec3 at = object().transform().position();
        playAt(engine(), whiteSound, at, 0.5f);
        float radius = engine().random().rangeFloat(3.0f, 5.0f);
        Light2D& flash = Light2D::Create(engine(), at, hitLightMaterial, {0.8f, 0.8f, 0.6f, 1}, radius, 360,
                                         LightDetailSetting::Rays_500, false, LightTypeSetting::Radial);
        flash.ShadowLayer(0);
        eng::Transform& ft = flash.object().transform();
        ft.setLocalRotation(ft.localRotation() * eng::Quat::euler(0, 0, engine().random().rangeFloat(10.0f, 80.0f)));
        // A reference, not a pointer, is captured, so the delayed call can tell whether the flash
        // still exists.
        eng::Ref<eng::Object> gone = &flash.object();
        invoke([this, gone] {
            if (eng::Object* f = gone.get()) engine().destroy(*f);
        }, 0.2f);
    }
}

void EventSample_Kivo::onFrame() {
    if (auto* r = object().getComponent<eng::Renderer>()) {
        float dt = engine().time().deltaTime();
        eng::Color now = r->material().color();
        // Fading in runs at twice the rate of fading out: a 0.02 s frame covers 0.2 of the gap
        // towards c, or 0.1 towards black.
        r->material().setColor(isDetected ? blend(now, c, dt * 10.0f) : blend(now, {0, 0, 0, 1}, dt * 5.0f));
    }
    // OnStay has to set this again before the next frame, or the object starts to fade.
    isDetected = false;
}

void EventSample_Kivo::describe(eng::TypeBuilder<EventSample_Kivo>& t) {
    t.field("hitSound", &EventSample_Kivo::hitSound);
    t.field("whiteSound", &EventSample_Kivo::whiteSound);
    t.field("hitLightMaterial", &EventSample_Kivo::hitLightMaterial);
}

}  // namespace game
