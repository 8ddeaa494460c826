/*
 * Ties the settings controls to the stored settings and to sound, rendering and the title screen.
 * onCreate prepares the store, then onStart finds the controls by name, shows the stored values on
 * them and applies them. Afterwards the Toggle and Update methods carry each change to the store
 * and, where there is something to adjust at once, to the engine. Moving a control from code can
 * run its handler too, so the order of steps in onStart matters. Changes are written with setInt,
 * and save is called only in UpdateWindowSettings and CloseButton.
 */
#include "game/menus/settings/settings_screen_script.h"

#include <cmath>
#include <string>

#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/render.h"
#include "engine/ui/event_system.h"
#include "engine/ui/toggle.h"
#include "game/menus/main_menu/main_menu_43_support.h"
#include "game/menus/main_menu/title_screen.h"
#include "game/shared/names.h"
#include "game/shared/platform_access.h"
#include "game/shared/report_missing.h"
#include "game/shared/settings_first_run.h"

namespace game {

namespace {

eng::Settings& settingsOf(eng::Engine& e) { return platformOf(e).settings(); }

// The value of a whole-number slider as an integer, toward zero.
int whole(float v) { return static_cast<int>(v); }

// Whole values lose their decimals: 75.0 gives "75", while 0.5 gives "0.500000", the six digits of
// std::to_string.
std::string numberText(float v) {
    if (v == std::trunc(v)) return std::to_string(static_cast<long long>(v));
    return std::to_string(v);
}

}  // namespace

// Decides whether onStart looks for the resolution, frame-rate, full-screen and vertical sync
// controls; on mobile they are skipped without a report.
bool SettingsScreenScript::desktop() const { return !platformOf(engine()).identity().isMobile(); }

// ---- creation: first-run values and repairs

void SettingsScreenScript::onCreate() {
    const auto& id = platformOf(engine()).identity();
    FirstRunResult r = applySettingsFirstRunAndRepairs(settingsOf(engine()), id);
    if (r.linuxWindowFix) {
        // Goes through setWindow so that the stored width and height change along with the window.
        setWindow(1280, 720);
        if (auto* render = engine().module<eng::Render>()) render->setFullscreen(false);
    }
}

// The size is stored even when there is no render module to apply it.
void SettingsScreenScript::setWindow(int width, int height) {
    if (auto* render = engine().module<eng::Render>()) render->setResolution(width, height);
    // The platform keeps the window size it was given.
    eng::Settings& s = settingsOf(engine());
    s.setInt(keys::kResolutionWidth, width);
    s.setInt(keys::kResolutionHeight, height);
}

// ---- start-up: every key shown on its control and applied

void SettingsScreenScript::onStart() {
    eng::Engine& e = engine();
    eng::Settings& s = settingsOf(e);
    const bool onDesktop = desktop();
    // A missing toggle is reported and given back as null, so one absent control does not stop the
    // rest of the start-up.
    auto toggle = [&](std::string_view name) -> eng::ui::Toggle* {
        auto* t = findComponent<eng::ui::Toggle>(e, name);
        if (!t) reportMissing(*this, name);
        return t;
    };
    auto show = [&](std::string_view name, bool on) {
        if (auto* t = toggle(name)) t->setIsOn(on);
    };

    // A store from before the 4:3 rows lacks "43Support". Showing the stored index below runs the
    // resolution handler, which writes that key, so whether the store is old is decided here.
    const bool olderStore = onDesktop && !s.hasKey(keys::k43Support);
    // 1.
    if (e.find(names::kWebPlugin))
        if (eng::Object* privacy = e.find(names::kPrivacyPolicyButton)) e.destroy(*privacy);
    // 2. - 5.
    if (onDesktop) {
        resolutionDropdown = findComponent<eng::ui::Dropdown>(e, names::kResolutionDropdown);
        targetFPSSelector = findComponent<eng::ui::Slider>(e, names::kTargetFPSSlider);
        targetFPSDisplay = findComponent<eng::ui::Text>(e, names::kTargetFPSDisplayText);
    }
    menuMusic = e.find(names::kMenuMusic);
    // A player already set is kept; the lookup only fills an empty reference.
    if (!music) music = findComponent<MusicControl>(e, names::kMusic);
    lightDetailSelector = findComponent<eng::ui::Slider>(e, names::kCatLightAccuracySlider);
    mainVolumeSelector = findComponent<eng::ui::Slider>(e, names::kMainVolumeSlider);
    metaballCamera = e.find(names::kMetaballCamera);
    // Must be read before applyMetaballs runs, which sets the camera's mask to -1 when metaballs
    // are off. Read later, the scene's own mask would be lost and could not come back when they
    // are switched on.
    if (auto* camera = findComponent<eng::Camera>(e, names::kMainCamera)) metaballCullingMask = camera->cullingMask;
    lightDetailDisplay = findComponent<eng::ui::Text>(e, names::kCatLightAccuracyDisplayText);
    mainVolumeDisplay = findComponent<eng::ui::Text>(e, names::kMainVolumeDisplayText);
    musicVolumeDisplay = findComponent<eng::ui::Text>(e, names::kMusicVolumeDisplayText);
    // This slider is also a registered field, so one that is already set is kept and not looked up
    // again.
    if (!musicVolumeSelector) musicVolumeSelector = findComponent<eng::ui::Slider>(e, names::kMusicVolumeSlider);
    // 6. Setting a control runs its handler when the value changes.
    if (onDesktop) {
        const int stored = s.getInt(keys::kResolutionSetting);
        if (auto* d = resolutionDropdown.get()) {
            // The drop-down holds only its rows, so a stored index outside them (a damaged store)
            // is left out: the index stays stored as it is and no window size is forced.
            if (stored >= 0 && stored < static_cast<int>(std::size(kResolutions))) d->setValue(stored);
        } else {
            reportMissing(*this, names::kResolutionDropdown);
        }
        if (auto* fps = targetFPSSelector.get())
            fps->setValue(static_cast<float>(s.getInt(keys::kTargetFPSSetting)));
        else
            reportMissing(*this, names::kTargetFPSSlider);
    }
    // 7.
    if (auto* l = lightDetailSelector.get()) l->setValue(static_cast<float>(s.getInt(keys::kLightDetailSetting)));
    // The volume handlers can run here and set audible volumes before the mute setting has been
    // looked at; step 13 decides what is finally heard.
    if (auto* m = mainVolumeSelector.get()) m->setValue(static_cast<float>(s.getInt(keys::kMainVolumeSetting)));
    if (auto* m = findComponent<eng::ui::Slider>(e, names::kMusicVolumeSlider))
        m->setValue(static_cast<float>(s.getInt(keys::kMusicVolumeSetting)));
    // 8.
    UpdateLightDetailDisplay();
    // 9.
    if (onDesktop) {
        fullScreen = s.getInt(keys::kFullscreenMode) == 1;
        show(names::kFullscreenToggle, fullScreen);
        show(names::kVsyncToggle, s.getInt(keys::kVsyncSetting) == 1);
        vsync = s.getInt(keys::kVsyncSetting) == 1;
    }
    // 10. - 11.
    const bool useMetaballs = s.getInt(keys::kUseMetaballs) == 1;
    show(names::kMetaballsToggle, useMetaballs);
    // Called directly as well, because a toggle whose state already equals the stored value runs
    // no handler and the cameras would keep their scene settings.
    applyMetaballs(useMetaballs);
    show(names::kMagnetsToggle, s.getInt(keys::kUseMagnets) == 1);
    // 12. Each toggle first, then its field.
    struct Effect {
        std::string_view key, toggle;
        // A pointer to member, so that one loop can set a different bool for each row of the
        // table.
        bool SettingsScreenScript::*field;
    };
    for (Effect fx : {Effect{keys::kFogSetting, names::kFogToggle, &SettingsScreenScript::fog},
                      Effect{keys::kLavaFogSetting, names::kLavaFogToggle, &SettingsScreenScript::lavaFog},
                      Effect{keys::kBloomSetting, names::kBloomToggle, &SettingsScreenScript::bloom},
                      Effect{keys::kCompanionVignetteSetting, names::kCompanionVignetteToggle,
                             &SettingsScreenScript::companionVignette},
                      Effect{keys::kCompanionBloomSetting, names::kCompanionBloomToggle,
                             &SettingsScreenScript::companionBloom},
                      Effect{keys::kCompanionSunShaftSetting, names::kCompanionSunShaftsToggle,
                             &SettingsScreenScript::companionSunShafts}}) {
        // Read once, before the toggle moves. Handlers such as ToggleFog flip their field instead
        // of reading the toggle, so the field is set last and ends equal to the value shown.
        const bool on = s.getInt(fx.key) == 1;
        show(fx.toggle, on);
        this->*fx.field = on;
    }
    // 13.
    if (s.getInt(keys::kMuteSetting) == 1) {
        // Showing the toggle can run ToggleMute, which flips muteAll and changes sliders and
        // volumes. The lines after it therefore set the whole muted state outright instead of
        // relying on what the handler left.
        show(names::kMuteToggle, true);
        muteAll = true;
        setVolumesInteractable(false);
        setMuteDownLink(names::kApplyButton);
        UpdateMainVolumeSetting();
        UpdateMusicVolumeSetting();
        // Has to come last: the two updates above refresh the stored values and the labels, but
        // they also set the real volumes from the sliders and would undo the silence.
        silence();
    } else {
        show(names::kMuteToggle, false);
        muteAll = false;
        setVolumesInteractable(true);
        setMuteDownLink(names::kMainVolumeSlider);
        // Taken from the store, so the menu music gets its volume even without a music slider,
        // when UpdateMusicVolumeSetting returns early. A stored 80 gives 0.8.
        if (auto* m = menuMusic.get())
            if (auto* source = m->getComponent<eng::AudioSource>())
                source->setVolume(static_cast<float>(s.getInt(keys::kMusicVolumeSetting)) / 100.0f);
        UpdateMainVolumeSetting();
        UpdateMusicVolumeSetting();
    }
    // 14.
    show(names::kMenuAnimationsToggle, s.getInt(keys::kMenuAnimationsSetting) == 1);
    menuAnimations = s.getInt(keys::kMenuAnimationsSetting) == 1;
    UpdateMenuAnimationsSetting();
    // 15. - 16.
    if (onDesktop) UpdateTargetFPSDisplay();
    UpdateLightDetailDisplay();
    if (auto* m = mainVolumeSelector.get()) m->setValue(static_cast<float>(s.getInt(keys::kMainVolumeSetting)));
    // Step 7 moved the slider found by name; this moves the one held in the field, which can be a
    // different one if it was set beforehand.
    if (auto* m = musicVolumeSelector.get()) m->setValue(static_cast<float>(s.getInt(keys::kMusicVolumeSetting)));
    // 17.
    allowFullscreenSwitch = true;
    // The stored frame-rate target and vertical sync are applied here in any case: a stored value
    // equal to its control's scene value would otherwise never reach the window.
    if (onDesktop) {
        if (auto* render = e.module<eng::Render>()) {
            const int fps = s.getInt(keys::kTargetFPSSetting);
            // The slider's value wins over the stored one, so the window follows what the screen
            // shows. Without a slider the stored value is used if it is positive; 0 or less leaves
            // the target alone. In both cases 61 is passed on as -1.
            if (auto* slider = targetFPSSelector.get()) {
                const int shown = whole(slider->value());
                render->setTargetFrameRate(shown == 61 ? -1 : shown);
            } else if (fps > 0) {
                render->setTargetFrameRate(fps == 61 ? -1 : fps);
            }
            render->setVSync(vsync);
        }
    }
    // 18. Stores from before the 4:3 rows were added hold indices into the old, shorter list.
    if (olderStore) {
        if (auto* d = resolutionDropdown.get()) {
            // Indexed by the old row, giving the new one: old row 2 becomes 4 and old row 4
            // becomes 7. An index past the end of the table is left as it is.
            static constexpr int kMoved[] = {0, 1, 4, 5, 7, 8, 9, 11, 12};
            const int v = d->value();
            if (v >= 0 && v < static_cast<int>(std::size(kMoved))) d->setValue(kMoved[v]);
        }
        eng::log::info("Player has older version. Resolution dropdown fixed.");
        // The presence of this key marks the store as converted. Without it the next start would
        // move the index again, taking old row 2 from 4 on to 7.
        s.setInt(keys::k43Support, 0);
    }
    // 19.
    UpdateLightDetailDisplay();
}

// ---- flips

namespace {
// Stores 1 or 0, matching the "== 1" tests in onStart. Nothing is saved here; that waits for the
// next save call.
void writeFlag(eng::Engine& e, std::string_view key, bool on) { settingsOf(e).setInt(key, on ? 1 : 0); }
}  // namespace

// The argument flips the field and passes on the new value: with fog true, fog becomes false and 0
// is stored. This handler and the effect flips below never look at their toggle, so field and
// toggle must agree before the first click, which step 12 of onStart arranges.
void SettingsScreenScript::ToggleFog() { writeFlag(engine(), keys::kFogSetting, fog = !fog); }
void SettingsScreenScript::ToggleLavaFog() { writeFlag(engine(), keys::kLavaFogSetting, lavaFog = !lavaFog); }
void SettingsScreenScript::ToggleBloom() { writeFlag(engine(), keys::kBloomSetting, bloom = !bloom); }
void SettingsScreenScript::ToggleCompanionVignette() {
    writeFlag(engine(), keys::kCompanionVignetteSetting, companionVignette = !companionVignette);
}
void SettingsScreenScript::ToggleCompanionBloom() {
    writeFlag(engine(), keys::kCompanionBloomSetting, companionBloom = !companionBloom);
}
void SettingsScreenScript::ToggleCompanionSunShafts() {
    writeFlag(engine(), keys::kCompanionSunShaftSetting, companionSunShafts = !companionSunShafts);
}

// Unlike the effect flips above, this one also acts at once, on the render module if there is one.
void SettingsScreenScript::ToggleVsync() {
    vsync = !vsync;
    if (auto* render = engine().module<eng::Render>()) render->setVSync(vsync);
    writeFlag(engine(), keys::kVsyncSetting, vsync);
}

// ---- mute and volumes

void SettingsScreenScript::setVolumesInteractable(bool on) {
    // Either slider may be missing; the other is still switched.
    for (auto* slider : {mainVolumeSelector.get(), musicVolumeSelector.get()})
        if (slider) slider->setInteractable(on);
}

// Sets where moving down from the mute toggle leads: to the main volume slider while the sliders
// can be used, past them to the apply button while mute has disabled them.
void SettingsScreenScript::setMuteDownLink(std::string_view target) {
    auto* mute = findComponent<eng::ui::Toggle>(engine(), names::kMuteToggle);
    auto* to = findComponent<eng::ui::Selectable>(engine(), target);
    if (!mute || !to) {
        // Only one name is reported; if both controls are missing it is the mute toggle's.
        reportMissing(*this, mute ? target : names::kMuteToggle);
        return;
    }
    // The navigation is read, changed in one direction and written back, so the other directions
    // keep their links.
    eng::ui::Navigation n = mute->navigation();
    n.down = to;
    mute->setNavigation(n);
}

// Touches only what is heard. The sliders and the stored volumes stay as they are, and that is how
// ToggleMute can bring the earlier volumes back.
void SettingsScreenScript::silence() {
    if (auto* audio = engine().module<eng::Audio>()) audio->setListenerVolume(0.0f);
    if (auto* m = menuMusic.get())
        if (auto* source = m->getComponent<eng::AudioSource>()) source->setVolume(0.0f);
    if (auto* player = music.get()) player->volume = 0.0f;
}

void SettingsScreenScript::ToggleMute() {
    eng::Settings& s = settingsOf(engine());
    if (muteAll) {
        muteAll = false;
        setVolumesInteractable(true);
        s.setInt(keys::kMuteSetting, 0);
        setMuteDownLink(names::kMainVolumeSlider);
        // The sliders kept their positions during the mute, so these two calls restore the sound:
        // a main slider at 80 sets the listener to 0.8 again.
        UpdateMainVolumeSetting();
        UpdateMusicVolumeSetting();
    } else {
        muteAll = true;
        setVolumesInteractable(false);
        s.setInt(keys::kMuteSetting, 1);
        setMuteDownLink(names::kApplyButton);
        silence();
    }
}

// Does not look at muteAll: a call while muted makes the sound audible again unless silence()
// follows, as in onStart. Without a slider nothing is stored or applied.
void SettingsScreenScript::UpdateMainVolumeSetting() {
    auto* slider = mainVolumeSelector.get();
    if (!slider) return;
    // The main volume is cut to a whole number before it is applied as well as stored: 75.9 stores
    // 75 and plays at 0.75.
    const int v = whole(slider->value());
    settingsOf(engine()).setInt(keys::kMainVolumeSetting, v);
    if (auto* audio = engine().module<eng::Audio>()) audio->setListenerVolume(static_cast<float>(v) / 100.0f);
    UpdateMainVolumeDisplay();
}

void SettingsScreenScript::UpdateMusicVolumeSetting() {
    auto* slider = musicVolumeSelector.get();
    if (!slider) return;
    settingsOf(engine()).setInt(keys::kMusicVolumeSetting, whole(slider->value()));
    // Here the fraction is still heard, though only the whole part is stored: 62.5 plays at 0.625
    // and is stored as 62.
    const float volume = slider->value() / 100.0f;
    // The volume goes to two places, the menu's own audio source and the MusicControl; each is
    // skipped if absent.
    if (auto* m = menuMusic.get())
        if (auto* source = m->getComponent<eng::AudioSource>()) source->setVolume(volume);
    if (auto* player = music.get()) player->volume = volume;
    UpdateMusicVolumeDisplay();
}

void SettingsScreenScript::UpdateMainVolumeDisplay() {
    if (auto* t = mainVolumeDisplay.get(); t && mainVolumeSelector) t->text = numberText(mainVolumeSelector->value());
}

void SettingsScreenScript::UpdateMusicVolumeDisplay() {
    if (auto* t = musicVolumeDisplay.get(); t && musicVolumeSelector)
        t->text = numberText(musicVolumeSelector->value());
}

// ---- cameras, magnets, menu animations

void SettingsScreenScript::applyMetaballs(bool on) {
    // Brings field, blob camera and main camera into one state, whatever they were before, so
    // repeated calls with the same value change nothing more. It does not write the setting;
    // ToggleMetaballs does that.
    metaballs = on;
    // A blob camera drawn inside the main camera needs the main camera's own clear; one drawn
    // before it as a camera of its own leaves the main camera to draw over its picture.
    bool drawnInside = false;
    if (eng::Object* c = metaballCamera.get()) {
        c->setActive(on);
        if (auto* blob = c->getComponent<eng::Camera>()) drawnInside = blob->drawInto == names::kMainCamera;
    }
    if (auto* camera = findComponent<eng::Camera>(engine(), names::kMainCamera)) {
        // On, the main camera gets back the mask that onStart noted; off, -1 sets every bit, so no
        // layer is left out.
        camera->cullingMask = on ? metaballCullingMask : -1;
        camera->clearFlags = on && !drawnInside ? eng::CameraClear::DepthOnly : eng::CameraClear::SolidColor;
    }
}

void SettingsScreenScript::ToggleMetaballs() {
    auto* t = findComponent<eng::ui::Toggle>(engine(), names::kMetaballsToggle);
    if (!t) return reportMissing(*this, names::kMetaballsToggle);
    // The state is read from the toggle rather than flipped, so it stays right even when the
    // handler runs because onStart moved the toggle.
    applyMetaballs(t->isOn());
    writeFlag(engine(), keys::kUseMetaballs, t->isOn());
}

void SettingsScreenScript::ToggleMagnets() {
    auto* t = findComponent<eng::ui::Toggle>(engine(), names::kMagnetsToggle);
    if (!t) return reportMissing(*this, names::kMagnetsToggle);
    magnets = t->isOn();
    writeFlag(engine(), keys::kUseMagnets, magnets);
}

void SettingsScreenScript::ToggleMenuAnimations() {
    auto* t = findComponent<eng::ui::Toggle>(engine(), names::kMenuAnimationsToggle);
    if (!t) return reportMissing(*this, names::kMenuAnimationsToggle);
    menuAnimations = t->isOn();
    // Must be stored before the next call, which takes its value from the store and not from the
    // field.
    writeFlag(engine(), keys::kMenuAnimationsSetting, menuAnimations);
    UpdateMenuAnimationsSetting();
}

void SettingsScreenScript::UpdateMenuAnimationsSetting() {
    // The title screen gets no on/off flag, only a speed: 40 with animations on, a huge 1e10 with
    // them off. The member is static, so it can be set without finding a TitleScreen object.
    TitleScreen::menuAnimationSpeed = settingsOf(engine()).getInt(keys::kMenuAnimationsSetting) == 1 ? 40.0f : 1e10f;
}

// ---- window

void SettingsScreenScript::ToggleFullscreen() {
    // Calls made before onStart raises the flag are dropped, so showing the stored state there
    // does not start a switch.
    if (allowFullscreenSwitch) startSequence(ToggleFullscreenReal());
}

eng::Sequence SettingsScreenScript::ToggleFullscreenReal() {
    auto* render = engine().module<eng::Render>();
    eng::Settings& s = settingsOf(engine());
    if (fullScreen) {
        eng::log::info("Switching to windowed!");
        // Field and store change before the first wait, so another toggle during the waits already
        // sees the new state and goes the other way.
        fullScreen = false;
        s.setInt(keys::kFullscreenMode, 0);
        co_await eng::EndOfFrame{};
        co_await eng::EndOfFrame{};
        if (auto* d = resolutionDropdown.get()) d->setInteractable(true);
        if (render) render->setFullscreen(false);
    } else {
        eng::log::info("Switching to full screen!");
        fullScreen = true;
        s.setInt(keys::kFullscreenMode, 1);
        co_await eng::EndOfFrame{};
        co_await eng::EndOfFrame{};
        if (render) render->setFullscreen(true);
    }
    co_await eng::EndOfFrame{};
    co_await eng::EndOfFrame{};
    // Comes two frame ends after the mode change and sets the size of the chosen row again. Its
    // save also writes out the full-screen mode stored above.
    UpdateWindowSettings();
    eng::log::info("Fullscreen switch complete!");
}

void SettingsScreenScript::UpdateWindowSettings() {
    auto* d = resolutionDropdown.get();
    // Without the drop-down nothing is stored and the save is skipped too.
    if (!d) return reportMissing(*this, names::kResolutionDropdown);
    const int value = d->value();
    eng::Settings& s = settingsOf(engine());
    // The index is written before the save, so the stored index always matches the stored
    // 4:3 flag and window size, even when the game then ends without another save.
    if (value >= 0 && value < static_cast<int>(std::size(kResolutions))) {
        const Resolution& r = kResolutions[value];
        setWindow(r.width, r.height);
        s.setInt(keys::k43Support, r.fourByThree ? 1 : 0);
        // The menu's 4:3 layout support sits on the main camera and is told directly; a scene
        // without it is no error and is not reported.
        if (auto* support = findComponent<MainMenu43Support>(engine(), names::kMainCamera))
            support->mode43 = r.fourByThree;
    }
    s.setInt(keys::kResolutionSetting, value);
    s.save();
}

void SettingsScreenScript::UpdateFPSSettings() {
    auto* slider = targetFPSSelector.get();
    if (!slider) return;
    const int v = whole(slider->value());
    // The store keeps the slider's own number: at 61 it holds 61, the target becomes -1 and the
    // label reads "Max"; at 60 all three use 60.
    settingsOf(engine()).setInt(keys::kTargetFPSSetting, v);
    if (auto* render = engine().module<eng::Render>()) render->setTargetFrameRate(slider->value() == 61.0f ? -1 : v);
    UpdateTargetFPSDisplay();
}

void SettingsScreenScript::UpdateTargetFPSDisplay() {
    auto* slider = targetFPSSelector.get();
    auto* label = targetFPSDisplay.get();
    if (!slider || !label) return;
    label->text = slider->value() == 61.0f ? "Max" : numberText(slider->value());
}

void SettingsScreenScript::UpdateLightDetailSetting() {
    if (auto* slider = lightDetailSelector.get())
        settingsOf(engine()).setInt(keys::kLightDetailSetting, whole(slider->value()));
    // Runs even without a slider, and then reports the missing control.
    UpdateLightDetailDisplay();
}

void SettingsScreenScript::UpdateLightDetailDisplay() {
    // Falls back to a lookup by name while the fields are empty, so the label can also be
    // refreshed before onStart has filled them.
    auto* slider = lightDetailSelector ? lightDetailSelector.get()
                                       : findComponent<eng::ui::Slider>(engine(), names::kCatLightAccuracySlider);
    auto* label = lightDetailDisplay ? lightDetailDisplay.get()
                                     : findComponent<eng::ui::Text>(engine(), names::kCatLightAccuracyDisplayText);
    if (!slider || !label) {
        // If both controls are missing, the slider is the one reported.
        reportMissing(*this, slider ? names::kCatLightAccuracyDisplayText : names::kCatLightAccuracySlider);
        return;
    }
    label->text = numberText(slider->value());
}

// ---- buttons

void SettingsScreenScript::PrivacyPolicyButton() { platformOf(engine()).openUrl(std::string(kPrivacyPolicyAddress)); }

void SettingsScreenScript::CloseButton() {
    // Writes out what the toggles and sliders have only set in the store since the last save.
    settingsOf(engine()).save();
    auto* input = engine().module<eng::Input>();
    // The selection moves to the start button only when a controller is connected; otherwise it is
    // left as it is.
    if (input && !input->connectedControllers().empty())
        if (eng::Object* start = engine().find(names::kStartButton))
            if (auto* es = eng::ui::EventSystem::find(engine())) es->setSelected(start);
    // The title screen supplies the closing sequence, but this behaviour starts it.
    if (auto* title = findComponent<TitleScreen>(engine(), names::kCanvas))
        startSequence(title->SettingsBackButton());
    else
        reportMissing(*this, names::kCanvas);
}

// ToggleFullscreenReal is not registered, so callers by name go through ToggleFullscreen and its
// guard. Of the controls only the music slider is a registered field; the others are found by name
// in onStart.
void SettingsScreenScript::describe(eng::TypeBuilder<SettingsScreenScript>& t) {
    t.field("musicVolumeSelector", &SettingsScreenScript::musicVolumeSelector);
    t.method("ToggleFog", &SettingsScreenScript::ToggleFog);
    t.method("ToggleLavaFog", &SettingsScreenScript::ToggleLavaFog);
    t.method("ToggleBloom", &SettingsScreenScript::ToggleBloom);
    t.method("ToggleCompanionVignette", &SettingsScreenScript::ToggleCompanionVignette);
    t.method("ToggleCompanionBloom", &SettingsScreenScript::ToggleCompanionBloom);
    t.method("ToggleCompanionSunShafts", &SettingsScreenScript::ToggleCompanionSunShafts);
    t.method("ToggleVsync", &SettingsScreenScript::ToggleVsync);
    t.method("ToggleMute", &SettingsScreenScript::ToggleMute);
    t.method("ToggleMetaballs", &SettingsScreenScript::ToggleMetaballs);
    t.method("ToggleMagnets", &SettingsScreenScript::ToggleMagnets);
    t.method("ToggleMenuAnimations", &SettingsScreenScript::ToggleMenuAnimations);
    t.method("UpdateMenuAnimationsSetting", &SettingsScreenScript::UpdateMenuAnimationsSetting);
    t.method("ToggleFullscreen", &SettingsScreenScript::ToggleFullscreen);
    t.method("UpdateWindowSettings", &SettingsScreenScript::UpdateWindowSettings);
    t.method("UpdateFPSSettings", &SettingsScreenScript::UpdateFPSSettings);
    t.method("UpdateTargetFPSDisplay", &SettingsScreenScript::UpdateTargetFPSDisplay);
    t.method("UpdateLightDetailSetting", &SettingsScreenScript::UpdateLightDetailSetting);
    t.method("UpdateLightDetailDisplay", &SettingsScreenScript::UpdateLightDetailDisplay);
    t.method("UpdateMainVolumeSetting", &SettingsScreenScript::UpdateMainVolumeSetting);
    t.method("UpdateMusicVolumeSetting", &SettingsScreenScript::UpdateMusicVolumeSetting);
    t.method("UpdateMainVolumeDisplay", &SettingsScreenScript::UpdateMainVolumeDisplay);
    t.method("UpdateMusicVolumeDisplay", &SettingsScreenScript::UpdateMusicVolumeDisplay);
    t.method("PrivacyPolicyButton", &SettingsScreenScript::PrivacyPolicyButton);
    t.method("CloseButton", &SettingsScreenScript::CloseButton);
    // After the main menu's start-up, before the other behaviours of the menu.
    t.startPriority(-10);
}

}  // namespace game
