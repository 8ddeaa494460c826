// The cat's health: hits, the hearts, the red flashes, and both roads of death.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/rigidbody2d.h"
#include "game/flow/achievements/trophie_manager.h"
#include "tests/cat/health/health_fixture.h"

namespace {

using namespace health_test;
using eng::Color;

// Compared with == in these tests, so the flash has to set exactly this value, alpha included.
constexpr Color kRed{1, 0, 0, 1};

// Allows 1e-6 per channel, because the expected colours are computed here and may round
// differently from the game's own arithmetic.
void expectColor(Color a, Color b, const std::string& what) {
    EXPECT_NEAR(a.r, b.r, 1e-6f) << what;
    EXPECT_NEAR(a.g, b.g, 1e-6f) << what;
    EXPECT_NEAR(a.b, b.b, 1e-6f) << what;
    EXPECT_NEAR(a.a, b.a, 1e-6f) << what;
}

// The light counts as on when the search by name returns exactly one object. A light that is
// switched off must therefore not turn up in findAll.
bool redLightOn(Level& l) { return l.e().findAll("2D-Radial Red").size() == 1; }

TEST_F(HealthTest, OnePointHitFlashesThreeTimesAndEndsInTheColourAtTheHit) {
    Level l;
    l.load("Health Test");
    l.frames(5);
    auto& h = health(l);
    ASSERT_FALSE(redLightOn(l)) << "the red light is off at start";
    // Taken before the hit, since the flashes must return to this colour and not simply to white.
    const Color atHit = l.body(0).getComponent<eng::SpriteRenderer>()->color;

    h.GetHit(1.0f);
    EXPECT_EQ(h.health, 2.0f);
    EXPECT_FALSE(h.vulnerable);
    ASSERT_TRUE(playerAudio(l).isPlaying());
    const std::string clip = playerAudio(l).clip() ? playerAudio(l).clip()->name() : "";
    // The hit may play one of five clips, so the test accepts each of them instead of expecting a
    // fixed one.
    EXPECT_TRUE(clip == "health/meow1" || clip == "health/meow2" || clip == "health/meow3" || clip == "health/meow4" ||
                clip == "health/meow5")
        << clip;

    // Six half-flashes of 0.18 s: red with the red light, then the colour at the hit.
    int redPhases = 0, plainPhases = 0;
    // Phases are counted on the change of colour, so a red phase that lasts many frames counts
    // once.
    bool wasRed = false;
    const double start = l.e().time().time();
    // The flashes take 6 * 0.18 = 1.08 s. Watching for 1.2 s leaves room to see the end of the
    // last one and to catch a fourth, if one started.
    while (l.e().time().time() - start < 1.2) {
        const bool red = catSprites(l)[4]->color == kRed;
        if (red) {
            EXPECT_TRUE(redLightOn(l));
        }
        // Between flashes every sprite, the tail and ears too, shows the colour of the hit.
        if (!red && redPhases > 0 && !h.vulnerable)
            for (auto* s : catSprites(l)) expectColor(s->color, atHit, s->object().name());
        if (red && !wasRed) ++redPhases;
        if (!red && wasRed) ++plainPhases;
        wasRed = red;
        // Just short of the 1.08 s end, so frame rounding cannot fail the check: until then the
        // cat must stay spared.
        if (l.e().time().time() - start < 1.07) {
            EXPECT_FALSE(h.vulnerable);
        }
        // The frame runs last, so the first pass looks at the state GetHit left behind before time
        // moves on.
        l.frame();
    }
    EXPECT_EQ(redPhases, 3);
    EXPECT_EQ(plainPhases, 3);
    EXPECT_TRUE(h.vulnerable);
    EXPECT_FALSE(game::PlayerLiquidControl::damageAnimationPlaying);
    EXPECT_FALSE(redLightOn(l));
    EXPECT_EQ(l.find("2D-Radial Normal")->transform().localPosition(), (eng::Vec3{0, 0, 0}));
}

TEST_F(HealthTest, HeartsFadeByATenthPerStepOnlyAtWholeHealthValues) {
    Level l;
    l.load("Health Test");
    l.frames(2);
    auto& h = health(l);
    // The starting colours are read from the scene, not written down here, so the expected fade
    // follows whatever the HUD is set up with.
    const Color full = image(l, "Health 3").color;
    const Color face = image(l, "Health 3 Face").color;

    h.GetHit(1.0f);  // 2 left: heart 3 goes
    l.e().runFrame(0.02);  // one physics step
    // One step takes a tenth of the way to transparent black, which leaves 0.9 of every channel,
    // alpha too.
    expectColor(image(l, "Health 3").color, full * 0.9f, "heart 3 after one step");
    // The face goes a tenth of the way to an opaque mid grey instead: a channel at 1 would become
    // 1 + (0.5 - 1) * 0.1 = 0.95.
    expectColor(image(l, "Health 3 Face").color, face + (Color{0.5f, 0.5f, 0.5f, 1} - face) * 0.1f, "its face");
    expectColor(image(l, "Health 2").color, full, "heart 2 kept");
    // The fade closes in on its target without a fixed end. After 201 steps 0.9 to the power 201
    // is left, below one part in a billion and well inside the tolerance of expectColor.
    for (int i = 0; i < 200; ++i) l.e().runFrame(0.02);
    expectColor(image(l, "Health 3").color, Color{0, 0, 0, 0}, "heart 3 lost");

    // A value that is not a whole 3, 2, 1 or 0 leaves the hearts alone.
    h.health = 1.5f;
    const Color heart2 = image(l, "Health 2").color;
    for (int i = 0; i < 20; ++i) l.e().runFrame(0.02);
    // Plain equality, because at 1.5 nothing may write to the heart at all.
    EXPECT_EQ(image(l, "Health 2").color, heart2);
}

TEST_F(HealthTest, LethalHitWithoutCheckpointReloadsOnceAfterOneSecond) {
    Level l;
    l.load("Health Test", {.extra = [](eng::Engine& e) {
                               e.instantiate("Loading Cover");
                               e.buildFromData(eng::Json::parse(R"({"objects": [{"name": "TrophieManager",
                                   "components": [{"type": "TrophieManager"}]}]})"),
                                               "test");
                           }});
    l.frames(130);  // the cover's own fade is over
    int loads = 0;
    // Registered after the level is loaded, so the count holds only scene changes that the death
    // causes.
    l.e().onActiveSceneChanged([&](const std::string&, const std::string&) { ++loads; });
    game::CheckPoint::checkpointGet = true;  // reached in an earlier level: no "Checkpoint" here
    auto* trophies = l.find("TrophieManager")->getComponent<game::TrophieManager>();
    auto& h = health(l);

    h.GetHit(100.0f);
    EXPECT_TRUE(h.dying);
    EXPECT_FALSE(l.controls().controlAllowed);
    EXPECT_FALSE(trophies->noDeaths);
    ASSERT_TRUE(playerAudio(l).isPlaying());
    EXPECT_EQ(playerAudio(l).clip()->name(), "health/death");
    EXPECT_TRUE(redLightOn(l));
    for (auto* s : catSprites(l)) EXPECT_EQ(s->color, kRed);
    eng::Object* c = cover(l);
    EXPECT_EQ(c->transform().localScale(), (eng::Vec3{1, 1, 1}));
    const Color cc = c->getComponent<eng::ui::Image>()->color;
    // Adding up red, green and blue tests for black and leaves alpha out of the check.
    EXPECT_EQ(cc.r + cc.g + cc.b, 0.0f);
    EXPECT_TRUE(c->getComponent<game::LoadingImage>()->deathFade);

    // More lethal hits while the reload is pending start nothing new.
    trophies->noDeaths = true;
    h.GetHit(100.0f);
    h.GetHit(100.0f);
    EXPECT_FALSE(trophies->noDeaths) << "each death clears the no-death flag";
    // The one second mark falls between the 55th and the 65th frame after the hit, so the two
    // loops enclose it.
    for (int i = 0; i < 55; ++i) l.frame();
    EXPECT_EQ(loads, 0) << "not before 1 s";
    for (int i = 0; i < 10; ++i) l.frame();
    EXPECT_EQ(loads, 1);
    // Looks the cat up again, because h refers to the cat of the scene that the reload replaced.
    EXPECT_FALSE(health(l).dying) << "the reloaded scene has a fresh cat";
    // Long enough for a second reload, queued by one of the extra hits, to show up.
    for (int i = 0; i < 60; ++i) l.frame();
    EXPECT_EQ(loads, 1);
}

TEST_F(HealthTest, LethalHitWithReachedCheckpointRespawnsThere) {
    Level l;
    l.load("Health Test", {.extra = [](eng::Engine& e) {
                               e.instantiate("Loading Cover");
                               e.buildFromData(eng::Json::parse(R"({"objects": [{"name": "Checkpoint",
                                   "position": [3, 2, 0]}]})"),
                                               "test");
                           }});
    l.frames(130);
    int loads = 0;
    l.e().onActiveSceneChanged([&](const std::string&, const std::string&) { ++loads; });
    game::CheckPoint::checkpointGet = true;
    auto& h = health(l);
    // One point left, so the hit below ends at exactly 0, which must already count as death.
    h.health = 1.0f;

    h.GetHit(1.0f);
    const eng::Vec3 cp{3, 2, 0};
    // These checks come before any frame, so the whole respawn has to happen inside GetHit. Body 0
    // lands 0.1 above the checkpoint, body 8 lands 0.1 to its right, and the other seven share the
    // point itself.
    EXPECT_EQ(l.body(0).transform().position(), (cp + eng::Vec3{0, 0.1f, 0}));
    EXPECT_EQ(l.body(8).transform().position(), (cp + eng::Vec3{0.1f, 0, 0}));
    for (int i = 1; i < 8; ++i) EXPECT_EQ(l.body(i).transform().position(), cp) << i;
    EXPECT_EQ(l.rb(0).velocity(), (eng::Vec2{0, 1}));
    for (int i = 1; i < 9; ++i) EXPECT_EQ(l.rb(i).velocity(), (eng::Vec2{0, 0})) << i;
    EXPECT_EQ(h.health, 3.0f);
    EXPECT_FALSE(h.vulnerable);
    EXPECT_FALSE(h.dying);
    EXPECT_TRUE(l.controls().controlAllowed);
    EXPECT_FALSE(playerAudio(l).isPlaying()) << "no death sound on the respawn road";
    for (auto* s : catSprites(l)) EXPECT_EQ(s->color, Color::white());
    EXPECT_FALSE(redLightOn(l));
    eng::Object* c = cover(l);
    EXPECT_EQ(c->getComponent<eng::ui::Image>()->color, Color::white());
    EXPECT_TRUE(c->getComponent<game::LoadingImage>()->fadeAway);
    EXPECT_FALSE(c->getComponent<game::LoadingImage>()->deathFade);
    EXPECT_EQ(c->transform().localScale(), (eng::Vec3{1, 1, 1}));

    l.frame();  // the first physics steps after the teleport keep every value finite
    for (int i = 0; i < 9; ++i) EXPECT_TRUE(std::isfinite(l.body(i).transform().position().x)) << i;
    // With the frame above this makes 111 frames, still within the 2 s. The 15 frames after it
    // bring the total to 126, past the end of the grace.
    for (int i = 0; i < 110; ++i) l.frame();
    EXPECT_FALSE(h.vulnerable) << "2 s of grace";
    for (int i = 0; i < 15; ++i) l.frame();
    EXPECT_TRUE(h.vulnerable);
    EXPECT_EQ(c->transform().localScale(), (eng::Vec3{0, 0, 0}));
    EXPECT_EQ(loads, 0);
}

TEST_F(HealthTest, CheckpointTriggerRefillsHealthAndArmsTheRespawn) {
    Level l;
    // The trigger is 0.4 wide around x = 0.9, so its near edge is at 0.7 and the cat has to roll
    // there from the start.
    l.load("Health Test", {.extra = [](eng::Engine& e) {
                               e.buildFromData(eng::Json::parse(R"({"objects": [{"name": "Checkpoint",
                                   "position": [0.9, 0, 0], "components": [
                                   {"type": "BoxCollider2D", "size": [0.4, 2], "isTrigger": true},
                                   {"type": "AudioSource", "clip": "health/checkpoint", "playOnCreate": false},
                                   {"type": "CheckPoint"}]}]})"),
                                               "test");
                           }});
    game::CheckPoint::checkpointGet = true;  // left from an earlier level
    l.frame();
    EXPECT_FALSE(game::CheckPoint::checkpointGet) << "a checkpoint's start clears the flag";
    health(l).health = 1.0f;
    // Roll the cat right into the trigger.
    l.frame(eng::InputFrame().press(eng::Key::RightArrow));
    // The key is not released, so the cat keeps rolling. The loop stops at the touch, or after 200
    // frames, when the ASSERT below ends the test.
    for (int i = 0; i < 200 && !game::CheckPoint::checkpointGet; ++i) l.frame();
    ASSERT_TRUE(game::CheckPoint::checkpointGet);
    EXPECT_EQ(health(l).health, 3.0f);
    EXPECT_TRUE(l.find("Checkpoint")->getComponent<eng::AudioSource>()->isPlaying());
}

}  // namespace
