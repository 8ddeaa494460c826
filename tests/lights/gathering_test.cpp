// A light gathers the colliders in its range only when something near it moved or changed, at
// most once a frame, and what it holds is always what a fresh overlap query finds.
#include <random>

#include "engine/physics/rigidbody2d.h"
#include "tests/lights/lights_fixture.h"

namespace lights_test {
namespace {

eng::RigidBody2D& crate(eng::Engine& e, const std::string& name, Vec2 at, float size = 0.6f) {
    eng::Object& o = e.createObject(name);
    o.transform().setPosition({at.x, at.y, 0});
    auto& rb = o.addComponent<eng::RigidBody2D>();
    o.addComponent<eng::BoxCollider2D>().setSize({size, size});
    return rb;
}

std::vector<uint32_t> ids(const std::vector<eng::Collider*>& cs) {
    std::vector<uint32_t> out;
    for (eng::Collider* c : cs) out.push_back(c->id());
    return out;
}

}  // namespace

// Frames of 0.02 s: a physics step each.
TEST_F(LightsTest, ALightGathersOnlyWhenSomethingInRangeMovedOrChangedAndAtMostOnceAFrame) {
    camera();
    Light2D& l = light("L", {0, 0, 0}, 3.0f);
    box("Floor", {0, -2.5f}, {40, 1});
    box("Near", {1.5f, 1}, {0.5f, 0.5f});
    eng::RigidBody2D& far = crate(*engine, "Far", {20, 5});  // falls onto the floor far away
    eng::RigidBody2D& visitor = crate(*engine, "Visitor", {-12, -1.6f});
    for (int i = 0; i < 3; ++i) engine->runFrame(0.02);
    auto gathersIn = [&](int n, const std::function<void()>& each = {}) {
        uint64_t before = l.gatherings();
        for (int i = 0; i < n; ++i) {
            if (each) each();
            engine->runFrame(0.02);
        }
        return l.gatherings() - before;
    };
    EXPECT_EQ(gathersIn(30), 0u) << "a body falling far away is no change here";
    EXPECT_GT(std::fabs(far.velocity().y) + std::fabs(far.position().y - 5), 0.1f) << "it did fall";

    // A body sliding in: gathered each frame it moves in range, found once it is there.
    uint64_t sliding = gathersIn(40, [&] { visitor.setVelocity({visitor.position().x < 0 ? 25.0f : 0.0f, 0}); });
    EXPECT_GT(sliding, 0u);
    EXPECT_LT(sliding, 40u) << "not while it was still far away";
    EXPECT_EQ(l.objs.totalColliders, 3) << "floor, near box and visitor";

    // Placed out of range by code in one go: the light lets it go.
    EXPECT_EQ(gathersIn(1, [&] { visitor.setPosition({30, 0}); }), 1u);
    EXPECT_EQ(l.objs.totalColliders, 2);
    // A collider switched off, a layer changed, or the light moved: each a gathering.
    EXPECT_EQ(gathersIn(1, [&] { engine->find("Near")->getComponent<eng::BoxCollider2D>()->setEnabled(false); }), 1u);
    EXPECT_EQ(l.objs.totalColliders, 1);
    EXPECT_EQ(gathersIn(1, [&] { l.object().transform().setPosition({0.5f, 0, 0}); }), 1u);
    EXPECT_EQ(gathersIn(1, [&] { l.ShadowLayer(1); }), 1u);
    EXPECT_EQ(gathersIn(5), 0u);

    // Switched off and on again within one frame: no second gathering in that frame.
    engine->find("Near")->getComponent<eng::BoxCollider2D>()->setEnabled(true);
    engine->runFrame(0.02);
    uint64_t before = l.gatherings();
    l.setEnabled(false);
    l.setEnabled(true);
    EXPECT_EQ(l.gatherings(), before);
}

TEST_F(LightsTest, WhatALightHoldsIsAlwaysWhatAFreshQueryOfItsAreaFinds) {
    // Boxes fall, tumble, sleep, are pushed, placed, made, removed, switched and relayered in and
    // around the light's range; after every frame the light holds exactly the colliders a query
    // of its area finds, and its mesh is the one a light that gathers afresh builds.
    camera();
    Light2D& l = light("L", {0, 0, 0}, 3.0f, game::LightDetailSetting::Rays_100);
    box("Floor", {0, -2.5f}, {40, 1});
    std::vector<eng::RigidBody2D*> boxes;
    for (int i = 0; i < 24; ++i)
        boxes.push_back(&crate(*engine, "Crate " + std::to_string(i), {-7.0f + 0.6f * i, 1.0f + (i % 4) * 0.7f}, 0.4f));
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> pick(0, 23), what(0, 19);
    std::uniform_real_distribution<float> x(-8, 8), v(-6, 6);
    int made = 0, checkedWithSomething = 0;
    for (int frame = 0; frame < 400; ++frame) {
        eng::RigidBody2D& b = *boxes[static_cast<size_t>(pick(rng))];
        switch (what(rng)) {
            case 0: b.setVelocity({v(rng), v(rng)}); break;
            case 1: b.setPosition({x(rng), -1.5f}); break;
            case 2: b.object().transform().setPosition({x(rng), 0.5f, 0}); break;
            case 3: {
                auto* c = b.object().getComponent<eng::BoxCollider2D>();
                c->setEnabled(!c->enabled());
                break;
            }
            case 4: b.object().setLayer(b.object().layer() == 0 ? 3 : 0); break;
            case 5:
                if (frame % 40 == 5) crate(*engine, "Made " + std::to_string(made++), {x(rng), 2});
                break;
            case 6:
                if (frame % 50 == 6 && made > 0)
                    if (eng::Object* m = engine->find("Made " + std::to_string(made - 1))) engine->destroy(*m);
                break;
            case 7:
                if (frame % 60 == 7) l.object().transform().setPosition({x(rng) * 0.25f, 0, 0});
                break;
            default: break;  // most frames: the boxes just move and settle
        }
        engine->runFrame(0.02);
        Vec3 p = l.object().transform().position();
        auto fresh = physics->overlapAreaAll({p.x - 3, p.y + 3}, {p.x + 3, p.y - 3}, l.shadowLayer, eng::QueryTriggers::Ignore);
        ASSERT_EQ(ids(l.objs._2DColliders), ids(fresh)) << "frame " << frame;
        checkedWithSomething += fresh.size() > 1;
    }
    EXPECT_GT(checkedWithSomething, 100);
    // Gathering afresh changes nothing in the mesh it built.
    std::vector<Vec3> verts = l.verts;
    Light2D& twin = light("Twin", l.object().transform().position(), 3.0f, game::LightDetailSetting::Rays_100);
    engine->runFrame(0.02);
    ASSERT_EQ(twin.verts.size(), l.verts.size());
    for (size_t i = 0; i < verts.size(); ++i) EXPECT_TRUE(near(twin.verts[i], l.verts[i])) << i;
}

}  // namespace lights_test
