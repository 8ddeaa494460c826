// A headless cat for behaviour tests: nine bodies "Liquid 0".."Liquid 8" built in code with the
// cat's behaviours, the objects they look up, and a physics world without gravity, so every
// velocity change can be traced to the cat's own forces and impulses.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/physics/physics2d.h"
#include "engine/render/sprite_renderer.h"
#include "game/cat/body/player_collision_control.h"
#include "game/cat/body/player_jump.h"
#include "game/cat/body/player_liquid_control.h"
#include "game/cat/controls/universal_controls.h"

namespace cat_test {

// Frames of 1/64 s: binary-exact frame times for the float checks.
inline constexpr double kFrame = 1.0 / 64.0;
inline constexpr float kMass = 0.2f;

struct RigOptions {
    bool joints = false;      // bodies 1..8 joined to body 0 (normal-form distance)
    int sensingBody = -1;     // the one body that carries PlayerCollisionControl (-1: none)
    bool audioOnEveryBody = false;
    bool colorLerper = true;
    std::string scene = "Cat Test";  // the active scene's name while the cat starts
    eng::Vec2 origin{0.0f, 0.0f};
    float spacing = 1.0f;     // bodies side by side, this far apart (no joints: no contact)
};

class Rig {
public:
    explicit Rig(RigOptions options = {});
    ~Rig();

    eng::Engine& engine() { return *engine_; }
    eng::Physics2D& physics() { return *physics_; }

    eng::Object& body(int i) { return *bodies_[i]; }
    game::PlayerLiquidControl& plc(int i) { return *body(i).getComponent<game::PlayerLiquidControl>(); }
    game::PlayerJump& jump(int i) { return *body(i).getComponent<game::PlayerJump>(); }
    game::PlayerCollisionControl* pcc(int i) { return body(i).getComponent<game::PlayerCollisionControl>(); }
    eng::RigidBody2D& rb(int i) { return *body(i).getComponent<eng::RigidBody2D>(); }
    eng::CircleCollider2D& collider(int i) { return *body(i).getComponent<eng::CircleCollider2D>(); }
    eng::DistanceJoint2D* joint(int i) { return body(i).getComponent<eng::DistanceJoint2D>(); }
    eng::SpriteRenderer& sprite(int i) { return *body(i).getComponent<eng::SpriteRenderer>(); }

    game::UniversalControls& controls() { return *canvas_->getComponent<game::UniversalControls>(); }
    eng::AudioSource& playerAudio() { return *player_->getComponent<eng::AudioSource>(); }
    eng::Object& feature(const char* name) { return *engine_->find(name); }
    eng::SpriteRenderer* lerper();
    eng::Color sharedColor() { return lerper()->material().color(); }

    // Sets a flag of PlayerLiquidControl or PlayerJump on all nine bodies, as the dispatcher does.
    void setAll(bool game::PlayerLiquidControl::*flag, bool v);
    void setAllJump(bool game::PlayerJump::*flag, bool v);
    void jumpAll();  // Jump on bodies 0..8 in that order
    void lerpAll(eng::Color c, int scaleFeatures);

    void frame(double dt = kFrame) { engine_->runFrame(dt); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }

    // The cat's colours in this rig.
    static constexpr eng::Color kDefault{0.96f, 0.58f, 0.22f, 1.0f};
    static constexpr eng::Color kLiquid{0.25f, 0.6f, 1.0f, 1.0f};
    static constexpr eng::Color kLiquidMeta{0.18f, 0.5f, 0.95f, 1.0f};
    static constexpr eng::Color kSteam{0.86f, 0.89f, 0.93f, 0.75f};
    static constexpr eng::Color kSteamMeta{0.9f, 0.93f, 0.97f, 1.0f};

    // Sound clips made in code.
    std::array<eng::ClipRef, 7> water;
    eng::ClipRef steam, jumpClip, longClip;

private:
    std::unique_ptr<eng::Engine> engine_;
    eng::Physics2D* physics_ = nullptr;
    std::array<eng::Object*, 9> bodies_{};
    eng::Object* canvas_ = nullptr;
    eng::Object* player_ = nullptr;
};

// Counts physics steps and solid contacts of its object, and notes the cat's climb permission as
// it stands when a contact begins (after the behaviours before it on the object have run).
class Probe : public eng::Behaviour {
public:
    int steps = 0, begins = 0, ends = 0;
    std::vector<bool> climbAtBegin;
    void onStep() override { ++steps; }
    void onContactBegin(const eng::Collision&) override;
    void onContactEnd(const eng::Collision&) override { ++ends; }
};

// A static box collider with a tag: level geometry for the sensing and contact set-ups.
eng::Object& addBox(eng::Engine& e, const std::string& name, const std::string& tag, eng::Vec2 center,
                    eng::Vec2 size, bool trigger = false);

}  // namespace cat_test
