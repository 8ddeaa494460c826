/*
 * Flips the pause flag on Escape and sets the engine's time scale to match. Each switch into pause
 * also starts a logging sequence that runs on across frames by itself.
 */
#include "game/menus/widgets/test_coroutine.h"

#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/input/input.h"

namespace game {

void TestCoroutine::onFrame() {
    auto* input = engine().module<eng::Input>();
    if (!input || !input->keyDown(eng::Key::Escape)) return;
    // Keeps the state from before the flip: true takes the resume branch, which returns before a
    // sequence is started.
    const bool wasPaused = pause;
    pause = !pause;
    if (wasPaused) {
        engine().time().setTimeScale(1.0f);
        return;
    }
    engine().time().setTimeScale(0.0f);
    startSequence(Test());
}

eng::Sequence TestCoroutine::Test() {
    for (int frame = 0; frame < 5; ++frame) {
        eng::log::info("frame " + std::to_string(frame));
        co_await eng::NextFrame{};
    }
    eng::log::info("start delay 5 s");
    co_await eng::WaitSeconds{5.0f};
    eng::log::info("delay ended");
}

void TestCoroutine::describe(eng::TypeBuilder<TestCoroutine>& t) { t.field("pause", &TestCoroutine::pause); }

}  // namespace game
