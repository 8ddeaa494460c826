// The cat's damage rules by the tag of what a body touches, and the hazard-side rule.
#include <gtest/gtest.h>

#include "engine/physics/collider2d.h"
#include "game/cat/body/player_collision_control.h"
#include "game/cat/health/force_player_hit.h"
#include "tests/cat/health/health_fixture.h"

namespace {

using namespace health_test;

// A hazard whose tag each case sets, with a stomp point on top.
void addHazard(eng::Engine& e) {
    // The hazard is a 1 by 1 box centred at height 5. The stomp point is a child box at local
    // height 0.5, so it straddles the top edge and covers heights 5.45 to 5.55.
    e.buildFromData(eng::Json::parse(R"({"objects": [{"name": "Hazard", "position": [0, 5, 0], "components": [
        {"type": "RigidBody2D", "bodyType": "Kinematic"}, {"type": "BoxCollider2D", "size": [1, 1]}],
        "children": [{"name": "Weak Point", "tag": "Weak Point", "position": [0, 0.5, 0],
                      "components": [{"type": "BoxCollider2D", "size": [1, 0.1]}]}]}]})"),
                    "test");
}

// Borrowed pointers into the level's scene, valid while the Level lives and the hazard stays in
// it.
struct Touch {
    eng::Object* hazard;
    eng::Collider* body;
    eng::Collider* stomp;
};

// Uses what it finds without a null check, so the level must have been loaded with addHazard.
Touch hazardOf(Level& l) {
    eng::Object* h = l.find("Hazard");
    return {h, h->getComponent<eng::Collider>(), h->findChild("Weak Point")->getComponent<eng::Collider>()};
}

// Builds the contact by hand, as no real collision takes place. The collision names the body
// collider in both cases and a stomp shows only in the contact point, so the damage rule has to
// look there. The tag is read during this call, so set the hazard's tag first.
eng::Collision contactWith(const Touch& t, bool onStompPoint) {
    eng::Collision c;
    c.otherObject = t.hazard;
    c.otherCollider = t.body;
    c.otherTag = t.hazard->tag();
    eng::ContactPoint2D p;
    p.otherCollider = onStompPoint ? t.stomp : t.body;
    c.contacts.push_back(p);
    return c;
}

game::PlayerCollisionControl& pcc(Level& l, int i) { return *l.body(i).getComponent<game::PlayerCollisionControl>(); }

class DamageTest : public HealthTest {};

TEST_F(DamageTest, EveryRowOfTheTagTable) {
    // The first four flags describe the touch and the cat before it; damage and jump are what must
    // follow. stompPoint has no effect in a trigger row, because onTriggerBegin gets a collider
    // and no contact point.
    struct Row {
        const char* tag;
        bool trigger, stompPoint, vulnerable, liquid;
        float damage;
        bool jump;
    };
    // A solid spike costs a liquid cat one point and a normal cat nothing, and a spike trigger is
    // the other way round. Solid lava, Z Block and Firewall take 100 even from a cat that is not
    // vulnerable, while Falling Block respects that flag.
    const Row rows[] = {
        {"Enemy", false, false, true, false, 1, false},
        {"Enemy", false, true, true, false, 0, true},
        {"Enemy", false, true, false, false, 0, false},
        {"Enemy", false, false, false, false, 0, false},
        {"Spike", false, false, true, true, 1, false},
        {"Spike", false, false, true, false, 0, false},
        {"Spike", true, false, true, false, 1, false},
        {"Spike", true, false, true, true, 0, false},
        {"Spike", true, false, false, false, 0, false},
        {"Explosion", false, false, true, false, 1, false},
        {"Explosion", false, false, false, false, 0, false},
        {"Fire", false, false, true, true, 1, false},
        {"Fire", false, false, false, false, 0, false},
        {"Falling Block", false, false, true, false, 100, false},
        {"Falling Block", false, false, false, false, 0, false},
        {"Lava", false, false, true, false, 100, false},
        {"Lava", false, false, false, true, 100, false},
        {"Lava", true, false, true, false, 0, false},
        {"Z Block", false, false, false, false, 100, false},
        {"Firewall", false, false, false, false, 100, false},
        {"Fire", true, false, true, false, 0, false},
        {"Floor", false, false, true, false, 0, false},
    };
    Level l;
    l.load("Damage Test", {.extra = addHazard});
    l.frame();
    auto& h = health(l);
    const Touch t = hazardOf(l);
    for (const Row& r : rows) {
        const std::string what = std::string(r.tag) + (r.trigger ? " trigger" : " solid") + (r.stompPoint ? " stomp" : "") +
                                 (r.vulnerable ? " vulnerable" : " spared") + (r.liquid ? " liquid" : "");
        t.hazard->setTag(r.tag);
        // The rows share one cat, so what the last row left is undone here: a 100 point row, for
        // example, ends at 3 - 100 = -97 health. No frame runs inside the loop, so nothing timed
        // comes in between.
        h.health = 3.0f;
        h.vulnerable = r.vulnerable;
        h.dying = false;
        // Liquid is set through plc(0) although the touch goes to body 4: the rows expect the
        // state to count for the whole cat.
        l.plc(0).isLiquid = r.liquid;
        l.controls().takeJumpCommand.fill(false);
        if (r.trigger)
            pcc(l, 4).onTriggerBegin(*t.body);
        else
            pcc(l, 4).onContactBegin(contactWith(t, r.stompPoint));
        // Exact comparison works because these are small whole numbers, which a float holds
        // without rounding: 3 - (-97) is 100.
        EXPECT_EQ(3.0f - h.health, r.damage) << what;
        EXPECT_EQ(l.controls().takeJumpCommand[4], r.jump) << what;
        for (int i = 0; i < 9; ++i) {
            if (i != 4) {
                EXPECT_FALSE(l.controls().takeJumpCommand[i]) << what << ": only the touching body may jump";
            }
        }
    }
}

TEST_F(DamageTest, BodiesTouchingInOneStepFindTheCatAsTheLastCallLeftIt) {
    Level l;
    l.load("Damage Test", {.extra = addHazard});
    l.frame();
    auto& h = health(l);
    const Touch t = hazardOf(l);

    t.hazard->setTag("Enemy");
    pcc(l, 0).onContactBegin(contactWith(t, false));
    // The first call takes a point and ends vulnerability, so this one finds the cat already
    // spared though no frame has passed.
    pcc(l, 1).onContactBegin(contactWith(t, false));
    EXPECT_EQ(h.health, 2.0f) << "two bodies on one enemy cost one point";

    // During the flashes the always-lethal group still hits on every call.
    t.hazard->setTag("Lava");
    pcc(l, 2).onContactBegin(contactWith(t, false));
    pcc(l, 3).onContactBegin(contactWith(t, false));
    // 2 - 100 - 100: health is not clamped at zero, and the second lethal call still subtracts.
    EXPECT_EQ(h.health, -198.0f);
}

TEST_F(DamageTest, ForcePlayerHitHurtsAVulnerableCatOnly) {
    auto hazard = [](eng::Engine& e) {
        e.buildFromData(eng::Json::parse(R"({"objects": [{"name": "Crusher", "components": [{"type": "ForcePlayerHit"}]}]})"),
                        "test");
    };
    eng::Collision byCat;
    byCat.otherTag = "Player";
    eng::Collision byBox;
    byBox.otherTag = "Floor";
    {
        Level l;
        l.load("Hit Test", {.extra = hazard});
        l.frame();
        auto* hit = l.find("Crusher")->getComponent<game::ForcePlayerHit>();
        ASSERT_TRUE(hit->playerIsHere);
        auto& h = health(l);
        hit->onContactBegin(byBox);
        EXPECT_EQ(h.health, 3.0f);
        hit->onContactBegin(byCat);
        EXPECT_EQ(h.health, 2.0f);
        hit->onContactBegin(byCat);
        EXPECT_EQ(h.health, 2.0f) << "spared while flashing";
    }
    {
        Level l;
        l.load("Hit Test", {.cat = false, .extra = hazard});
        l.frame();
        auto* hit = l.find("Crusher")->getComponent<game::ForcePlayerHit>();
        EXPECT_FALSE(hit->playerIsHere);
        hit->onContactBegin(byCat);  // nothing to hurt, nothing breaks
    }
}

}  // namespace
