// Sample: an object that takes on the mixed colours of the lights striking it, chimes when the
// mix turns white and flashes a short light then.
#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/registry.h"
#include "engine/render/material.h"

namespace game {

class Light2D;

class EventSample_Kivo final : public eng::Behaviour {
public:
    eng::ClipRef hitSound;
    eng::ClipRef whiteSound;
    eng::MaterialRef hitLightMaterial;
    unsigned long long id = 0;
    bool isDetected = false;
    eng::Color c{0, 0, 0, 1};

    void onStart() override;
    void onFrame() override;
    void onDestroy() override;
    void OnStay(Light2D& light, eng::Object& o);
    void OnEnter(Light2D& light, eng::Object& o);
    void OnExit(Light2D& light, eng::Object& o);
    static void describe(eng::TypeBuilder<EventSample_Kivo>& t);

private:
    bool registered_ = false;
};

}  // namespace game
