// The small menu widgets in the developers' room "Widget Test": the accelerating scroll view,
// the level list's height cap, the on-screen log, the promotional caption and the pause test.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/ui/graphic.h"
#include "game/menus/widgets/level_list.h"
#include "game/menus/widgets/move_scroll_rect.h"
#include "game/menus/widgets/on_screen_log.h"
#include "game/menus/widgets/promo_text_script.h"
#include "game/menus/widgets/test_coroutine.h"
#include "tests/support/game_road.h"

namespace {

// Starts the scene and runs one frame before a test touches it. The accessors dereference what
// find and getComponent return, so they need a scene that holds the three named objects with those
// components.
class WidgetRoom {
public:
    WidgetRoom() {
        g.start("Widget Test");
        g.runFrames(1);
    }
    game::MoveScrollRect& scroll() { return *g.find("Scroll View")->getComponent<game::MoveScrollRect>(); }
    game::OnScreenLog& screenLog() { return *g.find("On Screen Log")->getComponent<game::OnScreenLog>(); }
    eng::Object& caption() { return *g.find("Promo Caption"); }
    std::string captionText() { return caption().getComponent<eng::ui::Text>()->text; }
    // Queues two input frames, all keys down and then all keys up, and runs two frames to use them
    // up. Keys given in one call go down together, which the "9 is tested last" check needs. A
    // test that counts frames has to allow for these two.
    void tap(std::initializer_list<eng::Key> keys) {
        eng::InputFrame down, up;
        for (eng::Key k : keys) {
            down.press(k);
            up.release(k);
        }
        g.input().script().push(down);
        g.input().script().push(up);
        g.runFrames(2);
    }

    road::TestGame g;
};

eng::ui::MoveEvent down() { return {eng::ui::MoveDirection::Down, {0.0f, -1.0f}}; }
eng::ui::MoveEvent up() { return {eng::ui::MoveDirection::Up, {0.0f, 1.0f}}; }

TEST(MoveScrollRect, MovesAccelerateTurnAroundAndDecay) {
    WidgetRoom room;
    game::MoveScrollRect& s = room.scroll();
    auto e = down();
    s.onMove(e);
    EXPECT_FLOAT_EQ(s.ySpeed, -0.1f);
    s.onMove(e);
    EXPECT_FLOAT_EQ(s.ySpeed, -0.3f) << "a second move before the next frame";
    const float before = s.normalizedPosition().y;
    room.g.runFrames(1);
    EXPECT_NEAR(s.ySpeed, -0.27f, 1e-6f);
    EXPECT_NEAR(s.normalizedPosition().y, before - 0.03f, 1e-4f);
    auto u = up();
    s.onMove(u);
    EXPECT_NEAR(s.ySpeed, 0.1f, 1e-6f) << "a move against the speed turns it round";
    s.ySpeed = 0.0f;
    const float still = s.normalizedPosition().y;
    room.g.runFrames(3);
    EXPECT_EQ(s.normalizedPosition().y, still) << "no speed, no movement";
}

TEST(MoveScrollRect, ClampedViewNeverLeavesItsRangeAndClicksSelectIt) {
    WidgetRoom room;
    game::MoveScrollRect& s = room.scroll();
    // At the rate of the test above, a speed of 500 would shift the position by 50 in one frame,
    // far beyond the range of 0 to 1 at either end.
    for (float speed : {-500.0f, 500.0f}) {
        s.ySpeed = speed;
        for (int i = 0; i < 5; ++i) {
            room.g.runFrames(1);
            EXPECT_GE(s.vPos, 0.0f);
            EXPECT_LE(s.vPos, 1.0f);
        }
    }
    room.g.log.clear();
    room.g.click("Scroll View");
    EXPECT_EQ(room.g.selectedName(), "Scroll View");
    EXPECT_TRUE(room.g.log.contains("pressed: Scroll View")) << "the logging copy writes the click";
    // Now the arrows reach it.
    s.ySpeed = 0.0f;
    // The arrow key goes to the selected object, hence the click first. The speed was zeroed so
    // that a negative value must come from this key.
    room.tap({eng::Key::DownArrow});
    EXPECT_LT(s.ySpeed, 0.0f);
}

TEST(MoveScrollRect, ElasticViewMayPassItsEnds) {
    WidgetRoom room;
    game::MoveScrollRect& s = room.scroll();
    s.movementType = eng::ui::MovementType::Elastic;
    // From the upper end, one frame at speed 3 goes about 0.3 too far, where a clamped view would
    // stop at 1.
    s.setNormalizedPosition({0.0f, 1.0f});
    s.ySpeed = 3.0f;
    room.g.runFrames(1);
    EXPECT_GT(s.vPos, 1.0f);
}

TEST(LevelList, CapsItsWorldHeightAt1000) {
    road::TestGame g;
    g.start("Widget Test");
    eng::Object& parent = g.e().createObject("List Parent");
    parent.transform().setPosition({0.0f, 700.0f, 0.0f});
    eng::Object& list = g.e().createObject("List", &parent);
    list.addComponent<game::LevelList>();
    // The local height of 900 is below the cap, but with the parent's 700 it makes 1600 in the
    // world, so this passes only if world height is capped. Later 700 + 100 = 800 stays untouched.
    list.transform().setLocalPosition({12.0f, 900.0f, 3.0f});
    g.runFrames(1);
    EXPECT_FLOAT_EQ(list.transform().position().y, 1000.0f);
    EXPECT_FLOAT_EQ(list.transform().position().x, 12.0f);
    EXPECT_FLOAT_EQ(list.transform().position().z, 3.0f);
    list.transform().setLocalPosition({0.0f, 100.0f, 0.0f});
    g.runFrames(1);
    EXPECT_FLOAT_EQ(list.transform().position().y, 800.0f) << "lower is left alone";
}

TEST(OnScreenLog, KeepsTheEngineLogAsEntries) {
    WidgetRoom room;
    game::OnScreenLog& log = room.screenLog();
    // Lines logged during startup would upset the counts below.
    log.myLogQueue.clear();
    eng::log::warning("Careful now");
    ASSERT_EQ(log.myLogQueue.size(), 1u);
    EXPECT_EQ(log.myLogQueue.back(), "\n [Warning] : Careful now");
    EXPECT_EQ(log.myLog, "\n [Warning] : Careful now");
    log.HandleLog("It broke", "at the place", eng::LogKind::Exception);
    ASSERT_EQ(log.myLogQueue.size(), 3u);
    EXPECT_EQ(log.myLogQueue[1], "\n [Exception] : It broke");
    EXPECT_EQ(log.myLogQueue[2], "\nat the place");
    EXPECT_EQ(log.myLog, "\n [Warning] : Careful now\n [Exception] : It broke\nat the place");
    // Outside text is drawn as it is, never as a format.
    eng::log::info("%s%n 100%");
    EXPECT_EQ(log.myLogQueue.back(), "\n [Log] : %s%n 100%");
    room.g.runFrames(1);

    // It outlives the scene, and a disabled log hears nothing.
    room.g.e().loadScene("Game");
    room.g.runFrames(2);
    // Comparing addresses shows that the same object lived on, not that the new scene has another
    // of that name.
    ASSERT_EQ(room.g.find("On Screen Log"), &log.object());
    log.setEnabled(false);
    const size_t kept = log.myLogQueue.size();
    eng::log::info("unheard");
    EXPECT_EQ(log.myLogQueue.size(), kept);
}

TEST(OnScreenLog, KeepsOnlyTheNewestEntries) {
    WidgetRoom room;
    game::OnScreenLog& log = room.screenLog();
    for (int i = 0; i < 1000; ++i) log.HandleLog("line " + std::to_string(i), "", eng::LogKind::Log);
    EXPECT_EQ(log.myLogQueue.size(), game::OnScreenLog::kMaxEntries);
    EXPECT_EQ(log.myLogQueue.front(), "\n [Log] : line " + std::to_string(1000 - game::OnScreenLog::kMaxEntries));
    EXPECT_EQ(log.myLogQueue.back(), "\n [Log] : line 999");
    // rfind with position 0 is a starts-with test. The newest 200 of 1000 lines are 800 to 999, so
    // this literal holds for a kMaxEntries of 200 and must change with it.
    EXPECT_EQ(log.myLog.rfind("\n [Log] : line 800", 0), 0u);
}

TEST(PromoTextScript, NumberKeysSwitchTheCaptionAndResetItsGrowth) {
    WidgetRoom room;
    room.tap({eng::Key::Alpha3});
    EXPECT_EQ(room.captionText(), "90 levels");
    room.tap({eng::Key::Alpha3, eng::Key::Alpha9});
    EXPECT_EQ(room.captionText(), "A cat") << "9 is tested last";
    room.tap({eng::Key::Alpha0});
    EXPECT_EQ(room.captionText(), "A cat") << "0 is none of them";
    // Growth per physics step on x and y.
    room.tap({eng::Key::Alpha8});
    // Read after the tap, so that growth during its two frames is not measured.
    const eng::Vec3 s0 = room.caption().transform().localScale();
    room.g.runFrames(30);  // 0.5 s: 25 steps of 0.02 s
    const eng::Vec3 s1 = room.caption().transform().localScale();
    const float speed = room.caption().getComponent<game::PromoTextScript>()->speed;
    EXPECT_NEAR(s1.x - s0.x, 25 * speed, 1e-5f);
    EXPECT_NEAR(s1.y - s0.y, 25 * speed, 1e-5f);
    EXPECT_EQ(s1.z, 1.0f);
    room.tap({eng::Key::Alpha1});
    const eng::Vec3 reset = room.caption().transform().localScale();
    // The reset to 0.5 happens inside the tap, whose two frames (about 0.033 s) can hold up to two
    // physics steps of growth, hence the tolerance.
    EXPECT_NEAR(reset.x, 0.5f, 2 * speed);
    EXPECT_NEAR(reset.y, 0.5f, 2 * speed);
}

TEST(TestCoroutine, EscapePausesAndTheSequenceRunsOnFramesThenGameTime) {
    WidgetRoom room;
    room.g.log.clear();
    room.tap({eng::Key::Escape});
    EXPECT_EQ(room.g.e().time().timeScale(), 0.0f);
    // The five numbered lines appear although the time scale is 0, since that part of the sequence
    // waits for frames and not for game time.
    room.g.runFrames(10);
    for (int f = 0; f < 5; ++f) EXPECT_EQ(room.g.log.count("frame " + std::to_string(f)), 1u) << f;
    EXPECT_EQ(room.g.log.count("start delay 5 s"), 1u);
    room.g.runFrames(600);  // ten seconds paused: no game time passes
    EXPECT_FALSE(room.g.log.contains("delay ended"));
    room.tap({eng::Key::Escape});
    EXPECT_EQ(room.g.e().time().timeScale(), 1.0f);
    EXPECT_EQ(room.g.log.count("frame 0"), 1u) << "resuming starts no second sequence";
    // Five seconds of game time after the resume (300 frames, one of them in the tap).
    const int frames = room.g.runUntil([&] { return room.g.log.contains("delay ended"); }, 400);
    // At 60 frames a second 5 s is 300 frames, less the one in the tap, so about 299 remain. The
    // range leaves room for rounding in the summed time.
    EXPECT_GE(frames, 297);
    EXPECT_LE(frames, 300);
}

}  // namespace
