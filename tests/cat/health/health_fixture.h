// A level with the real HUD and cat for health, death and damage tests, and a reset of the
// class-wide state these behaviours keep across scenes.
#pragma once

#include <string>

#include "engine/audio/audio_source.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/graphic.h"
#include "game/cat/health/check_point.h"
#include "game/cat/health/player_health.h"
#include "game/flow/progress/loading_image.h"
#include "tests/cat/controls/dispatcher_fixture.h"

namespace health_test {

using dispatcher_test::Level;
using dispatcher_test::SceneOptions;

// Class-wide fields are reset around every test by the test support library.
class HealthTest : public ::testing::Test {};

inline game::PlayerHealth& health(Level& l) { return *l.find("Player")->getComponent<game::PlayerHealth>(); }
inline eng::AudioSource& playerAudio(Level& l) { return *l.find("Player")->getComponent<eng::AudioSource>(); }
inline eng::ui::Image& image(Level& l, const char* name) { return *l.find(name)->getComponent<eng::ui::Image>(); }

// The twelve cat sprites: nine bodies, the tail, the two ears.
inline std::vector<eng::SpriteRenderer*> catSprites(Level& l) {
    std::vector<eng::SpriteRenderer*> out;
    for (int i = 0; i < 9; ++i) out.push_back(l.body(i).getComponent<eng::SpriteRenderer>());
    for (const char* n : {"Tail", "Ear Left", "Ear Right"}) out.push_back(l.find(n)->getComponent<eng::SpriteRenderer>());
    return out;
}

inline eng::Object* cover(Level& l) { return l.find("Loading Image"); }

}  // namespace health_test
