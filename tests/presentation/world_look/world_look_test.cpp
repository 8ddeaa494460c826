// The world tint, the fog, the background particles, the mobile removal and the level title, by scene.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/render/particles.h"
#include "engine/ui/graphic.h"
#include "game/presentation/world_look/background_particles.h"
#include "game/presentation/world_look/color_changer.h"
#include "game/presentation/world_look/destroy_on_mobile.h"
#include "game/presentation/world_look/fog_script.h"
#include "game/presentation/world_look/level_intro_text.h"
#include "game/presentation/world_look/mechanism_accent.h"
#include "game/shared/scene_names.h"
#include "tests/presentation/camera/level_rig.h"

using namespace camera_test;
using game::ColorChanger;
using eng::Color;

namespace {

// The four channels all differ, so a swapped or half-written colour can't compare equal. Its alpha
// of 0.8 also differs from both fog alphas used below.
const Color kDesigned{0.5f, 0.6f, 0.7f, 0.8f};

// Borrowed pointers to components that belong to the rig's scene, so they are of use only while
// that rig lives. A pointer stays null when addTinted was not asked for that component.
struct Tinted {
    eng::SpriteRenderer* sprite = nullptr;
    eng::ParticleEmitter* particles = nullptr;
};

// The ColorChanger goes on in every combination, even with neither a sprite nor an emitter, so
// that the empty case is exercised too. The designed colours are set here, before the first frame
// runs, so they are what the tint has to replace.
Tinted addTinted(eng::Engine& e, bool sprite, bool particles) {
    Tinted t;
    eng::Object& o = e.createObject("Tinted");
    if (sprite) {
        t.sprite = &o.addComponent<eng::SpriteRenderer>();
        t.sprite->color = kDesigned;
    }
    if (particles) {
        t.particles = &o.addComponent<eng::ParticleEmitter>();
        t.particles->startColor = kDesigned;
    }
    o.addComponent<ColorChanger>();
    return t;
}

}  // namespace

// The closing loop turns a running number into world and level: n = 37 gives 36 / 10 + 1 = 4 and
// 36 % 10 + 1 = 7, while n = 40 still falls in world 4 as level 10.
TEST(WorldTint, EachSceneTintsSpriteAndParticlesWithItsWorldsColour) {
    struct Case {
        const char* scene;
        Color sprite, particles;
    } cases[] = {
        {"W1L1", ColorChanger::dynamicColor1, ColorChanger::dynamicColor1},
        {"W4L10", {0.383f, 0.853f, 0.201f, 1}, {0.383f, 0.853f, 0.201f, 1}},
        {"W9L10", ColorChanger::dynamicColor9, ColorChanger::dynamicColor9},
        {"LP1L1", ColorChanger::dynamicColorLP1, ColorChanger::dynamicColorLP1},
        {"LP1L30", ColorChanger::dynamicColorLP1, ColorChanger::dynamicColorLP1},
        {"LP2L3", ColorChanger::dynamicColor3, ColorChanger::dynamicColor3},
        {"LP2L8", ColorChanger::dynamicColor8, ColorChanger::dynamicColor8},
        {"LP2L9", {0.2f, 0.2f, 0.2f, 1}, {0.2001f, 0.2001f, 0.2001f, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        // Declared before the rig, so it is already capturing while the rig is built and is
        // destroyed after it.
        testing_support::LogCapture log;
        LevelRig rig;
        Tinted both, spriteOnly, particlesOnly;
        rig.load(c.scene, [&](eng::Engine& e) {
            both = addTinted(e, true, true);
            spriteOnly = addTinted(e, true, false);
            particlesOnly = addTinted(e, false, true);
            addTinted(e, false, false);  // nothing to tint: skipped quietly
        });
        rig.frames(1);
        EXPECT_EQ(both.sprite->color, c.sprite);
        // The start colour is a range; both ends must take the tint, or particles would still vary
        // between the old colour and the new one.
        EXPECT_EQ(both.particles->startColor.min, c.particles);
        EXPECT_EQ(both.particles->startColor.max, c.particles);
        EXPECT_EQ(spriteOnly.sprite->color, c.sprite);
        EXPECT_EQ(particlesOnly.particles->startColor.min, c.particles);
        // Four objects carry a ColorChanger here, counting the one with nothing to tint, and
        // "LP2L9" expects four lines. It is also the one case whose sprite and particle colours
        // differ, 0.2 against 0.2001.
        EXPECT_EQ(log.count("WÖWÖWÖWÖW"), std::string(c.scene) == "LP2L9" ? 4u : 0u);
        EXPECT_EQ(log.count(eng::LogKind::Error), 0u);
    }
    // Every level but the reset pack's first has colours.
    for (int n = 1; n <= game::scenes::kMainLevels; ++n)
        EXPECT_TRUE(ColorChanger::tintFor(game::scenes::mainLevelScene((n - 1) / 10 + 1, (n - 1) % 10 + 1)));
}

// "W10L1" and "W1L11" lie just past the last world and the last level, and "L" is too short to
// hold either number.
TEST(WorldTint, ScenesWithoutColoursSayTheyUseTheDefaultOnceEachAndChangeNothing) {
    for (const char* scene : {"LP2L10", "Main Menu", "Credits", "LP1 Credits", "W10L1", "W1L11", "L"}) {
        SCOPED_TRACE(scene);
        testing_support::LogCapture log;
        LevelRig rig;
        Tinted a, b;
        rig.load(scene, [&](eng::Engine& e) {
            a = addTinted(e, true, true);
            b = addTinted(e, true, false);
        });
        // Two frames, so that a message repeated per frame would push the count past two. Object a
        // has both a sprite and an emitter yet still accounts for one line.
        rig.frames(2);
        EXPECT_EQ(a.sprite->color, kDesigned);
        EXPECT_EQ(a.particles->startColor.min, kDesigned);
        EXPECT_EQ(b.sprite->color, kDesigned);
        EXPECT_EQ(log.count("Colors not programmed! Using default colors."), 2u);
    }
}

// Each world's mechanisms share one accent, which is neither the hue of the world's ground nor
// that of any hazard (lava, fire, the spikes' red, the packs' kill zones), whatever the tint.
TEST(MechanismAccent, EachWorldsAccentIsFarFromItsGroundAndFromEveryHazard) {
    // Hue in degrees from 0 up to 360, or -1 for grey, where the division by d would have no
    // meaning. std::fmod keeps the sign of its first argument, so reds leaning to blue come out
    // negative and need the added 360: the spikes' red gives -0.02 / 0.66 * 60, about -1.8, hence
    // 358.2.
    auto hue = [](Color c) {
        float mx = std::max({c.r, c.g, c.b}), mn = std::min({c.r, c.g, c.b}), d = mx - mn;
        if (d <= 1e-4f) return -1.0f;  // grey: no hue
        float h = mx == c.r ? std::fmod((c.g - c.b) / d, 6.0f) : mx == c.g ? (c.b - c.r) / d + 2.0f : (c.r - c.g) / d + 4.0f;
        return h * 60.0f < 0.0f ? h * 60.0f + 360.0f : h * 60.0f;
    };
    // Distance the short way round the colour circle: hues 350 and 10 differ by 340, which becomes
    // 20. A grey has no hue to clash with and counts as 180, the largest distance, so the grey
    // ground of "LP2L9" passes.
    auto apart = [&](Color a, Color b) {
        float ha = hue(a), hb = hue(b);
        if (ha < 0 || hb < 0) return 180.0f;
        float d = std::fabs(ha - hb);
        return std::min(d, 360.0f - d);
    };
    const Color hazards[] = {{1.0f, 0.45f, 0.08f, 1},   // lava
                             {1.0f, 0.35f, 0.05f, 1},   // fire
                             {0.86f, 0.2f, 0.22f, 1},   // spikes' red
                             {0.95f, 0.15f, 0.25f, 1}}; // a pack's kill zone
    for (const char* scene : {"W1L1", "W2L5", "W3L1", "W4L10", "W5L7", "W6L2", "W7L3", "W8L8", "W9L4", "LP1L7",
                              "LP2L3", "LP2L9", "LP2L10"}) {
        SCOPED_TRACE(scene);
        auto accent = game::MechanismAccent::accentFor(scene);
        ASSERT_TRUE(accent.has_value());
        auto tint = ColorChanger::tintFor(scene);
        // "LP2L10" has no tint but must still have an accent, so the ground comparison is skipped
        // for it.
        if (tint) {
            EXPECT_GE(apart(*accent, tint->sprite), 90.0f) << "the ground's hue";
        }
        // The hazards' hues run from about 352 through 0 to 24, so 60 degrees of clearance leaves
        // a coloured accent roughly the span from 84 to 292.
        for (const Color& h : hazards) EXPECT_GE(apart(*accent, h), 60.0f) << "a hazard's hue";
        EXPECT_GE(std::max({accent->r, accent->g, accent->b}), 0.9f) << "light, to stand out from the backdrop";
    }
    for (const char* scene : {"Main Menu", "W10L1", "Credits"}) EXPECT_FALSE(game::MechanismAccent::accentFor(scene)) << scene;
}

// The accent colours its object's sprite at the scene's start and keeps the sprite's alpha.
TEST(MechanismAccent, ColoursItsSpriteAtTheStartAndKeepsItsAlpha) {
    LevelRig rig;
    eng::SpriteRenderer* sprite = nullptr;
    rig.load("W6L2", [&](eng::Engine& e) {
        eng::Object& o = e.createObject("Pad");
        sprite = &o.addComponent<eng::SpriteRenderer>();
        sprite->color = {1, 1, 1, 0.5f};
        o.addComponent<game::MechanismAccent>();
    });
    rig.frames(1);
    Color want = *game::MechanismAccent::accentFor("W6L2");
    // The comparison below covers all four channels, so the expected colour needs the sprite's own
    // alpha in place of the accent's.
    want.a = 0.5f;
    EXPECT_EQ(sprite->color, want);
}

// Names without a usable world digit keep the designed red, green and blue but still get a new
// alpha: "" and "W" have no second character, "LP2L3" has a letter there and "X0" a zero.
TEST(Fog, TakesItsWorldsColourByTheSecondCharacterAndItsAlphaByTheMainFloor) {
    // The alphas 0.9 and 0.6 are never expected below, which shows that a world colour gives the
    // fog its red, green and blue alone.
    const Color w4{0.4f, 0.1f, 0.2f, 0.9f}, w1{0.9f, 0.8f, 0.7f, 0.6f};
    struct Case {
        const char* scene;
        bool mainFloor;
        Color rgb;
        float alpha;
    } cases[] = {{"W4L10", true, w4, 0.15f},        {"W4L10", false, w4, 0.2155f}, {"W1L3", false, w1, 0.2155f},
                 {"LP2L3", true, kDesigned, 0.15f}, {"Main Menu", false, kDesigned, 0.2155f},
                 {"W", false, kDesigned, 0.2155f},  {"", false, kDesigned, 0.2155f}, {"X0", true, kDesigned, 0.15f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.scene + "\"" + (c.mainFloor ? " with a main floor" : ""));
        LevelRig rig;
        eng::SpriteRenderer* fog = nullptr;
        rig.load(c.scene, [&](eng::Engine& e) {
            eng::Object& o = e.createObject("Fog 1");
            fog = &o.addComponent<eng::SpriteRenderer>();
            fog->color = kDesigned;
            auto& f = o.addComponent<game::FogScript>();
            f.world1Color = w1;
            f.world4Color = w4;
            // Created after the script was added, so the script has to look for the floor once the
            // scene is built, not at the moment it is attached.
            if (c.mainFloor) e.createObject("Main Floor");
        });
        rig.frames(1);
        EXPECT_EQ(fog->color.r, c.rgb.r);
        EXPECT_EQ(fog->color.g, c.rgb.g);
        EXPECT_EQ(fog->color.b, c.rgb.b);
        EXPECT_EQ(fog->color.a, c.alpha);
        eng::Object* o = rig.find("Fog 1");
        ASSERT_NE(o, nullptr) << "the fog stays";
        EXPECT_EQ(o->getComponent<game::FogScript>(), nullptr) << "the behaviour goes";
    }
}

TEST(LevelTitle, MainLevelsShowLevelWorldDashLevelAndOtherScenesKeepTheirText) {
    for (int w = 1; w <= 9; ++w)
        for (int l = 1; l <= 10; ++l)
            EXPECT_EQ(game::LevelIntroText::titleFor(game::scenes::mainLevelScene(w, l)),
                      "Level " + std::to_string(w) + "-" + std::to_string(l));
    // An empty title means the scene has none. The near misses are a level past 10, a world past 9
    // and lower-case letters.
    for (const char* scene : {"LP1L4", "LP2L3", "Main Menu", "W1L11", "W10L1", "w1l1"})
        EXPECT_EQ(game::LevelIntroText::titleFor(scene), "") << scene;

    // One scene for each outcome: a title replaces the designed text, and an empty title leaves it
    // alone.
    for (auto [scene, shown] : {std::pair{"W4L10", "Level 4-10"}, std::pair{"LP2L3", "Designed"}}) {
        LevelRig rig;
        eng::ui::Text* text = nullptr;
        rig.load(scene, [&](eng::Engine& e) {
            text = &e.createObject("Level Text").addComponent<eng::ui::Text>();
            text->text = "Designed";
            text->object().addComponent<game::LevelIntroText>();
        });
        rig.frames(1);
        EXPECT_EQ(text->text, shown) << scene;
    }
}

TEST(SceneRemovals, BackgroundParticlesGoInEverySceneAndMobileOnlyObjectsOnPhones) {
    for (const char* platform : {"linux", "android-phone", "android-tablet"}) {
        SCOPED_TRACE(platform);
        // The platform is given when the rig is built, so each one needs a rig of its own.
        LevelRig rig(320, 180, platform);
        rig.load("W2L2", [](eng::Engine& e) {
            eng::Object& bg = e.createObject("Background Particles");
            bg.addComponent<eng::ParticleEmitter>();
            bg.addComponent<game::BackgroundParticles>();
            e.createObject("Desktop Hint").addComponent<game::DestroyOnMobile>();
        });
        rig.frames(1);
        EXPECT_EQ(rig.find("Background Particles"), nullptr);
        // Compares two truth values: the hint must be there on linux and gone on both the phone
        // and the tablet.
        EXPECT_EQ(rig.find("Desktop Hint") != nullptr, std::string(platform) == "linux");
    }
}
