// Sample: an object that turns blue when a light strikes it, reddens while it stays lit and
// takes its own colour back when the light leaves it.
#pragma once

#include "engine/core/component.h"
#include "engine/core/registry.h"

namespace game {

class Light2D;

class FOVScript_Kivo final : public eng::Behaviour {
public:
    eng::Color kColor;
    void onStart() override;
    void onDisable() override;
    void OnEnter(Light2D& light, eng::Object& o);
    void OnStay(Light2D& light, eng::Object& o);
    void OnExit(Light2D& light, eng::Object& o);
    static void describe(eng::TypeBuilder<FOVScript_Kivo>&) {}

private:
    bool registered_ = false;
};

}  // namespace game
