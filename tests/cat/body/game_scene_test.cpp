// The test scene "Game" as a player meets it: the cat settles on the floor as one blob, and only
// its liquid form flows through the gap under the hanging wall.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "app/setup.h"
#include "engine/render/camera.h"
#include "engine/render/render.h"
#include "game/cat/body/player_liquid_control.h"
#include "tests/support/harness.h"

using game::PlayerLiquidControl;

namespace {

// Holds the cat's direction and form flags on all nine bodies every frame, as the dispatcher
// would while keys are held.
class HoldFlags : public eng::Behaviour {
public:
    bool goRight = false, isLiquid = false;
    void onFrame() override {
        for (int i = 0; i < 9; ++i)
            if (eng::Object* b = engine().find("Liquid " + std::to_string(i)))
                if (auto* plc = b->getComponent<PlayerLiquidControl>()) {
                    plc->goRight = goRight;
                    plc->isLiquid = isLiquid;
                }
    }
};

struct Game {
    std::unique_ptr<eng::Engine> engine;
    std::array<eng::RigidBody2D*, 9> rb{};

    Game() {
        eng::RunOptions options;
        options.headless = true;
        options.frameTime = 1.0 / 60.0;
        std::string error;
        engine = app::makeEngine(options, error);
        if (!engine) throw std::runtime_error(error);
        if (!engine->loadSceneNow("Game")) throw std::runtime_error("no scene Game");
        for (int i = 0; i < 9; ++i)
            rb[i] = engine->find("Liquid " + std::to_string(i))->getComponent<eng::RigidBody2D>();
    }
    float minX() const {
        float m = 1e9f;
        for (auto* b : rb) m = std::min(m, b->position().x);
        return m;
    }
    float maxX() const {
        float m = -1e9f;
        for (auto* b : rb) m = std::max(m, b->position().x);
        return m;
    }
};

constexpr float kFloorTop = -2.5f;
constexpr float kGapWallLeft = 1.3f, kGapWallRight = 1.7f;

}  // namespace

TEST(GameScene, TheCatSettlesOnTheFloorAsOneBlob) {
    testing_support::LogCapture log;
    Game game;
    game.engine->runFrames(180);

    eng::Vec2 lead = game.rb[0]->position();
    float lowest = 1e9f;
    for (auto* b : game.rb) {
        EXPECT_LT(eng::Vec2::distance(b->position(), lead), 0.25f) << "the bodies keep together";
        EXPECT_LT(b->velocity().length(), 0.05f) << "at rest";
        lowest = std::min(lowest, b->position().y);
    }
    EXPECT_NEAR(lowest, kFloorTop + 0.3f, 0.02f) << "the lowest bodies lie on the floor";
    // The scene and the cat's template load cleanly and the cat's behaviours report nothing.
    for (auto& [kind, text] : log.lines)
        for (const char* mine : {"Cat.json", "Cat Body.json", "Game.json", "PlayerLiquidControl", "PlayerJump", "PlayerCollisionControl",
                                 "PlayerMetaballColorSetup", "MetaballEffect"})
            EXPECT_EQ(text.find(mine), std::string::npos) << text;

    // In the picture the cat's colour fills the spot of its lead body.
    auto* render = game.engine->module<eng::Render>();
    ASSERT_NE(render, nullptr);
    game.engine->runFrame();
    eng::Image shot = render->readPixels();
    ASSERT_FALSE(shot.empty());
    shot.savePng(::testing::TempDir() + "game_scene.png");
    eng::Camera* cam = render->mainCamera();
    ASSERT_NE(cam, nullptr);
    eng::Vec3 p = cam->worldToScreenPoint({lead.x + 0.1f, lead.y - 0.15f, 0.0f});
    eng::Color c = shot.pixel(static_cast<int>(p.x), shot.height - 1 - static_cast<int>(p.y));
    const eng::Color cat = PlayerLiquidControl::defaultColor;
    EXPECT_NEAR(c.r, cat.r, 0.03f);
    EXPECT_NEAR(c.g, cat.g, 0.03f);
    EXPECT_NEAR(c.b, cat.b, 0.03f);
}

TEST(GameScene, OnlyTheLiquidCatFlowsThroughTheGap) {
    for (bool liquid : {false, true}) {
        SCOPED_TRACE(liquid ? "liquid" : "normal");
        Game game;
        game.engine->runFrames(30);
        auto& hold = game.engine->createObject("Test Driver").addComponent<HoldFlags>();
        hold.goRight = true;
        hold.isLiquid = liquid;
        game.engine->runFrames(240);
        if (liquid) {
            EXPECT_GT(game.minX(), kGapWallRight) << "all nine bodies came through";
            for (auto* b : game.rb)
                EXPECT_LT(eng::Vec2::distance(b->position(), game.rb[0]->position()), 0.55f) << "still one cat";
        } else {
            EXPECT_LT(game.maxX(), kGapWallLeft) << "the normal cat is too big for the gap";
        }
    }
}
