/*
 * Runs a level's countdown: a repeating call takes time off once a second, shows the number, plays
 * the tick and reloads the active scene at zero. The starting value comes from a table keyed by
 * scene name. Adding checkpoint time works on the same counter and display, and clears timerActive
 * so that the repeating call leaves the number alone meanwhile.
 */
#include "game/cat/companions/real_companion_timer.h"

#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/ui/graphic.h"
#include "game/shared/names.h"
#include "game/shared/report_missing.h"

namespace game {

int RealCompanionTimer::baseTimeOf(std::string_view scene) {
    struct Row {
        std::string_view scene;
        int seconds;
    };
    static constexpr Row kTable[] = {
        {"LP1L5", 10},  {"LP1L9", 10},  {"LP1L12", 15}, {"LP1L18", 15}, {"LP1L4", 20},  {"LP1L6", 20},
        {"LP1L7", 20},  {"LP1L10", 20}, {"LP1L15", 20}, {"LP1L17", 20}, {"LP1L19", 20}, {"LP1L13", 25},
        {"LP1L16", 25}, {"LP1L26", 25}, {"LP1L1", 30},  {"LP1L2", 30},  {"LP1L8", 30},  {"LP1L11", 30},
        {"LP1L22", 30}, {"LP1L23", 30}, {"LP1L24", 30}, {"LP1L3", 35},  {"LP1L20", 35}, {"LP1L21", 35},
        {"LP1L27", 35}, {"LP1L14", 40}, {"LP1L25", 40}, {"LP1L28", 40}, {"LP1L29", 40},
    };
    for (const Row& row : kTable)
        if (row.scene == scene) return row.seconds;
    return 0;
}

void RealCompanionTimer::onStart() {
    a = object().getComponent<eng::AudioSource>();
    if (eng::Object* shown = engine().find(names::kRealCompanionTimer)) timerScreen = shown->getComponent<eng::ui::Text>();
    if (!timerScreen) reportMissing(*this, names::kRealCompanionTimer, "Text");
    // The first tick comes in the next frame's calls, so the first number shown is the base.
    invokeRepeating([this] { Timer(); }, 0.0f, 1.0f, "Timer");
    const int base = baseTimeOf(engine().activeSceneName());
    // One above the base because Timer subtracts before it shows: "LP1L5" starts at 10 + 1 = 11
    // and first shows 10. A scene outside the table keeps the field's value, also plus one.
    time = (base > 0 ? base : time) + 1;
}

void RealCompanionTimer::Timer() {
    if (!timerActive) return;
    time -= timeDecrease;
    UpdateTime();
}

void RealCompanionTimer::showAndTick() {
    if (eng::ui::Text* text = timerScreen.get()) text->text = std::to_string(time);
    if (eng::AudioSource* tick = a.get()) {
        tick->stop();
        tick->play();
    }
}

void RealCompanionTimer::UpdateTime() {
    showAndTick();
    eng::Engine& e = engine();
    // Tests for below zero too, since a timeDecrease above 1 can step past it, as 1 - 2 = -1 does.
    if (time <= 0) e.loadScene(e.activeSceneName());
}

// Uses showAndTick rather than UpdateTime, so no step here can reload the level.
eng::Sequence RealCompanionTimer::AddCheckpointTime() {
    timerActive = false;
    for (int i = 0; i < 10; ++i) {
        ++time;
        showAndTick();
        co_await eng::WaitSeconds{0.2f};
    }
    timerActive = true;
}

void RealCompanionTimer::describe(eng::TypeBuilder<RealCompanionTimer>& t) {
    t.field("time", &RealCompanionTimer::time)
        .field("timeDecrease", &RealCompanionTimer::timeDecrease)
        .field("timerActive", &RealCompanionTimer::timerActive);
}

}  // namespace game
