/*
 * Prepares the main menu's scene for its edition, platform and saved progress, then slides its
 * panels in and out and moves the input focus along with them. A button press reaches a plain
 * method that starts a sequence; the sequence drops the focus, awaits `slide` and then focuses a
 * control. The panels' local y is the shared state: 0 means open, and the Cancel rule compares it
 * exactly, so whatever moves a panel has to finish on the exact value. Start-up runs in a fixed
 * order, since the saved counters must be loaded before the unlock gates read them.
 */
#include "game/menus/main_menu/title_screen.h"

#include <algorithm>
#include <string>

#include "engine/audio/audio.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "game/flow/progress/save_data_writer.h"
#include "game/flow/progress/save_progress.h"
#include "game/menus/settings/settings_screen_script.h"
#include "game/services/desktop/steam_script_converter.h"
#include "game/services/web/plimsa_plugin.h"
#include "game/shared/names.h"
#include "game/shared/platform_access.h"
#include "game/shared/report_missing.h"

namespace game {

namespace {

float localY(const eng::Object& o) { return o.transform().localPosition().y; }

// Reads the whole position, changes y and writes it back, so x and z survive.
void setLocalY(eng::Object& o, float y) {
    eng::Vec3 p = o.transform().localPosition();
    p.y = y;
    o.transform().setLocalPosition(p);
}

void setLocalX(eng::Object& o, float x) {
    eng::Vec3 p = o.transform().localPosition();
    p.x = x;
    o.transform().setLocalPosition(p);
}

}  // namespace

// ---- queries and small helpers

bool TitleScreen::controllerConnected() const {
    // Without an input module the answer is false, so callers fall back to their rules for having
    // no controller.
    auto* input = engine().module<eng::Input>();
    return input && !input->connectedControllers().empty();
}

bool TitleScreen::onMobile() const { return platformOf(engine()).identity().isMobile(); }

// Moves the focus to a named object. A missing target is reported and leaves the focus where it
// was; a missing event system is passed over silently.
void TitleScreen::select(std::string_view name) {
    eng::Object* target = engine().find(name);
    if (!target) {
        reportMissing(*this, name);
        return;
    }
    if (auto* es = eng::ui::EventSystem::find(engine())) es->setSelected(target);
}

// For focus that only a controller needs: with none connected the current selection stays
// untouched.
void TitleScreen::selectWhenController(std::string_view name) {
    if (controllerConnected()) select(name);
}

// Goes by the platform identity's `webPlayer` flag, whereas start-up recognises the web edition by
// the plugin object in the scene.
std::string_view TitleScreen::settingsFirstControl() const {
    return platformOf(engine()).identity().webPlayer ? names::kFogToggle : names::kResolutionDropdown;
}

// Stricter than `focusOpenedPanel`: on phones and tablets it returns before looking for a
// controller.
void TitleScreen::selectSettingsFocus() {
    if (onMobile()) return;
    select(settingsFirstControl());
}

// Decided by the platform alone; no keyboard is looked for.
bool TitleScreen::keyboardFocus() const { return !onMobile(); }

// Sets the selection to null so that keys have no control to act on during a slide. Only a phone
// or tablet without a controller skips this.
void TitleScreen::clearFocus() {
    if (onMobile() && !controllerConnected()) return;
    if (auto* es = eng::ui::EventSystem::find(engine())) es->setSelected(nullptr);
}

// On a desktop this selects with or without a controller; on a phone or tablet only with one.
void TitleScreen::focusOpenedPanel(std::string_view first) {
    if (controllerConnected() || keyboardFocus()) select(first);
}

// The controller test comes first, so on a desktop with a controller connected the start button
// wins over the opener.
void TitleScreen::focusAfterClosing(std::string_view opener) {
    if (controllerConnected())
        select(names::kStartButton);
    else if (keyboardFocus())
        select(opener);
}

// Absence is normal here, because the editions and platforms carry different objects, so nothing
// is reported, unlike in `select`.
void TitleScreen::removeIfPresent(std::string_view name) {
    if (eng::Object* o = engine().find(name)) engine().destroy(*o);
}

// ---- start-up

void TitleScreen::onStart() {
    eng::Engine& e = engine();
    eng::Platform& platform = platformOf(e);
    eng::Settings& settings = platform.settings();
    // May be null, hence the checks before each use. The stored volume is a whole percentage,
    // converted to float before the division: 75 gives 0.75, where integer division would give 0.
    // With no stored volume the listener gets 1.
    auto* audio = e.module<eng::Audio>();
    const bool mobile = onMobile();
    // Read once here, since both the canvas scaling and the later layout of the sections depend on
    // it.
    const bool webEdition = e.find(names::kWebPlugin) != nullptr;

    // 1. Silence until the volume is known, normal time, a visible cursor.
    if (audio) audio->setListenerVolume(0.0f);
    e.time().setTimeScale(1.0f);
    if (auto* input = e.module<eng::Input>()) input->setCursorVisible(true);

    // 2. The web edition matches width and height evenly and shows no social links.
    if (webEdition) {
        if (auto* canvas = object().getComponent<eng::ui::Canvas>()) canvas->matchWidthOrHeight = 0.5f;
        removeIfPresent(names::kSocialButtonsParent);
    }

    // 3.
    removeIfPresent(names::kLevelSelectBackButton);

    // 4. The record holds the saved counters from here on.
    if (auto* writer = findComponent<SaveDataWriter>(e, names::kSaveDataWriter))
        writer->LoadProgress();
    else
        reportMissing(*this, names::kSaveDataWriter);

    // 5.
    if (audio)
        audio->setListenerVolume(settings.hasKey(keys::kMainVolumeSetting)
                                     ? static_cast<float>(settings.getInt(keys::kMainVolumeSetting)) / 100.0f
                                     : 1.0f);

    // 6. (and 15, after the focus links) The unlock gates.
    int levelUnlock = 0;
    // Must follow the writer's `LoadProgress` above, which fills the counters. If the record is
    // missing, `levelUnlock` stays 0 and the menu starts in its locked form.
    if (auto* record = findComponent<SaveProgress>(e, names::kSaveProgress))
        levelUnlock = record->levelUnlock;
    else
        reportMissing(*this, names::kSaveProgress);
    // The same boundary as in `startUpGates`: 88 is still locked, 89 is open. Change both
    // together, or the extras button and the spacing of the buttons below it will disagree.
    if (levelUnlock >= 89) {
        removeIfPresent(names::kPlayer);
    } else {
        auto* start = findComponent<eng::ui::Selectable>(e, names::kStartButton);
        auto* settingsButton = findComponent<eng::ui::Selectable>(e, names::kSettingsButton);
        if (eng::Object* extras = e.find(names::kExtrasButton))
            extras->setActive(false);
        else
            reportMissing(*this, names::kExtrasButton);
        // With the extras button hidden, start and settings become direct neighbours in both
        // directions, so that moving the focus does not lead to the hidden button.
        if (start && settingsButton) {
            // Navigation is copied, changed in one direction and stored again, which keeps the
            // button's other links.
            eng::ui::Navigation down = start->navigation();
            down.down = settingsButton;
            start->setNavigation(down);
            eng::ui::Navigation up = settingsButton->navigation();
            up.up = start;
            settingsButton->setNavigation(up);
        } else {
            // Names one button only: settings if start was found, otherwise start, even when both
            // are missing.
            reportMissing(*this, start ? names::kSettingsButton : names::kStartButton);
        }
    }

    // 7. The settings panel is active from here on.
    object().setActive(false);
    object().setActive(true);
    if (eng::Object* panel = settingsScreen.get()) {
        panel->setActive(false);
        panel->setActive(true);
    }

    // 8. Only the title panel is shown.
    if (titleScreen) setLocalY(*titleScreen, 0.0f);
    // Parks these panels away from 0 so that the Cancel rule does not take them for open ones.
    for (eng::Object* panel : {creditsScreen.get(), settingsScreen.get(), extrasScreen.get()})
        if (panel) setLocalY(*panel, static_cast<float>(screenAwayYAxis));

    // 9. The music plays from the start, created on the first visit.
    if (eng::Object* music = e.find(names::kMusic)) {
        if (auto* source = music->getComponent<eng::AudioSource>()) source->play();
    } else if (!musicObject.empty()) {
        // The lookup above goes by object name, so an instance with a different name would not be
        // found by it; hence the warning after creation.
        eng::Object* made = e.instantiate(musicObject);
        if (made && made->name() != names::kMusic)
            eng::log::warning("The music template \"" + musicObject + "\" makes \"" + made->name() + "\", not \"" +
                              std::string(names::kMusic) + "\".");
    }

    // 10. The game-portal client is not offered.
    removeIfPresent(names::kSignInGameJolt);
    removeIfPresent(names::kGameJoltApi);

    // 11.
    if (mobile) {
        removeIfPresent(names::kMapControls);
    } else {
        removeIfPresent(names::kSignInGooglePlay);
        removeIfPresent(names::kGpgsLoadingScreen);
        removeIfPresent(names::kGpgsCloudLoadingScreen);
    }

    // 12.
    if (controllerConnected() && !mobile) select(names::kStartButton);

    // 13.
    linkLevelSelectFocus();

    // 14.
    levelSelectCanvas = e.find(names::kLevelSelectCanvas);
    if (!levelSelectCanvas) reportMissing(*this, names::kLevelSelectCanvas);

    // 15.
    startUpGates(levelUnlock);

    // 16. Phones and the web edition show three sections, centred.
    if (mobile || webEdition) {
        removeIfPresent(names::section(1));
        // Indexed by section number minus 2: section 2 goes to -200, section 3 to 0 and section 4
        // to 200. Section 1 has just been removed, which leaves these three evenly spaced around
        // the centre.
        const float xs[] = {-200.0f, 0.0f, 200.0f};
        for (int n = 2; n <= 4; ++n) {
            if (eng::Object* s = e.find(names::section(n)))
                setLocalX(*s, xs[n - 2]);
            else
                reportMissing(*this, names::section(n));
        }
    }

    // 17.
    if (settings.getInt(keys::kShowUnlockMessage) == 1) startSequence(ShowUnlockNotification());

    // 18.
    if (!mobile) select(names::kStartButton);
}

// Adds the focus links between the groups of the level select: down from the world buttons to the
// first room of their track, and up from the pack buttons to room 10 of the main track. The links
// are one-way; the way back is not set here.
void TitleScreen::linkLevelSelectFocus() {
    eng::Engine& e = engine();
    // Changes only the `down` link of `from`. If either end is missing, it reports one name,
    // `from` taking precedence, and leaves the navigation as it was.
    auto linkDown = [&](const std::string& from, std::string_view to) {
        auto* a = findComponent<eng::ui::Selectable>(e, from);
        auto* b = findComponent<eng::ui::Selectable>(e, to);
        if (!a || !b) {
            reportMissing(*this, a ? std::string(to) : from);
            return;
        }
        eng::ui::Navigation n = a->navigation();
        n.down = b;
        a->setNavigation(n);
    };
    for (int w = 1; w <= 9; ++w) linkDown(names::worldButton(w), names::kLevel1);
    for (int w = 1; w <= 3; ++w) linkDown(names::worldCompanionButton(w), names::kCompanionLevel1);
    // Looked up once before the loop, so a missing button is reported once and not three times.
    auto* level10 = findComponent<eng::ui::Selectable>(e, names::kLevel10);
    if (!level10) reportMissing(*this, names::kLevel10);
    for (int p = 0; p <= 2; ++p) {
        auto* pack = findComponent<eng::ui::Selectable>(e, names::levelPackButton(p));
        if (!pack) {
            reportMissing(*this, names::levelPackButton(p));
            continue;
        }
        // Tested after the pack lookup, so missing pack buttons are still reported when room 10's
        // button is absent.
        if (!level10) continue;
        eng::ui::Navigation n = pack->navigation();
        n.up = level10;
        pack->setNavigation(n);
    }
}

// Applies the locked look below 89 unlocked levels: the main buttons close the gap, packs 1 and 2
// are disabled and labelled, and pack 0 loses its sideways links.
void TitleScreen::startUpGates(int levelUnlock) {
    if (levelUnlock > 88) return;
    eng::Engine& e = engine();
    // The buttons below the hidden extras button close up.
    for (std::string_view name : {names::kSettingsButton, names::kCreditsButton, names::kExitButton}) {
        // The shift is relative, so a button at -60 moves to -35. Running this twice on the same
        // scene would move it twice.
        if (eng::Object* b = e.find(name))
            setLocalY(*b, localY(*b) + 25.0f);
        else
            reportMissing(*this, name);
    }
    for (int p = 1; p <= 2; ++p) {
        if (auto* pack = findComponent<eng::ui::Selectable>(e, names::levelPackButton(p)))
            pack->setInteractable(false);
        else
            reportMissing(*this, names::levelPackButton(p));
        if (auto* text = findComponent<eng::ui::Text>(e, names::levelPackButtonText(p)))
            text->text = "Locked";
        else
            reportMissing(*this, names::levelPackButtonText(p));
    }
    // Clears left and right so that the focus cannot step sideways from pack 0 to the locked
    // packs. The upward link from `linkLevelSelectFocus` is kept, because the rest of the
    // navigation is copied.
    if (auto* pack0 = findComponent<eng::ui::Selectable>(e, names::levelPackButton(0))) {
        eng::ui::Navigation n = pack0->navigation();
        n.left = nullptr;
        n.right = nullptr;
        pack0->setNavigation(n);
    }
}

// ---- the Cancel rule

void TitleScreen::onFrame() {
    // Cancel closes whichever panel is open. The tests are separate `if`s, not a chain, so each
    // panel is judged by its own position.
    auto* input = engine().module<eng::Input>();
    if (!input || !input->buttonDown("Cancel")) return;
    // The exact comparison with 0 works because `slide` ends by assigning the target itself. Once
    // a closing panel has moved off 0, another press no longer matches it.
    if (creditsScreen && localY(*creditsScreen) == 0.0f) startSequence(CreditsBackButton());
    if (settingsScreen && localY(*settingsScreen) == 0.0f) startSequence(SettingsBackButton());
    if (extrasScreen && localY(*extrasScreen) == 0.0f) startSequence(ExtrasBackButton());
    if (levelSelectCanBeLeft()) startSequence(ExitLevelSelect());
}

// ---- slides

eng::Sequence TitleScreen::slide(eng::Ref<eng::Object> first, float firstTarget, eng::Ref<eng::Object> second,
                                 float secondTarget) {
    // Pairs a panel with its destination. It holds a `Ref`, not a raw pointer, because the
    // sequence is suspended between frames and the panel may be destroyed meanwhile.
    struct Phase {
        eng::Ref<eng::Object> panel;
        float target;
    };
    // The phases run one after the other: the second panel starts moving only when the first has
    // arrived.
    for (Phase phase : {Phase{first, firstTarget}, Phase{second, secondTarget}}) {
        // The length is counted in frames, not seconds: `loopAmount` per phase. The frames are
        // waited out even if the panel is gone, so the timing of the caller's focus change does
        // not depend on it.
        for (int step = 0; step < loopAmount; ++step) {
            if (eng::Object* panel = phase.panel.get()) {
                // Fraction of the remaining distance covered this frame. The clamp stops a long
                // frame from overshooting: speed 5 with a 0.3 s frame gives 1.5, which becomes 1
                // and lands on the target.
                const float t = std::clamp(menuAnimationSpeed * time().deltaTime(), 0.0f, 1.0f);
                const float y = localY(*panel);
                // Eases out, as each step is a share of what is left. From 0 towards 800 with t =
                // 0.25 the panel goes to 200, then 350, then 462.5.
                setLocalY(*panel, y + (phase.target - y) * t);
            }
            co_await eng::EndOfFrame{};
        }
        // The easing only approaches the target, so the last step sets it outright. Without this
        // the Cancel rule's test for 0 could fail on an open panel.
        if (eng::Object* panel = phase.panel.get()) setLocalY(*panel, phase.target);
    }
}

namespace {
// The open position; it has to stay equal to the 0 that `onFrame` tests for.
constexpr float kShown = 0.0f;
}

// Every slide takes the focus away while it runs, so that keys reach neither the panel that
// leaves nor the one still coming in. A panel that has come in gives the focus to its first
// control (a controller's focus on phones too, the keyboard's elsewhere); one that has gone
// back gives it to the button that opened it (with a controller, to the start button).

eng::Sequence TitleScreen::CreditsButton() {
    clearFocus();
    co_await slide(titleScreen, static_cast<float>(screenAwayYAxis), creditsScreen, kShown);
    focusOpenedPanel(names::kCreditsBackButton);
}

eng::Sequence TitleScreen::CreditsBackButton() {
    clearFocus();
    co_await slide(creditsScreen, static_cast<float>(screenAwayYAxis), titleScreen, kShown);
    focusAfterClosing(names::kCreditsButton);
}

eng::Sequence TitleScreen::SettingsButton() {
    // Refreshed before the slide, so the panel already shows the current light detail when it
    // comes into view.
    if (auto* screen = findComponent<SettingsScreenScript>(engine(), names::kSettingScreen))
        screen->UpdateLightDetailDisplay();
    else
        reportMissing(*this, names::kSettingScreen);
    clearFocus();
    co_await slide(titleScreen, static_cast<float>(screenAwayYAxis), settingsScreen, kShown);
    selectSettingsFocus();
}

eng::Sequence TitleScreen::SettingsBackButton() {
    clearFocus();
    co_await slide(settingsScreen, static_cast<float>(screenAwayYAxis), titleScreen, kShown);
    focusAfterClosing(names::kSettingsButton);
}

eng::Sequence TitleScreen::KeyMappingButton() {
    clearFocus();
    // This panel opens from the settings, so it is the settings panel that leaves and not the
    // title.
    co_await slide(settingsScreen, static_cast<float>(screenAwayYAxis), keyMappingScreen, kShown);
    focusOpenedPanel(names::kSelectKeyboardMappingsButton);
}

eng::Sequence TitleScreen::KeyMappingBackButton() {
    clearFocus();
    // The reverse order of the other closing slides: the settings come in first, and only then
    // does the key-mapping panel leave.
    co_await slide(settingsScreen, kShown, keyMappingScreen, static_cast<float>(screenAwayYAxis));
    // The way back leads to the settings, so neither the start button nor `focusAfterClosing`
    // applies: a controller gets the panel's first control, the keyboard the button that opened
    // the mappings.
    if (controllerConnected())
        selectSettingsFocus();
    else if (keyboardFocus())
        select(names::kMapControls);
}

eng::Sequence TitleScreen::ExtrasButton() {
    clearFocus();
    co_await slide(titleScreen, static_cast<float>(screenAwayYAxis), extrasScreen, kShown);
    focusOpenedPanel(names::kTestLevelsButton);
}

eng::Sequence TitleScreen::ExtrasBackButton() {
    clearFocus();
    co_await slide(extrasScreen, static_cast<float>(screenAwayYAxis), titleScreen, kShown);
    focusAfterClosing(names::kExtrasButton);
}

// This and the methods below are the plain calls registered by name in `describe`. They return at
// once, while `startSequence` carries the slide on over the following frames.
void TitleScreen::CreditsButtonFunctionActivationFunction() {
    selectWhenController(names::kCreditsBackButton);
    startSequence(CreditsButton());
}
void TitleScreen::CreditsBackButtonFunctionActivationFunction() { startSequence(CreditsBackButton()); }
void TitleScreen::SettingsButtonFunctionActivationFunction() { startSequence(SettingsButton()); }
void TitleScreen::SettingsBackButtonFunctionActivationFunction() { startSequence(SettingsBackButton()); }
void TitleScreen::KeyMappingButtonFunctionActivationFunction() { startSequence(KeyMappingButton()); }
void TitleScreen::KeyMappingBackButtonFunctionActivationFunction() { startSequence(KeyMappingBackButton()); }
void TitleScreen::ExtrasButtonFunctionActivationFunction() { startSequence(ExtrasButton()); }
void TitleScreen::ExtrasBackButtonFunctionActivationFunction() { startSequence(ExtrasBackButton()); }

// ---- the unlock notice

eng::Sequence TitleScreen::ShowUnlockNotification() {
    // Lets the menu stand for a second before the notice appears. The stored flag is cleared after
    // this wait, so leaving within that second keeps the notice for the next visit.
    co_await eng::WaitSeconds{1.0f};
    eng::Settings& settings = platformOf(engine()).settings();
    // Written before the notice shows, so leaving early never shows it again.
    settings.setInt(keys::kShowUnlockMessage, 0);
    settings.save();
    // The notice is revealed by setting its scale to full size, not by activating it.
    if (eng::Object* notice = engine().find(names::kUnlockNotification))
        notice->transform().setLocalScale({1.0f, 1.0f, 1.0f});
    else
        reportMissing(*this, names::kUnlockNotification);
    select(names::kUnlockNotificationDoneButton);
}

void TitleScreen::DestroyUnlockNotification() {
    removeIfPresent(names::kUnlockNotification);
    // The notice had the focus: the keyboard's goes back to the menu as a controller's does.
    if (!onMobile()) select(names::kStartButton);
    // Writes the same 0 as `ShowUnlockNotification`; repeating it changes nothing, and the flag is
    // cleared even if the notice was closed by another route.
    eng::Settings& settings = platformOf(engine()).settings();
    settings.setInt(keys::kShowUnlockMessage, 0);
    settings.save();
}

// ---- quitting and links

void TitleScreen::ExitButton() {
    eng::Engine& e = engine();
    // The store marker takes precedence over the web bridge, and an edition with neither skips
    // both. Either call is only a first step, as the platform exit below follows in all cases.
    if (auto* marker = findComponent<SteamScriptConverter>(e, names::kStoreEditionMarker)) {
        marker->QuitSteam();
    } else if (auto* bridge = findComponent<PlimsaPlugin>(e, names::kWebPlugin)) {
        bridge->Exit();
    }
    eng::Platform& platform = platformOf(e);
    const eng::PlatformIdentity& id = platform.identity();
    // True only for a native Linux desktop build. The operating system alone would not do, since
    // the editor, a web player or a mobile device could report Linux too.
    const bool linuxPlayer = id.os == eng::OperatingSystem::Linux && !id.webPlayer && !id.editor && !id.isMobile();
    if (linuxPlayer)
        platform.endOwnProcess();
    else
        platform.quit();
}

void TitleScreen::DiscordButton() { platformOf(engine()).openUrl(std::string(kCommunityChatAddress)); }
void TitleScreen::TwitterButton() { platformOf(engine()).openUrl(std::string(kSocialAccountAddress)); }
void TitleScreen::TumblrButton() { platformOf(engine()).openUrl(std::string(kBlogAddress)); }

// Registers the fields and button methods under string names. The strings are separate from the
// C++ identifiers, so renaming a member does not rename its entry. For the panels only the plain
// starter methods are listed here, not the sequences behind them.
void TitleScreen::describe(eng::TypeBuilder<TitleScreen>& t) {
    t.field("levelSelectCanvas", &TitleScreen::levelSelectCanvas);
    t.field("musicObject", &TitleScreen::musicObject);
    t.field("levelListDefault", &TitleScreen::levelListDefault);
    t.field("levelListCompanion", &TitleScreen::levelListCompanion);
    t.field("levelListReset", &TitleScreen::levelListReset);
    t.field("worldList", &TitleScreen::worldList);
    t.field("worldListCompanion", &TitleScreen::worldListCompanion);
    t.field("worldListReset", &TitleScreen::worldListReset);
    t.field("packList", &TitleScreen::packList);
    t.field("worldInfo", &TitleScreen::worldInfo);
    t.field("titleScreen", &TitleScreen::titleScreen);
    t.field("creditsScreen", &TitleScreen::creditsScreen);
    t.field("settingsScreen", &TitleScreen::settingsScreen);
    t.field("keyMappingScreen", &TitleScreen::keyMappingScreen);
    t.field("extrasScreen", &TitleScreen::extrasScreen);
    t.field("levelSelectBG", &TitleScreen::levelSelectBG);
    t.field("playingMenuAnimation", &TitleScreen::playingMenuAnimation);
    t.method("CreditsButtonFunctionActivationFunction", &TitleScreen::CreditsButtonFunctionActivationFunction);
    t.method("CreditsBackButtonFunctionActivationFunction", &TitleScreen::CreditsBackButtonFunctionActivationFunction);
    t.method("SettingsButtonFunctionActivationFunction", &TitleScreen::SettingsButtonFunctionActivationFunction);
    t.method("SettingsBackButtonFunctionActivationFunction", &TitleScreen::SettingsBackButtonFunctionActivationFunction);
    t.method("KeyMappingButtonFunctionActivationFunction", &TitleScreen::KeyMappingButtonFunctionActivationFunction);
    t.method("KeyMappingBackButtonFunctionActivationFunction",
             &TitleScreen::KeyMappingBackButtonFunctionActivationFunction);
    t.method("ExtrasButtonFunctionActivationFunction", &TitleScreen::ExtrasButtonFunctionActivationFunction);
    t.method("ExtrasBackButtonFunctionActivationFunction", &TitleScreen::ExtrasBackButtonFunctionActivationFunction);
    t.method("DestroyUnlockNotification", &TitleScreen::DestroyUnlockNotification);
    t.method("ExitButton", &TitleScreen::ExitButton);
    t.method("DiscordButton", &TitleScreen::DiscordButton);
    t.method("TwitterButton", &TitleScreen::TwitterButton);
    t.method("TumblrButton", &TitleScreen::TumblrButton);
    describeLevelSelect(t);
    // Before the level select's start-up and the colour theming, which hides its canvas.
    t.startPriority(-30);
}

}  // namespace game
