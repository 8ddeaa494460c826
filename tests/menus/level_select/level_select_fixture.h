// The level select for tests: "Main Menu" started with chosen progress counters, with short ways
// to open the level select, read its labels and elements and press its rooms.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "game/menus/level_select/level_select_menu.h"
#include "game/menus/level_select/ui_colors.h"
#include "game/menus/main_menu/title_screen.h"
#include "tests/support/game_road.h"

namespace level_select_test {

struct Progress {
    int main = 0, companion = 0, reset = 0;
};

class LevelSelect {
public:
    explicit LevelSelect(Progress p = {}, road::Options o = {}) : g(o) {
        if (p.main != 0 || p.companion != 0 || p.reset != 0)
            testing_support::writeFile(g.platform().persistentDataPath() + "/savedata.sav",
                                       "{\"levelUnlock\":" + std::to_string(p.main) +
                                           ",\"levelUnlockCompanion\":" + std::to_string(p.companion) +
                                           ",\"levelUnlockReset\":" + std::to_string(p.reset) + "}");
    }
    // Loads the menu and runs its start-ups.
    void open() {
        g.start("Main Menu");
        g.runFrames(1);
    }
    // Presses start and runs until the level select has come in; the frames it took, or -1.
    int enter() {
        g.click("Start Button");
        return g.runUntil([&] { return shown(); }, 120);
    }
    bool shown() {
        game::UIColors* c = colors();
        return c && c->changeBackgroundColor && !title().playingMenuAnimation;
    }
    bool idle() { return !title().playingMenuAnimation; }
    int runUntilIdle(int maxFrames = 120) {
        return g.runUntil([&] { return idle(); }, maxFrames);
    }

    // Any object of that name, active or not.
    eng::Object* any(const std::string& name) {
        auto all = g.e().findAll(name, true);
        return all.empty() ? nullptr : all.front();
    }
    eng::Object* canvas() { return any("Level Select Canvas"); }
    game::TitleScreen& title() { return *g.find("Canvas")->getComponent<game::TitleScreen>(); }
    game::LevelSelectMenu& menu() { return *canvas()->getComponent<game::LevelSelectMenu>(); }
    game::UIColors* colors() {
        eng::Object* c = canvas();
        return c ? c->getComponent<game::UIColors>() : nullptr;
    }
    eng::ui::EventSystem& events() { return *eng::ui::EventSystem::find(g.e()); }

    std::string text(const std::string& name) {
        eng::Object* o = any(name);
        auto* t = o ? o->getComponent<eng::ui::Text>() : nullptr;
        return t ? t->text : "(no text \"" + name + "\")";
    }
    bool loadingShown() {
        eng::Object* o = any("Loading Text");
        auto* t = o ? o->getComponent<eng::ui::Text>() : nullptr;
        return t && t->enabled();
    }
    float x(const std::string& name) { return any(name)->transform().localPosition().x; }
    bool active(const std::string& name) {
        eng::Object* o = any(name);
        return o && o->activeSelf();
    }
    eng::Color imageColor(const std::string& name) {
        return any(name)->getComponent<eng::ui::Image>()->color;
    }

    road::TestGame g;
};

}  // namespace level_select_test
