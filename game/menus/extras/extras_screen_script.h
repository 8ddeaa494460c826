// The extras panel: five tabs of bonus content (test levels, unused music, development notes,
// the cat, the companion story), the focus from the tab column into the open tab, the two test
// scenes, four songs over the muted menu music, and the story's web page.
#pragma once

#include <string_view>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/registry.h"

namespace game {

class ExtrasScreenScript final : public eng::Behaviour {
public:
    static constexpr std::string_view kStoryAddress = "https://ninelives-game.example/distant-autumn";

    eng::Ref<eng::AudioSource> a;
    eng::Ref<eng::AudioSource> menuMusic;
    eng::Ref<eng::Object> testLevelsContent, unusedMusicContent, devNotesContent, catContent, distantAutumnContent;
    eng::ClipRef song1, song2, song3, song4;

    void onStart() override;

    void DisableAllContent();
    void SelectTestLevels();
    void SelectUnusedMusic();
    void SelectDevNotes();
    void SelectCat();
    void SelectDistantAutumn();
    void LoadOfficeLevel();
    void LoadGameTestLevel();
    void PlaySong1();
    void PlaySong2();
    void PlaySong3();
    void PlaySong4();
    void StopAllSongs();
    void ReadStory();

    static void describe(eng::TypeBuilder<ExtrasScreenScript>& t);

private:
    void open(eng::Object* content, std::string_view firstControl);
    void play(const eng::ClipRef& song);
};

}  // namespace game
