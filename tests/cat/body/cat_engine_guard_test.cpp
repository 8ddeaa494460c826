// What the cat needs of the physics layer: the form step rewrites radius and joint distance every
// frame, and a hazard that hurts on every contact begin must not see the contact restart.
#include <gtest/gtest.h>

#include "tests/cat/cat_fixture.h"

using cat_test::addBox;
using cat_test::kMass;
using cat_test::Rig;
using game::PlayerLiquidControl;

TEST(CatEngineGuard, RewritingTheFormEveryFrameKeepsTheContactsOfTheRestingCat) {
    cat_test::RigOptions o;
    o.joints = true;
    o.origin = {0.0f, -1.7f};
    Rig rig(o);
    rig.physics().setGravity({0.0f, -9.81f});
    addBox(rig.engine(), "Lava", "Lava", {0.0f, -2.5f}, {6.0f, 1.0f});
    std::array<cat_test::Probe*, 9> probes{};
    for (int i = 0; i < 9; ++i) probes[i] = &rig.body(i).addComponent<cat_test::Probe>();
    rig.frames(120);  // settled on the ground
    std::array<int, 9> begins{}, ends{};
    int touching = 0;
    for (int i = 0; i < 9; ++i) {
        begins[i] = probes[i]->begins;
        ends[i] = probes[i]->ends;
        touching += begins[i] - ends[i];
    }
    ASSERT_GT(touching, 0);

    rig.frames(120);
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(probes[i]->begins, begins[i]) << i;
        EXPECT_EQ(probes[i]->ends, ends[i]) << i;
    }
}

TEST(CatEngineGuard, TheRadiusChangeOfEachFormKeepsTheMass) {
    Rig rig;
    rig.frames(3);
    for (bool liquid : {true, false, true}) {
        SCOPED_TRACE(liquid);
        rig.setAll(&PlayerLiquidControl::isLiquid, liquid);
        rig.frames(3);  // reshaped and stepped
        for (int i = 0; i < 9; ++i) {
            ASSERT_EQ(rig.collider(i).radius(), liquid ? 0.9f : 3.0f);
            EXPECT_EQ(rig.rb(i).mass(), kMass);
            // The world agrees: an impulse of 1 changes the velocity by 1 / mass.
            const eng::Vec2 v = rig.rb(i).velocity();
            rig.rb(i).addImpulse({1.0f, 0.0f});
            EXPECT_NEAR(rig.rb(i).velocity().x - v.x, 1.0f / kMass, 1e-4f) << i;
        }
    }
}
