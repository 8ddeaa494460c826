/*
 * Checks ray casts and overlap queries against a row of three unit boxes on the x axis that differ
 * in layer and trigger flag. The spacing is fixed, so expected hits follow from arithmetic: the
 * box centred at 2 is entered at 1.5. No test here steps the engine, so new colliders and moved
 * transforms must be visible to queries at once. Ray results are expected nearest first, overlap
 * results in order of creation.
 */
#include "tests/physics/physics_fixture.h"

using namespace physics_test;
using eng::QueryTriggers;

namespace {

class QueryTest : public PhysicsTest {
protected:
    // A solid box on layer 3 at x = 2, a trigger box on layer 5 at x = 4, a solid box at x = 6.
    void SetUp() override {
        solid = &box("Solid", {2.0f, 0.0f}, 3, false);
        trigger = &box("Trigger", {4.0f, 0.0f}, 5, true);
        far = &box("Far", {6.0f, 0.0f}, 0, false);
    }
    eng::BoxCollider2D& box(const std::string& name, Vec2 at, int layer, bool isTrigger) {
        eng::Object& o = make(name, at);
        o.setLayer(layer);
        auto& b = o.addComponent<eng::BoxCollider2D>();
        b.setSize({1.0f, 1.0f});
        b.setTrigger(isTrigger);
        return b;
    }
    // Set by SetUp() for one test only, since GoogleTest builds a new fixture, and with it a new
    // engine, for each test.
    eng::BoxCollider2D* solid = nullptr;
    eng::BoxCollider2D* trigger = nullptr;
    eng::BoxCollider2D* far = nullptr;
};

}  // namespace

TEST_F(QueryTest, RaycastHonoursTheLayerMaskAndTheTriggerSwitch) {
    struct Case {
        const char* what;
        int32_t mask;
        QueryTriggers triggers;
        const char* expected;  // null: a miss
    };
    // ~(1 << 3) clears Solid's bit, so the ray goes on to Trigger at 4; ignoring triggers as well
    // takes it to Far at 6. 1 << 5 leaves Trigger as the only candidate.
    const Case cases[] = {
        {"everything", eng::kAllLayers, QueryTriggers::UseGlobal, "Solid"},
        {"solid layer masked out", ~(1 << 3), QueryTriggers::UseGlobal, "Trigger"},
        {"triggers ignored", ~(1 << 3), QueryTriggers::Ignore, "Far"},
        {"only layer 5", 1 << 5, QueryTriggers::Collide, "Trigger"},
        {"only layer 5, no triggers", 1 << 5, QueryTriggers::Ignore, nullptr},
        {"no layers", 0, QueryTriggers::UseGlobal, nullptr},
    };
    for (const Case& c : cases) {
        eng::RaycastHit2D hit = physics.raycast({0.0f, 0.0f}, {1.0f, 0.0f}, 100.0f, c.mask, c.triggers);
        if (!c.expected) {
            EXPECT_FALSE(hit) << c.what;
            EXPECT_EQ(hit.collider, nullptr) << c.what;
            // A miss has no object whose name could be read.
            continue;
        }
        ASSERT_TRUE(hit) << c.what;
        EXPECT_EQ(hit.object->name(), c.expected) << c.what;
    }
    eng::RaycastHit2D hit = physics.raycast({0.0f, 0.0f}, {3.0f, 0.0f});  // direction need not be unit
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit.point.x, 1.5f, 1e-5f);
    // Measured in world units, not in multiples of the direction given, which would make it 0.5.
    EXPECT_NEAR(hit.distance, 1.5f, 1e-5f);
    EXPECT_NEAR(hit.normal.x, -1.0f, 1e-5f);
    EXPECT_EQ(hit.collider, solid);

    // The project-wide switch decides for UseGlobal.
    physics.setQueriesHitTriggers(false);
    hit = physics.raycast({0.0f, 0.0f}, {1.0f, 0.0f}, 100.0f, ~(1 << 3));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.object->name(), "Far");
    physics.setQueriesHitTriggers(true);

    // Too short, zero direction and zero length are misses.
    EXPECT_FALSE(physics.raycast({0.0f, 0.0f}, {1.0f, 0.0f}, 1.0f));
    EXPECT_FALSE(physics.raycast({0.0f, 0.0f}, {0.0f, 0.0f}, 10.0f));
    EXPECT_FALSE(physics.raycast({0.0f, 0.0f}, {1.0f, 0.0f}, 0.0f));
}

TEST_F(QueryTest, AHitExactlyAtTheOriginIsAHit) {
    // A floor whose surface passes through (0, 0): hit point (0, 0) is reported as a hit.
    eng::Object& f = make("Ground", {0.0f, -0.5f});
    f.setLayer(7);
    f.addComponent<eng::BoxCollider2D>().setSize({10.0f, 1.0f});
    eng::RaycastHit2D hit = physics.raycast({0.0f, 1.0f}, {0.0f, -1.0f}, 5.0f, 1 << 7);
    // A point of (0, 0) is also what an empty result could hold, so the hit must not be judged by
    // its point.
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.point, (Vec2{0.0f, 0.0f}));
    EXPECT_EQ(hit.object, &f);
}

TEST_F(QueryTest, RaycastAllReturnsEveryColliderNearestFirst) {
    auto hits = physics.raycastAll({0.0f, 0.0f}, {1.0f, 0.0f}, 100.0f);
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].collider, solid);
    EXPECT_EQ(hits[1].collider, trigger);
    EXPECT_EQ(hits[2].collider, far);
    EXPECT_LT(hits[0].distance, hits[1].distance);
    EXPECT_EQ(physics.raycastAll({0.0f, 0.0f}, {1.0f, 0.0f}, 100.0f, eng::kAllLayers, QueryTriggers::Ignore).size(), 2u);
}

TEST_F(QueryTest, OverlapsReturnTheOverlappingCollidersInAStableOrder) {
    // Colliders made in reverse order of position: results follow creation, not position or space.
    std::vector<eng::Collider*> made;
    // x runs from 1.2 down to 0, so sorting by position would reverse the list. At y = 10 the row
    // of boxes is out of the query's reach.
    for (int i = 4; i >= 0; --i) {
        eng::Object& o = make("C" + std::to_string(i), {static_cast<float>(i) * 0.3f, 10.0f});
        auto& c = o.addComponent<eng::CircleCollider2D>();
        c.setRadius(0.2f);
        made.push_back(&c);
    }
    auto all = physics.overlapCircleAll({0.6f, 10.0f}, 2.0f);
    EXPECT_EQ(all, made);
    EXPECT_EQ(physics.overlapCircle({0.6f, 10.0f}, 2.0f), made.front());
    // Exact shapes, not bounding boxes: a circle just outside the corner region misses.
    EXPECT_TRUE(physics.overlapCircleAll({2.0f + 0.5f + 0.1f, 0.5f + 0.1f}, 0.1f).empty());
    // The query spans x from 1.5 to 4.5, which takes in Solid and Trigger and stops short of Far
    // at 5.5.
    EXPECT_EQ(physics.overlapBoxAll({3.0f, 0.0f}, {3.0f, 0.5f}),
              (std::vector<eng::Collider*>{solid, trigger}));
    EXPECT_EQ(physics.overlapBoxAll({3.0f, 0.0f}, {3.0f, 0.5f}, 0.0f, eng::kAllLayers, QueryTriggers::Ignore),
              (std::vector<eng::Collider*>{solid}));
    // Upright it would reach down to y = 0 and hit Trigger; turned, it covers y from 1.75 to 2.25,
    // above the box tops at 0.5.
    EXPECT_EQ(physics.overlapBox({4.0f, 2.0f}, {0.5f, 4.0f}, 90.0f), nullptr) << "rotated to lie flat";
    // The right-hand corner comes first: the two corners may be given in either order.
    EXPECT_EQ(physics.overlapAreaAll({6.5f, 1.0f}, {1.5f, -1.0f}).size(), 3u);
    EXPECT_EQ(physics.overlapPoint({6.0f, 0.0f}), far);
    EXPECT_EQ(physics.overlapPoint({6.0f, 0.0f}, 1 << 3), nullptr);
    // Falls in the gap between Trigger, ending at 4.5, and Far, starting at 5.5.
    EXPECT_EQ(physics.overlapPoint({5.0f, 0.0f}), nullptr);
    EXPECT_TRUE(solid->overlapPoint({2.4f, 0.4f}));
    EXPECT_FALSE(solid->overlapPoint({2.6f, 0.0f}));
}

TEST_F(QueryTest, QueriesSeeTransformsWrittenThisFrame) {
    solid->transform().setPosition({20.0f, 0.0f, 0.0f});
    EXPECT_EQ(physics.overlapPoint({20.0f, 0.0f}), solid);
    eng::RaycastHit2D hit = physics.raycast({0.0f, 0.0f}, {1.0f, 0.0f});
    ASSERT_TRUE(hit);
    // With Solid moved out to 20, Trigger is now the nearest box on the ray.
    EXPECT_EQ(hit.collider, trigger);
    solid->setEnabled(false);
    EXPECT_EQ(physics.overlapPoint({20.0f, 0.0f}), nullptr);
}

