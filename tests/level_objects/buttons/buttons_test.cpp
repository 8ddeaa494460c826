/*
 * Drives buttons and the exploding wall by calling their contact callbacks by hand, then stepping
 * the engine so that the delayed part of the reaction can run. The fixture builds the button, the
 * parties that touch it and the firewalls it may open, placed apart so that physics adds no
 * contacts of its own. Each case steps once after building its objects, makes the contact, and
 * steps again before reading the outcome. Looped cases destroy what they made and step once more,
 * because targets are looked up by name and leftovers would be found by the next case.
 */
#include <gtest/gtest.h>

#include "engine/audio/audio.h"
#include "engine/audio/audio_source.h"
#include "engine/render/particles.h"
#include "game/level_objects/buttons/exploding_wall.h"
#include "game/level_objects/buttons/physical_button.h"
#include "game/level_objects/buttons/real_companion_button.h"
#include "tests/level_objects/level_fixture.h"

namespace level_test {
namespace {

using game::PhysicalButton;

// The audio module is added in the constructor, before any test body runs, so the firewalls'
// sources have a module to play through.
class ButtonTest : public LevelTest {
public:
    ButtonTest() {
        eng::AudioConfig config;
        config.output = eng::AudioConfig::Output::Loopback;
        engine.addModule<eng::Audio>(engine, config);
    }
    // The template parameter lets the same set-up build a derived button. The top is painted 0.3
    // grey so that a button which leaves its colour alone can be told from one that sets it. The
    // default number, 9, opens and removes nothing, so tests about pressing have no side effects
    // on walls.
    template <class B = PhysicalButton>
    B& button(float interaction, float number = 9.0f) {
        eng::Object& o = box("Button", "Untagged", {0.0f, 0.0f}, {1.0f, 0.2f});
        make("Button Top", {0.0f, 0.1f}, &o).addComponent<eng::SpriteRenderer>().color = {0.3f, 0.3f, 0.3f, 1.0f};
        auto& b = o.addComponent<B>();
        b.interaction = interaction;
        b.buttonNumber = number;
        return b;
    }
    // Parties stand at (9, 9), far from the button at the origin, so the only contact is the one
    // the test passes in.
    eng::Object& party(const char* tag, bool isStatic) {
        eng::Object& o = box("Party", tag, {9.0f, 9.0f}, {1.0f, 1.0f});
        o.setStatic(isStatic);
        return o;
    }
    // A firewall with its three emitter objects.
    eng::Object& firewall(const std::string& name) {
        // The clip holds 4000 samples at 8000 Hz, which is 0.5 s, so a sound started by the press
        // is still running a few steps later when it is checked. Playing on creation is off;
        // otherwise every firewall would look opened.
        eng::Object& w = box(name, "Firewall", {20.0f, 0.0f}, {1.0f, 3.0f});
        auto& audio = w.addComponent<eng::AudioSource>();
        audio.setPlayOnCreate(false);
        audio.setClip(eng::AudioClip::fromSamples("roar", 8000, 1, std::vector<float>(4000, 0.1f)));
        for (const char* part : {" Particles", " Particles Outline Orange", " Particles Outline White"})
            make(name + part, {20.0f, 0.0f}).addComponent<eng::ParticleEmitter>();
        return w;
    }
    // The button must have a "Button Top" child with a sprite, as neither lookup is checked for
    // null.
    static eng::Color color(eng::Behaviour& b) {
        return b.object().findChild("Button Top")->getComponent<eng::SpriteRenderer>()->color;
    }
};

TEST_F(ButtonTest, WhoPressesItAndItsColour) {
    // This sprite's colour is the one expected for interaction 2, so it has to exist before any of
    // those buttons starts.
    eng::Object& companionSprite = make("Companion Sprite", {0.0f, 5.0f});
    companionSprite.addComponent<eng::SpriteRenderer>().color = {0.2f, 0.7f, 0.9f, 1.0f};
    struct Case {
        float interaction;
        eng::Color color;
        bool cat, companion, staticBox, looseBox;
    };
    const eng::Color grey{0.3f, 0.3f, 0.3f, 1.0f};
    // The rows 4 and 0.5 are both invalid: the top stays grey and nobody can press. The value 0.5
    // also shows that a fraction is not rounded to a neighbouring valid number.
    for (Case k : {Case{0, {0, 0, 1, 1}, true, true, false, false}, Case{1, {1, 1, 1, 1}, true, false, false, false},
                   Case{2, {0.2f, 0.7f, 0.9f, 1.0f}, false, true, false, false},
                   Case{3, {0, 1, 0, 1}, false, false, false, true}, Case{4, grey, false, false, false, false},
                   Case{0.5f, grey, false, false, false, false}}) {
        // The capture is renewed for each interaction, so the count below covers just the four
        // buttons built for it.
        testing_support::LogCapture log;
        struct P {
            const char* tag;
            bool isStatic;
            bool expect;
        };
        for (P p : {P{"Player", false, k.cat}, P{"Companion", false, k.companion}, P{"Untagged", true, k.staticBox},
                    P{"Untagged", false, k.looseBox}}) {
            // A button can be pressed only once, so every party gets a new one.
            PhysicalButton& b = button(k.interaction);
            eng::Object& o = party(p.tag, p.isStatic);
            step();
            EXPECT_EQ(color(b), k.color) << k.interaction;
            // The contact only arms the button by setting `animate`; `buttonPressed` follows in
            // the next step.
            b.onContactBegin(contactWith(o));
            EXPECT_EQ(b.animate, p.expect) << k.interaction << " " << p.tag << " " << p.isStatic;
            EXPECT_FALSE(b.buttonPressed);  // never within the contact itself
            step();
            EXPECT_EQ(b.buttonPressed, p.expect);
            engine.destroy(b.object());
            engine.destroy(o);
            step();
        }
        const bool invalid = k.interaction != 0 && k.interaction != 1 && k.interaction != 2 && k.interaction != 3;
        // Four parties mean four buttons, and each invalid one logs once: 4 messages, or 0 when
        // the interaction is valid.
        EXPECT_EQ(log.count("Invalid interaction number!"), invalid ? 4u : 0u) << k.interaction;
    }
}

TEST_F(ButtonTest, AContactExitArmsItTooAndASecondPartyChangesNothing) {
    // Interaction 0 lets the cat press, and number 2 removes "Wall 1".
    PhysicalButton& b = button(0, 2);
    eng::Object& cat = party("Player", false);
    eng::Object& wall = box("Wall 1", "Wall", {30.0f, 0.0f}, {1.0f, 1.0f});
    step();
    b.onContactEnd(contactWith(cat));
    EXPECT_TRUE(b.animate);
    step();
    EXPECT_TRUE(b.buttonPressed);
    step();
    EXPECT_EQ(engine.find("Wall 1"), nullptr);
    // A second press: nothing, not even another removal of a new "Wall 1".
    eng::Object& another = box("Wall 1", "Wall", {30.0f, 0.0f}, {1.0f, 1.0f});
    (void)wall;
    // The second wall carries the name the button looks for, so a repeated press would remove it.
    // Finding the same object afterwards proves the effect ran once.
    b.onContactBegin(contactWith(cat));
    step(2);
    EXPECT_EQ(engine.find("Wall 1"), &another);
}

TEST_F(ButtonTest, ThePressMovesOneUnitInTheFirstSetDirection) {
    struct Case {
        bool down, up, left, right;
        Vec2 move;
    };
    // With down and left both set, the button moves by (0, -1): down is taken and left ignored,
    // with no diagonal. With no flag set it stays where it is.
    for (Case k : {Case{true, false, false, false, {0, -1}}, Case{false, true, false, false, {0, 1}},
                   Case{false, false, true, false, {-1, 0}}, Case{false, false, false, true, {1, 0}},
                   Case{true, false, true, false, {0, -1}}, Case{false, false, false, false, {0, 0}}}) {
        auto& b = button<game::RealCompanionButton>(0);
        b.animateDown = k.down;
        b.animateUp = k.up;
        b.animateLeft = k.left;
        b.animateRight = k.right;
        eng::Object& cat = party("Player", false);
        step();
        const Vec3 p0 = b.transform().position();
        b.onContactBegin(contactWith(cat));
        // 120 steps of 0.02 s are 2.4 s, long enough to show that the button also stops after its
        // one unit.
        step(120);
        const Vec3 p = b.transform().position();
        EXPECT_NEAR(p.x - p0.x, k.move.x, 1e-5f);
        EXPECT_NEAR(p.y - p0.y, k.move.y, 1e-5f);
        engine.destroy(b.object());
        engine.destroy(cat);
        step();
    }
}

TEST_F(ButtonTest, EachNumberHasItsEffect) {
    struct Case {
        float number;
        const char* firewall;  // opened, or null
        const char* removed;   // removed, or null
    };
    // Numbers 2 and 7 both remove "Wall 1", while 2.5 and 9 touch nothing, yet the button still
    // counts as pressed. All five firewalls and all three walls are built for every case, so a
    // wrong target shows up as well as a missing one.
    for (Case k : {Case{0, "Firewall", nullptr}, Case{1, "Firewall 1", nullptr}, Case{2, nullptr, "Wall 1"},
                   Case{3, nullptr, "Wall 2"}, Case{4, "Firewall 2", nullptr}, Case{5, "Firewall 3", nullptr},
                   Case{6, "Firewall 4", nullptr}, Case{7, nullptr, "Wall 1"}, Case{8, nullptr, "Edge Cube"},
                   Case{2.5f, nullptr, nullptr}, Case{9, nullptr, nullptr}}) {
        // Refs are kept because the press may remove one of these objects; a plain pointer would
        // dangle in the clean-up.
        std::vector<eng::Ref<eng::Object>> made;
        for (const char* fw : {"Firewall", "Firewall 1", "Firewall 2", "Firewall 3", "Firewall 4"})
            made.push_back(&firewall(fw));
        for (const char* w : {"Wall 1", "Wall 2", "Edge Cube"}) made.push_back(&box(w, "Wall", {30, 0}, {1, 1}));
        PhysicalButton& b = button(0, k.number);
        eng::Object& cat = party("Player", false);
        step();
        b.onContactBegin(contactWith(cat));
        step(2);
        for (const char* fw : {"Firewall", "Firewall 1", "Firewall 2", "Firewall 3", "Firewall 4"}) {
            // The null test comes first because a `std::string` must not be built from a null
            // pointer. Wrapping the name makes the comparison go by content, not by address.
            const bool opened = k.firewall && std::string(k.firewall) == fw;
            eng::Object* w = engine.find(fw);
            // An opened firewall is not removed. Its collider is switched off, its sound starts,
            // and its emitters stop emitting while playing at 3 times the speed.
            ASSERT_NE(w, nullptr);
            EXPECT_EQ(w->getComponent<eng::BoxCollider2D>()->enabled(), !opened) << k.number << fw;
            EXPECT_EQ(w->getComponent<eng::AudioSource>()->isPlaying(), opened) << k.number << fw;
            for (const char* part : {" Particles", " Particles Outline Orange", " Particles Outline White"}) {
                auto* em = engine.find(std::string(fw) + part)->getComponent<eng::ParticleEmitter>();
                EXPECT_EQ(em->playbackSpeed, opened ? 3.0f : 1.0f) << fw << part;
                EXPECT_EQ(em->emissionEnabled(), !opened) << fw << part;
            }
        }
        for (const char* w : {"Wall 1", "Wall 2", "Edge Cube"}) {
            const bool removed = k.removed && std::string(k.removed) == w;
            EXPECT_EQ(engine.find(w) == nullptr, removed) << k.number << " " << w;
        }
        EXPECT_TRUE(b.buttonPressed);
        // A wall already removed by the press reads as absent and is skipped.
        for (auto& o : made)
            if (o) engine.destroy(*o);
        // The emitters were made without a parent, so destroying a firewall leaves them behind.
        // They are removed by name; otherwise the next case could find these old ones, with their
        // changed speed.
        for (const char* fw : {"Firewall", "Firewall 1", "Firewall 2", "Firewall 3", "Firewall 4"})
            for (const char* part : {" Particles", " Particles Outline Orange", " Particles Outline White"})
                engine.destroy(*engine.find(std::string(fw) + part));
        engine.destroy(b.object());
        engine.destroy(cat);
        step();
    }
}

TEST_F(ButtonTest, MissingTargetsAreSkipped) {
    testing_support::LogCapture log;
    // All these numbers have a target in the table above, but none is built here. The press must
    // still complete, without an exception in the log.
    for (float n : {0.0f, 1.0f, 2.0f, 3.0f, 4.0f, 5.0f, 6.0f, 8.0f}) {
        PhysicalButton& b = button(2, n);  // no "Companion Sprite" either
        eng::Object& companion = party("Companion", false);
        step();
        b.onContactBegin(contactWith(companion));
        step(2);
        EXPECT_TRUE(b.buttonPressed);
        engine.destroy(b.object());
        engine.destroy(companion);
        step();
    }
    EXPECT_EQ(log.count(eng::LogKind::Exception), 0u);
}

TEST_F(ButtonTest, AnExplodingWallGoesOnlyForTheCatsBombAndTwoRemovalsInOneStepAreSafe) {
    canvas();
    eng::Object& wall = box("Exploding Wall", "Wall", {0.0f, 0.0f}, {1.0f, 1.0f});
    auto& w = wall.addComponent<game::ExplodingWall>();
    eng::Ref<eng::Object> ref = &wall;
    // None of these tags may remove the wall, not even "Explosion", which forms part of the bomb's
    // tag: the whole tag has to match.
    for (const char* tag : {"Explosion", "Player", "Fire"}) {
        eng::Object& o = party(tag, false);
        step();
        w.onContactBegin(contactWith(o));
        step();
        EXPECT_TRUE(ref) << tag;
        engine.destroy(o);
    }
    eng::Object& bomb = party("Player Bomb Explosion", false);
    step();
    // This contact asks for the removal, and the direct destroy below asks again before the step
    // that carries it out.
    w.onContactBegin(contactWith(bomb));
    engine.destroy(wall);  // the explosion's own rule, in the same step
    step();
    EXPECT_FALSE(ref);
}

}  // namespace
}  // namespace level_test
