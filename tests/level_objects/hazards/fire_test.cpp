#include <gtest/gtest.h>

#include "engine/audio/audio.h"
#include "engine/audio/audio_source.h"
#include "engine/render/particles.h"
#include "game/level_objects/hazards/fire.h"
#include "tests/level_objects/level_fixture.h"

namespace level_test {
namespace {

using game::Fire;

class FireTest : public LevelTest {
public:
    FireTest() {
        eng::AudioConfig config;
        config.output = eng::AudioConfig::Output::Loopback;
        engine.addModule<eng::Audio>(engine, config);
    }
    Fire& fire(float startDelay) {
        eng::Object& o = make("Fire", {0.0f, 0.0f});
        o.setTag("Fire");
        auto& audio = o.addComponent<eng::AudioSource>();
        audio.setPlayOnCreate(false);
        audio.setClip(eng::AudioClip::fromSamples("crackle", 8000, 1, std::vector<float>(800, 0.1f)));
        o.addComponent<eng::ParticleEmitter>();
        o.addComponent<eng::BoxCollider2D>();
        auto& f = o.addComponent<Fire>();
        f.startDelay = startDelay;
        return f;
    }
    static bool harmful(Fire& f) { return f.object().getComponent<eng::BoxCollider2D>()->enabled(); }
    static float flames(Fire& f) { return f.object().getComponent<eng::ParticleEmitter>()->startSize.max; }
    static bool playing(Fire& f) { return f.object().getComponent<eng::AudioSource>()->isPlaying(); }
};

// In frames of 0.02 s: a 225-frame cycle, harmful in [75, 175), lit in [0, 125), playing its sound
// once at the cycle's start. The fire starts in the first frame's physics step (at 0.02 s), and
// the first cycle begins when the start delay has passed after that (a delay of 0 lasts a frame).
TEST_F(FireTest, CyclesEveryFourAndAHalfSecondsAfterItsDelay) {
    struct Case {
        float delay;
        int firstFrame;
    };
    for (Case k : {Case{2.0f, 101}, Case{0.0f, 2}}) {
        Fire& f = fire(k.delay);
        int plays = 0;
        bool wasPlaying = false;
        for (int frame = 1; frame <= k.firstFrame + 3 * 225; ++frame) {
            step();
            const int t = frame - k.firstFrame;
            const int c = t % 225;
            ASSERT_EQ(harmful(f), t >= 0 && c >= 75 && c < 175) << k.delay << " frame " << frame;
            ASSERT_EQ(flames(f), t >= 0 && c < 125 ? 1.0f : 0.0f) << k.delay << " frame " << frame;
            if (playing(f) && !wasPlaying) ++plays;
            wasPlaying = playing(f);
        }
        EXPECT_EQ(plays, 4) << k.delay;  // the fourth cycle begins in the last frame
        engine.destroy(f.object());
        step();
    }
}

TEST_F(FireTest, AnEmitterStoppedFromOutsideStaysStoppedWhileTheColliderCycles) {
    Fire& f = fire(0.0f);
    step();
    auto* emitter = f.object().getComponent<eng::ParticleEmitter>();
    emitter->stop();
    int harmfulFrames = 0;
    for (int i = 0; i < 225; ++i) {
        step();
        harmfulFrames += harmful(f);
        EXPECT_FALSE(emitter->isEmitting());
    }
    EXPECT_EQ(harmfulFrames, 100);
}

}  // namespace
}  // namespace level_test
