// Particle emitters simulated on the CPU each frame (in onFrame) and drawn as sprites in the
// sorting queue. Ranges are written in scene files as a number or [min, max].
#pragma once

#include <cstdint>
#include <random>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"

namespace eng {

struct FloatRange {
    float min = 0.0f, max = 0.0f;
    constexpr FloatRange() = default;
    constexpr FloatRange(float v) : min(v), max(v) {}  // NOLINT
    constexpr FloatRange(float a, float b) : min(a), max(b) {}
};
struct ColorRange {
    Color min = Color::white(), max = Color::white();
    constexpr ColorRange() = default;
    constexpr ColorRange(Color c) : min(c), max(c) {}  // NOLINT
    constexpr ColorRange(Color a, Color b) : min(a), max(b) {}
};
struct ParticleBurst {
    float time = 0.0f;  // seconds into the cycle
    int count = 0;
};

enum class EmitterShape { Point, Circle, Cone, Box };
enum class SimulationSpace { Local, World };
enum class StopAction { None, Disable, Destroy };

struct Particle {
    Vec3 position;  // local or world, by the emitter's space
    Vec3 velocity;
    float age = 0.0f;
    float lifetime = 1.0f;
    float size = 1.0f;
    Color color;
};

class ParticleEmitter : public Renderer {
public:
    // Designer data.
    float duration = 5.0f;
    bool looping = true;
    bool playOnCreate = true;
    FloatRange startLifetime{5.0f};
    FloatRange startSpeed{5.0f};
    FloatRange startSize{1.0f};
    ColorRange startColor;
    float gravityModifier = 0.0f;     // times Vec2 gravity below
    Vec2 gravity{0.0f, -9.81f};
    SimulationSpace simulationSpace = SimulationSpace::Local;
    int maxParticles = 1000;          // at most kParticleLimit are ever live (logged once)
    static constexpr int kParticleLimit = 100000;
    float rateOverTime = 10.0f;       // particles per second
    std::vector<ParticleBurst> bursts;
    EmitterShape shape = EmitterShape::Cone;
    float shapeRadius = 1.0f;
    float shapeAngle = 25.0f;         // cone half angle, degrees, around local +y
    Vec3 boxSize{1, 1, 0};
    StopAction stopAction = StopAction::None;
    float playbackSpeed = 1.0f;
    bool fadeOut = false;             // alpha falls to 0 over each particle's life
    SpriteRef sprite;                 // the built-in circle unless set
    uint32_t seed = 0;                // 0: a seed of its own

    // Control.
    void play();
    void pause();
    // Ends emission; live particles finish their lives (or vanish at once with clear).
    void stop(bool clearParticles = false);
    void clear();
    void emit(int count);
    bool isPlaying() const { return playing_ && !paused_; }
    bool isPaused() const { return paused_; }
    bool isStopped() const { return !playing_ && particles_.empty(); }
    bool isEmitting() const { return playing_ && emissionEnabled_; }
    bool emissionEnabled() const { return emissionEnabled_; }
    void setEmissionEnabled(bool on) { emissionEnabled_ = on; }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }
    float cycleTime() const { return cycleTime_; }

    // Advances the simulation by dt seconds (onFrame does this with the frame time).
    void simulate(float dt);

    Bounds bounds() const override;
    void collect(DrawList& list, const Camera& cam) override;
    void onStart() override;
    void onFrame() override;
    static void describe(TypeBuilder<ParticleEmitter>& t);

private:
    void spawn(int n);
    bool limitLogged_ = false;
    float random01();
    std::vector<Particle> particles_;
    std::mt19937 rng_;
    bool seeded_ = false;
    bool playing_ = false;
    bool paused_ = false;
    bool emissionEnabled_ = true;
    bool stopHandled_ = true;  // the stop action runs once after each play
    float cycleTime_ = 0.0f;
    float emitDebt_ = 0.0f;
    size_t nextBurst_ = 0;
};

}  // namespace eng
