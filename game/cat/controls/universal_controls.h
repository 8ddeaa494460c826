// The level's single input dispatcher, on "Canvas". Each frame it reads the keyboard, the
// controller buttons and the axis "Move" and turns them into calls of its action handlers; the
// on-screen controls of phones and tablets call the same handlers. The handlers drive the cat's
// nine bodies (directions, jump, liquid and steam forms) and pause and resume the level.
//
// Sources, by concern:
//   universal_controls.cpp           record, frame routine, movement, jump and form handlers
//   universal_controls_pause.cpp     pause, resume, restart, exit to the menu, mute, quit
//   universal_controls_setup.cpp     level set-up, on-screen layout, ability table, button operations
//   universal_controls_bomb.cpp      the bomb summon
//   universal_controls_companion.cpp the control switch and the story companion's branches
//   universal_controls_hero.cpp      the companion pack's hero block branches
//   universal_controls_bindings.cpp  the take-over of the stored key bindings
//
// Class-wide fields (static) keep their values across scene loads; every reference among them is
// a weak handle, so one left from an earlier scene reads as absent. Each level's set-up (onStart)
// finds the handles again and rewrites the ability flags from the ability table, so until it has
// run they still hold the previous level's; startForce holds for the whole run, and
// controlNotAllowedAtStartOfPause carries a pause's state to its resume.
#pragma once

#include <array>
#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/registry.h"
#include "engine/input/key.h"

namespace eng {
class Input;
}

namespace game {

class PlayerLiquidControl;
class SteamScriptConverter;

class UniversalControls final : public eng::Behaviour {
public:
    // ---- record, in declaration order
    bool controlAllowed = true;   // the player's input is accepted
    bool paused = false;          // the pause screen is up
    // Control was already off when the latest pause began, so the resume leaves it off.
    static inline bool controlNotAllowedAtStartOfPause = false;
    bool runningSteamVersion = false;  // the store edition's marker object exists
    bool runningOnMobile = false;      // a phone or tablet, or the editor
    bool catIsPlayer = true;           // false in the companion pack, where the hero block is steered
    bool controlPlayer = true;         // movement drives the cat (false: the story companion)
    // Entry i: body "Liquid i" may give the jump. Written by the bodies' sensing, cleared by the
    // jump lock; nine false entries at level start.
    std::array<bool, 9> takeJumpCommand{};
    bool usingController = false;  // the latest movement input came from the axis "Move"
    static inline float startForce = 0.5f;
    int levelPack1Primary = 0;  // companion-pack ability: 0 boost, 1 jump, 2 phase
    static inline bool steamAllowed = false;
    static inline bool switchAllowed = false;
    static inline bool summonAllowed = false;
    bool useMetaballs = true;  // the cat is drawn as one blob: blob variants of the form colours
    std::string sOn, sOff;     // sprites of the in-level mute button: sound on, sound off

    static inline std::array<eng::Ref<eng::Object>, 9> liquid;               // liquid0 .. liquid8
    static inline std::array<eng::Ref<PlayerLiquidControl>, 9> liquidPLC;    // liquid0PLC .. liquid8PLC
    static inline eng::Ref<eng::Object> companion;
    static inline eng::Ref<eng::Object> realCompanion;
    static inline eng::Ref<eng::Object> leftButton, rightButton, jumpButton, liquidButton, steamButton,
        switchButton, summonButton;

    eng::Key leftKeyboardKeyCode = eng::Key::LeftArrow;
    eng::Key rightKeyboardKeyCode = eng::Key::RightArrow;
    eng::Key jumpKeyboardKeyCode = eng::Key::UpArrow;
    eng::Key liquidKeyboardKeyCode = eng::Key::DownArrow;
    eng::Key steamKeyboardKeyCode = eng::Key::Z;
    eng::Key switchKeyboardKeyCode = eng::Key::X;
    eng::Key summonKeyboardKeyCode = eng::Key::C;
    eng::Key pauseKeyboardKeyCode = eng::Key::Escape;
    eng::Key leftKeyboardKeyCodeSecondary = eng::Key::A;
    eng::Key rightKeyboardKeyCodeSecondary = eng::Key::D;
    eng::Key jumpKeyboardKeyCodeSecondary = eng::Key::Space;
    eng::Key liquidKeyboardKeyCodeSecondary = eng::Key::S;
    eng::Key steamKeyboardKeyCodeSecondary = eng::Key::Q;
    eng::Key switchKeyboardKeyCodeSecondary = eng::Key::E;
    eng::Key summonKeyboardKeyCodeSecondary = eng::Key::F;
    eng::Key pauseKeyboardKeyCodeSecondary = eng::Key::P;
    std::string jumpButtonController = "joystick button 0";
    std::string liquidButtonController = "joystick button 5";
    std::string steamButtonController = "joystick button 4";
    std::string switchButtonController = "joystick button 1";
    std::string summonButtonController = "joystick button 2";
    std::string pauseButtonController = "joystick button 7";

    static inline eng::Ref<eng::Object> lp1MobileButton;
    static inline eng::Ref<SteamScriptConverter> steamScriptConverter;

    // ---- movement
    void LeftButton();
    void RightButton();
    void LeftButtonUp();
    void RightButtonUp();

    // ---- forms and jump
    void LerpColors(eng::Color color, int scaleFeatures);
    void LiquidButton();
    void LiquidButtonUp();
    void JumpButton();
    void JumpButtonUp();
    void SteamButton();
    void SteamButtonUp();
    // The jump lock: after 0.001 s of game time, clears all nine entries. It runs on whatever
    // behaviour starts it (each body's jump, enemies, floors) and writes this dispatcher.
    eng::Sequence DisableJump();

    // ---- features plugged into the same input
    void SummonButton();
    void SwitchControl();
    void LevelPack1PrimaryButton();
    void LevelPack1PrimaryButtonDown();
    void LevelPack1PrimaryButtonUp();
    void CompanionBoostButton();
    void CompanionJumpButton();
    void CompanionZetaButton();
    void CompanionZetaButtonUp();

    // ---- input end, pause and the pause screen
    void ForceInputEnd();
    void PauseButton();
    // The resume: time scale 1, pause screen hidden, music back; control returns at the end of
    // the frame when it was on at the latest pause. Returned for the caller to run on its host.
    eng::Sequence ResumeButton(bool playAudio, bool forceInputEnd);
    void CanvasResumeButton();
    void DelayedAudioStart();
    void RestartButton();
    void ExitButton();
    void ActualExitButton();
    void MuteButton();

    // ---- abilities and on-screen buttons
    void AbilitiesCheck();
    void EnableJumpButton();
    void DisableJumpButton();
    void EnableLiquidButton();
    void DisableLiquidButton();
    void EnableSteamButton();
    void DisableSteamButton();
    void EnableSwitchButton();
    void DisableSwitchButton();
    void EnableSummonButton();
    void DisableSummonButton();

    void onStart() override;  // the level set-up
    void onFrame() override;  // the frame routine
    void onQuit() override;

    static void describe(eng::TypeBuilder<UniversalControls>& t);
    static void resetClassWide();  // every class-wide field back to its declared value

private:
    // "Liquid 0"'s form behaviour, or null (absent in the companion pack or left from another scene).
    PlayerLiquidControl* lead() const;
    // The bodies of LeftButton / RightButton and LeftButtonUp / RightButtonUp.
    void directionPressed(bool left);
    void directionReleased(bool left);
    bool leadFlag(bool PlayerLiquidControl::*flag) const;
    void setOnAll(bool PlayerLiquidControl::*flag, bool value);
    void setClimbingOnAll(bool value);
    eng::Input* input() const;

    bool actionDown(eng::Key primary, eng::Key secondary, const std::string& button) const;
    bool actionUp(eng::Key primary, eng::Key secondary, const std::string& button) const;
    bool actionHeld(eng::Key primary, eng::Key secondary, const std::string& button) const;
    void frameMovement(eng::Input& in);

    // Level set-up pieces.
    void applyMobileLayout();
    void applyPackPhase();
    void TakeOverKeyBindings();
    void setButtonEnabled(const eng::Ref<eng::Object>& control, std::string_view labelName, bool on);
    void setListenerVolume(float v);

    // The story companion's branches of the movement handlers.
    void companionLeft();
    void companionRight();
    void companionLeftUp();
    void companionRightUp();
    // The hero block's branches of the movement handlers and of the frame routine.
    void heroLeft();
    void heroRight();
    void heroLeftUp();
    void heroRightUp();
    void heroLeftStep();
    void heroRightStep();
    void heroReleaseStep();
};

}  // namespace game
