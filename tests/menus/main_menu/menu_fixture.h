// The main menu for tests: a game started straight in "Main Menu" with a chosen platform,
// progress counter and stored settings, and short ways to read the panels and controls.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/ui/selectable.h"
#include "game/menus/main_menu/title_screen.h"
#include "game/services/desktop/steam_script_converter.h"
#include "game/services/web/play_fab_manager.h"
#include "game/services/web/plimsa_plugin.h"
#include "tests/support/game_road.h"

namespace menu_test {

struct MenuOptions {
    std::string platform = "linux";
    int levelUnlock = 0;
    std::vector<std::string> controllers = {};
    bool webPlugin = false;    // an object "PlimsaPlugin" kept alive before the menu loads
    bool storeMarker = false;  // an object "This is not Steam" likewise
};

class Menu {
public:
    explicit Menu(MenuOptions o = {}) : g({.platform = o.platform}) {
        if (o.levelUnlock != 0)
            testing_support::writeFile(g.platform().persistentDataPath() + "/savedata.sav",
                                       "{\"levelUnlock\":" + std::to_string(o.levelUnlock) +
                                           ",\"levelUnlockCompanion\":0,\"levelUnlockReset\":0}");
        if (!o.controllers.empty()) g.setControllers(o.controllers);
        if (o.webPlugin) {
            // The web edition's bridge object with its backend client (no answers: every key "empty").
            eng::Object& web = g.e().createObject("PlimsaPlugin");
            web.addComponent<game::PlimsaPlugin>();
            web.addComponent<game::PlayFabManager>();
            g.e().keepAlive(web);
        }
        if (o.storeMarker) {
            eng::Object& m = g.e().createObject("This is not Steam");
            m.addComponent<game::SteamScriptConverter>();
            g.e().keepAlive(m);
        }
    }
    // Loads the menu and runs its start-ups.
    void open() {
        g.start("Main Menu");
        g.runFrames(1);
    }

    game::TitleScreen& title() { return *g.find("Canvas")->getComponent<game::TitleScreen>(); }
    float y(const char* panel) { return g.find(panel)->transform().localPosition().y; }
    float x(const char* o) { return g.find(o)->transform().localPosition().x; }
    // Any object of that name, active or not (the level select's canvas is hidden after start-up).
    eng::Object* any(const char* name) {
        auto all = g.e().findAll(name, true);
        return all.empty() ? nullptr : all.front();
    }
    eng::ui::Selectable* control(const char* name) {
        eng::Object* o = any(name);
        return o ? o->getComponent<eng::ui::Selectable>() : nullptr;
    }
    std::string downOf(const char* name) {
        auto* s = control(name);
        auto* d = s ? s->navigation().down.get() : nullptr;
        return d ? d->object().name() : "(none)";
    }

    road::TestGame g;
};

}  // namespace menu_test
