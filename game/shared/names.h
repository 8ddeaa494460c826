// Object names, tags and stored-settings keys that several subsystems share.
#pragma once

namespace names {

// Objects found by name.
inline constexpr const char* kSaveProgress = "Save Progress";
inline constexpr const char* kSaveDataWriter = "Save Data Writer";
inline constexpr const char* kLoadingImage = "Loading Image";
inline constexpr const char* kTrophieManager = "TrophieManager";
inline constexpr const char* kWebPlugin = "PlimsaPlugin";
inline constexpr const char* kStoreEditionMarker = "This is not Steam";
inline constexpr const char* kCanvas = "Canvas";
inline constexpr const char* kPlayer = "Player";
inline constexpr const char* kLeadBody = "Liquid 0";
inline constexpr const char* kMusic = "Music(Clone)";
inline constexpr const char* kCheckpoint = "Checkpoint";

// Scenes that are not levels.
inline constexpr const char* kMainMenuScene = "Main Menu";
inline constexpr const char* kIntroScene = "Intro";
inline constexpr const char* kCreditsScene = "Credits";
inline constexpr const char* kGameScene = "Game";

}  // namespace names

namespace tags {

inline constexpr const char* kPlayer = "Player";
inline constexpr const char* kCompanion = "Companion";
inline constexpr const char* kEnemy = "Enemy";

}  // namespace tags

namespace keys {

// Legacy progress counters: read when loading progress, never written.
inline constexpr const char* kLegacyLevelUnlock = "LevelUnlock";
inline constexpr const char* kLegacyLevelUnlockCompanion = "LevelUnlockCompanion";
inline constexpr const char* kLegacyLevelUnlockReset = "LevelUnlockReset";
inline constexpr const char* kCheckPointGet = "CheckPointGet";
inline constexpr const char* kShowUnlockMessage = "ShowUnlockMessage";
inline constexpr const char* kMute = "Mute";
inline constexpr const char* kMuteSetting = "MuteSetting";
inline constexpr const char* kMainVolumeSetting = "MainVolumeSetting";
inline constexpr const char* kUseMetaballs = "UseMetaballs";

}  // namespace keys
