/*
 * Plays the story cinematic of a level when the cat enters the trigger, and hands over or takes
 * away an ability at its end. The scene name picks the sequence; five of the six share one timed
 * course, and the companion's has its own. A sequence only sets targets and flags between its
 * waits, while the fixed step does the actual moving. The level music is faded out at the start
 * and owed back until the closing fade-in ends, so disabling or destroying the component midway
 * restores its volume.
 */
#include "game/flow/cinematics/cinematic.h"

#include "engine/audio/audio_source.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/animation.h"
#include "game/cat/body/player_liquid_control.h"
#include "game/cat/controls/universal_controls.h"
#include "game/presentation/audio/music_control.h"
#include "game/shared/names.h"
#include "game/shared/platform_access.h"
#include "game/shared/report_missing.h"

namespace game {

void Cinematic::resetClassWide() {
    playerMoveSpeed = 0.01f;
    companionMoveSpeed = 0.01f;
    stayPutSeconds = 14.0f;
}

void Cinematic::describe(eng::TypeBuilder<Cinematic>& t) {
    t.field("playingCinematic", &Cinematic::playingCinematic)
        .field("movePlayer", &Cinematic::movePlayer)
        .field("playerMoveToPosition", &Cinematic::playerMoveToPosition)
        .field("moveCompanion", &Cinematic::moveCompanion)
        .field("companionMoveToPosition", &Cinematic::companionMoveToPosition)
        .field("spamSwitchAllowed", &Cinematic::spamSwitchAllowed);
}

void Cinematic::onStart() { canvas = engine().find(names::kCanvas); }

// Only `CompanionCinematic` sets this flag here, and it leaves the component alive for it: the
// switch is allowed anew in each frame, whatever cleared it in between.
void Cinematic::onFrame() {
    if (spamSwitchAllowed) UniversalControls::switchAllowed = true;
}

void Cinematic::onStep() {
    // Covers a fixed share of the remaining distance in each step, so the object slows down as it
    // nears the target. At 0.01 a distance of 100 shrinks to 99, then 98.01, and to about 37 after
    // 100 steps.
    auto glide = [](eng::Object* o, eng::Vec3 target, float speed) {
        if (!o) return;
        const eng::Vec3 p = o->transform().position();
        o->transform().setPosition(p + (target - p) * speed);
    };
    if (movePlayer) glide(engine().find(names::kLeadBody), playerMoveToPosition, playerMoveSpeed);
    if (moveCompanion) glide(engine().find(names::kCompanion), companionMoveToPosition, companionMoveSpeed);
}

void Cinematic::onTriggerBegin(eng::Collider& other) { entered(other.object()); }

eng::Sequence Cinematic::sequenceFor(std::string_view scene) {
    if (scene == "W2L1") return SteamCinematic();
    if (scene == "W4L1") return CompanionCinematic();
    if (scene == "W6L1") return SummonCinematic();
    if (scene == "W7L1") return RemoveSteamCinematic();
    if (scene == "W8L1") return RemoveCompanionCinematic();
    if (scene == "W9L1") return RemoveSummonCinematic();
    // An empty sequence tells `entered` that this scene has no cinematic.
    return {};
}

void Cinematic::entered(eng::Object& other) {
    if (other.tag() != tags::kPlayer) return;
    if (playingCinematic) return;
    eng::Sequence s = sequenceFor(engine().activeSceneName());
    if (s) startSequence(std::move(s));
}

UniversalControls* Cinematic::controls() {
    auto* c = game::findComponent<UniversalControls>(engine(), names::kCanvas);
    if (!c) reportMissing(*this, names::kCanvas);
    return c;
}

// Clears only the form flags of the bodies; the permissions that `EnableMovement` grants are not
// touched here.
void Cinematic::DisableMovement() {
    std::array<PlayerLiquidControl*, 9> plc{};
    for (int i = 0; i < 9; ++i) plc[i] = game::findComponent<PlayerLiquidControl>(engine(), names::liquid(i));
    for (auto* p : plc)
        if (p) p->isLiquid = false;
    for (auto* p : plc)
        if (p) p->isSteam = false;
}

// Allows steam on the bodies even in the level that takes it away; `sharedShape` applies that loss
// afterwards.
void Cinematic::EnableMovement() {
    std::array<PlayerLiquidControl*, 9> plc{};
    for (int i = 0; i < 9; ++i) plc[i] = game::findComponent<PlayerLiquidControl>(engine(), names::liquid(i));
    for (auto* p : plc)
        if (p) p->movementAllowed = true;
    for (auto* p : plc)
        if (p) p->liquidAllowed = true;
    for (auto* p : plc)
        if (p) p->steamAllowed = true;
}

// The pause button is looked up only when the on-screen controls exist, so a scene without them
// gets no report about it.
void Cinematic::showHud(bool on) {
    const eng::Vec3 s = on ? eng::Vec3{1, 1, 1} : eng::Vec3{0, 0, 0};
    if (eng::Object* onScreen = engine().find(names::kControls)) {
        onScreen->transform().setLocalScale(s);
        if (eng::Object* pause = engine().find(names::kPauseButton))
            pause->transform().setLocalScale(s);
        else
            reportMissing(*this, names::kPauseButton);
    }
    if (eng::Object* health = engine().find(names::kHealth))
        health->transform().setLocalScale(s);
    else
        reportMissing(*this, names::kHealth);
}

void Cinematic::playEdges(std::string_view clip) {
    if (auto* edges = game::findComponent<eng::Animation>(engine(), names::kCinematicEdges))
        edges->play(clip);
    else
        reportMissing(*this, names::kCinematicEdges);
}

// Releasing does not bring back earlier constraints: the body may move again but still not turn.
void Cinematic::setLeadConstraints(bool frozen) {
    if (auto* body = game::findComponent<eng::RigidBody2D>(engine(), names::kLeadBody))
        body->setConstraints(frozen ? eng::Constraints2D::FreezeAll : eng::Constraints2D::FreezeRotation);
    else
        reportMissing(*this, names::kLeadBody);
}

// Without its box the trigger cannot start the cinematic again. In "W7L1" `SwitchControl` also
// reads the missing box as the sign that steam has been lost.
void Cinematic::removeOwnBoxCollider() {
    if (auto* box = object().getComponent<eng::BoxCollider2D>()) engine().destroy(*box);
}

void Cinematic::StartCinematic() {
    eng::Engine& e = engine();
    if (eng::Object* onScreen = e.find(names::kControls)) {
        onScreen->transform().setLocalScale({0, 0, 0});
        if (eng::Object* pause = e.find(names::kPauseButton)) pause->transform().setLocalScale({0, 0, 0});
    }
    if (auto* c = controls()) c->ForceInputEnd();
    UniversalControls::switchAllowed = false;
    UniversalControls::summonAllowed = false;
    if (eng::Object* health = e.find(names::kHealth))
        health->transform().setLocalScale({0, 0, 0});
    else
        reportMissing(*this, names::kHealth);
    playEdges(names::kCinematicEdgesAppear);
    setLeadConstraints(true);
    DisableMovement();
    startSequence(PlayMusic());
}

// Lowers the music in 101 passes, since the loop ends once the counter exceeds 100, then starts
// the cinematic's own tune. The total is 1.01 with no lower limit here: 0.5 ends at -0.51. The
// music is looked up in each pass because it may vanish during a wait; without it the tune starts
// at once.
eng::Sequence Cinematic::PlayMusic() {
    float counter = 0.0f;
    for (;;) {
        auto* music = game::findComponent<MusicControl>(engine(), names::kMusic);
        if (!music) break;
        // The volume is noted before the first decrease and not again while it is owed, so a
        // half-faded value cannot replace it.
        if (!musicOwed_) {
            musicOwed_ = true;
            musicStartVolume_ = music->volume;
        }
        music->volume -= 0.01f;
        co_await eng::WaitSeconds{0.01f};
        counter += 1.0f;
        if (counter > 100.0f) break;
    }
    if (auto* tune = object().getComponent<eng::AudioSource>()) tune->play();
}

// Makes the same 101 passes upwards, which cancels the fade-out. The debt is cleared only at the
// end, so an interruption midway still restores the noted volume.
eng::Sequence Cinematic::MusicFadeIn() {
    float counter = 0.0f;
    for (;;) {
        auto* music = game::findComponent<MusicControl>(engine(), names::kMusic);
        if (!music) break;
        music->volume += 0.01f;
        co_await eng::WaitSeconds{0.01f};
        counter += 1.0f;
        if (counter > 100.0f) break;
    }
    musicOwed_ = false;
}

void Cinematic::giveMusicBack() {
    if (!musicOwed_) return;
    // Cleared first, so a disable followed by a destroy restores the volume only once.
    musicOwed_ = false;
    if (auto* music = game::findComponent<MusicControl>(engine(), names::kMusic)) music->volume = musicStartVolume_;
}

void Cinematic::onDisable() { giveMusicBack(); }
void Cinematic::onDestroy() { giveMusicBack(); }

// The cat glides towards the first point for 4 seconds and towards the second for
// `stayPutSeconds`; control returns after that, and the HUD one second later.
eng::Sequence Cinematic::sharedShape(Shape shape) {
    if (shape.summonOpening) {
        playingCinematic = true;
        StartCinematic();
        UniversalControls::switchAllowed = false;
    } else {
        StartCinematic();
        playingCinematic = true;
    }
    playerMoveToPosition = shape.first;
    movePlayer = true;
    co_await eng::WaitSeconds{4.0f};

    playerMoveToPosition = shape.second;
    co_await eng::WaitSeconds{stayPutSeconds};

    // The glide must end before control returns, or `onStep` would keep pulling the cat to the
    // target.
    movePlayer = false;
    EnableMovement();
    setLeadConstraints(false);
    playEdges(names::kCinematicEdgesDisappear);
    co_await eng::WaitSeconds{1.0f};

    showHud(true);
    UniversalControls* c = controls();
    // The class-wide permission changes even when no controls are found; only the button calls are
    // skipped then.
    switch (shape.change) {
        case Change::GrantSteam:
            UniversalControls::steamAllowed = true;
            if (c) c->EnableSteamButton();
            break;
        case Change::GrantSummon:
            UniversalControls::summonAllowed = true;
            if (c) c->EnableSummonButton();
            break;
        case Change::TakeSteam:
            // `AbilitiesCheck` goes first because it can give the ability back; the removal has to
            // have the last word.
            if (c) c->AbilitiesCheck();
            UniversalControls::steamAllowed = false;
            if (c) c->DisableSteamButton();
            break;
        case Change::TakeSwitch:
            if (c) c->AbilitiesCheck();
            UniversalControls::switchAllowed = false;
            if (c) c->DisableSwitchButton();
            break;
        case Change::TakeSummon:
            if (c) c->AbilitiesCheck();
            UniversalControls::summonAllowed = false;
            if (c) c->DisableSummonButton();
            break;
    }
    playingCinematic = false;
    removeOwnBoxCollider();

    // Destroying the component before the fade is done would make the volume jump back through
    // `onDestroy`.
    co_await MusicFadeIn();
    engine().destroy(*this);
}

// The two points of each shared cinematic have the same x, so the second stage is a pure rise,
// here from 3.0 to 7.6.
eng::Sequence Cinematic::SteamCinematic() {
    return sharedShape({false, {82.57f, 3.0f, 0.0f}, {82.57f, 7.6f, 0.0f}, Change::GrantSteam});
}
eng::Sequence Cinematic::SummonCinematic() {
    return sharedShape({true, {22.0f, -4.55f, 0.0f}, {22.0f, 0.5f, 0.0f}, Change::GrantSummon});
}
eng::Sequence Cinematic::RemoveSteamCinematic() {
    return sharedShape({false, {83.0f, 62.79f, 0.0f}, {83.0f, 69.16f, 0.0f}, Change::TakeSteam});
}
eng::Sequence Cinematic::RemoveCompanionCinematic() {
    return sharedShape({false, {141.3f, 4.45f, 0.0f}, {141.3f, 9.4f, 0.0f}, Change::TakeSwitch});
}
eng::Sequence Cinematic::RemoveSummonCinematic() {
    return sharedShape({false, {137.0f, 34.28f, 0.0f}, {137.0f, 40.6f, 0.0f}, Change::TakeSummon});
}

// Unlike the shared course, the cat stops after the first 4 seconds and the companion glides in
// its place.
eng::Sequence Cinematic::CompanionCinematic() {
    playingCinematic = true;
    StartCinematic();
    if (auto* box = object().getComponent<eng::BoxCollider2D>()) box->setEnabled(false);
    // Both points lie on the floor of the hollow in "W4L1".
    playerMoveToPosition = {65.26f, -7.0f, 0.0f};
    movePlayer = true;
    co_await eng::WaitSeconds{4.0f};

    movePlayer = false;
    companionMoveToPosition = {72.0f, -7.0f, 0.0f};
    moveCompanion = true;
    co_await eng::WaitSeconds{3.0f};
    // Both waits together last `stayPutSeconds`, 3 + 11 = 14 by default, so that value must not
    // fall below 3.
    co_await eng::WaitSeconds{stayPutSeconds - 3.0f};

    moveCompanion = false;
    EnableMovement();
    setLeadConstraints(false);
    playEdges(names::kCinematicEdgesDisappear);
    co_await eng::WaitSeconds{1.0f};

    showHud(true);
    UniversalControls::switchAllowed = true;
    if (UniversalControls* c = controls()) c->EnableSwitchButton();
    playingCinematic = false;
    spamSwitchAllowed = true;
    removeOwnBoxCollider();
    // The component is not destroyed here, as `onFrame` still has to keep the switch allowed.
    co_await MusicFadeIn();
}

}  // namespace game
