// Particle emitters: bursts, lifetimes, stopping, pausing, caps, stop actions and drawing.
#include "engine/render/particles.h"
#include "tests/render/render_fixture.h"

namespace render_test {
namespace {

using eng::ParticleEmitter;

class Particles : public RenderFixture {
protected:
    // A quiet base for the tests: no rate and no looping, so only what a test adds is emitted, and
    // a fixed seed for repeatable values. The fields are set before the first frame, which is when
    // the emitter starts.
    ParticleEmitter& emitter(const std::string& name = "Sparks") {
        eng::Object& o = engine().createObject(name);
        auto& e = o.addComponent<ParticleEmitter>();
        e.seed = 7;
        e.rateOverTime = 0;
        e.looping = false;
        e.duration = 1;
        e.startLifetime = 0.5f;
        e.startSpeed = 1;
        return e;
    }
};

TEST_F(Particles, ABurstOfNGivesNLiveParticlesThatDieAfterTheirLifetime) {
    for (int n : {1, 25, 200}) {
        auto& e = emitter();
        e.bursts = {{0.0f, n}};
        engine().runFrame();  // starts and emits
        EXPECT_EQ(e.particleCount(), n);
        engine().runSeconds(0.4);  // 0.4 s + 1 frame < 0.5 s of life
        EXPECT_EQ(e.particleCount(), n);
        // Now at least 0.55 s have passed, more than the 0.5 s of life, so the whole burst must be
        // gone.
        engine().runSeconds(0.15);
        EXPECT_EQ(e.particleCount(), 0);
        engine().destroy(e.object());
        engine().runFrame();
    }
}

TEST_F(Particles, StopEndsEmissionAndLetsLiveParticlesFinish) {
    auto& e = emitter();
    e.looping = true;
    e.rateOverTime = 60;
    e.startLifetime = 1.0f;
    engine().runSeconds(0.5);
    int live = e.particleCount();
    // 60 per second for 0.5 s gives 30, and none has died yet with a life of 1 s. The slack covers
    // frame rounding.
    EXPECT_NEAR(live, 30, 2);
    e.stop();
    // Emission ends at once, while isStopped is checked only after the last live particle has
    // gone.
    EXPECT_FALSE(e.isEmitting());
    int previous = live;
    // The frames must outlast the 1 s lifetime: at 60 per second, 80 of them take 1.33 s.
    for (int f = 0; f < 80; ++f) {
        engine().runFrame();
        ASSERT_LE(e.particleCount(), previous) << "no particle is born after stop";
        previous = e.particleCount();
    }
    EXPECT_EQ(e.particleCount(), 0);
    EXPECT_TRUE(e.isStopped());
    // stop(true) clears at once.
    e.play();
    engine().runSeconds(0.2);
    ASSERT_GT(e.particleCount(), 0);
    e.stop(true);
    EXPECT_EQ(e.particleCount(), 0);
}

TEST_F(Particles, PauseFreezesEmissionOffStopsBirthsAndSpeedScalesTime) {
    auto& e = emitter();
    e.looping = true;
    e.rateOverTime = 60;
    // Longer than the whole test, so no death disturbs the counts.
    e.startLifetime = 10;
    engine().runSeconds(0.5);
    int n = e.particleCount();
    // A copy, to compare with the same particle later.
    eng::Vec3 p = e.particles()[0].position;
    e.pause();
    engine().runSeconds(0.5);
    EXPECT_EQ(e.particleCount(), n);
    EXPECT_EQ(e.particles()[0].position, p);
    // Resumes after the pause and does not restart: the count is still n half a second later.
    e.play();
    e.setEmissionEnabled(false);
    engine().runSeconds(0.5);
    EXPECT_EQ(e.particleCount(), n);
    EXPECT_NE(e.particles()[0].position, p);  // live ones still move
    e.setEmissionEnabled(true);
    e.playbackSpeed = 2;
    engine().runSeconds(0.5);
    // 60 per second * 0.5 s * speed 2 = 60 new particles.
    EXPECT_NEAR(e.particleCount() - n, 60, 3);  // 0.5 s at double speed
}

TEST_F(Particles, MaxParticlesCapsEveryKindOfEmission) {
    auto& e = emitter();
    e.maxParticles = 10;
    e.bursts = {{0.0f, 50}};
    e.rateOverTime = 100;
    e.looping = true;
    // The burst asks for 50 and the rate for about 30 more. Nothing dies within 0.3 s, as
    // particles live 0.5 s, so no place under the cap becomes free.
    engine().runSeconds(0.3);
    EXPECT_EQ(e.particleCount(), 10);
    e.emit(5);
    EXPECT_EQ(e.particleCount(), 10);
}

TEST_F(Particles, GravityAndWorldSpaceMoveParticlesAsExpected) {
    auto& e = emitter();
    // With no starting speed, gravity is the only thing that moves the particle.
    e.startSpeed = 0;
    e.gravityModifier = 1;
    e.simulationSpace = eng::SimulationSpace::World;
    e.startLifetime = 5;
    e.bursts = {{0.0f, 1}};
    e.shape = eng::EmitterShape::Point;
    e.transform().setPosition({2, 3, 0});
    engine().runFrame();
    ASSERT_EQ(e.particleCount(), 1);
    EXPECT_FLOAT_EQ(e.particles()[0].position.x, 2);
    e.transform().setPosition({-5, 0, 0});  // world-space particles stay behind
    engine().runSeconds(0.5);
    EXPECT_NEAR(e.particles()[0].position.x, 2, 1e-4f);
    // 9.81 * 0.5 * 0.5 / 2 = 1.23 of fall and a speed of about 4.9. The limits are looser, so the
    // step size does not matter.
    EXPECT_LT(e.particles()[0].position.y, 3 - 0.9f);  // about g t^2 / 2 = 1.2 below
    EXPECT_LT(e.particles()[0].velocity.y, -4.0f);
}

TEST_F(Particles, StopActionsRunOnceWhenTheLastParticleDies) {
    auto& gone = emitter("Gone");
    gone.stopAction = eng::StopAction::Destroy;
    gone.bursts = {{0.0f, 3}};
    auto& off = emitter("Off");
    off.stopAction = eng::StopAction::Disable;
    off.bursts = {{0.0f, 3}};
    auto& idle = emitter("Never played");
    idle.playOnCreate = false;
    idle.stopAction = eng::StopAction::Destroy;
    // The bursts die at about 0.5 s and the duration ends at 1 s, so 1.2 s is past both. The
    // reference gone is no longer valid after this.
    engine().runSeconds(1.2);  // duration 1 s, lifetime 0.5 s
    EXPECT_EQ(engine().find("Gone"), nullptr);
    // The true lets the search find inactive objects, which is needed because Disable switches off
    // the whole object.
    eng::Object* o = engine().findAll("Off", true).empty() ? nullptr : engine().findAll("Off", true)[0];
    ASSERT_NE(o, nullptr);
    EXPECT_FALSE(o->activeSelf());
    // Having no particles is not the same as having finished: an emitter that never played must
    // not run its stop action.
    EXPECT_NE(engine().find("Never played"), nullptr);
}

TEST_F(Particles, ParticlesAreDrawnWithTheirColourInTheSortingQueue) {
    auto& cam = camera();
    sprite("Under", "Square", {0, 0, 0}, 6, {0, 0, 1, 1}, 0);
    auto& e = emitter();
    e.startSpeed = 0;
    e.startSize = 2;
    e.startLifetime = 5;
    e.shape = eng::EmitterShape::Point;
    e.startColor = eng::Color{1, 0, 0, 1};
    e.sprite = render().sprite("Square");
    e.sortingOrder = 1;
    e.bursts = {{0.0f, 1}};
    eng::Image img = frame();
    EXPECT_COLOR_NEAR(at(img, cam, {0, 0, 0}), eng::Color(1, 0, 0, 1), 0.01f);
    // Inside the blue square, which reaches 3 from the centre, but outside the particle, which
    // reaches 1.
    EXPECT_COLOR_NEAR(at(img, cam, {2, 2, 0}), eng::Color(0, 0, 1, 1), 0.01f);
    // The particle lives 5 s, so the same one is drawn again and only its order against the sprite
    // at 0 has changed.
    e.sortingOrder = -1;
    img = frame();
    EXPECT_COLOR_NEAR(at(img, cam, {0, 0, 0}), eng::Color(0, 0, 1, 1), 0.01f);
}

TEST_F(Particles, DesignerDataLoadsFromASceneFile) {
    testing_support::LogCapture log;
    engine().registerSceneData("P", eng::Json::parse(R"({"objects": [{"name": "Fx", "components": [
        {"type": "ParticleEmitter", "duration": 2, "looping": false, "startLifetime": [0.5, 1.5],
         "startSpeed": 3, "startSize": [0.1, 0.2], "startColor": [[1, 0, 0, 1], [1, 1, 0, 1]],
         "gravityModifier": 0.5, "simulationSpace": "World", "maxParticles": 40, "rateOverTime": 5,
         "bursts": [{"time": 0.5, "count": 10}, {"count": 4}], "shape": "Circle", "shapeRadius": 0.3,
         "stopAction": "Destroy", "sortingOrder": 3}]}]})"));
    ASSERT_TRUE(engine().loadSceneNow("P"));
    EXPECT_EQ(log.count(eng::LogKind::Error), 0u) << (log.texts().empty() ? "" : log.texts()[0]);
    auto* e = engine().find("Fx")->getComponent<ParticleEmitter>();
    // A pair in the data becomes the minimum and maximum of a range.
    EXPECT_FLOAT_EQ(e->startLifetime.min, 0.5f);
    EXPECT_FLOAT_EQ(e->startLifetime.max, 1.5f);
    EXPECT_EQ(e->simulationSpace, eng::SimulationSpace::World);
    ASSERT_EQ(e->bursts.size(), 2u);
    // The burst of 4 names no time and counts as time 0, so it moves ahead of the burst of 10 at
    // 0.5 s.
    EXPECT_EQ(e->bursts[0].count, 4);  // sorted by time
    EXPECT_EQ(e->stopAction, eng::StopAction::Destroy);
    EXPECT_EQ(e->sortingOrder, 3);
    engine().runFrame();
    // Only the burst at time 0 is due: at 5 per second the rate needs 0.2 s for its first
    // particle.
    EXPECT_EQ(e->particleCount(), 4);
    // Each particle draws its own lifetime from the range, so all of them are checked.
    for (const eng::Particle& p : e->particles()) {
        EXPECT_GE(p.lifetime, 0.5f);
        EXPECT_LE(p.lifetime, 1.5f);
    }
}

}  // namespace
}  // namespace render_test
