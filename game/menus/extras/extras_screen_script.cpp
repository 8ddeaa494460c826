/*
 * Switches between content tabs, plays bonus songs and leads out to two scenes and a web page. The
 * tab methods all go through open, which hides the other contents, shows one and points the tab
 * column's rightward navigation at that tab's first control. The song methods go through play,
 * which mutes the menu music and uses one shared audio source; StopAllSongs undoes both. The
 * methods are registered by name in describe so that they can be called from outside the class.
 */
#include "game/menus/extras/extras_screen_script.h"

#include <string>

#include "engine/core/engine.h"
#include "engine/ui/selectable.h"
#include "game/shared/names.h"
#include "game/shared/platform_access.h"
#include "game/shared/report_missing.h"

namespace game {

// Starting through the normal tab switch leaves one content visible and the navigation set to
// match it.
void ExtrasScreenScript::onStart() { SelectTestLevels(); }

// Contents that are not assigned are skipped, so a panel with fewer tabs still works.
void ExtrasScreenScript::DisableAllContent() {
    for (eng::Object* c : {testLevelsContent.get(), unusedMusicContent.get(), devNotesContent.get(), catContent.get(),
                           distantAutumnContent.get()})
        if (c) c->setActive(false);
}

void ExtrasScreenScript::open(eng::Object* content, std::string_view firstControl) {
    // Everything is hidden first, so the tabs exclude one another and choosing the open tab again
    // ends in the same state.
    DisableAllContent();
    if (content) content->setActive(true);
    eng::ui::Selectable* target = nullptr;
    // An empty name means the tab has no control to enter, which is not reported; a name that is
    // given but not found is. In both cases the target stays null.
    if (!firstControl.empty()) {
        target = findComponent<eng::ui::Selectable>(engine(), firstControl);
        if (!target) reportMissing(*this, firstControl);
    }
    // "Right" from every button of the tab column enters the open tab (or goes nowhere).
    for (std::string_view name : {names::kTestLevelsButton, names::kUnusedMusicButton, names::kDevelopmentNotesButton,
                                  names::kCatButton, names::kCloseExtrasScreenButton, names::kDistantAutumnButton}) {
        // The buttons are handled one by one, so a missing one is reported and the rest are still
        // linked.
        auto* button = findComponent<eng::ui::Selectable>(engine(), name);
        if (!button) {
            reportMissing(*this, name);
            continue;
        }
        // The whole navigation record is read, changed in one direction and written back, which
        // keeps the links for the other directions.
        eng::ui::Navigation n = button->navigation();
        n.right = target;
        button->setNavigation(n);
    }
}

void ExtrasScreenScript::SelectTestLevels() { open(testLevelsContent.get(), names::kTestLevelGameButton); }
void ExtrasScreenScript::SelectUnusedMusic() { open(unusedMusicContent.get(), names::kPlaySong1Button); }
// This tab and the cat's pass no control name, so moving right from the column leads nowhere while
// they are open.
void ExtrasScreenScript::SelectDevNotes() { open(devNotesContent.get(), {}); }
void ExtrasScreenScript::SelectCat() { open(catContent.get(), {}); }
void ExtrasScreenScript::SelectDistantAutumn() { open(distantAutumnContent.get(), names::kStoryButton); }

void ExtrasScreenScript::LoadOfficeLevel() { engine().loadScene(std::string(names::kOfficeScene)); }
void ExtrasScreenScript::LoadGameTestLevel() { engine().loadScene(std::string(names::kGameScene)); }

void ExtrasScreenScript::play(const eng::ClipRef& song) {
    // Muted, not stopped: the menu music keeps its place and comes back at once.
    if (auto* m = menuMusic.get()) m->setMute(true);
    // The songs share this source, so starting one replaces the clip of the one before.
    if (auto* source = a.get()) {
        source->setClip(song);
        source->play();
    }
}

void ExtrasScreenScript::PlaySong1() { play(song1); }
void ExtrasScreenScript::PlaySong2() { play(song2); }
void ExtrasScreenScript::PlaySong3() { play(song3); }
void ExtrasScreenScript::PlaySong4() { play(song4); }

void ExtrasScreenScript::StopAllSongs() {
    // The song is stopped before the menu music is unmuted, so the two do not sound together. This
    // is the one method of the class that lifts the mute.
    if (auto* source = a.get()) source->stop();
    if (auto* m = menuMusic.get()) m->setMute(false);
}

void ExtrasScreenScript::ReadStory() { platformOf(engine()).openUrl(std::string(kStoryAddress)); }

void ExtrasScreenScript::describe(eng::TypeBuilder<ExtrasScreenScript>& t) {
    t.field("a", &ExtrasScreenScript::a);
    t.field("menuMusic", &ExtrasScreenScript::menuMusic);
    t.field("testLevelsContent", &ExtrasScreenScript::testLevelsContent);
    t.field("unusedMusicContent", &ExtrasScreenScript::unusedMusicContent);
    t.field("devNotesContent", &ExtrasScreenScript::devNotesContent);
    t.field("catContent", &ExtrasScreenScript::catContent);
    t.field("distantAutumnContent", &ExtrasScreenScript::distantAutumnContent);
    t.field("song1", &ExtrasScreenScript::song1);
    t.field("song2", &ExtrasScreenScript::song2);
    t.field("song3", &ExtrasScreenScript::song3);
    t.field("song4", &ExtrasScreenScript::song4);
    // The braced list needs one common element type, so it takes methods without parameters that
    // return nothing; one with another signature needs its own t.method call.
    for (auto [name, fn] : {std::pair{"DisableAllContent", &ExtrasScreenScript::DisableAllContent},
                            std::pair{"SelectTestLevels", &ExtrasScreenScript::SelectTestLevels},
                            std::pair{"SelectUnusedMusic", &ExtrasScreenScript::SelectUnusedMusic},
                            std::pair{"SelectDevNotes", &ExtrasScreenScript::SelectDevNotes},
                            std::pair{"SelectCat", &ExtrasScreenScript::SelectCat},
                            std::pair{"SelectDistantAutumn", &ExtrasScreenScript::SelectDistantAutumn},
                            std::pair{"LoadOfficeLevel", &ExtrasScreenScript::LoadOfficeLevel},
                            std::pair{"LoadGameTestLevel", &ExtrasScreenScript::LoadGameTestLevel},
                            std::pair{"PlaySong1", &ExtrasScreenScript::PlaySong1},
                            std::pair{"PlaySong2", &ExtrasScreenScript::PlaySong2},
                            std::pair{"PlaySong3", &ExtrasScreenScript::PlaySong3},
                            std::pair{"PlaySong4", &ExtrasScreenScript::PlaySong4},
                            std::pair{"StopAllSongs", &ExtrasScreenScript::StopAllSongs},
                            std::pair{"ReadStory", &ExtrasScreenScript::ReadStory}})
        t.method(name, fn);
}

}  // namespace game
