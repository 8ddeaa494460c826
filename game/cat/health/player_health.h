// The cat's health on "Player": three points shown as three hearts in the level HUD, the red
// flashes after a hit (the cat is spared by the hazards that test `vulnerable` while they run),
// and death, which respawns the cat at a reached checkpoint or reloads the level.
#pragma once

#include <array>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/registry.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/graphic.h"

namespace game {

class UniversalControls;

class PlayerHealth final : public eng::Behaviour {
public:
    float health = 3.0f;      // whole numbers in practice
    bool vulnerable = true;   // tested by the damage rules before they call GetHit
    bool dying = false;       // a death without respawn is under way; the reload clears it
    eng::Ref<eng::Object> redLight;
    std::array<eng::Ref<eng::SpriteRenderer>, 9> liquidS;  // liquid0S .. liquid8S
    eng::Ref<eng::Object> colorLerper;
    eng::Ref<eng::SpriteRenderer> tailS, leftEarS, rightEarS;
    std::array<eng::ClipRef, 6> meow{};  // meow1 .. meow5 hurt sounds, meow6 the death sound
    eng::Ref<UniversalControls> universalControls;
    eng::Ref<eng::Object> loadingImage;
    eng::Ref<eng::Object> checkpoint;      // "Checkpoint" when the level has one
    std::array<eng::Ref<eng::Object>, 9> l;  // l0 .. l8

    // ---- class-wide: the heart colours are taken again at each level start
    static inline eng::Color transparentColor{0.0f, 0.0f, 0.0f, 0.0f};
    static inline float fadeSpeed = 0.1f;
    static inline eng::Color healthBackgroundColor{};
    static inline eng::Color healthFaceColor{};
    static inline eng::Ref<eng::ui::Image> health1Image, health1ImageFace, health2Image, health2ImageFace,
        health3Image, health3ImageFace;

    void GetHit(float damage);
    void DeathHitEffect();
    eng::Sequence HitEffect();
    eng::Sequence Death();
    eng::Sequence RetriveLight();

    void onStart() override;
    void onStep() override;  // the hearts

    static void describe(eng::TypeBuilder<PlayerHealth>& t);
    static void resetClassWide();  // the class-wide fields back to their declared values

private:
    // The nine body sprites, the tail and the two ears, then the shared colour's material.
    void colorCat(eng::Color c);
    void lightsHurt(bool hurt);  // the red light on and the normal light away, or back
    void setCover(eng::Color color, bool fadeAway, bool deathFade);
    void playOnPlayer(const eng::ClipRef& clip);
};

}  // namespace game
