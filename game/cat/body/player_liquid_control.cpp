/*
 * Runs the cat's normal, liquid and steam forms. onFrame turns the form flags into collider
 * radius, joint length, speed and sounds, onStep turns speed and the direction flags into forces,
 * and a repeating timer fades the colour and brings the speed back. Colours double as state: the
 * class-wide previousColor and this body's colorToLerpTo tell which change of form is under way.
 * The fading colour itself lives in the material of the colour-lerper object, which the bodies
 * share, and speed is written by both the frame step and the colour step, so the two have to be
 * changed together.
 */
#include "game/cat/body/player_liquid_control.h"

#include <string>
#include <tuple>

#include "engine/core/engine.h"
#include "game/shared/names.h"
#include "game/shared/report_missing.h"
#include "game/cat/body/player_jump.h"

namespace game {

namespace {

// The start spread of bodies 0..7; body 8 gets none.
constexpr std::array<eng::Vec2, 8> kSpread = {{{0.1f, 0.0f},
                                               {-0.1f, 0.0f},
                                               {0.0f, 0.1f},
                                               {0.0f, -0.1f},
                                               {0.1f, 0.1f},
                                               {0.1f, -0.1f},
                                               {-0.1f, 0.1f},
                                               {-0.1f, -0.1f}}};

constexpr eng::Vec3 kTailScale{0.4f, 0.4f, 0.4f};
constexpr eng::Vec3 kEarScale{22.0f, 22.0f, 1.0f};

// The colours serve as state markers here, so a small rounding difference must not make two of
// them count as different.
bool same(eng::Color a, eng::Color b) { return eng::approxEqual(a, b); }

void play(eng::AudioSource& source, const eng::ClipRef& clip) {
    source.setClip(clip);
    source.play();
}

// The class-wide fields as declared, read before any code runs (they are constant-initialised).
const auto kClassWide = std::make_tuple(
    PlayerLiquidControl::defaultDistance, PlayerLiquidControl::liquidDistance, PlayerLiquidControl::steamDistance,
    PlayerLiquidControl::defaultRadius, PlayerLiquidControl::liquidRadius, PlayerLiquidControl::defaultSpeed,
    PlayerLiquidControl::liquidSpeed, PlayerLiquidControl::steamSpeed, PlayerLiquidControl::extraGravity,
    PlayerLiquidControl::liquidPower, PlayerLiquidControl::steamPower, PlayerLiquidControl::colorFadeTime,
    PlayerLiquidControl::damageAnimationPlaying, PlayerLiquidControl::previousColor, PlayerLiquidControl::defaultColor);

}  // namespace

void PlayerLiquidControl::resetClassWide() {
    // The order must match the make_tuple call above exactly. Many of the fields share a type, so
    // a swapped pair would compile and quietly exchange their values.
    std::tie(defaultDistance, liquidDistance, steamDistance, defaultRadius, liquidRadius, defaultSpeed, liquidSpeed,
             steamSpeed, extraGravity, liquidPower, steamPower, colorFadeTime, damageAnimationPlaying, previousColor,
             defaultColor) = kClassWide;
}

void PlayerLiquidControl::onCreate() {
    // defaultColor belongs to the class, so when several bodies are created the last one with a
    // sprite renderer decides it.
    if (auto* s = object().getComponent<eng::SpriteRenderer>()) defaultColor = s->color;
    previousColor = defaultColor;
    damageAnimationPlaying = false;
    // A level left while the drive was lowered must not start the next one slowed.
    defaultSpeed = 2.0f;
}

void PlayerLiquidControl::onStart() {
    eng::Engine& e = engine();
    auto find = [&](std::string_view name) -> eng::Object* {
        eng::Object* o = e.find(name);
        if (!o) reportMissing(*this, name);
        return o;
    };
    player = find(names::kPlayer);
    tail = find(names::kTail);
    leftEar = find(names::kEarLeft);
    rightEar = find(names::kEarRight);
    face = find(names::kFace);
    for (int i = 0; i < 9; ++i) {
        liquid[i] = find(names::liquid(i));
        liquidRB[i] = liquid[i] ? liquid[i]->getComponent<eng::RigidBody2D>() : nullptr;
    }
    // Looked up without a report when absent. ColorLerper() then returns at once, so neither the
    // fade nor its speed changes happen.
    if (eng::Object* lerper = e.find(names::kColorLerper)) colorLerper = lerper->getComponent<eng::SpriteRenderer>();
    if (player) playerAudio = player->getComponent<eng::AudioSource>();
    if (face) faceSprite = face->getComponent<eng::SpriteRenderer>();
    if (tail) tailSprite = tail->getComponent<eng::SpriteRenderer>();
    if (leftEar) leftEarSprite = leftEar->getComponent<eng::SpriteRenderer>();
    if (rightEar) rightEarSprite = rightEar->getComponent<eng::SpriteRenderer>();
    sprite = object().getComponent<eng::SpriteRenderer>();
    objectCollider = object().getComponent<eng::CircleCollider2D>();
    joint = object().getComponent<eng::DistanceJoint2D>();
    rb = object().getComponent<eng::RigidBody2D>();

    // A copy for this body: a later change of defaultSpeed reaches it only through ResetSpeed or
    // the colour step.
    speed = defaultSpeed;

    // The eight pushes add up to zero, so they spread the bodies apart without giving the cat as a
    // whole a drift.
    for (int i = 0; i < 8; ++i)
        if (eng::RigidBody2D* body = liquidRB[i].get()) body->addImpulse(kSpread[i]);

    // The test is for a value being present, not for its size: 0.0 is a real answer that makes the
    // face fully transparent, while a scene outside the tables keeps the face's own alpha.
    if (auto alpha = faceAlphaFor(e.activeSceneName()); alpha && faceSprite) {
        faceSprite->color.a = *alpha;
    }

    invokeRepeating([this] { ColorLerper(); }, 0.01f, 0.01f, "ColorLerper");
    LerpColors(defaultColor, 1);
}

std::optional<float> PlayerLiquidControl::faceAlphaFor(std::string_view scene) {
    static constexpr std::pair<std::string_view, float> kWorld9[] = {
        {"W9L2", 0.9f}, {"W9L3", 0.8f}, {"W9L4", 0.7f}, {"W9L5", 0.6f}, {"W9L6", 0.5f},
        {"W9L7", 0.4f}, {"W9L8", 0.3f}, {"W9L9", 0.2f}, {"W9L10", 0.0f}};
    for (auto [name, alpha] : kWorld9)
        if (scene == name) return alpha;
    // Whole names are compared, so "LP2L1" does not also match "LP2L10", and "LP2L11" gets no
    // value.
    for (int level = 1; level <= 10; ++level)
        if (scene == "LP2L" + std::to_string(level)) return 0.0f;
    return std::nullopt;
}

bool PlayerLiquidControl::isLead() const { return object().name() == names::kLeadBody; }

void PlayerLiquidControl::LerpColors(eng::Color color, int scale) {
    // Saved before colorToLerpTo is overwritten, and by the lead body alone because the field is
    // shared. Asking for the same colour twice makes both fields equal, and the colour the cat
    // came from is forgotten.
    if (isLead()) previousColor = colorToLerpTo;
    colorToLerpTo = color;
    scaleFeatures = scale;
}

void PlayerLiquidControl::ResetSpeed() { speed = defaultSpeed; }

void PlayerLiquidControl::StopLeft() { stopHorizontal(); }
void PlayerLiquidControl::StopRight() { stopHorizontal(); }

void PlayerLiquidControl::stopHorizontal() {
    // Without the lead body nothing is stopped, even if others were found.
    if (!liquidRB[0]) return;
    // The vertical velocity is kept, so letting go of a direction does not cut a jump or a fall
    // short.
    for (auto& body : liquidRB)
        if (eng::RigidBody2D* b = body.get()) b->setVelocity({0.0f, b->velocity().y});
}

void PlayerLiquidControl::EnableClimb() { setClimbOfAll(true); }
void PlayerLiquidControl::DisableClimb() { setClimbOfAll(false); }

void PlayerLiquidControl::setClimbOfAll(bool allowed) {
    for (auto& body : liquid)
        if (body)
            if (PlayerJump* j = body->getComponent<PlayerJump>()) j->climbAllowed = allowed;
}

void PlayerLiquidControl::setDetectionOfAll(eng::CollisionDetection mode) {
    for (auto& body : liquidRB)
        if (eng::RigidBody2D* b = body.get()) b->setCollisionDetection(mode);
}

// ---------------------------------------------------------------- form step, each frame

void PlayerLiquidControl::onFrame() {
    if (!movementAllowed) return;

    // Steam clears liquidAllowed further down, so from the second steam frame on this branch runs.
    // It leaves playSFX, radius and joint alone; the normal branch would set playSFX again and
    // restart the steam sound every frame.
    if (!liquidAllowed) {
        setDetectionOfAll(eng::CollisionDetection::Discrete);
    } else if (isLiquid) {
        // Continuous detection keeps a fast body from passing through a thin collider between two
        // steps.
        setDetectionOfAll(eng::CollisionDetection::Continuous);
        if (isLead() && playSFX) playWaterSound();
        // Makes the test after this block return, so the steam part cannot put the default radius
        // and joint length back over the liquid ones.
        steamAllowed = false;
        speed = liquidSpeed;
        if (objectCollider) objectCollider->setRadius(liquidRadius);
        if (joint) joint->setDistance(liquidDistance);
        // One downward push for each change to liquid: the flag is cleared here and set again only
        // once the cat is out of liquid form.
        if (bodyslamAllowed) {
            if (rb) rb->addImpulse({0.0f, -liquidPower});
            bodyslamAllowed = false;
        }
    } else {
        // The speed is not restored in this branch; the colour step or ResetSpeed does that.
        setDetectionOfAll(eng::CollisionDetection::Discrete);
        steamAllowed = true;
        playSFX = true;
        if (objectCollider) objectCollider->setRadius(defaultRadius);
        if (joint) joint->setDistance(defaultDistance);
        bodyslamAllowed = true;
    }

    if (!steamAllowed) return;
    if (isSteam) {
        if (isLead() && playSFX) {
            if (eng::AudioSource* a = playerAudio.get()) play(*a, steamAudio);
            playSFX = false;
        }
        liquidAllowed = false;
        speed = steamSpeed;
        if (joint) joint->setDistance(steamDistance);
    } else {
        // The block above has already run, so liquid form can start on the next frame at the
        // earliest.
        liquidAllowed = true;
        if (objectCollider) objectCollider->setRadius(defaultRadius);
        if (joint) joint->setDistance(defaultDistance);
        bodyslamAllowed = true;
    }
}

// While the "Player" source is busy (a hurt sound), the water sound waits for a later frame.
void PlayerLiquidControl::playWaterSound() {
    eng::AudioSource* a = playerAudio.get();
    if (!a || a->isPlaying()) return;
    // n counts from 1, as the field names waterAudio1 to waterAudio7 do, so the array index is one
    // less.
    int n = engine().random().rangeInt(1, 8);
    playSFXnum = static_cast<float>(n);
    play(*a, waterAudio[n - 1]);
    playSFX = false;
}

// ---------------------------------------------------------------- drive, each physics step

void PlayerLiquidControl::onStep() {
    if (!rb) return;
    // Applied before the movement test, so the cat still falls with its extra weight while its
    // controls are locked.
    rb->addForce({0.0f, -extraGravity});
    if (!movementAllowed) return;
    // With both directions held the two forces cancel out.
    if (goLeft) rb->addForce({-speed, 0.0f});
    if (goRight) rb->addForce({speed, 0.0f});
    if (steamAllowed && isSteam) rb->addForce({0.0f, steamPower});
}

// ---------------------------------------------------------------- colour step, every 0.01 s

void PlayerLiquidControl::ColorLerper() {
    if (!colorLerper) return;
    float dt = time().deltaTime();
    // During the hurt animation the colour, tail and ears are left alone and only the speed goes
    // on changing.
    if (damageAnimationPlaying) {
        speedStepWhileHurt(dt);
        return;
    }
    // Hiding is immediate and repeated on every call, whereas growing back in colorStep is
    // gradual.
    if (scaleFeatures == 0) {
        for (auto* f : {tail.get(), leftEar.get(), rightEar.get()})
            if (f) f->transform().setLocalScale({0.0f, 0.0f, 0.0f});
    }
    colorStep(dt);
    for (auto* s : {tailSprite.get(), leftEarSprite.get(), rightEarSprite.get()})
        if (s) s->color = eng::Color::white();
}

void PlayerLiquidControl::speedStepWhileHurt(float dt) {
    // Coming from steam, the speed climbs gradually instead of jumping to its default. This is
    // tested first, so it wins over the target colour tests below; the plain steamColor counts
    // only when the target is the default colour.
    if (same(previousColor, steamMetaColor) || (same(previousColor, steamColor) && same(colorToLerpTo, defaultColor))) {
        if (speed < defaultSpeed) speed += 0.02f * dt;
    } else if (same(colorToLerpTo, steamMetaColor)) {
        // the steam drive keeps its value
    } else if (same(colorToLerpTo, defaultColor)) {
        speed = defaultSpeed;
    }
}

void PlayerLiquidControl::colorStep(float dt) {
    const eng::Color target = colorToLerpTo;
    // Read from the shared material and not from a field of this body, so each body that runs this
    // step carries the same fade further.
    eng::Color s = colorLerper->material().color();
    if (same(previousColor, steamMetaColor) && same(target, defaultColor)) {
        // Back from steam in the blob look: a slow fade, and the drive creeps back.
        s = eng::lerp(s, target, colorFadeTime / 25.0f * dt);
        // From 1.0 to a default of 2.0 this takes about 50 calls, or half a second at one call per
        // 0.01 s. A last step that overshoots is pulled back by the next call.
        if (speed < defaultSpeed)
            speed += 0.02f;
        else if (speed > defaultSpeed)
            speed = defaultSpeed;
    } else if (same(target, steamMetaColor)) {
        // Twice the plain fade rate. The speed is not touched, because onFrame sets steamSpeed
        // while the cat is steam.
        s = eng::lerp(s, target, 2.0f * colorFadeTime * dt);
    } else {
        s = eng::lerp(s, target, colorFadeTime * dt);
        // Back to the default colour from anything but steamMetaColor, the speed returns in one
        // step.
        if (same(target, defaultColor))
            speed = defaultSpeed;
        else if (speed < defaultSpeed)
            speed += 0.02f;
    }
    writeSharedColor(s);

    // The blue channel alone decides when the features start to grow: for a target blue of 0.8
    // they wait until the colour passes 0.5. A colour that starts with more blue than the target
    // passes at once.
    if (scaleFeatures == 1 && s.b > target.b - 0.3f) {
        const float t = 2.0f * colorFadeTime * dt;
        // s has already moved once in this call, so from here on the colour takes a second,
        // quicker step each time.
        writeSharedColor(eng::lerp(s, target, t));
        if (tail) tail->transform().setLocalScale(eng::lerp(tail->transform().localScale(), kTailScale, t));
        for (auto* ear : {leftEar.get(), rightEar.get()})
            if (ear) ear->transform().setLocalScale(eng::lerp(ear->transform().localScale(), kEarScale, t));
    }
}

// The material carries the fade from call to call, while the sprite is this body's own, so every
// body has to run the step to show the new colour.
void PlayerLiquidControl::writeSharedColor(eng::Color c) {
    colorLerper->material().setColor(c);
    if (sprite) sprite->color = c;
}

void PlayerLiquidControl::describe(eng::TypeBuilder<PlayerLiquidControl>& t) {
    using P = PlayerLiquidControl;
    t.field("liquidAllowed", &P::liquidAllowed)
        .field("steamAllowed", &P::steamAllowed)
        .field("bodyslamAllowed", &P::bodyslamAllowed)
        .field("movementAllowed", &P::movementAllowed)
        .field("goLeft", &P::goLeft)
        .field("goRight", &P::goRight)
        .field("isLiquid", &P::isLiquid)
        .field("isSteam", &P::isSteam)
        .field("playSFX", &P::playSFX)
        .field("speed", &P::speed)
        .field("scaleFeatures", &P::scaleFeatures)
        .field("steamColor", &P::steamColor)
        .field("steamMetaColor", &P::steamMetaColor)
        .field("liquidColor", &P::liquidColor)
        .field("liquidMetaColor", &P::liquidMetaColor)
        .field("steamAudio", &P::steamAudio);
    // Each array element needs its own loader, since a member pointer can name only the whole
    // array. i is captured by value because the loader is kept after the loop ends; i = 0 loads
    // "waterAudio1".
    for (int i = 0; i < 7; ++i)
        t.field("waterAudio" + std::to_string(i + 1), [i](P& p, const eng::Json& j, eng::LoadContext& ctx) {
            return eng::FieldCodec<eng::ClipRef>::load(p.waterAudio[i], j, ctx);
        });
    t.method("ResetSpeed", &P::ResetSpeed)
        .method("StopLeft", &P::StopLeft)
        .method("StopRight", &P::StopRight)
        .method("EnableClimb", &P::EnableClimb)
        .method("DisableClimb", &P::DisableClimb);
}

}  // namespace game
