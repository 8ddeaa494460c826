/*
 * Checks the lava pool's splash, the sound a splash picks and the fitting of the surface emitter
 * to its parent. The fixture adds the audio module and registers the "Splash" template that a pool
 * names in its particles field. Splash position is compared with the contact seen by the falling
 * body, sound choice with a seeded random sequence, and the emitter with values written into a
 * template.
 */
#include <gtest/gtest.h>

#include "engine/audio/audio.h"
#include "engine/audio/audio_source.h"
#include "engine/core/random.h"
#include "engine/render/particles.h"
#include "game/level_objects/hazards/lava_hit_particles.h"
#include "game/level_objects/hazards/lava_particles.h"
#include "game/level_objects/hazards/lava_pool.h"
#include "tests/level_objects/level_fixture.h"

namespace level_test {
namespace {

class LavaTest : public LevelTest {
public:
    LavaTest() {
        eng::AudioConfig config;
        config.output = eng::AudioConfig::Output::Loopback;
        engine.addModule<eng::Audio>(engine, config);
        engine.registerTemplate("Splash", eng::Json::parse(R"({"name": "Splash", "components": [{"type": "SpriteRenderer"}]})"));
    }
};

// Keeps a copy of each contact the falling body receives, so the test can compare the splash with
// the point the physics reported.
class Recorder final : public eng::Behaviour {
public:
    std::vector<eng::Collision> begins;
    void onContactBegin(const eng::Collision& c) override { begins.push_back(c); }
};

TEST_F(LavaTest, ASplashAtTheFirstContactPoint) {
    physics.setGravity({0.0f, -9.81f});
    eng::Object& lava = box("Lava", "Lava", {0.0f, -0.5f}, {6.0f, 1.0f});
    // The pool is moved to z = 2 so that the check for z = 0 below shows the splash does not take
    // its depth from the pool.
    lava.transform().setPosition({0.0f, -0.5f, 2.0f});
    lava.addComponent<game::LavaPool>().particles = "Splash";
    eng::RigidBody2D& ball = body("Box", "Untagged", {1.3f, 1.0f}, {0.3f, 0.3f});
    auto& rec = ball.object().addComponent<Recorder>();
    // Stops at the first contact, so a later bounce can add neither a second record nor a second
    // splash. The box falls 0.85 units, about 21 steps.
    for (int i = 0; i < 100 && rec.begins.empty(); ++i) step();
    ASSERT_EQ(rec.begins.size(), 1u);
    ASSERT_FALSE(rec.begins[0].contacts.empty());
    const eng::Vec2 p = rec.begins[0].contacts[0].point;
    std::vector<eng::Object*> splashes = engine.findAll("Splash(Clone)");
    ASSERT_EQ(splashes.size(), 1u);
    const Vec3 at = splashes[0]->transform().position();
    EXPECT_EQ(at.x, p.x);
    EXPECT_EQ(at.y, p.y);
    EXPECT_EQ(at.z, 0.0f);
}

TEST_F(LavaTest, APoolWithoutASplashTemplateLogs) {
    testing_support::LogCapture log;
    physics.setGravity({0.0f, -9.81f});
    // The particles field is left unset, so the contact has no template to spawn and must leave
    // exactly one log entry.
    box("Lava", "Lava", {0.0f, -0.5f}, {6.0f, 1.0f}).addComponent<game::LavaPool>();
    body("Box", "Untagged", {0.0f, 0.5f}, {0.3f, 0.3f});
    step(50);
    EXPECT_EQ(log.count("no splash template"), 1u);
}

// The clip follows the engine's random draws: a first draw of 0 gives s1; otherwise a second draw
// of 1 gives s2 and anything else s3.
TEST_F(LavaTest, TheSplashSoundFollowsTheDraws) {
    struct Case {
        int first, second;  // -1: not drawn
        int clip;
    };
    eng::ClipRef clips[3];
    for (int i = 0; i < 3; ++i)
        clips[i] = eng::AudioClip::fromSamples("s" + std::to_string(i + 1), 8000, 1, std::vector<float>(400, 0.1f));
    // {1, 1} and {2, 1} both give s2, so a first draw other than 0 only leads on to the second;
    // {1, 0} gives s3, so a 0 counts as s1 only in the first draw.
    for (Case k : {Case{0, -1, 0}, Case{1, 1, 1}, Case{2, 1, 1}, Case{1, 0, 2}, Case{2, 2, 2}}) {
        // A seed whose first draws are the case's.
        uint64_t seed = 0;
        // Each seed gets a fresh generator, so the draws tested are its very first. The loop has
        // no upper limit and ends only when a seed fits.
        for (;; ++seed) {
            eng::Random r(seed);
            if (r.rangeInt(0, 3) != k.first) continue;
            if (k.second < 0 || r.rangeInt(0, 3) == k.second) break;
        }
        // Seeded just before the splash is built: another draw from the engine's generator before
        // the component's own would shift the sequence and change the clip.
        engine.random().seed(seed);
        eng::Object& splash = make("Splash", {0.0f, 0.0f});
        auto& audio = splash.addComponent<eng::AudioSource>();
        audio.setPlayOnCreate(false);
        auto& hit = splash.addComponent<game::LavaHitParticles>();
        hit.s1 = clips[0];
        hit.s2 = clips[1];
        hit.s3 = clips[2];
        // A Ref can be tested after the component is gone, when using the plain reference hit
        // would be invalid.
        eng::Ref<game::LavaHitParticles> ref = &hit;
        step();
        EXPECT_EQ(audio.clip(), clips[k.clip]) << k.first << " " << k.second;
        EXPECT_TRUE(audio.isPlaying());
        EXPECT_FALSE(ref);  // removed itself
        engine.destroy(splash);
        step();
    }
}

TEST_F(LavaTest, TheSurfaceEmitterFollowsTheSurfaceWidth) {
    for (bool keepHeight : {false, true}) {
        // Position x and scale x start at 3 and 0.2, away from the expected 0 and 1, so the
        // fitting shows, while scale y and position z must come through unchanged. The second pass
        // registers the same name again and needs the new template to replace the first.
        engine.registerTemplate("Lava Surface", eng::Json::parse(R"({"name": "Lava", "scale": [11, 2, 1], "children": [
            {"name": "Lava Particles", "position": [3, 0.5, 0.25], "scale": [0.2, 0.3, 1],
             "components": [{"type": "ParticleEmitter"}, {"type": "LavaParticles", "overrideYPosition": )" +
                                                                std::string(keepHeight ? "true" : "false") + "}]}]}"));
        eng::Object* surface = engine.instantiate("Lava Surface");
        ASSERT_NE(surface, nullptr);
        eng::Object* emitterObject = surface->findChild("Lava Particles");
        ASSERT_NE(emitterObject, nullptr);
        // Read before any step, so the fitting must be finished by the time instantiate returns;
        // the component itself is gone only after the step below.
        const Vec3 p = emitterObject->transform().localPosition();
        EXPECT_EQ(p.x, 0.0f);
        EXPECT_FLOAT_EQ(p.y, keepHeight ? 0.5f : 0.104f);
        EXPECT_FLOAT_EQ(p.z, 0.25f);
        EXPECT_EQ(emitterObject->transform().localScale().x, 1.0f);
        EXPECT_FLOAT_EQ(emitterObject->transform().localScale().y, 0.3f);
        auto* emitter = emitterObject->getComponent<eng::ParticleEmitter>();
        ASSERT_NE(emitter, nullptr);
        EXPECT_FLOAT_EQ(emitter->rateOverTime, 5.0f);
        step();
        EXPECT_EQ(emitterObject->getComponent<game::LavaParticles>(), nullptr);
        engine.destroy(*surface);
        step();
    }
}

}  // namespace
}  // namespace level_test
