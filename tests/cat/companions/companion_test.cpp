// The story companion and the control switch: the road to the companion and back, the switch's
// no-op cases, steering, popping out and taking in, the countdown and its sound.
#include <gtest/gtest.h>

#include <string>

#include "engine/audio/audio_source.h"
#include "engine/physics/collider2d.h"
#include "engine/render/post/post_effects.h"
#include "engine/ui/graphic.h"
#include "game/cat/companions/companion.h"
#include "game/presentation/camera/follow_player.h"
#include "tests/cat/controls/dispatcher_fixture.h"

namespace {

using dispatcher_test::DispatcherTest;
using dispatcher_test::Level;
using dispatcher_test::SceneOptions;
using eng::InputFrame;
using eng::Key;
using game::Companion;
using game::PlayerLiquidControl;

// The companion inside the cat's lead body, as a level places it, and a main camera that follows
// the cat and carries the grey picture.
SceneOptions withCompanion(std::function<void(eng::Engine&)> more = nullptr) {
    SceneOptions o;
    o.extra = [more](eng::Engine& e) {
        eng::Object* c = e.instantiate("Companion", e.find("Liquid 0"));
        c->setName("Companion");
        e.buildFromData(eng::Json::parse(R"({"objects": [{"name": "Main Camera", "position": [0, 0, -10],
            "components": [{"type": "Camera"}, {"type": "FollowPlayer"}, {"type": "Grayscale", "enabled": false}]}]})"),
                        "test camera");
        if (more) more(e);
    };
    return o;
}

Companion& companion(Level& l) { return *l.find("Companion")->getComponent<Companion>(); }
eng::Object* followed(Level& l) { return l.find("Main Camera")->getComponent<game::FollowPlayer>()->player.get(); }
bool grey(Level& l) { return l.find("Main Camera")->getComponent<eng::Grayscale>()->enabled(); }
bool boxOn(Level& l) { return l.find("Companion")->getComponent<eng::BoxCollider2D>()->enabled(); }
bool buttonOn(Level& l, const char* name) { return l.find(name)->getComponent<eng::ui::Image>()->enabled(); }

void setAll(Level& l, bool PlayerLiquidControl::*flag, bool v) {
    for (int i = 0; i < 9; ++i) l.plc(i).*flag = v;
}

TEST_F(DispatcherTest, SwitchHandsControlToTheCompanionAndBack) {
    Level l("android-phone");  // phones keep the on-screen buttons the switch turns off and on
    l.load("W6L4", withCompanion());  // steam, switch and summon are all on here, and no companion of its own
    l.frames(30);
    auto& c = l.controls();
    Companion& comp = companion(l);
    ASSERT_TRUE(comp.inside());
    EXPECT_FALSE(boxOn(l));
    EXPECT_EQ(followed(l), &l.body(0));

    for (auto flag : {&PlayerLiquidControl::goLeft, &PlayerLiquidControl::goRight, &PlayerLiquidControl::isSteam,
                      &PlayerLiquidControl::isLiquid})
        setAll(l, flag, true);
    comp.goLeft = comp.goRight = true;
    c.SwitchControl();
    for (auto flag : {&PlayerLiquidControl::goLeft, &PlayerLiquidControl::goRight, &PlayerLiquidControl::isSteam,
                      &PlayerLiquidControl::isLiquid})
        EXPECT_EQ(l.allOf(flag), 0);
    EXPECT_FALSE(comp.goLeft || comp.goRight);
    EXPECT_FALSE(c.controlPlayer);
    EXPECT_TRUE(comp.movementAllowed);
    EXPECT_EQ(followed(l), &comp.object());
    for (const char* b : {"Steam Button", "Jump Button", "Liquid Button", "Summon Button"}) EXPECT_FALSE(buttonOn(l, b)) << b;
    EXPECT_TRUE(buttonOn(l, "Switch Button")) << "the same control switches back";

    // The next physics step pops it out above the cat, with its collider on and the picture grey.
    const eng::Vec3 lead = l.body(0).transform().position();
    l.e().runFrame(0.02);
    EXPECT_FALSE(comp.inside());
    EXPECT_TRUE(boxOn(l));
    EXPECT_TRUE(grey(l));
    EXPECT_NEAR(comp.transform().position().x, lead.x, 0.05f);
    EXPECT_NEAR(comp.transform().position().y, lead.y + 1.0f, 0.1f);
    l.frames(40);
    EXPECT_GT(comp.transform().localScale().x, 0.9f) << "grown back to its size";

    c.SwitchControl();
    EXPECT_TRUE(c.controlPlayer);
    EXPECT_FALSE(comp.movementAllowed);
    EXPECT_EQ(followed(l), &l.body(0));
    for (const char* b : {"Steam Button", "Jump Button", "Liquid Button", "Summon Button"}) EXPECT_TRUE(buttonOn(l, b)) << b;
    l.frame();
    EXPECT_FALSE(grey(l));
    EXPECT_FALSE(comp.inside()) << "it waits where it is";
    EXPECT_TRUE(boxOn(l));
}

TEST_F(DispatcherTest, SwitchDoesNothingWithoutACompanionOrInThePack) {
    struct Case {
        const char* scene;
        SceneOptions options;
    };
    SceneOptions pack{.cat = false, .extra = [](eng::Engine& e) {
                          e.createObject("Real Companion");
                          eng::Object* c = e.instantiate("Companion");
                          c->setName("Companion");
                      }};
    for (const Case& k : {Case{"W5L5", {}}, Case{"LP1L3", pack}}) {
        SCOPED_TRACE(k.scene);
        Level l;
        l.load(k.scene, k.options);
        l.frames(3);
        game::UniversalControls::switchAllowed = true;  // left over from the last cat level
        if (k.options.cat) setAll(l, &PlayerLiquidControl::goLeft, true);
        l.frame(InputFrame().press(Key::X));
        l.frame(InputFrame().release(Key::X));
        EXPECT_TRUE(l.controls().controlPlayer);
        if (k.options.cat) {
            EXPECT_EQ(l.allOf(&PlayerLiquidControl::goLeft), 1);
        }
        if (eng::Object* c = l.find("Companion")) {
            EXPECT_FALSE(c->getComponent<Companion>()->movementAllowed);
        }
    }
}

// Switching back in "W7L1": once the steam-loss cinematic has taken the ring's collider, the steam
// control stays off; before that, the ability table decides (steam is on there).
TEST_F(DispatcherTest, SwitchBackInW7L1KeepsSteamOffAfterTheLoss) {
    for (bool lost : {false, true}) {
        SCOPED_TRACE(lost ? "after the loss" : "before the loss");
        Level l("android-phone");
        l.load("W7L1", withCompanion([lost](eng::Engine& e) {
                   eng::Object& ring = e.createObject("Steam Ring Loss");
                   if (!lost) ring.addComponent<eng::BoxCollider2D>().setTrigger(true);
               }));
        l.frames(3);
        l.controls().SwitchControl();
        l.frames(2);
        l.controls().SwitchControl();
        EXPECT_EQ(buttonOn(l, "Steam Button"), !lost);
        EXPECT_TRUE(buttonOn(l, "Jump Button"));
    }
}

TEST_F(DispatcherTest, MovementInputSteersTheCompanion) {
    Level l;
    l.load("W5L5", withCompanion());
    l.frames(20);
    auto& c = l.controls();
    Companion& comp = companion(l);
    c.SwitchControl();
    l.frames(40);

    // The handlers: presses need control, releases do not.
    c.controlAllowed = false;
    c.LeftButton();
    EXPECT_FALSE(comp.goLeft);
    c.controlAllowed = true;
    c.LeftButton();
    EXPECT_TRUE(comp.goLeft);
    EXPECT_EQ(l.allOf(&PlayerLiquidControl::goLeft), 0) << "the cat stays put";
    c.controlAllowed = false;
    c.LeftButtonUp();
    EXPECT_FALSE(comp.goLeft);
    c.controlAllowed = true;

    // The keyboard: left pushes it left; both keys held end with right.
    const float x0 = comp.transform().position().x;
    l.frame(InputFrame().press(Key::LeftArrow));
    l.frames(20);
    EXPECT_LT(comp.transform().position().x, x0 - 0.1f);
    l.frame(InputFrame().press(Key::RightArrow));
    EXPECT_TRUE(comp.goRight);
    EXPECT_FALSE(comp.goLeft);
    l.frame(InputFrame().release(Key::LeftArrow).release(Key::RightArrow));
    EXPECT_FALSE(comp.goLeft || comp.goRight);

    // Both flags set by hand: the left force wins.
    l.frames(30);
    comp.goLeft = comp.goRight = true;
    l.frames(10);
    EXPECT_LT(comp.object().getComponent<eng::RigidBody2D>()->velocity().x, 0.0f);
}

TEST_F(DispatcherTest, CompanionIsTakenInOnlyWhenNotSteered) {
    Level l;
    l.load("W5L5", withCompanion());
    l.frames(20);
    Companion& comp = companion(l);
    l.controls().SwitchControl();
    l.frames(30);
    ASSERT_FALSE(comp.inside());

    eng::Collision cat;
    cat.otherObject = &l.body(3);
    cat.otherTag = "Player";
    comp.onContactBegin(cat);
    EXPECT_FALSE(comp.inside()) << "steered: a touch does not take it in";

    l.controls().SwitchControl();
    eng::Collision floor = cat;
    floor.otherTag = "Floor";
    comp.onContactBegin(floor);
    EXPECT_FALSE(comp.inside());
    comp.onContactBegin(cat);
    ASSERT_TRUE(comp.inside());
    EXPECT_EQ(comp.transform().parent(), &l.body(0).transform());
    EXPECT_FALSE(boxOn(l));
    EXPECT_EQ(comp.object().getComponent<eng::RigidBody2D>()->constraints(), eng::Constraints2D::FreezeAll);
    EXPECT_TRUE(comp.animateIn);

    // It shrinks toward the middle of the lead body and goes where the cat goes.
    l.frames(120);
    EXPECT_LT(comp.transform().localScale().x, 0.01f);
    EXPECT_LT(eng::Vec2::distance(comp.transform().position().xy(), l.body(0).transform().position().xy()), 0.05f);
    const float before = comp.timeLeft;
    l.frames(10);
    EXPECT_EQ(comp.timeLeft, before) << "no countdown inside the cat";
}

// Placed outside the cat with its collider on, the companion counts down from the first step.
SceneOptions companionOutside(float timeLeft) {
    SceneOptions o;
    o.extra = [timeLeft](eng::Engine& e) {
        eng::Object* c = e.instantiate("Companion", eng::Vec3{-6, 0, 0}, eng::Quat::identity());
        c->setName("Companion");
        c->transform().setLocalScale({1, 1, 1});
        c->getComponent<eng::BoxCollider2D>()->setEnabled(true);
        c->getComponent<eng::RigidBody2D>()->setConstraints(eng::Constraints2D::None);
        c->getComponent<Companion>()->timeLeft = timeLeft;
    };
    return o;
}

std::string shown(Level& l) { return l.find("Companion Time")->getComponent<eng::ui::Text>()->text; }

TEST_F(DispatcherTest, CompanionCountdownShowsWholeNumbersHalfToEvenAndRestartsTheLevel) {
    struct Case {
        float before;  // timeLeft before the one step
        const char* text;
    };
    // The values before the step are chosen so that the step lands exactly on a half.
    for (Case k : {Case{2.5f + 0.03f, "2"}, Case{3.5f + 0.03f, "4"}, Case{67.2f, "67"}, Case{0.01f, "0"}}) {
        SCOPED_TRACE(k.text);
        Level l;
        l.load("W5L5", companionOutside(100.0f));
        l.frames(2);
        Companion& comp = companion(l);
        comp.timeLeft = k.before;
        const unsigned long long loads = l.e().sceneLoadCount();
        comp.onStep();  // one physics step; a restart it asks for comes at the end of the frame
        EXPECT_FLOAT_EQ(comp.timeLeft, k.before - 0.03f);
        EXPECT_EQ(shown(l), k.text);
        EXPECT_EQ(comp.timeLeftText, k.text);
        l.frame();
        EXPECT_EQ(l.e().sceneLoadCount() > loads, k.before - 0.03f < 0.0f) << "the level starts again when used up";
    }
}

TEST_F(DispatcherTest, CompanionCountdownStandsStillInW4L1AndItsSoundPlaysOnlyOutside) {
    {
        Level l;
        l.load("W4L1", companionOutside(100.0f));
        l.frames(20);
        EXPECT_EQ(companion(l).timeLeft, 100.0f);
    }
    Level l;
    l.load("W5L5", companionOutside(100.0f));
    l.frames(50);
    Companion& comp = companion(l);
    EXPECT_LT(comp.timeLeft, 100.0f - 0.03f * 30);
    auto* sound = comp.object().getComponent<eng::AudioSource>();
    EXPECT_TRUE(sound->isPlaying());
    eng::Collision cat;
    cat.otherObject = &l.body(0);
    cat.otherTag = "Player";
    comp.onContactBegin(cat);
    l.frame();
    EXPECT_FALSE(sound->isPlaying());
}

}  // namespace
