/*
 * Keeps the cat's health, shows it as three hearts and runs what follows a hit. GetHit takes the
 * damage and starts one of two sequences: HitEffect flashes the cat and then makes it vulnerable
 * again, while Death either puts the cat back at a reached checkpoint or reloads the scene.
 * Meanwhile onStep fades the hearts toward the current value. The sequences share `vulnerable` and
 * the class-wide `damageAnimationPlaying`, so each path has to leave both in a usable state.
 */
#include "game/cat/health/player_health.h"

#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/physics/rigidbody2d.h"
#include "game/cat/body/player_liquid_control.h"
#include "game/cat/controls/universal_controls.h"
#include "game/cat/health/check_point.h"
#include "game/flow/achievements/trophie_manager.h"
#include "game/flow/progress/loading_image.h"
#include "game/shared/names.h"
#include "game/shared/report_missing.h"

namespace game {

namespace {

constexpr eng::Color kRed{1.0f, 0.0f, 0.0f, 1.0f};
constexpr eng::Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr eng::Color kGrey{0.5f, 0.5f, 0.5f, 1.0f};
constexpr eng::Vec3 kLightAway{1000.0f, 1000.0f, -1000.0f};
// HitEffect waits this long six times, so a hit that is survived leaves the cat invulnerable for
// about 6 * 0.18 = 1.08 seconds.
constexpr float kFlash = 0.18f;

// Reports the name both when the object is missing and when it has no image; spriteOf below
// reports only a missing object.
eng::Ref<eng::ui::Image> imageOf(eng::Engine& e, const PlayerHealth& who, std::string_view name) {
    eng::Object* o = e.find(name);
    eng::ui::Image* img = o ? o->getComponent<eng::ui::Image>() : nullptr;
    if (!img) reportMissing(who, name);
    return img;
}

eng::Ref<eng::SpriteRenderer> spriteOf(eng::Engine& e, const PlayerHealth& who, std::string_view name) {
    eng::Object* o = e.find(name);
    if (!o) reportMissing(who, name);
    return o ? o->getComponent<eng::SpriteRenderer>() : nullptr;
}

// One heart and its face toward kept or lost.
void fadeHeart(eng::ui::Image* heart, eng::ui::Image* face, bool kept) {
    // Each step covers a fixed share of what is left. With a speed of 0.1 an alpha going from 1 to
    // 0 runs 0.9, 0.81, 0.729, so it slows down as it nears the target.
    const float t = PlayerHealth::fadeSpeed;
    if (heart) heart->color = heart->color + ((kept ? PlayerHealth::healthBackgroundColor : PlayerHealth::transparentColor) - heart->color) * t;
    if (face) face->color = face->color + ((kept ? PlayerHealth::healthFaceColor : kGrey) - face->color) * t;
}

}  // namespace

void PlayerHealth::onStart() {
    eng::Engine& e = engine();
    if (eng::Object* canvas = e.find(names::kCanvas))
        universalControls = canvas->getComponent<UniversalControls>();
    else
        reportMissing(*this, names::kCanvas);
    loadingImage = e.find(names::kLoadingImage);
    if (!loadingImage) reportMissing(*this, names::kLoadingImage);
    checkpoint = e.find(names::kCheckpoint);
    health1Image = imageOf(e, *this, names::kHealth1);
    health1ImageFace = imageOf(e, *this, names::kHealth1Face);
    health2Image = imageOf(e, *this, names::kHealth2);
    health2ImageFace = imageOf(e, *this, names::kHealth2Face);
    health3Image = imageOf(e, *this, names::kHealth3);
    health3ImageFace = imageOf(e, *this, names::kHealth3Face);
    for (int i = 0; i < 9; ++i) {
        l[i] = e.find(names::liquid(i));
        if (!l[i]) reportMissing(*this, names::liquid(i));
        liquidS[i] = l[i] ? l[i]->getComponent<eng::SpriteRenderer>() : nullptr;
    }
    colorLerper = e.find(names::kColorLerper);
    if (!colorLerper) reportMissing(*this, names::kColorLerper);
    tailS = spriteOf(e, *this, names::kTail);
    leftEarS = spriteOf(e, *this, names::kEarLeft);
    rightEarS = spriteOf(e, *this, names::kEarRight);

    // Heart 1's colours as the scene set them become the target for all three hearts. They must be
    // read here, before onStep starts to change them.
    if (auto* img = health1Image.get()) healthBackgroundColor = img->color;
    if (auto* img = health1ImageFace.get()) healthFaceColor = img->color;

    // The ref is kept so that lightsHurt can switch the light on again without a lookup while it
    // is inactive.
    redLight = e.find(names::kRadialRed);
    if (eng::Object* red = redLight.get()) {
        red->transform().setLocalPosition({0.0f, 0.0f, 0.0f});
        red->setActive(false);
    } else {
        reportMissing(*this, names::kRadialRed);
    }
}

// Only the exact values 3, 2, 1 and 0 move the hearts; heart 3 first, then 2, then 1.
void PlayerHealth::onStep() {
    // A value such as 2.5, or one below 0, leaves the hearts at the colours they have.
    int kept;
    if (health == 3.0f) kept = 3;
    else if (health == 2.0f) kept = 2;
    else if (health == 1.0f) kept = 1;
    else if (health == 0.0f) kept = 0;
    else return;
    fadeHeart(health3Image.get(), health3ImageFace.get(), kept >= 3);
    fadeHeart(health2Image.get(), health2ImageFace.get(), kept >= 2);
    fadeHeart(health1Image.get(), health1ImageFace.get(), kept >= 1);
}

// Does not test `vulnerable` itself; the caller has to, as ForcePlayerHit does. Damage that brings
// health to 0 or below goes to Death and skips the hit sound and the flashing.
void PlayerHealth::GetHit(float damage) {
    health -= damage;
    if (health <= 0.0f) {
        DeathHitEffect();
        startSequence(Death());
        return;
    }
    const int n = engine().random().rangeInt(1, 6);
    // The draw counts from 1 and the array from 0, so a draw of 1 plays `meow[0]`.
    playOnPlayer(meow[n - 1]);
    // Cleared before the sequence starts, so a second contact that checks it is refused; HitEffect
    // sets it again at its end.
    vulnerable = false;
    startSequence(HitEffect());
}

void PlayerHealth::DeathHitEffect() {
    PlayerLiquidControl::damageAnimationPlaying = true;
    colorCat(kRed);
    lightsHurt(true);
}

eng::Sequence PlayerHealth::HitEffect() {
    eng::Color start = kWhite;
    // Read before the first red flash, otherwise red would be taken as the normal colour. Body 0
    // stands for the whole cat, and white is used if it has no renderer.
    if (eng::SpriteRenderer* s = liquidS[0].get()) start = s->color;
    PlayerLiquidControl::damageAnimationPlaying = true;
    for (int i = 0; i < 3; ++i) {
        colorCat(kRed);
        lightsHurt(true);
        co_await eng::WaitSeconds{kFlash};
        colorCat(start);
        lightsHurt(false);
        co_await eng::WaitSeconds{kFlash};
    }
    PlayerLiquidControl::damageAnimationPlaying = false;
    vulnerable = true;
}

// Takes one of two ways. With the checkpoint flag set and the checkpoint object in the scene the
// cat is moved there and the level goes on; otherwise control is taken away and the scene is
// loaded again.
eng::Sequence PlayerHealth::Death() {
    eng::Engine& e = engine();
    if (eng::Object* trophies = e.find(names::kTrophieManager))
        if (auto* manager = trophies->getComponent<TrophieManager>()) manager->noDeaths = false;

    eng::Object* present = e.find(names::kCheckpoint);
    if (CheckPoint::checkpointGet && present) {
        // Prefers the object found at start and falls back to the one just looked up.
        eng::Object* spawn = checkpoint ? checkpoint.get() : present;
        setCover(kWhite, true, false);
        const eng::Vec3 at = spawn->transform().position();
        for (auto& body : l)
            if (eng::Object* o = body.get()) o->transform().setPosition(at);
        // Bodies 0 and 8 are set 0.1 off the others, one up and one to the right, so that the nine
        // do not all share one point.
        if (eng::Object* o = l[0].get()) o->transform().setPosition(at + eng::Vec3{0.0f, 0.1f, 0.0f});
        if (eng::Object* o = l[8].get()) o->transform().setPosition(at + eng::Vec3{0.1f, 0.0f, 0.0f});
        for (auto& body : l)
            if (eng::Object* o = body.get())
                if (auto* rb = o->getComponent<eng::RigidBody2D>()) rb->setVelocity({0.0f, 0.0f});
        // Has to follow the loop that stops all the bodies, or this upward push would be wiped
        // out.
        if (eng::Object* o = l[0].get())
            if (auto* rb = o->getComponent<eng::RigidBody2D>()) rb->setVelocity({0.0f, 1.0f});
        for (auto& body : l)
            if (eng::Object* o = body.get())
                if (auto* plc = o->getComponent<PlayerLiquidControl>()) plc->ResetSpeed();
        // The cat cannot be hurt during the two seconds under the cover. Health is back at 3 at
        // once, so onStep fades the hearts in during that time.
        vulnerable = false;
        health = 3.0f;
        colorCat(kWhite);
        lightsHurt(false);
        PlayerLiquidControl::damageAnimationPlaying = false;
        co_await eng::WaitSeconds{2.0f};
        if (eng::Object* cover = loadingImage.get()) cover->transform().setLocalScale({0.0f, 0.0f, 0.0f});
        vulnerable = true;
        co_return;
    }

    // Another hit during the one-second wait starts Death again; this stops a second reload. The
    // check comes after the respawn branch, so respawning can happen any number of times.
    if (dying) co_return;
    dying = true;
    playOnPlayer(meow[5]);
    if (UniversalControls* controls = universalControls.get()) controls->controlAllowed = false;
    eng::Color black{0.0f, 0.0f, 0.0f, 1.0f};
    // Keeps the opacity the cover image has now, so only its colour turns black.
    if (eng::Object* cover = loadingImage.get())
        if (auto* img = cover->getComponent<eng::ui::Image>()) black.a = img->color.a;
    setCover(black, false, true);
    co_await eng::WaitSeconds{1.0f};
    // The flag is class-wide and would stay set in the reloaded scene, so it is cleared before the
    // load.
    PlayerLiquidControl::damageAnimationPlaying = false;
    for (auto& body : l)
        if (eng::Object* o = body.get())
            if (auto* plc = o->getComponent<PlayerLiquidControl>()) plc->ResetSpeed();
    const std::string scene = e.activeSceneName();
    eng::log::info("The cat died: reloading \"" + scene + "\".");
    e.loadScene(scene);
}

eng::Sequence PlayerHealth::RetriveLight() { co_await eng::EndOfFrame{}; }

void PlayerHealth::colorCat(eng::Color c) {
    // Parts that were not found are skipped. The colour object is tinted through its material, the
    // other parts through their renderer's colour.
    for (auto& s : liquidS)
        if (eng::SpriteRenderer* r = s.get()) r->color = c;
    for (auto* s : {tailS.get(), leftEarS.get(), rightEarS.get()})
        if (s) s->color = c;
    if (eng::Object* lerper = colorLerper.get())
        if (auto* r = lerper->getComponent<eng::SpriteRenderer>()) r->material().setColor(c);
}

// The normal light is moved far off instead of being deactivated, so the lookup by name still
// finds it when it has to come back. The red light is switched by its active flag.
void PlayerHealth::lightsHurt(bool hurt) {
    if (eng::Object* normal = engine().find(names::kRadialNormal))
        normal->transform().setLocalPosition(hurt ? kLightAway : eng::Vec3{0.0f, 0.0f, 0.0f});
    if (eng::Object* red = redLight.get()) red->setActive(hurt);
}

// The cover is hidden by scale 0, so it must be scaled up to be seen. The two flags tell
// LoadingImage which fade to run: Death passes the first for a respawn and the second for a
// reload.
void PlayerHealth::setCover(eng::Color color, bool fadeAway, bool deathFade) {
    eng::Object* cover = loadingImage.get();
    if (!cover) return;
    cover->transform().setLocalScale({1.0f, 1.0f, 1.0f});
    if (auto* img = cover->getComponent<eng::ui::Image>()) img->color = color;
    if (auto* li = cover->getComponent<LoadingImage>()) {
        li->fadeAway = fadeAway;
        li->deathFade = deathFade;
    }
}

// One source serves all of these sounds, so a new clip takes the place of the one before.
void PlayerHealth::playOnPlayer(const eng::ClipRef& clip) {
    eng::AudioSource* source = object().getComponent<eng::AudioSource>();
    if (!source) return;
    source->setClip(clip);
    source->play();
}

// These values belong to the class and outlast a scene, so the heart refs are dropped too instead
// of pointing at images of an earlier one.
void PlayerHealth::resetClassWide() {
    transparentColor = {0.0f, 0.0f, 0.0f, 0.0f};
    fadeSpeed = 0.1f;
    healthBackgroundColor = {};
    healthFaceColor = {};
    for (auto* r : {&health1Image, &health1ImageFace, &health2Image, &health2ImageFace, &health3Image, &health3ImageFace})
        *r = nullptr;
}

void PlayerHealth::describe(eng::TypeBuilder<PlayerHealth>& t) {
    t.field("health", &PlayerHealth::health)
        .field("vulnerable", &PlayerHealth::vulnerable)
        .field("dying", &PlayerHealth::dying);
    // The field names count from 1 and the array from 0: "meow1" fills `meow[0]`, "meow6" fills
    // `meow[5]`. The index is captured by value, so each loader keeps its own.
    for (int i = 0; i < 6; ++i)
        t.field("meow" + std::to_string(i + 1), [i](PlayerHealth& p, const eng::Json& j, eng::LoadContext& ctx) {
            return eng::FieldCodec<eng::ClipRef>::load(p.meow[i], j, ctx);
        });
    t.method("GetHit", &PlayerHealth::GetHit).method("DeathHitEffect", &PlayerHealth::DeathHitEffect);
}

}  // namespace game
