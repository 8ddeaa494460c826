// The cat's blob in real levels at 1280x720: it lies at the bodies' place among the level's
// pictures (the fog behind it, so the blob is the colour of the cat's ears and tail), the level's
// own background shows around it, and the blob drawn only around the bodies is the blob drawn over
// the whole screen, for orthographic and perspective level cameras.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/render/sprite_renderer.h"
#include "game/presentation/camera/metaball_effect.h"
#include "tests/presentation/camera/level_rig.h"

using namespace camera_test;

namespace {

float diff(eng::Color a, eng::Color b) { return std::max({std::fabs(a.r - b.r), std::fabs(a.g - b.g), std::fabs(a.b - b.b)}); }
std::string str(eng::Color c) {
    return "(" + std::to_string(std::lround(c.r * 255)) + ", " + std::to_string(std::lround(c.g * 255)) + ", " +
           std::to_string(std::lround(c.b * 255)) + ")";
}

struct Level {
    LevelRig rig;
    eng::Image img;

    Level(const std::string& scene, int useMetaballs, int w = 1280, int h = 720,
          std::function<void(LevelRig&)> before = {}, int frames = 90)
        : rig(w, h) {
        rig.set("UseMetaballs", useMetaballs);
        rig.set("FogSetting", 1);
        if (!rig.e().loadSceneNow(scene)) throw std::runtime_error("no scene " + scene);
        if (before) before(rig);
        rig.frames(frames);
        img = rig.render().readPixels();
    }
    eng::Camera& camera() { return *rig.find("Main Camera")->getComponent<eng::Camera>(); }
    eng::Vec3 screen(eng::Vec3 world) { return camera().worldToScreenPoint(world); }
    eng::Color at(eng::Vec3 world) {
        eng::Vec3 s = screen(world);
        return img.pixel(static_cast<int>(s.x), img.height - 1 - static_cast<int>(s.y));
    }
    eng::Vec3 body(int i) { return rig.find("Liquid " + std::to_string(i))->transform().position(); }
    eng::Color cutOutColour() {
        auto* effect = rig.find("Metaball Camera")->getComponent<game::MetaballEffect>();
        eng::Color c = effect->CutOutMaterial->color();
        c.a = 1;
        return c;
    }
    // The screen rectangle (top row first) of the nine bodies' centres, grown by `margin` pixels.
    std::array<int, 4> catBox(int margin) {
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
        for (int i = 0; i < 9; ++i) {
            eng::Vec3 s = screen(body(i));
            x0 = std::min(x0, s.x), x1 = std::max(x1, s.x);
            y0 = std::min(y0, img.height - 1 - s.y), y1 = std::max(y1, img.height - 1 - s.y);
        }
        return {static_cast<int>(x0) - margin, static_cast<int>(y0) - margin, static_cast<int>(x1) + margin,
                static_cast<int>(y1) + margin};
    }
    void save(const std::string& name) {
        if (const char* out = std::getenv("GAME_TEST_SCREENSHOTS")) img.savePng(std::string(out) + "/" + name);
    }
};

// Pixels of `a` and `b` that differ by more than `tolerance` in any channel, within the box (or
// outside it).
int differing(const eng::Image& a, const eng::Image& b, std::array<int, 4> box, bool inside, float tolerance) {
    int n = 0;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x) {
            bool in = x >= box[0] && x <= box[2] && y >= box[1] && y <= box[3];
            if (in != inside) continue;
            if (diff(a.pixel(x, y), b.pixel(x, y)) > tolerance) ++n;
        }
    return n;
}

}  // namespace

TEST(LevelBlob, TheBlobLiesInFrontOfTheFogInTheColourOfTheCatsTail) {
    // The cut-out colour is the cat's colour, which its ears and tail show too (their pictures
    // are drawn in it); the face is hidden to see the blob under it.
    Level on("W1L1", 1, 1280, 720, {}, 89);
    on.save("w1l1_blob.png");
    while (eng::Object* face = on.rig.find("Face")) face->setActive(false);
    on.rig.frames(1);
    on.img = on.rig.render().readPixels();
    eng::Color cat = on.cutOutColour();
    EXPECT_LT(diff(cat, {245 / 255.0f, 148 / 255.0f, 56 / 255.0f, 1}), 3.0f / 255) << str(cat);
    // The middle of the blob and the gaps between neighbouring bodies: the cat's colour itself,
    // not paled by the fog in front of it.
    int probes = 0;
    for (int i = 0; i < 9; ++i) {
        EXPECT_LT(diff(on.at(on.body(i)), cat), 2.0f / 255) << "body " << i << ": " << str(on.at(on.body(i))) << " for " << str(cat);
        for (int j = i + 1; j < 9; ++j)
            if (eng::Vec3::distance(on.body(i), on.body(j)) < 0.5f) {
                ++probes;
                eng::Color c = on.at((on.body(i) + on.body(j)) * 0.5f);
                EXPECT_LT(diff(c, cat), 2.0f / 255) << "between " << i << " and " << j << ": " << str(c);
            }
    }
    EXPECT_GE(probes, 8);
    // The fog still lies over the level's background, as with the blob off.
    Level off("W1L1", 0);
    eng::Vec3 sky = on.body(0) + eng::Vec3{0, 2.5f, 0};
    EXPECT_LT(diff(on.at(sky), off.at(sky)), 2.0f / 255) << str(on.at(sky)) << " against " << str(off.at(sky));
}

TEST(LevelBlob, AwayFromTheCatTheLevelLooksTheSameWithTheBlobOnAndOff) {
    // World 9's dark and black backgrounds included: the blob has no background of its own.
    struct Case {
        const char* scene;
        eng::Color background;
    } cases[] = {{"W1L1", {0, 0, 0, 0}}, {"W9L1", {0.15f, 0.15f, 0.15f, 1}}, {"W9L10", {0, 0, 0, 1}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        Level on(c.scene, 1), off(c.scene, 0);
        EXPECT_LT(diff(on.camera().backgroundColor, c.background), 1e-6f) << "the level camera keeps its background";
        std::array<int, 4> box = off.catBox(160);
        int total = on.img.width * on.img.height;
        int outside = total - (box[2] - box[0] + 1) * (box[3] - box[1] + 1);
        ASSERT_GT(outside, total / 2);
        int n = differing(on.img, off.img, box, false, 3.0f / 255);
        EXPECT_LT(n, outside / 1000) << n << " of " << outside << " pixels away from the cat differ";
        if (std::string(c.scene) == "W9L10") {
            on.save("w9l10_blob.png");
            off.save("w9l10_no_blob.png");
        }
    }
}

TEST(LevelBlob, TheBlobDrawnAroundTheBodiesIsTheBlobDrawnOverTheWholeScreen) {
    // The whole-screen picture: an invisible body on the blob camera's layer that fills the view
    // makes the bodies' part of the picture the whole of it.
    auto whole = [](LevelRig& rig) {
        eng::Object& o = rig.e().createObject("Everywhere");
        o.setLayer(8);
        o.transform().setLocalScale({4000, 4000, 1});
        auto& s = o.addComponent<eng::SpriteRenderer>();
        s.sprite = rig.render().sprite("Square");
        s.color = {1, 1, 1, 0};
    };
    auto perspective = [](LevelRig& rig) {
        auto* cam = rig.find("Main Camera")->getComponent<eng::Camera>();
        cam->projection = eng::Projection::Perspective;
        cam->fieldOfView = 60;
        eng::Vec3 p = cam->transform().position();
        // At z -10 a 60 degree view shows about 5.8 units above and below its centre.
        cam->transform().setPosition({p.x, p.y, -5.2f});
    };
    struct Case {
        const char* scene;
        int w, h;
        bool perspective;
    } cases[] = {{"W1L1", 1280, 720, false}, {"W1L1", 1920, 1080, false}, {"W1L1", 1280, 720, true},
                 {"W9L1", 1280, 720, false}, {"W1L10", 1366, 768, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.scene) + " " + std::to_string(c.w) + "x" + std::to_string(c.h) +
                     (c.perspective ? " nearer perspective" : " level camera"));
        auto setUp = [&](bool everywhere) {
            return [&, everywhere](LevelRig& rig) {
                if (c.perspective) perspective(rig);
                if (everywhere) whole(rig);
            };
        };
        Level limited(c.scene, 1, c.w, c.h, setUp(false)), reference(c.scene, 1, c.w, c.h, setUp(true));
        Level off(c.scene, 0, c.w, c.h, setUp(false));
        // Compared around the cat: far from it the whole-screen picture's transparent cover also
        // lies over the door's glow, which the real game never draws under a blob.
        std::array<int, 4> box = limited.catBox(160);
        int blob = differing(limited.img, off.img, box, true, 3.0f / 255);
        EXPECT_GT(blob, 200) << "the blob shows";
        int n = differing(limited.img, reference.img, box, true, 2.0f / 255);
        EXPECT_LE(n, blob / 200) << n << " pixels differ (blob of " << blob << ")";
        if (c.perspective && c.w == 1280) limited.save("w1l1_blob_perspective.png");
    }
}
