// Beam events: the listener lists, the enter, stay and exit pass of a light, and the emitter.
#include <string>
#include <vector>

#include "game/lights/light2d_event_emitter.h"
#include "tests/lights/lights_fixture.h"

using namespace lights_test;
using game::Light2DEvent;
using game::LightEventListenerType;

namespace {

// Writes "<label>:<event>:<object>" for every event it hears.
class Listener : public eng::Behaviour {
public:
    std::string label = "a";
    // Borrowed from the fixture and used unchecked, so it must be set before the first event
    // arrives; listener() below does that.
    std::vector<std::string>* journal = nullptr;
    // Runs inside the raise, after the entry is written, so a test can change the listener lists
    // in the middle of a raise.
    std::function<void()> duringEnter;
    void enter(Light2D&, eng::Object& o) {
        journal->push_back(label + ":enter:" + o.name());
        if (duringEnter) duringEnter();
    }
    void stay(Light2D&, eng::Object& o) { journal->push_back(label + ":stay:" + o.name()); }
    void exit(Light2D&, eng::Object& o) { journal->push_back(label + ":exit:" + o.name()); }
};

// The three listener lists are static members of Light2D and outlive a test, so this fixture
// empties them before and after each one.
class BeamEventsTest : public LightsTest {
protected:
    BeamEventsTest() {
        Light2D::OnBeamEnter = std::make_shared<const std::vector<Light2DEvent>>();
        Light2D::OnBeamStay = std::make_shared<const std::vector<Light2DEvent>>();
        Light2D::OnBeamExit = std::make_shared<const std::vector<Light2DEvent>>();
    }
    // This body runs before journal and the base's engine are destroyed. A light that goes down
    // with the engine can still raise exits for the objects it holds, and listeners left in the
    // lists would write those to a journal that no longer exists.
    ~BeamEventsTest() override {
        Light2D::OnBeamEnter = std::make_shared<const std::vector<Light2DEvent>>();
        Light2D::OnBeamStay = std::make_shared<const std::vector<Light2DEvent>>();
        Light2D::OnBeamExit = std::make_shared<const std::vector<Light2DEvent>>();
    }
    Listener& listener(const std::string& label) {
        Listener& l = engine->createObject("Listener " + label).addComponent<Listener>();
        l.label = label;
        l.journal = &journal;
        return l;
    }
    static void listenAll(Listener& l) {
        Light2D::RegisterEventListener(LightEventListenerType::OnEnter, Light2DEvent::of(l, &Listener::enter));
        Light2D::RegisterEventListener(LightEventListenerType::OnStay, Light2DEvent::of(l, &Listener::stay));
        Light2D::RegisterEventListener(LightEventListenerType::OnExit, Light2DEvent::of(l, &Listener::exit));
    }
    // Hands over the entries and leaves the journal empty, so each expectation sees only what was
    // heard since the last call.
    std::vector<std::string> take() { return std::exchange(journal, {}); }
    std::vector<std::string> journal;
};

}  // namespace

TEST_F(BeamEventsTest, ListenerListsAddAndRemoveOneAtATime) {
    Light2D& l = light("L", {0, 0, 0});
    eng::Object& thing = engine->createObject("Thing");
    l.TriggerBeamEvent(LightEventListenerType::OnEnter, thing);  // no listener: nothing happens
    Listener& a = listener("a");
    auto enterA = Light2DEvent::of(a, &Listener::enter);
    Light2D::RegisterEventListener(LightEventListenerType::OnEnter, enterA);
    // Duplicates are kept: two registrations mean two calls for one raise, and the single removal
    // below takes out just one of them.
    Light2D::RegisterEventListener(LightEventListenerType::OnEnter, enterA);
    l.TriggerBeamEvent(LightEventListenerType::OnEnter, thing);
    EXPECT_EQ(take(), (std::vector<std::string>{"a:enter:Thing", "a:enter:Thing"}));
    Light2D::UnregisterEventListener(LightEventListenerType::OnEnter, enterA);
    l.TriggerBeamEvent(LightEventListenerType::OnEnter, thing);
    EXPECT_EQ(take(), (std::vector<std::string>{"a:enter:Thing"}));
    // Same object but another method, so it must not match the enter entry of a.
    Light2D::UnregisterEventListener(LightEventListenerType::OnEnter, Light2DEvent::of(a, &Listener::stay));
    Light2D::UnregisterEventListener(static_cast<LightEventListenerType>(7), enterA);
    l.TriggerBeamEvent(LightEventListenerType::OnEnter, thing);
    EXPECT_EQ(take().size(), 1u) << "unregistering what was never registered changes nothing";

    // A listener added during a raise is heard from the next raise on.
    Listener& b = listener("b");
    // The callback clears itself, so b is added by the first raise only and stands in the list
    // once.
    a.duringEnter = [&] { Light2D::RegisterEventListener(LightEventListenerType::OnEnter, Light2DEvent::of(b, &Listener::enter)); a.duringEnter = nullptr; };
    l.TriggerBeamEvent(LightEventListenerType::OnEnter, thing);
    EXPECT_EQ(take(), (std::vector<std::string>{"a:enter:Thing"}));
    l.TriggerBeamEvent(LightEventListenerType::OnEnter, thing);
    EXPECT_EQ(take(), (std::vector<std::string>{"a:enter:Thing", "b:enter:Thing"}));

    // A listener whose object is gone is skipped.
    engine->destroy(b.object());
    // The entry of b is still registered. Destroying takes effect within a frame, so one has to
    // run before the raise can meet an entry without its object.
    frames(1);
    l.TriggerBeamEvent(LightEventListenerType::OnEnter, thing);
    EXPECT_EQ(take(), (std::vector<std::string>{"a:enter:Thing"}));
}

TEST_F(BeamEventsTest, AStruckObjectIsEnteredThenStaysAndExitsWhenNoLongerStruck) {
    camera();
    listenAll(listener("a"));
    Light2D& l = light("L", {0, 0, 0}, 5.0f);
    l.useEvents = true;
    eng::Object& left = box("Left", {-3, 0}, {1, 1});
    eng::Object& right = box("Right", {3, 0}, {1, 1});
    frames(1);
    // Left comes first because the rays start along -x and turn counter-clockwise.
    EXPECT_EQ(take(), (std::vector<std::string>{"a:enter:Left", "a:enter:Right"}));
    frames(1);
    EXPECT_EQ(take(), (std::vector<std::string>{"a:stay:Left", "a:stay:Right"}));
    // Both leave in one pass.
    left.transform().setPosition({-30, 0, 0});
    right.transform().setPosition({30, 0, 0});
    frames(1);
    EXPECT_EQ(take(), (std::vector<std::string>{"a:exit:Left", "a:exit:Right"}));
    EXPECT_TRUE(l.identifiedObjects.empty());
}

TEST_F(BeamEventsTest, DestroyingALightExitsEveryHeldObjectInOrder) {
    camera();
    listenAll(listener("a"));
    Light2D& l = light("L", {0, 0, 0}, 5.0f);
    l.useEvents = true;
    box("One", {-3, 0}, {1, 1});
    box("Two", {0, -3}, {1, 1});
    box("Three", {3, 0}, {1, 1});
    frames(1);
    take();
    // The light is still updated in the frame that removes it, which gives three stays before the
    // three exits.
    engine->destroy(l.object());
    frames(1);
    std::vector<std::string> heard = take();
    ASSERT_GE(heard.size(), 3u);
    // Held objects leave in the order of the rays that found them: -x, then -y, then +x. The size
    // check above keeps heard.end() - 3 inside the vector.
    EXPECT_EQ(std::vector<std::string>(heard.end() - 3, heard.end()),
              (std::vector<std::string>{"a:exit:One", "a:exit:Two", "a:exit:Three"}));
    EXPECT_EQ(heard.size(), 6u) << "the frame's stays, then the exits";
}

TEST_F(BeamEventsTest, TheEmitterReportsObjectsInTheLightsAreaOncePerCollider) {
    listenAll(listener("a"));
    eng::Object& lamp = engine->createObject("Lamp");
    Light2D& l = lamp.addComponent<Light2D>();
    l.lightRadius = 3;
    lamp.addComponent<game::Light2D_EventEmitter>();
    eng::Object& two = box("Two colliders", {1, 0}, {1, 1});
    two.addComponent<eng::CircleCollider2D>();
    frames(1);
    // Each collider is reported, but entering is per object: the first collider enters it, the
    // second finds it already known and counts as a stay. In the next frame both give stays, and
    // leaving gives a single exit.
    EXPECT_EQ(take(), (std::vector<std::string>{"a:enter:Two colliders", "a:stay:Two colliders"}));
    frames(1);
    EXPECT_EQ(take(), (std::vector<std::string>{"a:stay:Two colliders", "a:stay:Two colliders"}));
    two.transform().setPosition({20, 0, 0});
    frames(1);
    EXPECT_EQ(take(), (std::vector<std::string>{"a:exit:Two colliders"}));
}
