// One of the cat's nine bodies "Liquid 0".."Liquid 8": its form (normal, liquid, steam), its
// drive forces, and the cat's shared colour and feature sizes.
//
// Every body runs the operations that concern the whole cat (collision detection modes, the start
// spread, the colour step on the one shared material), so their effects add up nine-fold.
#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/registry.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/physics2d.h"
#include "engine/render/sprite_renderer.h"

namespace game {

class PlayerJump;

class PlayerLiquidControl final : public eng::Behaviour {
public:
    // ---- per body, in declaration order
    bool liquidAllowed = true;   // false while the steam form is applied
    bool steamAllowed = true;    // false while the liquid form is applied
    bool bodyslamAllowed = false;  // the downward impulse of the next liquid entry is armed
    bool movementAllowed = true;
    bool goLeft = false;
    bool goRight = false;
    bool isLiquid = false;
    bool isSteam = false;
    bool playSFX = false;  // the form's entry sound may play

    eng::Ref<eng::Object> player, tail, leftEar, rightEar, face;
    std::array<eng::Ref<eng::Object>, 9> liquid;  // liquid0 .. liquid8
    eng::Ref<eng::SpriteRenderer> faceSprite, tailSprite, leftEarSprite, rightEarSprite;
    eng::Ref<eng::AudioSource> playerAudio;
    eng::Ref<eng::SpriteRenderer> sprite;
    eng::Ref<eng::CircleCollider2D> objectCollider;
    eng::Ref<eng::DistanceJoint2D> joint;
    std::array<eng::Ref<eng::RigidBody2D>, 9> liquidRB;  // liquid0RB .. liquid8RB
    eng::Ref<eng::RigidBody2D> rb;
    float speed = 2.0f;
    eng::Ref<eng::SpriteRenderer> colorLerper;
    eng::Color colorToLerpTo{0.0f, 0.0f, 0.0f, 0.0f};
    int scaleFeatures = 1;  // 1: the features grow to full size; 0: they vanish
    eng::Color steamColor, steamMetaColor, liquidColor, liquidMetaColor;
    std::array<eng::ClipRef, 7> waterAudio{};  // waterAudio1 .. waterAudio7
    eng::ClipRef steamAudio;
    float playSFXnum = 0.0f;  // number (1..7) of the last water sound chosen

    // ---- class-wide: the tunables hold for the whole run; the colours and the damage flag are set
    // again by each body's onCreate, so a scene load starts them afresh
    static inline float defaultDistance = 0.2f;
    static inline float liquidDistance = 0.5f;
    static inline float steamDistance = 0.35f;
    static inline float defaultRadius = 3.0f;
    static inline float liquidRadius = 0.9f;
    static inline float defaultSpeed = 2.0f;
    static inline float liquidSpeed = 5.5f;
    static inline float steamSpeed = 0.25f;
    static inline float extraGravity = 0.5f;
    static inline float liquidPower = 2.0f;
    static inline float steamPower = 2.5f;
    static inline float colorFadeTime = 0.4f;
    static inline bool damageAnimationPlaying = false;
    static inline eng::Color previousColor{};
    static inline eng::Color defaultColor{};

    // ---- operations
    void LerpColors(eng::Color color, int scaleFeatures);
    void ResetSpeed();
    void StopLeft();
    void StopRight();
    void EnableClimb();
    void DisableClimb();
    void ColorLerper();

    void onCreate() override;
    void onStart() override;
    void onFrame() override;  // form step
    void onStep() override;   // drive

    // The face's alpha in a scene, when that scene dims it.
    static std::optional<float> faceAlphaFor(std::string_view sceneName);

    static void describe(eng::TypeBuilder<PlayerLiquidControl>& t);
    static void resetClassWide();  // the class-wide fields back to their declared values

private:
    bool isLead() const;
    void setDetectionOfAll(eng::CollisionDetection mode);
    void setClimbOfAll(bool allowed);
    void stopHorizontal();
    void playWaterSound();
    void writeSharedColor(eng::Color c);
    void colorStep(float dt);
    void speedStepWhileHurt(float dt);
};

}  // namespace game
