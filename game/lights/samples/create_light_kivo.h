// Sample: an interactive light editor. Right-click makes a light, left-click picks one and drags
// it, F toggles full screen, and a "Settings" window edits the picked light (radius, colour,
// cone, on or off) or the camera's background colour. Each light shows a red pentagon.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/registry.h"
#include "engine/render/material.h"
#include "engine/ui/immediate.h"

namespace game {

class Light2D;

class CreateLight_Kivo final : public eng::ui::ImmediateBehaviour {
public:
    eng::Vec3 spawnPoint{0, 3, 0};
    float initialRadius = 25.0f;
    float maxRadius = 25.0f;
    float minRadius = 1.0f;
    bool isPro = false;
    std::vector<eng::Ref<Light2D>> lightsInScene;
    eng::Ref<Light2D> selectedLight;
    int points = 5;
    std::vector<eng::Vec2> circleLookup;
    bool wasHit = false;
    eng::MaterialRef lMat;
    int selection = 0;
    eng::Rect windowRect{20, 20, 300, 380};

    void onStart() override;
    void onFrame() override;
    void onAfterFrame() override;
    void onImmediateGui(eng::ui::ImmediateGui& gui) override;
    Light2D& CreateLight(eng::Vec3 at);
    static void describe(eng::TypeBuilder<CreateLight_Kivo>& t);

private:
    eng::Color AdjustColor(eng::ui::ImmediateGui& gui, eng::Color c);
    bool mouseWorld(eng::Vec3& out) const;
    void toggleFullscreen();
    eng::Ref<eng::Object> outline_;
};

}  // namespace game
