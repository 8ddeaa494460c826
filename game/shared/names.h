// Object names, tags and stored-settings keys that the game's behaviours share. Every name a
// behaviour looks up in its scene, or a key it reads from the stored settings, lives here once.
#pragma once

#include <string>
#include <string_view>

namespace game::names {

// Objects kept across scene loads or found by name in every level.
inline constexpr std::string_view kSaveProgress = "Save Progress";
inline constexpr std::string_view kSaveDataWriter = "Save Data Writer";
inline constexpr std::string_view kLoadingImage = "Loading Image";
inline constexpr std::string_view kTrophieManager = "TrophieManager";
inline constexpr std::string_view kWebPlugin = "PlimsaPlugin";
inline constexpr std::string_view kStoreEditionMarker = "This is not Steam";
inline constexpr std::string_view kMusic = "Music(Clone)";
inline constexpr std::string_view kCheckpoint = "Checkpoint";

// The cat.
inline constexpr std::string_view kPlayer = "Player";
inline constexpr std::string_view kLeadBody = "Liquid 0";  // the lead body, which stands for the cat
inline constexpr std::string_view kTail = "Tail";
inline constexpr std::string_view kEarLeft = "Ear Left";
inline constexpr std::string_view kEarRight = "Ear Right";
inline constexpr std::string_view kFace = "Face";
inline constexpr std::string_view kColorLerper = "Color Lerper";
inline constexpr std::string_view kMetaballCamera = "Metaball Camera";
inline constexpr std::string_view kCompanion = "Companion";
inline constexpr std::string_view kRealCompanion = "Real Companion";

// The layer of the cat's bodies: its bodies overlap by design and never collide with each other.
inline constexpr int kCatLayer = 8;

// "Liquid 0" .. "Liquid 8"
std::string liquid(int i);
// The body number of a name "Liquid 0" .. "Liquid 8"; -1 for any other name.
int liquidNumber(std::string_view name);

// The level HUD.
inline constexpr std::string_view kCanvas = "Canvas";
inline constexpr std::string_view kPauseScreen = "Pause Screen";
inline constexpr std::string_view kResumeButton = "Resume Button";
inline constexpr std::string_view kMuteButton = "Mute Button";
inline constexpr std::string_view kLevelPack1Audio = "Level Pack 1 Audio";
inline constexpr std::string_view kControls = "Controls";
inline constexpr std::string_view kCompanionControls = "Companion Controls";
inline constexpr std::string_view kCompanionTime = "Companion Time";
inline constexpr std::string_view kPauseButton = "Pause Button";
inline constexpr std::string_view kHealth = "Health";
inline constexpr std::string_view kSteamRing = "Steam Ring";
inline constexpr std::string_view kJumpButton = "Jump Button";
inline constexpr std::string_view kLiquidButton = "Liquid Button";
inline constexpr std::string_view kSteamButton = "Steam Button";
inline constexpr std::string_view kSwitchButton = "Switch Button";
inline constexpr std::string_view kSummonButton = "Summon Button";
inline constexpr std::string_view kJumpButtonText = "Jump Button Text";
inline constexpr std::string_view kLiquidButtonText = "Liquid Button Text";
inline constexpr std::string_view kSteamButtonText = "Steam Button Text";
inline constexpr std::string_view kSwitchButtonText = "Switch Button Text";
inline constexpr std::string_view kSummonButtonText = "Summon Button Text";
inline constexpr std::string_view kLevelPack1PrimaryButtonMobile = "Level Pack 1 Primary Button Mobile";

// The level's cameras and what their set-ups remove.
inline constexpr std::string_view kMainCamera = "Main Camera";
inline constexpr std::string_view kFog1 = "Fog 1";
inline constexpr std::string_view kFog2 = "Fog 2";
inline constexpr std::string_view kLavaParticles = "Lava Particles";

// Start-up and the main menu.
inline constexpr std::string_view kBootScene = "Boot";            // phones and the store edition
inline constexpr std::string_view kPlainBootScene = "Plain Boot"; // the plain desktop edition
inline constexpr std::string_view kWebBootScene = "Web Boot";
inline constexpr std::string_view kFadeAway = "Fade Away";
inline constexpr std::string_view kIntroText = "Text";
inline constexpr std::string_view kCoverParent = "Cover Parent";
inline constexpr std::string_view kTriangle1 = "Triangle 1";
inline constexpr std::string_view kTriangle2 = "Triangle 2";
inline constexpr std::string_view kTriangle3 = "Triangle 3";
inline constexpr std::string_view kTriangleOrange = "Triangle Orange";
inline constexpr std::string_view kBlanket = "Blanket";
inline constexpr std::string_view kLoadingPanel = "Loading Panel";
inline constexpr std::string_view kTitleScreenScene = "Title Screen";
inline constexpr std::string_view kEventSystem = "EventSystem";
inline constexpr std::string_view kLevelSelectCanvas = "Level Select Canvas";
inline constexpr std::string_view kSettingScreen = "Setting Screen";
inline constexpr std::string_view kStartButton = "Start Button";
inline constexpr std::string_view kSettingsButton = "Settings Button";
inline constexpr std::string_view kCreditsButton = "Credits Button";
inline constexpr std::string_view kExitButton = "Exit Button";
inline constexpr std::string_view kExtrasButton = "Extras Button";
inline constexpr std::string_view kCreditsBackButton = "Credits Back Button";
inline constexpr std::string_view kLevelSelectBackButton = "Level Select Back Button";
inline constexpr std::string_view kSocialButtonsParent = "Social Buttons Parent";
inline constexpr std::string_view kSignInGameJolt = "Sign In GameJolt";
inline constexpr std::string_view kGameJoltApi = "GameJoltAPI";
inline constexpr std::string_view kMapControls = "Map Controls";
inline constexpr std::string_view kSignInGooglePlay = "Sign In Google Play";
inline constexpr std::string_view kGpgsLoadingScreen = "GPGS Loading Screen";
inline constexpr std::string_view kGpgsCloudLoadingScreen = "GPGS Cloud Loading Screen";
inline constexpr std::string_view kLevel1 = "Level 1";
inline constexpr std::string_view kLevel10 = "Level 10";
inline constexpr std::string_view kCompanionLevel1 = "Companion Level 1";
inline constexpr std::string_view kUnlockNotification = "Unlock Notification";
inline constexpr std::string_view kUnlockNotificationDoneButton = "Unlock Notification Done Button";
inline constexpr std::string_view kFogToggle = "Fog Toggle";
inline constexpr std::string_view kResolutionDropdown = "Resolution Dropdown";
inline constexpr std::string_view kSelectKeyboardMappingsButton = "Select Keyboard Mappings Button";
inline constexpr std::string_view kTestLevelsButton = "Test Levels Button";
inline constexpr std::string_view kMusicTemplate = "Music";
inline constexpr std::string_view kCatLightAccuracySlider = "Cat Light Accuracy Slider";
inline constexpr std::string_view kCatLightAccuracyDisplayText = "Cat Light Accuracy Display Text";
inline constexpr std::string_view kPrivacyPolicyButton = "Privacy Policy Button";
inline constexpr std::string_view kTargetFPSSlider = "Target FPS Slider";
inline constexpr std::string_view kMenuMusic = "Menu Music";
inline constexpr std::string_view kMainVolumeSlider = "Main Volume Slider";
inline constexpr std::string_view kMusicVolumeSlider = "Music Volume Slider";
inline constexpr std::string_view kTargetFPSDisplayText = "Target FPS Display Text";
inline constexpr std::string_view kMainVolumeDisplayText = "Main Volume Display Text";
inline constexpr std::string_view kMusicVolumeDisplayText = "Music Volume Display Text";
inline constexpr std::string_view kFullscreenToggle = "Fullscreen Toggle";
inline constexpr std::string_view kVsyncToggle = "Vsync Toggle";
inline constexpr std::string_view kMetaballsToggle = "Metaballs Toggle";
inline constexpr std::string_view kMagnetsToggle = "Magnets Toggle";
inline constexpr std::string_view kLavaFogToggle = "Lava Fog Toggle";
inline constexpr std::string_view kBloomToggle = "Bloom Toggle";
inline constexpr std::string_view kCompanionVignetteToggle = "Companion Vignette Toggle";
inline constexpr std::string_view kCompanionBloomToggle = "Companion Bloom Toggle";
inline constexpr std::string_view kCompanionSunShaftsToggle = "Companion Sun Shafts Toggle";
inline constexpr std::string_view kMuteToggle = "Mute Toggle";
inline constexpr std::string_view kApplyButton = "Apply Button";
inline constexpr std::string_view kMenuAnimationsToggle = "Menu Animations Toggle";
inline constexpr std::string_view kUnusedMusicButton = "Unused Music Button";
inline constexpr std::string_view kDevelopmentNotesButton = "Development Notes Button";
inline constexpr std::string_view kCatButton = "Cat Button";
inline constexpr std::string_view kDistantAutumnButton = "Distant Autumn Button";
inline constexpr std::string_view kCloseExtrasScreenButton = "Close Extras Screen Button";
inline constexpr std::string_view kTestLevelGameButton = "Test Level Game Button";
inline constexpr std::string_view kPlaySong1Button = "Play Song 1 Button";
inline constexpr std::string_view kStoryButton = "Story Button";
inline constexpr std::string_view kOfficeScene = "Office";
// "World 1 Button" .. "World 9 Button", "World 1 Companion Button" .. "World 3 Companion Button",
// "Level Pack 0 Button" .. "Level Pack 2 Button", "Level Pack 1 Button Text", "Section 1" ..
std::string worldButton(int world);
std::string worldCompanionButton(int world);
std::string levelPackButton(int pack);
std::string levelPackButtonText(int pack);
std::string section(int n);

// The world look.
inline constexpr std::string_view kMainFloor = "Main Floor";

// Scenes that are not levels.
inline constexpr std::string_view kMainMenuScene = "Main Menu";
inline constexpr std::string_view kIntroScene = "Intro";
inline constexpr std::string_view kCreditsScene = "Credits";
inline constexpr std::string_view kGameScene = "Game";
inline constexpr std::string_view kLevelSelectScene = "Level Select";

// Level objects: names tested on contact parties and the children a walking enemy sheds.
inline constexpr std::string_view kButton = "Button";
inline constexpr std::string_view kEnemyLeftCollider = "Enemy Left Collider";
inline constexpr std::string_view kEnemyRightCollider = "Enemy Right Collider";
inline constexpr std::string_view kEnemyShadowColliders = "Enemy Shadow Colliders";

// Level objects: what buttons open or remove, and the names force fields are known by.
inline constexpr std::string_view kFirewall = "Firewall";
inline constexpr std::string_view kFirewall1 = "Firewall 1";
inline constexpr std::string_view kFirewall2 = "Firewall 2";
inline constexpr std::string_view kFirewall3 = "Firewall 3";
inline constexpr std::string_view kFirewall4 = "Firewall 4";
inline constexpr std::string_view kWall1 = "Wall 1";
inline constexpr std::string_view kWall2 = "Wall 2";
inline constexpr std::string_view kEdgeCube = "Edge Cube";
inline constexpr std::string_view kCompanionSprite = "Companion Sprite";
inline constexpr std::string_view kBlackHole = "Black Hole";
inline constexpr std::string_view kBouncyStuff = "Bouncy Stuff";

// Level objects: explosives, kill zones, the companion pack's enemy and button.
inline constexpr std::string_view kSmallBox = "Small Box";
inline constexpr std::string_view kLP1Enemy = "LP1 Enemy";
inline constexpr std::string_view kVoidParticlesBottomLP1 = "Void Particles Bottom LP1";  // the kill zone's test
inline constexpr std::string_view kVoidParticleBottomLP1 = "Void Particle Bottom LP1";    // the pack enemy's test
inline constexpr std::string_view kJumpableWall = "Jumpable Wall";
inline constexpr std::string_view kBouncyStuffMini = "Bouncy Stuff Mini";
inline constexpr std::string_view kMovingLavaWall = "Moving Lava Wall";

// Exits, the ending and the credits.
inline constexpr std::string_view kDoor = "Door";
inline constexpr std::string_view kDoorTop = "Door Top";
inline constexpr std::string_view kLolYoureDed = "lol youre ded";
inline constexpr std::string_view kThankYou = "Thank You";
inline constexpr std::string_view kSubTitle = "Sub Title";
inline constexpr std::string_view kCute = "Cute";
inline constexpr std::string_view kLP1CreditsScene = "LP1 Credits";
inline constexpr std::string_view kLP2CreditsScene = "LP2 Credits";
inline constexpr std::string_view kFirstLevelScene = "W1L1";

// Pack exits and the ability cinematics.
inline constexpr std::string_view kRealCompanionTimer = "Real Companion Timer";
inline constexpr std::string_view kLevelPack2Audio = "Level Pack 2 Audio";
inline constexpr std::string_view kGoodbyeText = "Goodbye Text";
inline constexpr std::string_view kCinematicEdges = "Cinematic Edges";
inline constexpr std::string_view kCinematicEdgesAppear = "Cinematic Edges Appear";
inline constexpr std::string_view kCinematicEdgesDisappear = "Cinematic Edges Disappear";
inline constexpr std::string_view kSteamRingLoss = "Steam Ring Loss";
// Behaviours of the companion pack's hero block, found by their registered type names.
inline constexpr std::string_view kRealCompanionType = "RealCompanion";
inline constexpr std::string_view kRealCompanionTimerType = "RealCompanionTimer";

// Health, hints and bindings.
inline constexpr std::string_view kHealth1 = "Health 1";
inline constexpr std::string_view kHealth1Face = "Health 1 Face";
inline constexpr std::string_view kHealth2 = "Health 2";
inline constexpr std::string_view kHealth2Face = "Health 2 Face";
inline constexpr std::string_view kHealth3 = "Health 3";
inline constexpr std::string_view kHealth3Face = "Health 3 Face";
inline constexpr std::string_view kRadialRed = "2D-Radial Red";        // the cat's red light
inline constexpr std::string_view kRadialNormal = "2D-Radial Normal";  // the cat's normal light
inline constexpr std::string_view kPlayerControlsManager = "Player Controls Manager";

// The cat's bomb.
inline constexpr std::string_view kPlayerBombClone = "Player Bomb(Clone)";
inline constexpr std::string_view kPlayerBombExplosionClone = "Player Bomb Explosion(Clone)";
inline constexpr std::string_view kExplodingWall = "Exploding Wall";

// The level select: its texts and the objects its sequences and colours look up.
inline constexpr std::string_view kLoadingText = "Loading Text";
inline constexpr std::string_view kWorldName = "World Name";
inline constexpr std::string_view kWorldDescription = "World Description";
inline constexpr std::string_view kWorldImage = "World Image";
inline constexpr std::string_view kCompanionLevel10 = "Companion Level 10";
inline constexpr std::string_view kResetLevel1 = "Reset Level 1";
inline constexpr std::string_view kPrimaryColor1 = "Primary Color 1";
inline constexpr std::string_view kPrimaryColor2 = "Primary Color 2";
inline constexpr std::string_view kPrimaryColor3 = "Primary Color 3";
// "Level 1 Text" .. "Level 10 Text", "Companion Level 1 Text" .., "Reset Level 1 Text" ..
std::string roomLabel(int track, int room);  // track 0 main, 1 companion, 2 reset

// Online services: the news panel, the phone sign-in and the world-end advert.
inline constexpr std::string_view kNewsDoneButton = "News Notification Done Button";
inline constexpr std::string_view kNewsButton = "News Button";
inline constexpr std::string_view kSignInGooglePlayLogo = "Sign In Google Play Logo";
inline constexpr std::string_view kSignInGooglePlayText = "Sign In Google Play Text";

// The story companion and the companion pack's hero block.
inline constexpr std::string_view kMainCameraLP1 = "Main Camera LP1";
inline constexpr std::string_view kIgnoreJump = "Ignore Jump";
inline constexpr std::string_view kRealCompanionCheckpoint = "Real Companion Checkpoint";

}  // namespace game::names

namespace game::tags {

inline constexpr std::string_view kPlayer = "Player";
inline constexpr std::string_view kCompanion = "Companion";
inline constexpr std::string_view kEnemy = "Enemy";
inline constexpr std::string_view kFloor = "Floor";
inline constexpr std::string_view kWall = "Wall";
inline constexpr std::string_view kSpike = "Spike";

// Level objects: hazards and the parts of a walking enemy.
inline constexpr std::string_view kWeakPoint = "Weak Point";
inline constexpr std::string_view kLava = "Lava";
inline constexpr std::string_view kFire = "Fire";
inline constexpr std::string_view kExplosion = "Explosion";
inline constexpr std::string_view kPlayerBombExplosion = "Player Bomb Explosion";
inline constexpr std::string_view kFallingBlock = "Falling Block";
inline constexpr std::string_view kZBlock = "Z Block";
inline constexpr std::string_view kFirewall = "Firewall";

// The companion pack.
inline constexpr std::string_view kLP1Enemy = "LP1 Enemy";
inline constexpr std::string_view kSlowDown = "Slow Down";

}  // namespace game::tags

namespace game::keys {

// Legacy progress counters: read when loading progress, never written.
inline constexpr std::string_view kLegacyLevelUnlock = "LevelUnlock";
inline constexpr std::string_view kLegacyLevelUnlockCompanion = "LevelUnlockCompanion";
inline constexpr std::string_view kLegacyLevelUnlockReset = "LevelUnlockReset";
inline constexpr std::string_view kCheckPointGet = "CheckPointGet";
inline constexpr std::string_view kShowUnlockMessage = "ShowUnlockMessage";
inline constexpr std::string_view kMute = "Mute";
inline constexpr std::string_view kMuteSetting = "MuteSetting";
inline constexpr std::string_view kMainVolumeSetting = "MainVolumeSetting";
inline constexpr std::string_view kUseMetaballs = "UseMetaballs";
inline constexpr std::string_view kUseMagnets = "UseMagnets";  // magnets show their particles

inline constexpr std::string_view kMenuAnimationsSetting = "MenuAnimationsSetting";
// The stored graphics, sound and menu settings (first-run values: game/shared/settings_first_run.h).
inline constexpr std::string_view kSettingsSet = "SettingsSet";
inline constexpr std::string_view kMusicVolumeSetting = "MusicVolumeSetting";
inline constexpr std::string_view kFullscreenMode = "Screenmanager Is Fullscreen mode";
inline constexpr std::string_view kResolutionSetting = "ResolutionSetting";
inline constexpr std::string_view kTargetFPSSetting = "TargetFPSSetting";
inline constexpr std::string_view kVsyncSetting = "VsyncSetting";
inline constexpr std::string_view kResolutionHeight = "Screenmanager Resolution Height";
inline constexpr std::string_view kResolutionWidth = "Screenmanager Resolution Width";

// 2D lights: the ray count of every light, 1..5 (absent or other values keep the designer's).
inline constexpr std::string_view kLightDetailSetting = "LightDetailSetting";

// Graphics settings the level cameras apply at start.
inline constexpr std::string_view k43Support = "43Support";
inline constexpr std::string_view kLavaFogSetting = "LavaFogSetting";
inline constexpr std::string_view kFogSetting = "FogSetting";
inline constexpr std::string_view kBloomSetting = "BloomSetting";
inline constexpr std::string_view kCompanionVignetteSetting = "CompanionVignetteSetting";
inline constexpr std::string_view kCompanionBloomSetting = "CompanionBloomSetting";
inline constexpr std::string_view kCompanionSunShaftSetting = "CompanionSunShaftSetting";

// The news version last seen on this device.
inline constexpr std::string_view kNewsVersion = "NewsVersion";

}  // namespace game::keys
