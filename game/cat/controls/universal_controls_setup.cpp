// The dispatcher's level set-up, the on-screen layout of phones and tablets, the per-level ability
// table and the operations that switch the on-screen action buttons on and off.
#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/physics/collider2d.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_rect.h"
#include "game/cat/controls/ability_table.h"
#include "game/shared/names.h"
#include "game/shared/report_missing.h"
#include "game/shared/names.h"
#include "game/cat/body/player_liquid_control.h"
#include "game/cat/controls/universal_controls.h"
#include "game/services/desktop/steam_script_converter.h"
#include "game/shared/platform_access.h"
#include "game/shared/scene_names.h"

namespace game {

namespace {

namespace cn = names;

// An absent name is passed over silently, which lets onStart ask for objects that only some levels
// have.
void removeIfPresent(eng::Engine& e, std::string_view name) {
    if (eng::Object* o = e.find(name)) e.destroy(*o);
}

// Gives null for a null parent or an index past the last child, and moveBy accepts that null.
// Negative indices are not checked; the callers pass 0 to 2.
eng::Object* childOf(eng::Object* parent, int i) {
    return parent && i < parent->childCount() ? &parent->child(i) : nullptr;
}

// Adds to the current position and keeps z, so each further call shifts the object again.
void moveBy(eng::Object* o, float dx, float dy) {
    if (!o) return;
    eng::Vec3 p = o->transform().position();
    o->transform().setPosition({p.x + dx, p.y + dy, p.z});
}

}  // namespace

// The order matters. The platform flag comes first because most later choices test it; the buttons
// are looked up before the layout moves them and before AbilitiesCheck switches them; the pack
// phase comes after that and may still set `catIsPlayer` to false.
void UniversalControls::onStart() {
    eng::Engine& e = engine();
    const eng::PlatformIdentity& id = platformOf(e).identity();

    // The editor counts as mobile, so it keeps the on-screen controls, gets the mobile layout and
    // does not take over the key bindings.
    runningOnMobile = id.isMobile() || id.editor;
    takeJumpCommand.fill(false);
    if (!id.editor)
        if (auto* in = input()) in->setCursorVisible(false);
    e.time().setFixedDeltaTime(0.02f);
    // A scene can be loaded while the time scale is still 0, as the exit from the pause screen
    // does, so the level sets it back to 1 itself.
    e.time().setTimeScale(1.0f);
    startSequence(DisableJump());

    if (eng::Object* marker = e.find(cn::kStoreEditionMarker)) {
        steamScriptConverter = marker->getComponent<SteamScriptConverter>();
        runningSteamVersion = true;
    }
    // A hero block left from an earlier scene reads as absent, so only this scene's counts.
    if (eng::Object* hero = e.find(cn::kRealCompanion)) realCompanion = hero;
    // With a live hero block the cat is not steered: the ability check below is skipped and the
    // cat's on-screen controls are removed.
    if (realCompanion.alive()) catIsPlayer = false;

    if (platformOf(e).settings().getInt(keys::kUseMetaballs) == 0) useMetaballs = false;

    // All nine slots are written, with null for a missing body. The components are fetched only
    // when body 0 exists.
    for (int i = 0; i < 9; ++i) liquid[i] = e.find(names::liquid(i));
    if (liquid[0].alive())
        for (int i = 0; i < 9; ++i) liquidPLC[i] = liquid[i] ? liquid[i]->getComponent<PlayerLiquidControl>() : nullptr;
    companion = e.find(cn::kCompanion);

    eng::Object* controls = e.find(cn::kControls);
    if (!controls) reportMissing(*this, cn::kControls);
    // The two direction buttons are found by their place under the controls object, 0 for left and
    // 2 for right, so reordering those children in the scene would swap or lose them.
    leftButton = childOf(controls, 0);
    rightButton = childOf(controls, 2);
    // Any of these may be absent. The refs are then null, which moveBy and setButtonEnabled skip.
    jumpButton = e.find(cn::kJumpButton);
    liquidButton = e.find(cn::kLiquidButton);
    steamButton = e.find(cn::kSteamButton);
    switchButton = e.find(cn::kSwitchButton);
    summonButton = e.find(cn::kSummonButton);
    lp1MobileButton = e.find(cn::kLevelPack1PrimaryButtonMobile);

    if (runningOnMobile) applyMobileLayout();

    if (catIsPlayer)
        AbilitiesCheck();
    else
        removeIfPresent(e, cn::kControls);

    if (!runningOnMobile) {
        removeIfPresent(e, cn::kControls);
        removeIfPresent(e, cn::kCompanionControls);
        removeIfPresent(e, cn::kPauseButton);
    }

    // The companion's time display is of use only with a companion in the scene. In W4L1 the
    // object stays but its text is made fully transparent.
    if (!companion.alive()) removeIfPresent(e, cn::kCompanionTime);
    if (e.activeSceneName() == "W4L1")
        if (eng::Object* time = e.find(cn::kCompanionTime))
            if (auto* text = time->getComponent<eng::ui::Text>()) text->color.a = 0.0f;

    if (eng::Object* screen = e.find(cn::kPauseScreen))
        screen->transform().setLocalScale({0.0f, 0.0f, 0.0f});
    else
        reportMissing(*this, cn::kPauseScreen);

    applyPackPhase();

    if (!runningOnMobile) TakeOverKeyBindings();
}

// Phones and tablets: the controls move in from the screen edges, each from where the scene put it.
void UniversalControls::applyMobileLayout() {
    // The offsets are relative, so this must run once per scene load; a second run would move the
    // controls by another 50 and 30 units.
    eng::Engine& e = engine();
    if (eng::Object* pause = e.find(cn::kPauseButton)) {
        pause->transform().setLocalScale({0.8f, 0.8f, 0.8f});
        eng::ui::requireRect(*pause).sizeDelta = {50.0f, 50.0f};
        moveBy(pause, -30.0f, 0.0f);
        moveBy(pause, 0.0f, -30.0f);
    }
    moveBy(leftButton.get(), 50.0f, 30.0f);
    moveBy(rightButton.get(), 50.0f, 30.0f);
    moveBy(switchButton.get(), 50.0f, 30.0f);
    // These four go left by 50, while the direction and switch buttons go right by 50; all of them
    // go up by 30.
    for (const auto* b : {&jumpButton, &liquidButton, &steamButton, &summonButton}) moveBy(b->get(), -50.0f, 30.0f);
    eng::Object* group = e.find(cn::kCompanionControls);
    // The group's children are picked by index: 2 and 0 move right, 1 moves left. A missing group
    // or child is skipped.
    moveBy(childOf(group, 2), 50.0f, 30.0f);
    moveBy(childOf(group, 0), 50.0f, 30.0f);
    moveBy(childOf(group, 1), -50.0f, 30.0f);
    // Unlike the moves above this is a fixed anchored position, not an offset from where the scene
    // put it.
    if (eng::Object* time = e.find(cn::kCompanionTime)) eng::ui::requireRect(*time).setAnchoredPosition({225.0f, 5.0f});
}

// The companion pack: the hero block is steered, and each third of the pack has its own ability.
// Elsewhere the pack's on-screen ability control goes.
void UniversalControls::applyPackPhase() {
    // Runs after the button lookup, because the ability group is reached as the parent of the
    // mobile button. Without that button the group is null and nothing is destroyed.
    eng::Engine& e = engine();
    auto level = scenes::levelOf(e.activeSceneName());
    eng::Object* abilityGroup = lp1MobileButton ? lp1MobileButton->parent() : nullptr;
    if (level && level->track == scenes::Track::Companion) {
        catIsPlayer = false;
        // Integer division makes the thirds: level 10 gives 9 / 10 = 0, level 11 gives 10 / 10 =
        // 1, level 30 gives 29 / 10 = 2. A level above 30 would give 3 or more, for which
        // LevelPack1PrimaryButtonDown does nothing.
        levelPack1Primary = (level->number - 1) / 10;  // 1..10 boost, 11..20 jump, 21..30 phase
        removeIfPresent(e, cn::kHealth);
        // Destroying the parent removes the whole group and not just the button. In the pack this
        // happens only off mobile; in other levels it happens on every platform.
        if (!runningOnMobile && abilityGroup) e.destroy(*abilityGroup);
    } else if (abilityGroup) {
        e.destroy(*abilityGroup);
    }
}

// ---------------------------------------------------------------- abilities

void UniversalControls::AbilitiesCheck() {
    // The table is asked with the scene name and with whether the steam ring carries a box
    // collider; a missing ring counts as no collider. Each answer sets both the permission flag
    // and the on-screen button, so the two agree. Jump and liquid are not decided here.
    eng::Object* ring = engine().find(cn::kSteamRing);
    const bool ringHasCollider = ring && ring->getComponent<eng::BoxCollider2D>();
    const Abilities a = abilitiesFor(engine().activeSceneName(), ringHasCollider);

    if (a.steam) {
        steamAllowed = true;
        EnableSteamButton();
    } else {
        DisableSteamButton();
        steamAllowed = false;
    }
    if (a.switchControl) {
        switchAllowed = true;
        EnableSwitchButton();
    } else {
        DisableSwitchButton();
        switchAllowed = false;
    }
    if (a.summon) {
        summonAllowed = true;
        EnableSummonButton();
    } else {
        DisableSummonButton();
        summonAllowed = false;
    }
}

// The control keeps its object active: only its image, its button and its label's text switch.
void UniversalControls::setButtonEnabled(const eng::Ref<eng::Object>& control, std::string_view labelName, bool on) {
    eng::Object* o = control.get();
    // An absent control returns before the label lookup, so its label is not reported as missing.
    if (!o) return;
    if (auto* image = o->getComponent<eng::ui::Image>()) image->setEnabled(on);
    if (auto* button = o->getComponent<eng::ui::Selectable>()) button->setEnabled(on);
    eng::Object* label = engine().find(labelName);
    if (!label) {
        // The label may sit inactive under its control; look there before giving up.
        label = o->findChild(labelName);
    }
    // The image and the button have been switched by now, so a missing label, or one without a
    // text component, costs only the text change and a report.
    if (auto* text = label ? label->getComponent<eng::ui::Text>() : nullptr)
        text->setEnabled(on);
    else
        reportMissing(*this, labelName);
}

// These ten pair a control with the name of its label. They change only what is shown and
// clickable; the permission flags such as `steamAllowed` are set in AbilitiesCheck.
void UniversalControls::EnableJumpButton() { setButtonEnabled(jumpButton, cn::kJumpButtonText, true); }
void UniversalControls::DisableJumpButton() { setButtonEnabled(jumpButton, cn::kJumpButtonText, false); }
void UniversalControls::EnableLiquidButton() { setButtonEnabled(liquidButton, cn::kLiquidButtonText, true); }
void UniversalControls::DisableLiquidButton() { setButtonEnabled(liquidButton, cn::kLiquidButtonText, false); }
void UniversalControls::EnableSteamButton() { setButtonEnabled(steamButton, cn::kSteamButtonText, true); }
void UniversalControls::DisableSteamButton() { setButtonEnabled(steamButton, cn::kSteamButtonText, false); }
void UniversalControls::EnableSwitchButton() { setButtonEnabled(switchButton, cn::kSwitchButtonText, true); }
void UniversalControls::DisableSwitchButton() { setButtonEnabled(switchButton, cn::kSwitchButtonText, false); }
void UniversalControls::EnableSummonButton() { setButtonEnabled(summonButton, cn::kSummonButtonText, true); }
void UniversalControls::DisableSummonButton() { setButtonEnabled(summonButton, cn::kSummonButtonText, false); }

}  // namespace game
