/*
 * Runs one sequence that starts a background load, holds back its activation and polls it once per
 * frame until it is done. Space is read only while the progress stands at 0.9, so an earlier press
 * has no effect.
 */
#include "game/menus/boot/load_title_screen.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "game/shared/names.h"

namespace game {

namespace {

// "0", "55.5", "100": the shortest form of the shown percentage.
std::string percentText(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", static_cast<double>(v));
    return buf;
}

}  // namespace

void LoadTitleScreen::onStart() { startSequence(Load()); }

eng::Sequence LoadTitleScreen::Load() {
    co_await eng::NextFrame{};
    auto load = engine().loadSceneAsync(std::string(names::kTitleScreenScene));
    load->allowActivation = false;
    while (!load->isDone) {
        // Progress up to 0.9 is stretched to the full scale: 0.45 is shown as 50, and 0.9 as 100.
        const float shown = std::clamp(load->progress / 0.9f, 0.0f, 1.0f) * 100.0f;
        eng::log::info("Loading progress: " + percentText(shown) + "%");
        if (load->progress == 0.9f) {
            eng::log::info("Press a key to start");
            auto* input = engine().module<eng::Input>();
            if (input && input->keyDown(eng::Key::Space)) load->allowActivation = true;
        }
        co_await eng::NextFrame{};
    }
}

}  // namespace game
