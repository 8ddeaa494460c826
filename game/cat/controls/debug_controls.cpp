/*
 * Logs a warning at start, then checks R each frame and loads the active scene again when it is
 * down. Without an input module nothing happens; the reset message appears in the editor only.
 */
#include "game/cat/controls/debug_controls.h"

#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "game/shared/platform_access.h"

namespace game {

void DebugControls::onStart() {
    eng::log::warning("Editor cheats connected to: " + object().name() + ". Should be disabled before release.");
}

void DebugControls::onFrame() {
    eng::Engine& e = engine();
    const auto* input = e.module<eng::Input>();
    if (!input || !input->keyDown(eng::Key::R)) return;
    const std::string scene = e.activeSceneName();
    if (platformOf(e).identity().editor) eng::log::info("Resetting level: " + scene + "!");
    e.loadScene(scene);
}

}  // namespace game
