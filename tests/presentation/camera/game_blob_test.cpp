// The test scene "Game" as a player sees it: the cat at rest is one smooth blob, its liquid form
// a flat puddle, and with the blob drawing switched off its nine bodies show as circles.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/cat/body/player_liquid_control.h"
#include "game/presentation/camera/metaball_effect.h"
#include "tests/presentation/camera/level_rig.h"

using namespace camera_test;

namespace {

// Holds the liquid form on all nine bodies every frame, as the dispatcher would while the key is held.
class HoldLiquid : public eng::Behaviour {
public:
    void onFrame() override {
        for (int i = 0; i < 9; ++i)
            if (eng::Object* b = engine().find("Liquid " + std::to_string(i)))
                if (auto* plc = b->getComponent<game::PlayerLiquidControl>()) plc->isLiquid = true;
    }
};

struct GameView {
    LevelRig rig{1280, 720};
    eng::Image img;
    eng::Camera* cam = nullptr;

    explicit GameView(int useMetaballs, bool liquid = false, int frames = 180) {
        rig.set("UseMetaballs", useMetaballs);
        if (!rig.e().loadSceneNow("Game")) throw std::runtime_error("no scene Game");
        if (liquid) rig.e().createObject("Hold").addComponent<HoldLiquid>();
        rig.e().runFrames(frames);
        // The face and ears sit on the blob; hide them to see its outline.
        for (const char* part : {"Face", "Ear Left", "Ear Right", "Tail"})
            while (eng::Object* o = rig.find(part)) o->setActive(false);
        rig.e().runFrame(1.0 / 60);
        img = rig.render().readPixels();
        cam = rig.find("Main Camera")->getComponent<eng::Camera>();
    }
    eng::Vec2 body(int i) { return rig.find("Liquid " + std::to_string(i))->transform().position().xy(); }
    eng::Color at(eng::Vec2 w) {
        eng::Vec3 s = cam->worldToScreenPoint({w.x, w.y, 0});
        return img.pixel(static_cast<int>(s.x), img.height - 1 - static_cast<int>(s.y));
    }
    void save(const std::string& name) {
        if (const char* out = std::getenv("GAME_TEST_SCREENSHOTS")) img.savePng(std::string(out) + "/" + name);
    }
};

float diff(eng::Color a, eng::Color b) { return std::max({std::fabs(a.r - b.r), std::fabs(a.g - b.g), std::fabs(a.b - b.b)}); }

// The pixels of one colour: bounding box, and whether every row and column of the box crosses
// the shape in one unbroken run (a smooth, convex-ish outline has no notches between bodies).
struct Shape {
    int count = 0, x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;
    int brokenRows = 0;
    static Shape of(const eng::Image& img, eng::Color c) {
        Shape s;
        auto in = [&](int x, int y) { return diff(img.pixel(x, y), c) < 0.04f; };
        for (int y = 0; y < img.height; ++y)
            for (int x = 0; x < img.width; ++x)
                if (in(x, y)) {
                    ++s.count;
                    s.x0 = std::min(s.x0, x), s.x1 = std::max(s.x1, x);
                    s.y0 = std::min(s.y0, y), s.y1 = std::max(s.y1, y);
                }
        for (int y = s.y0; y <= s.y1; ++y) {
            int runs = 0;
            bool prev = false;
            for (int x = s.x0; x <= s.x1; ++x) {
                bool now = in(x, y);
                runs += now && !prev;
                prev = now;
            }
            s.brokenRows += runs > 1;
        }
        return s;
    }
    int width() const { return x1 - x0 + 1; }
    int height() const { return y1 - y0 + 1; }
};

}  // namespace

TEST(GameBlob, TheCatAtRestIsOneSmoothBlobAndItsLiquidFormAPuddle) {
    GameView rest(1);
    rest.save("game_blob.png");
    auto* effect = rest.rig.find("Metaball Camera")->getComponent<game::MetaballEffect>();
    ASSERT_TRUE(effect && effect->enabled() && effect->CutOutMaterial);
    eng::Color blob = effect->CutOutMaterial->color();
    blob.a = 1;
    // Every pair of neighbouring bodies has blob colour between them.
    int pairs = 0;
    for (int i = 0; i < 9; ++i)
        for (int j = i + 1; j < 9; ++j) {
            eng::Vec2 a = rest.body(i), b = rest.body(j);
            if (eng::Vec2::distance(a, b) > 0.6f) continue;
            ++pairs;
            EXPECT_LT(diff(rest.at((a + b) * 0.5f), blob), 0.02f) << "between bodies " << i << " and " << j;
        }
    EXPECT_GE(pairs, 8);
    Shape s = Shape::of(rest.img, blob);
    EXPECT_GT(s.count, 1000);
    EXPECT_EQ(s.brokenRows, 0) << "one unbroken outline";

    GameView puddle(1, true, 240);
    puddle.save("game_puddle.png");
    Shape p = Shape::of(puddle.img, blob);
    EXPECT_GT(p.count, 1000);
    EXPECT_GT(p.width(), 2 * p.height()) << "a puddle: " << p.width() << " x " << p.height();
    EXPECT_GT(static_cast<double>(p.width()) / p.height(), 1.5 * s.width() / s.height());
}

TEST(GameBlob, WithTheBlobSwitchedOffTheNineBodiesShowAsTheirOwnCircles) {
    GameView off(0);
    off.save("game_circles.png");
    EXPECT_EQ(off.rig.find("Metaball Camera"), nullptr) << "switched off and gone";
    auto* body = off.rig.find("Liquid 4")->getComponent<eng::SpriteRenderer>();
    eng::Color c = body->color;
    EXPECT_LT(diff(off.at(off.body(4)), c), 0.03f) << "the body's own sprite colour";
}
