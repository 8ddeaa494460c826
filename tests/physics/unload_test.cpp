// Unloading many colliders: the work grows with their number, and what stays keeps working.
#include <box2d/box2d.h>

#include "engine/physics/world_internal.h"
#include "tests/physics/physics_fixture.h"

using namespace physics_test;

namespace {

// A scene of `count` separate static one-cell boxes on a checkerboard, as a level of single
// tiles builds them.
eng::Json checkerboard(int count) {
    eng::Json objects = eng::Json::array();
    for (int i = 0; i < count; ++i) {
        const int col = 2 * (i % 500) + (i / 500) % 2, row = i / 500;
        objects.push_back({{"name", "Tile"},
                           {"static", true},
                           {"position", {col, -3 - row, 0}},
                           {"components", {{{"type", "BoxCollider2D"}, {"size", {1, 1}}}}}});
    }
    return eng::Json{{"objects", objects}};
}

}  // namespace

TEST_F(PhysicsTest, UnloadingManyStaticCollidersWalksABoundedFixtureListForEach) {
    eng::registerPhysicsTypes();
    auto& w = physics.world();
    for (int count : {1000, 10000}) {
        SCOPED_TRACE(count);
        engine.registerSceneData("Board", checkerboard(count));
        engine.registerSceneData("Empty", eng::Json{{"objects", eng::Json::array()}});
        ASSERT_TRUE(engine.loadSceneNow("Board"));
        step();
        ASSERT_EQ(w.colliders.size(), static_cast<size_t>(count));
        const unsigned long long before = w.fixtureSearchSteps;
        ASSERT_TRUE(engine.loadSceneNow("Empty"));
        step();
        EXPECT_EQ(w.colliders.size(), 0u);
        // A bounded walk for each collider; removed oldest first from one shared list it would
        // be count * count / 2 steps.
        const unsigned long long steps = w.fixtureSearchSteps - before;
        EXPECT_LE(steps, 1000ull * static_cast<unsigned long long>(count));
        EXPECT_GE(steps, static_cast<unsigned long long>(count));
    }
}

TEST_F(PhysicsTest, AfterManyCollidersComeAndGoTheRemainingOnesStillCollideAndAreFound) {
    // Colliders made, half removed in creation order and half newest first, then new ones:
    // the shared static bodies' room is reused and every collider left is still solid.
    std::vector<eng::Object*> made;
    for (int i = 0; i < 1500; ++i) {
        eng::Object& o = make("Block " + std::to_string(i), {static_cast<float>(i) * 2.0f, 50.0f});
        o.addComponent<eng::BoxCollider2D>().setSize({1.0f, 1.0f});
        made.push_back(&o);
    }
    step();
    for (int i = 0; i < 300; i += 2) engine.destroy(*made[i]);
    for (int i = 1499; i >= 300; i -= 3) engine.destroy(*made[i]);
    step();
    for (int i = 0; i < 600; ++i) {
        eng::Object& o = make("Late " + std::to_string(i), {static_cast<float>(i) * 2.0f, 80.0f});
        o.addComponent<eng::BoxCollider2D>().setSize({1.0f, 1.0f});
    }
    floor();
    eng::RigidBody2D& b = ball("Ball", {0.0f, 3.0f});
    eng::RigidBody2D& onKept = ball("On Kept", {2.0f, 52.0f}, 0.4f);  // above "Block 1", kept
    eng::RigidBody2D& onGone = ball("On Gone", {4.0f, 52.0f}, 0.4f);   // above "Block 2", removed
    eng::RigidBody2D& onLate = ball("On Late", {6.0f, 82.0f}, 0.4f);   // above "Late 3"
    step(150);
    EXPECT_NEAR(b.position().y, 0.5f, 0.05f);
    EXPECT_NEAR(onKept.position().y, 50.9f, 0.05f);
    EXPECT_LT(onGone.position().y, 45.0f);
    EXPECT_NEAR(onLate.position().y, 80.9f, 0.05f);
    // What stays keeps its order of creation.
    std::vector<std::string> names;
    for (eng::Collider* c : physics.world().colliders) names.push_back(c->object().name());
    ASSERT_GE(names.size(), 4u);
    EXPECT_EQ(names[0], "Block 1");
    EXPECT_EQ(names[1], "Block 3");
    EXPECT_EQ(names.back(), "On Late");
}
