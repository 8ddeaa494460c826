/*
 * Checks how the loading cover fades out, hides and fades back in, by running frames and reading
 * the image's alpha and the object's scale. Cover builds one image with a LoadingImage on it, and
 * the component does its work as frames run. The expected numbers assume 60 frames a second at
 * time scale 1. The last tests look at the parent component, which clears a sprite depending on
 * the scene's name, and at a cover that has no image.
 */
#include <gtest/gtest.h>


#include "engine/ui/graphic.h"
#include "game/flow/progress/loading_image.h"
#include "tests/flow/flow_fixture.h"

using namespace game;

using flowtest::Game;

namespace {

struct Cover : Game {
    explicit Cover(float speed = 0.01f) {
        auto& o = e().createObject("Loading Image");
        image = &o.addComponent<eng::ui::Image>();
        // The alpha of 0.25 shows that starting sets it to 1, and the three different colour
        // values show that fading leaves them alone.
        image->color = {0.2f, 0.3f, 0.4f, 0.25f};
        cover = &o.addComponent<LoadingImage>();
        // Set before the first frame, so the whole fade uses it. A frame lowers alpha by speed, or
        // raises it by 7 * speed in the death fade: 0.01 and 0.07 by default.
        cover->speed = speed;
        object = &o;
    }
    float alpha() const { return image->color.a; }
    float scaleX() const { return object->transform().localScale().x; }
    eng::ui::Image* image;
    LoadingImage* cover;
    eng::Object* object;
};

}  // namespace

TEST(LoadingCover, FadesAt0_6PerSecondAndIsHiddenAfterTwoSeconds) {
    Cover c;
    c.e().runFrame();  // starts opaque, then the first frame's fade
    EXPECT_TRUE(c.cover->fadeAway);
    for (int frame = 1; frame <= 120; ++frame) {
        if (frame > 1) c.e().runFrame();
        // Alpha is 0.99 after frame 1 and passes zero at frame 100, reaching -0.2 at frame 120.
        // The scale is still 1 then, because hiding follows the wait and not the alpha.
        ASSERT_NEAR(c.alpha(), 1.0f - 0.6f * frame / 60.0f, 1e-4f) << "frame " << frame;
        ASSERT_EQ(c.scaleX(), 1.0f) << "frame " << frame;
    }
    // The 2 s wait began in the first frame and ends in the first frame 2 s later.
    c.e().runFrame();
    EXPECT_EQ(c.object->transform().localScale(), (eng::Vec3{0, 0, 0}));
    EXPECT_FALSE(c.cover->fadeAway);
    const float hidden = c.alpha();
    // Frame 121 still fades once before the cover is hidden, giving 1 - 1.21 = -0.21; after that
    // the value stands still.
    EXPECT_NEAR(hidden, 1.0f - 0.6f * 121 / 60.0f, 1e-4f);
    EXPECT_LT(hidden, 0.0f) << "the cover leaves its alpha unclamped";
    c.e().runFrames(60);
    EXPECT_EQ(c.alpha(), hidden);
    // Red, green and blue are the scene's.
    EXPECT_EQ(c.image->color.r, 0.2f);
    EXPECT_EQ(c.image->color.g, 0.3f);
    EXPECT_EQ(c.image->color.b, 0.4f);
}

TEST(LoadingCover, DeathFadeRaisesAt4_2PerSecondAndHoldsFadeAwayOff) {
    Cover c;
    c.e().runFrames(10);
    const float before = c.alpha();
    // Both flags set in the same frame: the fade-out runs once more, then the fade-in.
    c.cover->deathFade = true;
    c.e().runFrame();
    EXPECT_FALSE(c.cover->fadeAway);
    // From 0.9 after ten frames, this frame gives 0.9 - 0.01 + 0.07 = 0.96. Four more frames of
    // fade-in alone lead to 1.24.
    EXPECT_NEAR(c.alpha(), before - 0.01f + 0.07f, 1e-5f);
    const float after = c.alpha();
    c.e().runFrames(4);
    EXPECT_NEAR(c.alpha(), after + 4 * 0.07f, 1e-4f) << "from the next frame only the fade-in runs";
    // A user setting fadeAway again gets one more fade-out step, then it is held off.
    c.cover->fadeAway = true;
    c.e().runFrames(5);
    EXPECT_FALSE(c.cover->fadeAway);
    EXPECT_NEAR(c.alpha(), after + 4 * 0.07f - 0.01f + 5 * 0.07f, 1e-4f);
    EXPECT_GT(c.alpha(), 1.0f) << "the cover leaves its alpha unclamped";
}

TEST(LoadingCover, RatesFollowTheSpeedField) {
    Cover c(0.02f);
    c.e().runFrames(30);
    EXPECT_NEAR(c.alpha(), 1.0f - 1.2f * 0.5f, 1e-4f);
    c.cover->deathFade = true;
    c.e().runFrame();
    c.e().runFrames(10);
    // With speed 0.02, thirty frames leave 0.4. One last fade-out step and eleven fade-in steps
    // follow: 0.4 - 0.02 + 1.54 = 1.92.
    EXPECT_NEAR(c.alpha(), 0.4f - 0.02f + 11 * 0.14f, 1e-4f);
}

TEST(LoadingCover, NothingMovesAtTimeScaleZero) {
    Cover c;
    c.e().time().setTimeScale(0.0f);
    c.e().runFrames(300);
    // Start still runs while time stands still, so alpha is already 1 and not the scene's 0.25.
    EXPECT_EQ(c.alpha(), 1.0f);
    EXPECT_EQ(c.scaleX(), 1.0f);
    EXPECT_TRUE(c.cover->fadeAway);
    c.e().time().setTimeScale(1.0f);
    // The same 121 frames as without a pause: the 300 stopped frames count neither for the fade
    // nor for the wait.
    c.e().runFrames(121);
    EXPECT_EQ(c.scaleX(), 0.0f);
}

TEST(LoadingCover, ParentClearsTheSpriteOnlyInTheFirstTenCompanionLevels) {
    struct Case {
        const char* scene;
        bool cleared;
    };
    // LP1L11 begins with the text LP1L1 and W1L1 is its tail, so a plain prefix or substring test
    // on the name would give wrong answers here.
    for (Case c : {Case{"LP1L1", true}, Case{"LP1L10", true}, Case{"LP1L11", false}, Case{"LP1L30", false},
                   Case{"W1L1", false}, Case{"LP2L1", false}, Case{"Main Menu", false}}) {
        SCOPED_TRACE(c.scene);
        Game g;
        eng::ui::Image* first = nullptr;
        eng::ui::Image* second = nullptr;
        // The callback fills the two pointers through references to locals, so the scene must load
        // within this pass of the loop.
        g.e().registerScene(c.scene, [&](eng::Engine& e) {
            auto& parent = e.createObject("Loading Image Parent");
            parent.addComponent<LoadingImageParent>();
            first = &e.createObject("Loading Image", &parent).addComponent<eng::ui::Image>();
            first->sprite = "cover";
            second = &e.createObject("Other", &parent).addComponent<eng::ui::Image>();
            second->sprite = "other";
        });
        ASSERT_TRUE(g.e().loadSceneNow(c.scene));
        g.e().runFrame();
        EXPECT_EQ(first->sprite, c.cleared ? "" : "cover");
        EXPECT_EQ(second->sprite, "other");
    }
}

TEST(LoadingCover, ACoverWithoutAnImageIsReportedAndHarmless) {
    Game g;
    testing_support::LogCapture log;
    g.e().createObject("Loading Image").addComponent<LoadingImage>();
    // Several frames are run because the missing image must not cause an exception in later
    // updates either.
    g.e().runFrames(3);
    EXPECT_TRUE(log.contains("has no UI image"));
    EXPECT_EQ(log.count(eng::LogKind::Exception), 0u);
}

