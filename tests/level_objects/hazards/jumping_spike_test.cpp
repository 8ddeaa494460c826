/*
 * Checks that the spike is driven by impulses from what it overlaps. Its collider is a trigger, so
 * the ground never pushes it back and a change of vertical velocity comes from the component or
 * from gravity. The first test counts impulses without gravity, the second lets the spike hop on a
 * floor.
 */
#include <gtest/gtest.h>

#include "game/level_objects/hazards/jumping_spike.h"
#include "tests/level_objects/level_fixture.h"

namespace level_test {
namespace {

class JumpingSpikeTest : public LevelTest {
public:
    eng::RigidBody2D& spike(Vec2 at) {
        eng::Object& o = make("Hopping Spike", at);
        o.setTag("Spike");
        auto& rb = o.addComponent<eng::RigidBody2D>();
        rb.setMass(1.0f);
        auto& c = o.addComponent<eng::BoxCollider2D>();
        c.setSize({0.4f, 0.4f});
        c.setTrigger(true);
        o.addComponent<game::JumpingSpike>();
        return rb;
    }
};

TEST_F(JumpingSpikeTest, OneImpulsePerStepForEachSolidColliderItOverlaps) {
    struct Case {
        int solids;
        int triggers;
        float vy;
    };
    // With a mass of 1 each solid adds 5 units/s: two solids and a trigger give 10, a trigger
    // alone gives 0.
    for (Case k : {Case{1, 0, 5.0f}, Case{2, 1, 10.0f}, Case{0, 1, 0.0f}}) {
        eng::RigidBody2D& rb = spike({0.0f, 0.0f});
        std::vector<eng::Object*> ground;
        // The boxes lie side by side, spanning x from -0.2 to 0 and from 0 to 0.2. Their tops at
        // -0.1 reach 0.1 into the spike, whose bottom is at -0.2.
        for (int i = 0; i < k.solids; ++i) ground.push_back(&box("Ground", "Floor", {-0.1f + 0.2f * i, -0.2f}, {0.2f, 0.2f}));
        for (int i = 0; i < k.triggers; ++i) ground.push_back(&box("Zone", "Untagged", {0.0f, 0.0f}, {1.0f, 1.0f}, true));
        step();  // the overlaps begin
        EXPECT_EQ(rb.velocity().y, 0.0f);
        step();  // the first step while overlapping
        EXPECT_NEAR(rb.velocity().y, k.vy, 1e-4f) << k.solids << " " << k.triggers;
        // The next case builds at the same spot, so leftovers would add to its overlaps.
        engine.destroy(rb.object());
        for (eng::Object* g : ground) engine.destroy(*g);
        step();
    }
}

TEST_F(JumpingSpikeTest, KeepsHoppingOnTheGroundWithXAndRotationHeld) {
    physics.setGravity({0.0f, -9.81f});
    box("Floor", "Floor", {0.0f, -5.0f}, {6.0f, 10.0f});  // deep: the spike sinks in before it is thrown out
    eng::RigidBody2D& rb = spike({0.5f, 0.3f});
    rb.setMass(2.0f);  // 2.5 units/s per impulse
    step();
    // spike() sets neither the constraints nor the sleeping flag, so both come from the component
    // by the end of its first step.
    EXPECT_EQ(rb.constraints(), eng::Constraints2D::FreezePositionX | eng::Constraints2D::FreezeRotation);
    EXPECT_FALSE(rb.sleepingAllowed());
    step(100);
    int hops = 0;
    float prev = rb.velocity().y;
    for (int i = 0; i < 500; ++i) {
        step();
        // Only the change from not rising to rising counts, so impulses in several steps running
        // make one hop.
        if (rb.velocity().y > 0.0f && prev <= 0.0f) ++hops;
        prev = rb.velocity().y;
    }
    EXPECT_GE(hops, 2);
    EXPECT_EQ(rb.object().transform().position().x, 0.5f);
}

}  // namespace
}  // namespace level_test
