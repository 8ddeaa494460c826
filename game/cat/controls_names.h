// Object names and stored-settings keys the input dispatcher relies on in its level scenes.
#pragma once

#include "game/shared/names.h"

namespace game::controls_names {

// A lookup by name compares this text, so each value has to match the scene object's name exactly,
// spaces and capitals included.
inline constexpr const char* kPauseScreen = "Pause Screen";
inline constexpr const char* kResumeButton = "Resume Button";
inline constexpr const char* kMuteButton = "Mute Button";
inline constexpr const char* kLevelPack1Audio = "Level Pack 1 Audio";
// Refers to the shared constant instead of repeating its text, so the two cannot drift apart.
inline constexpr const char* kStoreMarker = names::kStoreEditionMarker;
// "Real Companion" and "Companion" name two different objects; one must not be used for the other.
inline constexpr const char* kRealCompanion = "Real Companion";
inline constexpr const char* kCompanion = "Companion";
inline constexpr const char* kControls = "Controls";
inline constexpr const char* kCompanionControls = "Companion Controls";
inline constexpr const char* kCompanionTime = "Companion Time";
inline constexpr const char* kPauseButton = "Pause Button";
inline constexpr const char* kHealth = "Health";
inline constexpr const char* kSteamRing = "Steam Ring";
inline constexpr const char* kJumpButton = "Jump Button";
inline constexpr const char* kLiquidButton = "Liquid Button";
inline constexpr const char* kSteamButton = "Steam Button";
inline constexpr const char* kSwitchButton = "Switch Button";
inline constexpr const char* kSummonButton = "Summon Button";
// Each label is named after its button with " Text" added: "Jump Button" has the label "Jump
// Button Text". Renaming a button therefore calls for renaming its label constant too.
inline constexpr const char* kJumpButtonText = "Jump Button Text";
inline constexpr const char* kLiquidButtonText = "Liquid Button Text";
inline constexpr const char* kSteamButtonText = "Steam Button Text";
inline constexpr const char* kSwitchButtonText = "Switch Button Text";
inline constexpr const char* kSummonButtonText = "Summon Button Text";
inline constexpr const char* kLevelPack1PrimaryButtonMobile = "Level Pack 1 Primary Button Mobile";

}  // namespace game::controls_names

// The dispatcher's stored-settings keys are the shared ones.
namespace game {
namespace controls_keys = ::keys;
}
