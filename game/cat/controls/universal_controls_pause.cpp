// Pause, resume, restart, the exit to the menu, the mute toggle and the quit of a level.
#include "engine/audio/audio.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "game/shared/names.h"
#include "game/shared/report_missing.h"
#include "game/shared/names.h"
#include "game/cat/controls/universal_controls.h"
#include "game/flow/achievements/trophie_manager.h"
#include "game/presentation/audio/music_control.h"
#include "game/shared/names.h"
#include "game/shared/platform_access.h"

namespace game {

namespace {

namespace cn = names;

// The audio sources of the music objects a level may have: the main music, then the pack's.
std::vector<eng::AudioSource*> musicSources(eng::Engine& e) {
    // Keeps the order of the name list and leaves out an object that is absent or has no audio
    // source, so the result may be empty. PauseButton and ResumeButton change the listener volume
    // inside their loop over this list, which means a level without music sources keeps the volume
    // it has.
    std::vector<eng::AudioSource*> out;
    for (std::string_view name : {names::kMusic, cn::kLevelPack1Audio})
        if (eng::Object* o = e.find(name))
            if (auto* source = o->getComponent<eng::AudioSource>()) out.push_back(source);
    return out;
}

// The screen is shown at scale 1 and hidden at scale 0. Its active flag is not touched, and
// onStart hides it the same way.
void setPauseScreenScale(UniversalControls& c, float s) {
    if (eng::Object* screen = c.engine().find(cn::kPauseScreen))
        screen->transform().setLocalScale({s, s, s});
    else
        reportMissing(c, cn::kPauseScreen);
}

void setCursorVisible(eng::Engine& e, bool visible) {
    if (auto* in = e.module<eng::Input>()) in->setCursorVisible(visible);
}

}  // namespace

void UniversalControls::setListenerVolume(float v) {
    if (auto* audio = engine().module<eng::Audio>()) audio->setListenerVolume(v);
}

// The guard on `paused` matters for more than repeated work: after the first press
// `controlAllowed` is already false, so a second pass would record that control had been off
// before the pause, and ResumeButton would then never give it back.
void UniversalControls::PauseButton() {
    if (paused) return;
    paused = true;
    // Ends held directions while control is still as it was.
    ForceInputEnd();
    // Remembers for ResumeButton whether control was on. A pause in normal play stores false and
    // control returns; a pause while control was already off stores true and it stays off.
    if (controlAllowed) {
        controlNotAllowedAtStartOfPause = false;
        controlAllowed = false;
    } else {
        controlNotAllowedAtStartOfPause = true;
    }
    engine().time().setTimeScale(0.0f);
    setPauseScreenScale(*this, 1.0f);
    for (eng::AudioSource* music : musicSources(engine())) {
        music->pause();
        setListenerVolume(0.0f);
    }
    // With a controller connected the resume button gets the focus, so the menu can be worked
    // without a pointer.
    if (auto* in = input(); in && !in->connectedControllers().empty()) {
        eng::Object* resume = engine().find(cn::kResumeButton);
        if (auto* es = eng::ui::EventSystem::find(engine()); es && resume) es->setSelected(resume);
    }
    setCursorVisible(engine(), true);
}

// Undoes PauseButton in two parts. Time scale, screen, volume, cursor and focus come first;
// control returns only after the end of the frame, so handlers that test `controlAllowed` still
// refuse input until then.
eng::Sequence UniversalControls::ResumeButton(bool playAudio, bool forceInputEnd) {
    engine().time().setTimeScale(1.0f);
    setPauseScreenScale(*this, 0.0f);
    eng::Settings& settings = platformOf(engine()).settings();
    for (eng::AudioSource* music : musicSources(engine())) {
        if (playAudio) music->play();
        // Phones and tablets get full volume, other platforms the stored percentage, for example
        // 75 / 100 = 0.75. With a non-zero mute setting the volume is left as it was, which after
        // a pause is 0.
        if (settings.getInt(keys::kMuteSetting) == 0)
            setListenerVolume(runningOnMobile ? 1.0f
                                              : static_cast<float>(settings.getInt(keys::kMainVolumeSetting)) / 100.0f);
    }
    setCursorVisible(engine(), false);
    if (forceInputEnd) ForceInputEnd();
    paused = false;
    if (auto* es = eng::ui::EventSystem::find(engine())) {
        // Focus goes to the canvas's own selectable; without one it is simply cleared.
        eng::Object* canvas = engine().find(names::kCanvas);
        if (!canvas || !es->setSelected(canvas)) es->setSelected(nullptr);
    }
    co_await eng::EndOfFrame{};
    if (!controlNotAllowedAtStartOfPause) controlAllowed = true;
}

void UniversalControls::CanvasResumeButton() { startSequence(ResumeButton(true, true)); }

// Runs the resume steps without telling the music to play and without ending held directions; time
// scale, volume and control are still restored.
void UniversalControls::DelayedAudioStart() { startSequence(ResumeButton(false, false)); }

// Clears the stored checkpoint before the active scene is loaded again, so the key reads 0 when
// the new run starts.
void UniversalControls::RestartButton() {
    startSequence(ResumeButton(true, true));
    platformOf(engine()).settings().setInt(keys::kCheckPointGet, 0);
    engine().loadScene(engine().activeSceneName());
}

void UniversalControls::ExitButton() { ActualExitButton(); }

void UniversalControls::ActualExitButton() {
    // A level without a music object can still be left: the clip change is skipped, a warning is
    // logged and the menu loads all the same.
    eng::Object* musicObject = engine().find(names::kMusic);
    if (musicObject) {
        auto* source = musicObject->getComponent<eng::AudioSource>();
        auto* music = musicObject->getComponent<MusicControl>();
        if (source && music) {
            // The menu's clip, not played yet; changing the clip stops the level's music.
            source->setClip(music->titleScreen);
            source->stop();
        }
    }
    if (!runningOnMobile) setListenerVolume(0.0f);
    platformOf(engine()).settings().setInt(keys::kCheckPointGet, 0);
    if (!musicObject) eng::log::warning("There is no music.");
    flow::onExitToMenu(engine());
    // Scene loads do not wait for game time, so this works from the pause screen at time scale 0.
    engine().loadScene(std::string(names::kMainMenuScene));
}

// The old value is read before the write, so the sprite shows the new state: a stored 1 becomes 0
// and the button gets `sOn`. Only the setting and the sprite change here, not the listener volume.
void UniversalControls::MuteButton() {
    eng::Settings& settings = platformOf(engine()).settings();
    const bool wasMuted = settings.getInt(keys::kMute) != 0;
    settings.setInt(keys::kMute, wasMuted ? 0 : 1);
    eng::Object* button = engine().find(cn::kMuteButton);
    auto* image = button ? button->getComponent<eng::ui::Image>() : nullptr;
    if (image)
        image->sprite = wasMuted ? sOn : sOff;
    else
        reportMissing(*this, cn::kMuteButton);
}

// The save comes after the write, so the cleared checkpoint is part of what is stored.
void UniversalControls::onQuit() {
    eng::Settings& settings = platformOf(engine()).settings();
    settings.setInt(keys::kCheckPointGet, 0);
    settings.save();
}

}  // namespace game
