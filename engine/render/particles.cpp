/*
 * Simulates short-lived sprites on the CPU and turns them into camera-facing quads. Each frame
 * onFrame calls simulate, which ages and moves the live particles, spawns those due from the rate
 * and the bursts, then wraps or ends the cycle. For drawing, bounds gives the box and collect
 * writes the quads; neither changes the particles. Positions are local or world by
 * simulationSpace, and spawn, simulate, bounds and collect all read them by that setting. describe
 * ties the fields to scene data.
 */
#include "engine/render/particles.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/render/camera.h"
#include "engine/render/draw_list.h"
#include "engine/render/render.h"

namespace eng {
namespace {
// Emitters with seed 0 each step this counter on their first draw, so their sequences differ. The
// start is constant, so the same order of first draws repeats them.
uint32_t g_seedCounter = 0x9e3779b9u;
}

// Seeds on the first draw, so changing seed after that has no effect. The top 24 of 32 bits fit a
// float exactly, and the largest, 16777215 / 16777216, stays below 1.
float ParticleEmitter::random01() {
    if (!seeded_) {
        rng_.seed(seed != 0 ? seed : (g_seedCounter += 0x6d2b79f5u));
        seeded_ = true;
    }
    return static_cast<float>(rng_() >> 8) * (1.0f / 16777216.0f);
}

// A paused emitter that is still emitting or has live particles just carries on where it was.
// Otherwise a new cycle begins at time 0 and the stop action is armed again. While already playing
// and not paused it changes nothing.
void ParticleEmitter::play() {
    if (paused_) {
        paused_ = false;
        if (playing_ || !particles_.empty()) return;
    }
    if (playing_) return;
    playing_ = true;
    cycleTime_ = 0.0f;
    emitDebt_ = 0.0f;
    nextBurst_ = 0;
    stopHandled_ = false;
}

void ParticleEmitter::pause() { paused_ = true; }

// Drops the pause as well, since simulate does nothing while paused and the remaining particles
// would not age out.
void ParticleEmitter::stop(bool clearParticles) {
    playing_ = false;
    paused_ = false;
    if (clearParticles) clear();
}

void ParticleEmitter::clear() { particles_.clear(); }

void ParticleEmitter::emit(int count) { spawn(count); }

void ParticleEmitter::onStart() {
    if (playOnCreate) play();
}

void ParticleEmitter::onFrame() { simulate(time().deltaTime()); }

void ParticleEmitter::spawn(int n) {
    // A negative maxParticles counts as 0. With 1000 allowed and 990 live, a request for 25 makes
    // 10.
    int limit = std::clamp(maxParticles, 0, kParticleLimit);
    if (maxParticles > kParticleLimit && !limitLogged_) {
        limitLogged_ = true;
        log::warning("Particle emitter on \"" + object().name() + "\" asks for " + std::to_string(maxParticles) +
                     " particles; at most " + std::to_string(kParticleLimit) + " are live.");
    }
    int room = limit - static_cast<int>(particles_.size());
    n = std::min(n, room);
    if (n <= 0) return;
    auto range = [&](FloatRange r) { return r.min + (r.max - r.min) * random01(); };
    Mat4 world = transform().localToWorld();
    Quat rot = transform().rotation();
    for (int i = 0; i < n; ++i) {
        Vec3 pos{}, dir{0, 1, 0};
        switch (shape) {
            case EmitterShape::Point: {
                float a = random01() * 2.0f * kPi;
                dir = {std::cos(a), std::sin(a), 0};
                break;
            }
            case EmitterShape::Circle: {
                // The square root spreads points evenly over the area: a draw of 0.25 gives half
                // the radius, and that inner disc holds a quarter of the area.
                float a = random01() * 2.0f * kPi, r = shapeRadius * std::sqrt(random01());
                dir = {std::cos(a), std::sin(a), 0};
                pos = dir * r;
                break;
            }
            case EmitterShape::Cone: {
                // A flat fan about +y: shapeAngle 25 gives 65 to 115 degrees. Particles start on a
                // line along x, up to shapeRadius to either side.
                float a = (90.0f + (random01() * 2.0f - 1.0f) * shapeAngle) * kDeg2Rad;
                dir = {std::cos(a), std::sin(a), 0};
                pos = {(random01() * 2.0f - 1.0f) * shapeRadius, 0, 0};
                break;
            }
            case EmitterShape::Box:
                pos = {(random01() - 0.5f) * boxSize.x, (random01() - 0.5f) * boxSize.y, (random01() - 0.5f) * boxSize.z};
                break;
        }
        Particle p;
        float speed = range(startSpeed);
        // World particles take the emitter's transform once, here, and do not follow it
        // afterwards. The direction gets only the rotation, so scale affects the start point but
        // not the speed.
        if (simulationSpace == SimulationSpace::World) {
            p.position = world.transformPoint(pos);
            p.velocity = (rot * dir) * speed;
        } else {
            p.position = pos;
            p.velocity = dir * speed;
        }
        // Keeps the lifetime above zero, because collect divides age by it.
        p.lifetime = std::max(1e-4f, range(startLifetime));
        p.size = range(startSize);
        p.color = lerp(startColor.min, startColor.max, random01());
        particles_.push_back(p);
    }
}

void ParticleEmitter::simulate(float dt) {
    if (paused_) return;
    dt *= playbackSpeed;
    // Negated so that NaN returns too, along with zero and negative steps.
    if (!(dt > 0.0f)) return;
    // Ageing first, so a particle born in this step starts its life now.
    Vec3 g = Vec3{gravity.x, gravity.y, 0} * gravityModifier;
    if (simulationSpace == SimulationSpace::Local) {
        // Gravity pulls along world axes; in local space that is the inverse rotation of it.
        g = transform().rotation().inverse() * g;
    }
    std::erase_if(particles_, [&](Particle& p) {
        p.age += dt;
        if (p.age >= p.lifetime) return true;
        // Velocity changes before position, so the move uses the new speed: with g -10, dt 0.1 and
        // speed 5, speed becomes 4 and the move is 0.4.
        p.velocity += g * dt;
        p.position += p.velocity * dt;
        return false;
    });
    if (playing_) {
        float t0 = cycleTime_, t1 = cycleTime_ + dt;
        if (emissionEnabled_) {
            // Carries fractions of a particle between steps: 10 per second at 0.016 s adds 0.16,
            // so the seventh step reaches 1.12, spawns one and keeps 0.12. The cap keeps the cast
            // to int in range.
            emitDebt_ = std::min(emitDebt_ + std::max(0.0f, rateOverTime) * dt, static_cast<float>(kParticleLimit));
            int n = static_cast<int>(emitDebt_);
            emitDebt_ -= static_cast<float>(n);
            spawn(n);
            // Needs bursts in ascending time, since the loop ends at the first one not yet due.
            // nextBurst_ keeps a burst from firing twice in a cycle.
            for (size_t i = nextBurst_; i < bursts.size(); ++i)
                if (bursts[i].time < t1 || (bursts[i].time <= 0.0f && t0 == 0.0f)) {
                    spawn(bursts[i].count);
                    nextBurst_ = i + 1;
                } else {
                    break;
                }
        }
        cycleTime_ = t1;
        // The overshoot goes into the next cycle: 5.02 s of a 5 s cycle continues at 0.02. With
        // duration 0 the emitter emits for one step and ends, even when looping.
        if (cycleTime_ >= duration) {
            if (looping && duration > 0.0f) {
                cycleTime_ = std::fmod(cycleTime_, duration);
                nextBurst_ = 0;
            } else {
                playing_ = false;
            }
        }
    }
    // Waits for the last particle after emission has ended. The flag is set before the action,
    // which then stays off until play arms it again.
    if (!playing_ && particles_.empty() && !stopHandled_) {
        stopHandled_ = true;
        if (stopAction == StopAction::Destroy) engine().destroy(object());
        else if (stopAction == StopAction::Disable) object().setActive(false);
    }
}

Bounds ParticleEmitter::bounds() const {
    Mat4 m = transform().localToWorld();
    if (particles_.empty()) return {m.transformPoint({}), {}};
    bool local = simulationSpace == SimulationSpace::Local;
    Vec3 first = local ? m.transformPoint(particles_[0].position) : particles_[0].position;
    Vec3 lo = first, hi = first;
    float big = 0.0f;
    for (const Particle& p : particles_) {
        Vec3 w = local ? m.transformPoint(p.position) : p.position;
        lo = {std::min(lo.x, w.x), std::min(lo.y, w.y), std::min(lo.z, w.z)};
        hi = {std::max(hi.x, w.x), std::max(hi.y, w.y), std::max(hi.z, w.z)};
        big = std::max(big, p.size);
    }
    // size is the full edge and half a quad's diagonal is about 0.71 of it, so this margin covers
    // the corners however the quad is rolled about z.
    Vec3 pad{big, big, 0};
    return Bounds::fromMinMax(lo - pad, hi + pad);
}

void ParticleEmitter::collect(DrawList& list, const Camera& cam) {
    if (particles_.empty()) return;
    Render* r = render();
    SpriteRef sp = sprite ? sprite : (r ? r->sprite("Circle") : SpriteRef{});
    MaterialRef mat = sharedMaterial();
    if (!sp || !mat) return;
    bool local = simulationSpace == SimulationSpace::Local;
    Mat4 m = transform().localToWorld();
    Vec3 right = cam.transform().right(), up = cam.transform().up();
    list.begin(*this, cam.depthOf(bounds().center), mat.get(), sp->texture().get());
    Rect uv = sp->uv();
    for (const Particle& p : particles_) {
        Vec3 c = local ? m.transformPoint(p.position) : p.position;
        Vec3 rx = right * (p.size * 0.5f), uy = up * (p.size * 0.5f);
        Color col = p.color;
        // simulate removes a particle once age reaches lifetime, so the factor stays above 0; age
        // 2 of 5 gives 0.6.
        if (fadeOut) col.a *= 1.0f - p.age / p.lifetime;
        list.quad({c - rx - uy, c + rx - uy, c + rx + uy, c - rx + uy}, uv, col.toRGBA8());
    }
}

namespace {
bool loadRange(FloatRange& r, const Json& j) {
    double a, b;
    if (readNumber(j, a)) {
        r = FloatRange(static_cast<float>(a));
        return true;
    }
    if (j.is_array() && j.size() == 2 && readNumber(j[0], a) && readNumber(j[1], b)) {
        r = FloatRange(static_cast<float>(a), static_cast<float>(b));
        return true;
    }
    return false;
}
}  // namespace

void ParticleEmitter::describe(TypeBuilder<ParticleEmitter>& t) {
    using Fn = std::function<bool(ParticleEmitter&, const Json&, LoadContext&)>;
    describeRenderer(t);
    t.field("duration", &ParticleEmitter::duration);
    t.field("looping", &ParticleEmitter::looping);
    t.field("playOnCreate", &ParticleEmitter::playOnCreate);
    t.field("startLifetime", Fn([](ParticleEmitter& e, const Json& j, LoadContext&) { return loadRange(e.startLifetime, j); }));
    t.field("startSpeed", Fn([](ParticleEmitter& e, const Json& j, LoadContext&) { return loadRange(e.startSpeed, j); }));
    t.field("startSize", Fn([](ParticleEmitter& e, const Json& j, LoadContext&) { return loadRange(e.startSize, j); }));
    t.field("startColor", Fn([](ParticleEmitter& e, const Json& j, LoadContext& ctx) {
                // One colour, or [colour, colour] to pick between.
                Color a, b;
                if (FieldCodec<Color>::load(a, j, ctx)) {
                    e.startColor = ColorRange(a);
                    return true;
                }
                if (j.is_array() && j.size() == 2 && FieldCodec<Color>::load(a, j[0], ctx) &&
                    FieldCodec<Color>::load(b, j[1], ctx)) {
                    e.startColor = ColorRange(a, b);
                    return true;
                }
                return false;
            }));
    t.field("gravityModifier", &ParticleEmitter::gravityModifier);
    t.field("simulationSpace", Fn([](ParticleEmitter& e, const Json& j, LoadContext&) {
                int v = 0;
                // The number found is cast straight to the enum, so the names must stay in the
                // order of its values.
                if (!loadEnumByName(v, j, {"Local", "World"})) return false;
                e.simulationSpace = static_cast<SimulationSpace>(v);
                return true;
            }));
    t.field("maxParticles", &ParticleEmitter::maxParticles);
    t.field("rateOverTime", &ParticleEmitter::rateOverTime);
    t.field("bursts", Fn([](ParticleEmitter& e, const Json& j, LoadContext& ctx) {
                if (!j.is_array()) return false;
                // Built aside and moved in at the end, so one malformed entry leaves the emitter's
                // bursts untouched. An entry needs count; time defaults to 0.
                std::vector<ParticleBurst> out;
                for (const Json& b : j) {
                    ParticleBurst pb;
                    if (!b.is_object() || !b.contains("count") || !FieldCodec<int>::load(pb.count, b["count"], ctx))
                        return false;
                    if (b.contains("time") && !FieldCodec<float>::load(pb.time, b["time"], ctx)) return false;
                    out.push_back(pb);
                }
                // simulate depends on this order. The sort is stable, so bursts of equal time fire
                // as written.
                std::stable_sort(out.begin(), out.end(),
                                 [](const ParticleBurst& a, const ParticleBurst& b) { return a.time < b.time; });
                e.bursts = std::move(out);
                return true;
            }));
    t.field("shape", Fn([](ParticleEmitter& e, const Json& j, LoadContext&) {
                int v = 0;
                if (!loadEnumByName(v, j, {"Point", "Circle", "Cone", "Box"})) return false;
                e.shape = static_cast<EmitterShape>(v);
                return true;
            }));
    t.field("shapeRadius", &ParticleEmitter::shapeRadius);
    t.field("shapeAngle", &ParticleEmitter::shapeAngle);
    t.field("boxSize", &ParticleEmitter::boxSize);
    t.field("stopAction", Fn([](ParticleEmitter& e, const Json& j, LoadContext&) {
                int v = 0;
                if (!loadEnumByName(v, j, {"None", "Disable", "Destroy"})) return false;
                e.stopAction = static_cast<StopAction>(v);
                return true;
            }));
    t.field("playbackSpeed", &ParticleEmitter::playbackSpeed);
    t.field("fadeOut", &ParticleEmitter::fadeOut);
    t.field("sprite", &ParticleEmitter::sprite);
    t.field("seed", &ParticleEmitter::seed);
    t.method("Play", &ParticleEmitter::play);
    t.method("Pause", &ParticleEmitter::pause);
    t.method("Clear", &ParticleEmitter::clear);
}

}  // namespace eng
