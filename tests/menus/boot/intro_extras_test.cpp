// The two intros off the start-up road: the triangle intro and the title loader.
#include <gtest/gtest.h>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/render/sprite_renderer.h"
#include "game/menus/boot/intro_triangles.h"
#include "game/menus/boot/load_title_screen.h"
#include "tests/support/game_road.h"

namespace {

// Steps the triangle intro and the title loader through their frames and checks what they show,
// play and load. TriangleScene builds the named objects the intro works on, and the tests call
// AnimateAgain themselves to start the sequence. From there frames alone carry it on to the
// sound's removal and the scene load. The raw pointers in TriangleScene belong to the scene's
// objects, so they must not be read after a load unless the object was kept alive.
struct TriangleScene {
    explicit TriangleScene(road::TestGame& g) {
        // The scene has to be started first, because the objects below are created in it.
        g.start("Game");
        eng::Engine& e = g.e();
        auto sprite = [&](const char* name, eng::Color c) {
            auto& s = e.createObject(name).addComponent<eng::SpriteRenderer>();
            s.color = c;
            return &s;
        };
        // Green and blue differ here so that their exchange during set-up can be seen.
        tri1 = sprite("Triangle 1", {0.9f, 0.2f, 0.4f, 1});
        tri2 = sprite("Triangle 2", {0.1f, 0.2f, 0.3f, 1});
        sprite("Triangle 3", {0.1f, 0.2f, 0.3f, 1});
        orange = sprite("Triangle Orange", {1.0f, 0.5f, 0.1f, 1});
        blanket = sprite("Blanket", {1, 1, 1, 1});
        // Placed off the origin, like the group below, so that the set-up's move to zero shows.
        e.createObject("Cover Parent").transform().setPosition({0, 4, 0});
        panel = &e.createObject("Loading Panel");
        panel->transform().setLocalScale({0, 0, 0});
        group = &e.createObject("Triangles");
        group->transform().setPosition({2, 1, 0});
        group->transform().setRotation(eng::Quat::euler(0, 0, 90));
        source = &group->addComponent<eng::AudioSource>();
        // Six seconds of sound, longer than the 4.8 after which the source is removed, so the clip
        // cannot run out first.
        source->setClip(eng::AudioClip::fromSamples("intro", 48000, 1, std::vector<float>(48000 * 6, 0.1f)));
        // Added last, so the audio source and the named objects exist before the intro's first
        // frame.
        intro = &group->addComponent<game::IntroTriangles>();
        intro->gameSceneName = "Main Menu";
    }
    eng::SpriteRenderer *tri1, *tri2, *orange, *blanket;
    eng::Object *panel, *group;
    eng::AudioSource* source;
    game::IntroTriangles* intro;
};

TEST(IntroTriangles, SetsUpAnimatesPlaysItsSoundOnceAndLoadsAfterThreeSeconds) {
    road::TestGame g;
    TriangleScene s(g);
    g.runFrames(1);
    EXPECT_EQ(s.group->transform().position(), (eng::Vec3{0, 0, 0}));
    EXPECT_EQ(g.find("Cover Parent")->transform().position(), (eng::Vec3{0, 0, 0}));
    EXPECT_EQ(s.tri1->color, (eng::Color{0.9f, 0.4f, 0.2f, 0})) << "green and blue exchanged, clear";
    EXPECT_EQ(s.blanket->color, (eng::Color{0, 0, 0, 0}));
    // The colour from before set-up, unswapped and opaque, is kept as the goal of the fade.
    EXPECT_EQ(s.intro->triGoToColor, (eng::Color{0.9f, 0.2f, 0.4f, 1}));

    s.intro->AnimateAgain();  // the animation's first call
    EXPECT_TRUE(s.source->isPlaying());
    EXPECT_EQ(s.intro->cycles, 1);
    // Half a second in, triangle 2 is twenty steps behind triangle 1, so both are visible but the
    // second is paler.
    g.runFrames(30);
    EXPECT_GT(s.tri1->color.a, 0.5f) << "triangle 1 fades in from step 1";
    EXPECT_GT(s.tri2->color.a, 0.0f);
    EXPECT_LT(s.tri2->color.a, s.tri1->color.a) << "triangle 2 from step 21";
    EXPECT_EQ(s.orange->color.a, 0.0f);
    // 30 + 148 = 178 frames is about 2.97 s at 60 a second; the two frames further down reach 180,
    // or 3 s.
    g.runFrames(148);  // just under 3 s since the start
    EXPECT_EQ(g.scene(), "Game");
    EXPECT_EQ(s.panel->transform().localScale().x, 0.0f);
    g.runFrames(2);
    EXPECT_EQ(g.scene(), "Main Menu");
    EXPECT_TRUE(g.log.contains("Loading scene: Main Menu"));
}

TEST(IntroTriangles, IntroSoundIsRemovedAfterFourPointEightSeconds) {
    road::TestGame g;
    TriangleScene s(g);
    s.intro->gameSceneName = "Game";  // the 3-second load reloads the same test scene
    g.runFrames(1);
    // A Ref turns false once its source is destroyed, whereas the raw pointer in the scene struct
    // could not tell.
    eng::Ref<eng::AudioSource> source(s.source);
    // Held by the test's own copy of the object: kept through the reload.
    g.e().keepAlive(*s.group);
    s.intro->AnimateAgain();
    // 287 frames are about 4.78 s and three more make 4.83, so the two checks lie on either side
    // of 4.8 s.
    g.runFrames(60 * 4 + 47);
    EXPECT_TRUE(source);
    g.runFrames(3);
    EXPECT_FALSE(source) << "removed 4.8 s after the first step";
}

TEST(LoadTitleScreen, LoadsHeldUntilSpaceAndLogsTheProgress) {
    road::TestGame g;
    // The marker exists only in this scene, so finding it at the end proves that the scene was
    // really built.
    g.e().registerScene("Title Screen", [](eng::Engine& e) { e.createObject("Title Marker"); });
    g.start("Game");
    g.e().createObject("Loader").addComponent<game::LoadTitleScreen>();
    // The load gets to 100% within these frames, yet the scene must not change until the key is
    // pressed.
    g.runFrames(4);
    EXPECT_TRUE(g.log.contains("Loading progress: 0%"));
    EXPECT_TRUE(g.log.contains("Loading progress: 100%"));
    EXPECT_TRUE(g.log.contains("Press a key to start"));
    g.press(eng::Key::Return);
    g.press(eng::Key::A);
    g.runFrames(2);
    EXPECT_EQ(g.scene(), "Game") << "only Space starts the scene";
    g.press(eng::Key::Space);
    g.runFrames(1);
    EXPECT_EQ(g.scene(), "Title Screen");
    EXPECT_NE(g.find("Title Marker"), nullptr);
}

}  // namespace
