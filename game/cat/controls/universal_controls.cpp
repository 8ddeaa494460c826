/*
 * Turns a frame's key, controller and axis input into handler calls, and has the handlers act on
 * the cat's nine bodies. The frame routine settles the active device before it handles movement,
 * then goes on to the forms, jump, bomb and pause. Handlers check their own conditions, because
 * on-screen controls call them without passing through the frame routine. State is kept as flags
 * on the bodies: a write goes to the whole group, and a read asks the first body to answer for it.
 * The closing part registers fields and methods by name and restores the class-wide values.
 */
#include "game/cat/controls/universal_controls.h"

#include <initializer_list>
#include <tuple>

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/physics/rigidbody2d.h"
#include "game/cat/body/player_jump.h"
#include "game/cat/body/player_liquid_control.h"
#include "game/services/desktop/steam_script_converter.h"

namespace game {

// ---------------------------------------------------------------- helpers

PlayerLiquidControl* UniversalControls::lead() const { return liquidPLC[0].get(); }

// An absent lead reads as false, so a negated test such as !leadFlag(isSteam) passes when there
// are no bodies. One body can answer for the group because setOnAll gives the same value to each
// body present.
bool UniversalControls::leadFlag(bool PlayerLiquidControl::*flag) const {
    const PlayerLiquidControl* l = lead();
    return l && l->*flag;
}

// The member pointer lets one loop serve goLeft, goRight, isLiquid and isSteam. Handles that no
// longer resolve are skipped, so a partly filled group is fine.
void UniversalControls::setOnAll(bool PlayerLiquidControl::*flag, bool value) {
    for (auto& body : liquidPLC)
        if (PlayerLiquidControl* b = body.get()) b->*flag = value;
}

// Goes through the object handles in liquid rather than liquidPLC, because the climbing flag sits
// on the separate PlayerJump component; an object without one is passed over.
void UniversalControls::setClimbingOnAll(bool value) {
    for (auto& body : liquid)
        if (eng::Object* o = body.get())
            if (auto* jump = o->getComponent<PlayerJump>()) jump->climbing = value;
}

// May return null, so the three action tests and onFrame check the pointer before using it.
eng::Input* UniversalControls::input() const { return engine().module<eng::Input>(); }

// The two keys and the button are alternatives, not a chord: one of them is enough. Without an
// input module the answer is false, so no action fires.
bool UniversalControls::actionDown(eng::Key primary, eng::Key secondary, const std::string& button) const {
    const eng::Input* in = input();
    return in && (in->keyDown(primary) || in->keyDown(secondary) || in->buttonDown(button));
}

// Releasing one binding counts as a release even if another binding of the same action is still
// held. With Space and UpArrow both down, letting go of Space alone already ends the jump's
// climbing.
bool UniversalControls::actionUp(eng::Key primary, eng::Key secondary, const std::string& button) const {
    const eng::Input* in = input();
    return in && (in->keyUp(primary) || in->keyUp(secondary) || in->buttonUp(button));
}

bool UniversalControls::actionHeld(eng::Key primary, eng::Key secondary, const std::string& button) const {
    const eng::Input* in = input();
    return in && (in->keyHeld(primary) || in->keyHeld(secondary) || in->buttonHeld(button));
}

// ---------------------------------------------------------------- frame routine

void UniversalControls::onFrame() {
    // Fetched here but tested only after step 1, so an open overlay can still pause the level when
    // there is no input module.
    eng::Input* in = input();

    // 1. An open store overlay keeps the level paused.
    if (runningSteamVersion)
        if (SteamScriptConverter* s = steamScriptConverter.get(); s && s->overlayActive) PauseButton();

    // From here on the pointer is known to be good, which frameMovement relies on when it takes a
    // reference.
    if (!in) return;

    // 2. The control switch.
    if (switchAllowed && actionDown(switchKeyboardKeyCode, switchKeyboardKeyCodeSecondary, switchButtonController))
        SwitchControl();

    // 3. Which device moves the cat: the axis while it is off centre, the keyboard once a key is
    // held without any controller button.
    if (in->axis("Move") != 0.0f) {
        // The choice is remembered: with the axis centred and no key held, neither branch runs and
        // the last device stays active.
        usingController = true;
    } else if (in->anyKeyHeld()) {
        // The scan stops at the first held button. A key pressed together with a controller button
        // therefore leaves usingController as it was.
        bool anyButton = false;
        for (int b = 0; b < eng::Input::kButtonCount && !anyButton; ++b) anyButton = in->joystickButtonHeld(b);
        if (!anyButton) usingController = false;
    }

    // 4. Movement; on phones and tablets the on-screen controls call the handlers instead.
    if (!runningOnMobile) frameMovement(*in);

    // 5. Liquid.
    if (actionDown(liquidKeyboardKeyCode, liquidKeyboardKeyCodeSecondary, liquidButtonController) &&
        !leadFlag(&PlayerLiquidControl::isSteam))
        LiquidButton();
    // LiquidButtonUp makes its own check of isLiquid, so a release without an earlier accepted
    // press changes nothing.
    if (actionUp(liquidKeyboardKeyCode, liquidKeyboardKeyCodeSecondary, liquidButtonController) &&
        !leadFlag(&PlayerLiquidControl::isSteam))
        LiquidButtonUp();

    // 6. Jump.
    if (actionDown(jumpKeyboardKeyCode, jumpKeyboardKeyCodeSecondary, jumpButtonController)) JumpButton();
    // Tested after the press, so if both are seen in one frame climbing is switched on and then
    // off again, and does not stay on.
    if (actionUp(jumpKeyboardKeyCode, jumpKeyboardKeyCodeSecondary, jumpButtonController)) JumpButtonUp();

    // 7. The companion pack's ability rides on the jump bindings.
    if (!runningOnMobile) {
        // These calls come on top of JumpButton above, which returns early when catIsPlayer is
        // false. If several tests pass in one frame, the order is held, press, release.
        if (actionHeld(jumpKeyboardKeyCode, jumpKeyboardKeyCodeSecondary, jumpButtonController)) LevelPack1PrimaryButton();
        if (actionDown(jumpKeyboardKeyCode, jumpKeyboardKeyCodeSecondary, jumpButtonController))
            LevelPack1PrimaryButtonDown();
        if (actionUp(jumpKeyboardKeyCode, jumpKeyboardKeyCodeSecondary, jumpButtonController)) LevelPack1PrimaryButtonUp();
    }

    // 8. Steam.
    if (steamAllowed) {
        // steamAllowed is tested here and not in SteamButton; the handler itself refuses while the
        // lead is liquid, so this step needs no form test like the one in step 5.
        if (actionDown(steamKeyboardKeyCode, steamKeyboardKeyCodeSecondary, steamButtonController)) SteamButton();
        if (actionUp(steamKeyboardKeyCode, steamKeyboardKeyCodeSecondary, steamButtonController)) SteamButtonUp();
    }

    // 9. Bomb.
    if (summonAllowed && actionDown(summonKeyboardKeyCode, summonKeyboardKeyCodeSecondary, summonButtonController))
        SummonButton();

    // 10. Pause toggles.
    if (actionDown(pauseKeyboardKeyCode, pauseKeyboardKeyCodeSecondary, pauseButtonController)) {
        // ResumeButton returns a sequence that has to be started on this behaviour to run, whereas
        // PauseButton acts as a plain call.
        if (paused)
            startSequence(ResumeButton(true, true));
        else
            PauseButton();
    }
}

// The order of these steps is the keyboard's tie-break: a direction that already drives the cat
// blocks the other one, and from rest left wins.
void UniversalControls::frameMovement(eng::Input& in) {
    // With the controller active the sign of the axis picks the side: -0.4 wants left, 0.4 wants
    // right and 0 neither, so both sides cannot be wanted at once. The keyboard can want both,
    // which is why the tests below look at the lead's flags.
    const bool pad = usingController;
    const float move = in.axis("Move");
    const bool leftWanted = pad ? move < 0.0f : in.keyHeld(leftKeyboardKeyCode) || in.keyHeld(leftKeyboardKeyCodeSecondary);
    const bool rightWanted =
        pad ? move > 0.0f : in.keyHeld(rightKeyboardKeyCode) || in.keyHeld(rightKeyboardKeyCodeSecondary);

    if (catIsPlayer) {
        // Example with the cat in control and both keys held from rest: goRight is false, so
        // LeftButton runs and sets goLeft; the right-hand test further down then sees goLeft and
        // is blocked. In the next frame the second condition stops a repeated press. A controller
        // skips the opposite-direction block, so swinging the axis across reverses the cat without
        // a stop at centre.
        if (leftWanted && (pad || !leadFlag(&PlayerLiquidControl::goRight)) &&
            !(leadFlag(&PlayerLiquidControl::goLeft) && controlPlayer)) {
            LeftButton();
            // Clears the old direction after the new one is set, so the two flags do not both stay
            // on after a reversal.
            RightButtonUp();
        }
    } else if (leftWanted) {
        heroLeftStep();
    }

    if (catIsPlayer) {
        if (rightWanted && (pad || !leadFlag(&PlayerLiquidControl::goLeft)) &&
            !(leadFlag(&PlayerLiquidControl::goRight) && controlPlayer)) {
            RightButton();
            LeftButtonUp();
        }
    } else if (rightWanted) {
        heroRightStep();
    }

    // For the controller this is a level, true in each frame the axis rests at 0; for the keyboard
    // it is an edge, true only when one of the four keys goes up.
    const bool release = pad ? move == 0.0f
                             : in.keyUp(leftKeyboardKeyCode) || in.keyUp(leftKeyboardKeyCodeSecondary) ||
                                   in.keyUp(rightKeyboardKeyCode) || in.keyUp(rightKeyboardKeyCodeSecondary);
    if (!release) return;
    if (!catIsPlayer) {
        heroReleaseStep();
    } else if (controlPlayer) {
        // The driving direction ends whichever key went up. Example: the cat drives left, right is
        // held too and left is let go; goLeft is cleared here, and the next frame finds right
        // wanted and unblocked. The flag tests also keep a centred axis from calling the release
        // handlers again each frame.
        if (leadFlag(&PlayerLiquidControl::goRight)) RightButtonUp();
        if (leadFlag(&PlayerLiquidControl::goLeft)) LeftButtonUp();
    } else {
        // The companion keeps its own direction flags, so the lead's flags say nothing about it
        // and both sides are released.
        RightButtonUp();
        LeftButtonUp();
    }
}

// ---------------------------------------------------------------- movement handlers

// A press adds, once, a start force on every body against the new direction; the drive itself is
// the bodies' own step while their direction flag is set.
void UniversalControls::LeftButton() { directionPressed(true); }
void UniversalControls::RightButton() { directionPressed(false); }
void UniversalControls::LeftButtonUp() { directionReleased(true); }
void UniversalControls::RightButtonUp() { directionReleased(false); }

// The order of the checks picks the target: hero block first, without asking controlAllowed, then
// the companion, then the cat.
void UniversalControls::directionPressed(bool left) {
    if (!catIsPlayer) return left ? heroLeft() : heroRight();
    if (!controlAllowed) return;
    if (!controlPlayer) return left ? companionLeft() : companionRight();
    bool PlayerLiquidControl::*flag = left ? &PlayerLiquidControl::goLeft : &PlayerLiquidControl::goRight;
    PlayerLiquidControl* l = lead();
    // The flag doubles as the once-only guard: while it is set, further presses return here and
    // add no second start force. Without a lead the whole press is dropped.
    if (!l || l->*flag) return;
    setOnAll(flag, true);
    // With startForce at 0.5, a left press adds +0.5 on x to each body and a right press -0.5.
    const float force = left ? startForce : -startForce;
    for (auto& body : liquid)
        if (eng::Object* o = body.get())
            if (auto* rb = o->getComponent<eng::RigidBody2D>()) rb->addForce({force, 0.0f});
}

// A release asks the companion before checking control, unlike a press.
void UniversalControls::directionReleased(bool left) {
    if (!catIsPlayer) return left ? heroLeftUp() : heroRightUp();
    if (!controlPlayer) return left ? companionLeftUp() : companionRightUp();
    // With control off the cat's direction flags stay as they are, so code that takes control away
    // has to release the directions first.
    if (!controlAllowed) return;
    // The stop calls run while the direction flag is still set; it is cleared only afterwards.
    for (auto& body : liquidPLC)
        if (PlayerLiquidControl* b = body.get()) left ? b->StopLeft() : b->StopRight();
    setOnAll(left ? &PlayerLiquidControl::goLeft : &PlayerLiquidControl::goRight, false);
}

// ---------------------------------------------------------------- forms and jump

void UniversalControls::LerpColors(eng::Color color, int scaleFeatures) {
    for (auto& body : liquidPLC)
        if (PlayerLiquidControl* b = body.get()) b->LerpColors(color, scaleFeatures);
}

// The forms exclude each other: this refuses while the lead is steam, and SteamButton refuses
// while it is liquid. The lead's colour is used for all bodies, in the blob variant when
// useMetaballs is set.
void UniversalControls::LiquidButton() {
    PlayerLiquidControl* l = lead();
    if (!controlAllowed || !controlPlayer || !catIsPlayer || !l || l->isSteam) return;
    LerpColors(useMetaballs ? l->liquidMetaColor : l->liquidColor, 0);
    setOnAll(&PlayerLiquidControl::isLiquid, true);
}

// Does not ask controlAllowed, so the form can still end after control was taken away. The
// isLiquid test makes a call outside the form harmless, which ForceInputEnd and SummonButton
// depend on.
void UniversalControls::LiquidButtonUp() {
    if (!controlPlayer || !catIsPlayer || !leadFlag(&PlayerLiquidControl::isLiquid)) return;
    LerpColors(PlayerLiquidControl::defaultColor, 1);
    setOnAll(&PlayerLiquidControl::isLiquid, false);
}

// One true entry is enough for the group: if only entry 4 is set, all bodies present still jump.
// With no entry set the press is dropped and climbing stays untouched.
void UniversalControls::JumpButton() {
    if (!controlAllowed || !catIsPlayer || !controlPlayer || paused) return;
    bool any = false;
    for (bool entry : takeJumpCommand) any = any || entry;
    if (!any) return;
    // Each body's jump starts a jump lock that clears the entries a frame later, so all nine jump
    // on this one press.
    for (auto& body : liquid)
        if (eng::Object* o = body.get())
            if (auto* jump = o->getComponent<PlayerJump>()) jump->Jump();
    setClimbingOnAll(true);
}

// Leaves out the paused and controlAllowed tests of the press, so climbing can also be ended
// during a pause.
void UniversalControls::JumpButtonUp() {
    if (!controlPlayer || !catIsPlayer) return;
    setClimbingOnAll(false);
}

void UniversalControls::SteamButton() {
    PlayerLiquidControl* l = lead();
    if (!controlAllowed || paused || !controlPlayer || !catIsPlayer || !l || l->isLiquid) return;
    LerpColors(useMetaballs ? l->steamMetaColor : l->steamColor, 0);
    setOnAll(&PlayerLiquidControl::isSteam, true);
}

// Mirrors LiquidButtonUp: it needs the form to be on, but not controlAllowed.
void UniversalControls::SteamButtonUp() {
    if (!controlPlayer || !catIsPlayer || !leadFlag(&PlayerLiquidControl::isSteam)) return;
    LerpColors(PlayerLiquidControl::defaultColor, 1);
    setOnAll(&PlayerLiquidControl::isSteam, false);
}

// Suspends before touching the entries, so the code that starts it still sees them unchanged.
// Several locks may overlap, since clearing twice gives the same result; an entry set again during
// the wait is cleared as well.
eng::Sequence UniversalControls::DisableJump() {
    co_await eng::WaitSeconds{0.001f};
    takeJumpCommand.fill(false);
}

// Releases everything without asking which inputs are held, relying on the handlers to ignore what
// is not active. Call it before controlAllowed is set to false: the cat's two direction releases
// do nothing once control is off, while the other three still work.
void UniversalControls::ForceInputEnd() {
    LeftButtonUp();
    RightButtonUp();
    JumpButtonUp();
    LiquidButtonUp();
    SteamButtonUp();
}

// ---------------------------------------------------------------- designer fields

namespace {

// Key fields are written as key names in scene files ("LeftArrow", "Space").
std::function<bool(UniversalControls&, const eng::Json&, eng::LoadContext&)> keyField(eng::Key UniversalControls::*m) {
    // Captures the member pointer by value, so the returned function stays valid after keyField
    // has returned. Text that is not a string or not a known key name gives false before the field
    // is written.
    return [m](UniversalControls& c, const eng::Json& j, eng::LoadContext&) {
        if (!j.is_string()) return false;
        auto k = eng::parseKeyName(j.get<std::string>());
        if (!k) return false;  // reported by the loader; the field keeps its value
        c.*m = *k;
        return true;
    };
}

}  // namespace

namespace {
// The class-wide values as declared, read before any code runs (they are constant-initialised).
const auto kClassWide = std::make_tuple(UniversalControls::controlNotAllowedAtStartOfPause, UniversalControls::startForce,
                                        UniversalControls::steamAllowed, UniversalControls::switchAllowed,
                                        UniversalControls::summonAllowed);
}  // namespace

// Covers the static members only; per-object fields such as paused or takeJumpCommand are not
// touched. A new static member needs its own entry here, or it keeps its old value through a
// reset.
void UniversalControls::resetClassWide() {
    // Values are matched by position, so this list must keep the order used in kClassWide. Four of
    // the five are bool, and swapping two of those would compile without a complaint.
    std::tie(controlNotAllowedAtStartOfPause, startForce, steamAllowed, switchAllowed, summonAllowed) = kClassWide;
    for (auto& r : liquid) r = nullptr;
    for (auto& r : liquidPLC) r = nullptr;
    // Pointers are listed because the loop has to assign to the handles themselves; a list of
    // plain handles would hold copies.
    for (eng::Ref<eng::Object>* r : {&companion, &realCompanion, &leftButton, &rightButton, &jumpButton, &liquidButton,
                                     &steamButton, &switchButton, &summonButton, &lp1MobileButton})
        *r = nullptr;
    // Stands apart from the loop because its handle type differs from eng::Ref<eng::Object>.
    steamScriptConverter = nullptr;
}

// The quoted names are the link to stored data, so renaming a member is free but changing its
// string cuts off scenes that use it. Class-wide fields are not registered, so scenes cannot set
// them by name here.
void UniversalControls::describe(eng::TypeBuilder<UniversalControls>& t) {
    t.field("controlAllowed", &UniversalControls::controlAllowed);
    t.field("sOn", &UniversalControls::sOn);
    t.field("sOff", &UniversalControls::sOff);
    // Key fields go through keyField because they are stored as text but held as eng::Key; the
    // bool and string fields are bound directly.
    t.field("leftKeyboardKeyCode", keyField(&UniversalControls::leftKeyboardKeyCode));
    t.field("rightKeyboardKeyCode", keyField(&UniversalControls::rightKeyboardKeyCode));
    t.field("jumpKeyboardKeyCode", keyField(&UniversalControls::jumpKeyboardKeyCode));
    t.field("liquidKeyboardKeyCode", keyField(&UniversalControls::liquidKeyboardKeyCode));
    t.field("steamKeyboardKeyCode", keyField(&UniversalControls::steamKeyboardKeyCode));
    t.field("switchKeyboardKeyCode", keyField(&UniversalControls::switchKeyboardKeyCode));
    t.field("summonKeyboardKeyCode", keyField(&UniversalControls::summonKeyboardKeyCode));
    t.field("pauseKeyboardKeyCode", keyField(&UniversalControls::pauseKeyboardKeyCode));
    t.field("leftKeyboardKeyCodeSecondary", keyField(&UniversalControls::leftKeyboardKeyCodeSecondary));
    t.field("rightKeyboardKeyCodeSecondary", keyField(&UniversalControls::rightKeyboardKeyCodeSecondary));
    t.field("jumpKeyboardKeyCodeSecondary", keyField(&UniversalControls::jumpKeyboardKeyCodeSecondary));
    t.field("liquidKeyboardKeyCodeSecondary", keyField(&UniversalControls::liquidKeyboardKeyCodeSecondary));
    t.field("steamKeyboardKeyCodeSecondary", keyField(&UniversalControls::steamKeyboardKeyCodeSecondary));
    t.field("switchKeyboardKeyCodeSecondary", keyField(&UniversalControls::switchKeyboardKeyCodeSecondary));
    t.field("summonKeyboardKeyCodeSecondary", keyField(&UniversalControls::summonKeyboardKeyCodeSecondary));
    t.field("pauseKeyboardKeyCodeSecondary", keyField(&UniversalControls::pauseKeyboardKeyCodeSecondary));
    // Controller bindings stay text and are handed to the input module by name, so they need no
    // conversion.
    t.field("jumpButtonController", &UniversalControls::jumpButtonController);
    t.field("liquidButtonController", &UniversalControls::liquidButtonController);
    t.field("steamButtonController", &UniversalControls::steamButtonController);
    t.field("switchButtonController", &UniversalControls::switchButtonController);
    t.field("summonButtonController", &UniversalControls::summonButtonController);
    t.field("pauseButtonController", &UniversalControls::pauseButtonController);

    // Makes handlers reachable by name. ResumeButton, which returns a sequence for its caller to
    // run, is not among them; CanvasResumeButton is.
    t.method("LeftButton", &UniversalControls::LeftButton);
    t.method("RightButton", &UniversalControls::RightButton);
    t.method("LeftButtonUp", &UniversalControls::LeftButtonUp);
    t.method("RightButtonUp", &UniversalControls::RightButtonUp);
    t.method("LiquidButton", &UniversalControls::LiquidButton);
    t.method("LiquidButtonUp", &UniversalControls::LiquidButtonUp);
    t.method("JumpButton", &UniversalControls::JumpButton);
    t.method("JumpButtonUp", &UniversalControls::JumpButtonUp);
    t.method("SteamButton", &UniversalControls::SteamButton);
    t.method("SteamButtonUp", &UniversalControls::SteamButtonUp);
    t.method("SummonButton", &UniversalControls::SummonButton);
    t.method("SwitchControl", &UniversalControls::SwitchControl);
    t.method("LevelPack1PrimaryButtonDown", &UniversalControls::LevelPack1PrimaryButtonDown);
    t.method("LevelPack1PrimaryButtonUp", &UniversalControls::LevelPack1PrimaryButtonUp);
    t.method("ForceInputEnd", &UniversalControls::ForceInputEnd);
    t.method("PauseButton", &UniversalControls::PauseButton);
    t.method("CanvasResumeButton", &UniversalControls::CanvasResumeButton);
    t.method("DelayedAudioStart", &UniversalControls::DelayedAudioStart);
    t.method("RestartButton", &UniversalControls::RestartButton);
    t.method("ExitButton", &UniversalControls::ExitButton);
    t.method("ActualExitButton", &UniversalControls::ActualExitButton);
    t.method("MuteButton", &UniversalControls::MuteButton);
    t.method("AbilitiesCheck", &UniversalControls::AbilitiesCheck);
}

}  // namespace game
