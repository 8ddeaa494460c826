// The radial fan: the ray table, the mesh of a free light and of a cone, and how obstacles cut it.
#include <algorithm>
#include <vector>

#include "tests/lights/lights_fixture.h"

using namespace lights_test;
using game::LightDetailSetting;

namespace {

std::vector<Vec3> meshVerts(const Light2D& l) { return l.mesh() ? l.mesh()->vertices() : std::vector<Vec3>{}; }

}  // namespace

TEST_F(LightsTest, FreeFullLightOfEveryDetailIsTheSquareWithItsFourCorners) {
    camera();
    for (const auto& [detail, name] : game::lightDetailNames()) {
        SCOPED_TRACE(name);
        Light2D& l = light(std::string("L ") + name, {0, 0, 0}, 2.0f, detail);
        frames(1);
        ASSERT_EQ(l.circleRef.size(), static_cast<size_t>(detail) + 1);
        std::vector<Vec3> v = meshVerts(l);
        ASSERT_EQ(v.size(), 5u);
        EXPECT_TRUE(near(v[0], {0, 0, 0}));
        EXPECT_TRUE(near(v[1], {-2, -2, 0}));
        EXPECT_TRUE(near(v[2], {2, -2, 0}));
        EXPECT_TRUE(near(v[3], {2, 2, 0}));
        EXPECT_TRUE(near(v[4], {-2, 2, 0}));
        engine->destroy(l.object());
        frames(1);
    }
}

TEST_F(LightsTest, FortyEightRayTableTrianglesAndTextureCoordinates) {
    camera();
    Light2D& l = light("L", {0, 0, 0}, 3.0f, LightDetailSetting::Rays_50);
    frames(1);
    const Vec2 expected[] = {{-1, 0}, {-1, -1}, {0, -1}, {1, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}};
    for (int k = 0; k <= 8; ++k) {
        Vec2 got = l.circleRef[static_cast<size_t>(k * 6)];
        EXPECT_NEAR(got.x, expected[k].x, 1e-6) << k;
        EXPECT_NEAR(got.y, expected[k].y, 1e-6) << k;
    }
    EXPECT_EQ(l.mesh()->triangles(), (std::vector<int32_t>{0, 1, 0, 0, 2, 1, 0, 3, 2, 0, 4, 3, 0, 1, 4}));
    const Vec2 uv[] = {{0.5f, 0.5f}, {0, 0}, {1, 0}, {1, 1}, {0, 1}};
    ASSERT_EQ(l.mesh()->uvs().size(), 5u);
    for (int k = 0; k < 5; ++k) {
        EXPECT_NEAR(l.mesh()->uvs()[k].x, uv[k].x, 1e-6);
        EXPECT_NEAR(l.mesh()->uvs()[k].y, uv[k].y, 1e-6);
    }
    // Colours and normals: one per vertex, the colour clamped and truncated to bytes.
    ASSERT_EQ(l.mesh()->colors32().size(), 5u);
    EXPECT_EQ(l.mesh()->colors32()[0], (eng::Color32{204, 255, 255, 0}));
    ASSERT_EQ(l.mesh()->normals().size(), 5u);
    EXPECT_TRUE(near(l.mesh()->normals()[3], {0, 0, -1}));
    EXPECT_EQ(l.filter()->mesh.get(), l.mesh());
}

TEST_F(LightsTest, ConesTurnAndNarrowTheFan) {
    camera();
    // A 90 degree cone: centre, the first free ray and the corner at (r, -r), then (r, r).
    Light2D& cone = light("Cone", {0, 0, 0}, 2.0f, LightDetailSetting::Rays_300);
    cone.coneAngle = 90;
    // The same cone turned to +y keeps its texture coordinates.
    Light2D& up = light("Up", {0, 0, 0}, 2.0f, LightDetailSetting::Rays_300);
    up.coneAngle = 90;
    up.coneStart = 90;
    Light2D& none = light("None", {0, 0, 0}, 2.0f);
    none.coneAngle = 0;
    frames(1);

    std::vector<Vec3> v = meshVerts(cone);
    ASSERT_EQ(v.size(), 4u);
    EXPECT_TRUE(near(v[0], {0, 0, 0}));
    EXPECT_TRUE(near(v[1], {2, -2, 0}));
    EXPECT_TRUE(near(v[2], {2, -2, 0}));
    EXPECT_TRUE(near(v[3], {2, 2, 0}));
    EXPECT_EQ(cone.mesh()->triangles(), (std::vector<int32_t>{0, 1, 0, 0, 2, 1, 0, 3, 2}));

    std::vector<Vec3> u = meshVerts(up);
    ASSERT_EQ(u.size(), 4u);
    EXPECT_TRUE(near(u[1], {2, 2, 0}));
    EXPECT_TRUE(near(u[3], {-2, 2, 0}));
    for (size_t k = 0; k < 4; ++k) {
        EXPECT_NEAR(up.mesh()->uvs()[k].x, cone.mesh()->uvs()[k].x, 1e-5);
        EXPECT_NEAR(up.mesh()->uvs()[k].y, cone.mesh()->uvs()[k].y, 1e-5);
    }

    EXPECT_EQ(none.mesh()->vertexCount(), 0);
    EXPECT_EQ(none.filter()->mesh.get(), none.mesh());
}

TEST_F(LightsTest, AWallCutsTheFanAndStraightRunsOfHitsArePrunedToTheirEnds) {
    camera();
    box("Wall", {3, 0}, {1, 2});  // its face towards the light at x = 2.5, from y -1 to 1
    Light2D& l = light("L", {0, 0, 0}, 5.0f);
    frames(2);
    std::vector<Vec3> v = meshVerts(l);
    std::vector<size_t> onFace;
    for (size_t k = 0; k < v.size(); ++k)
        if (std::fabs(v[k].x - 2.5f) < 1e-3f) onFace.push_back(k);
    ASSERT_EQ(onFace.size(), 2u) << "the hits on one straight face keep only their two ends";
    EXPECT_EQ(onFace[1], onFace[0] + 1);
    EXPECT_NEAR(std::fabs(v[onFace[0]].y), 1.0f, 0.06f);
    EXPECT_NEAR(std::fabs(v[onFace[1]].y), 1.0f, 0.06f);
    // Before the first hit: the last free ray's rim point; after the last: the first free one's.
    EXPECT_NEAR(v[onFace[0] - 1].x, 5.0f, 1e-3);
    EXPECT_NEAR(v[onFace[1] + 1].x, 5.0f, 1e-3);
    // Nothing of the light reaches behind the wall.
    for (const Vec3& p : v)
        if (std::fabs(p.y) < 0.9f) { EXPECT_FALSE(p.x > 2.6f && p.x < 5.0f); }
}

TEST_F(LightsTest, ABendInTheObstacleKeepsTheHitsOnEitherSide) {
    camera();
    box("Diamond", {3, 0}, {1.4f, 1.4f}, 45.0f);  // a corner points at the light
    Light2D& l = light("L", {0, 0, 0}, 5.0f);
    frames(2);
    // The ray along +x strikes the corner itself: the two faces' outer ends and the corner stay,
    // every hit between them is pruned.
    std::vector<Vec3> hits;
    for (const Vec3& p : meshVerts(l))
        if (p.x > 1.9f && p.x < 4.5f && std::fabs(p.y) < 1.1f) hits.push_back(p);
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_NEAR(hits[1].x, 3.0f - 0.7f * std::sqrt(2.0f), 1e-3);
    EXPECT_NEAR(hits[1].y, 0.0f, 1e-3);
    EXPECT_LT(hits[0].y, -0.5f);
    EXPECT_GT(hits[2].y, 0.5f);
}

TEST_F(LightsTest, TwoAndThreeDimensionalHits) {
    camera();
    struct Case {
        const char* what;
        float lightZ;
        bool with2D;
        float box3DFace;  // x of the 3D box's near face, 0 for none
        Vec3 expected;    // the vertex of the ray along +x, local to the light
    };
    // The light is at x 0 with a reach of 8; the 2D box's face at x 2. The boxes are thin, so
    // only the ray along +x strikes them.
    const Case cases[] = {
        {"2D only at z 0", 0, true, 0, {2, 0, 0}},
        {"3D only", 0, false, 3, {3, 0, 0}},
        {"a tie goes to the 3D hit", 0, true, 2, {2, 0, 0}},
        {"2D only from z 5 keeps the light's z", 5, true, 0, {2, 0, 0}},
        {"3D nearer than the 2D point at z 0", 5, true, 4.5f, {4.5f, 0, 0}},
        {"3D farther than the 2D point at z 0", 5, true, 6, {2, 0, -5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<eng::Object*> made;
        if (c.with2D) made.push_back(&box("Box2D", {2.5f, 0}, {1, 0.2f}));
        if (c.box3DFace > 0) made.push_back(&box3D("Box3D", {c.box3DFace + 0.5f, 0, c.lightZ}, {1, 0.2f, 1}));
        Light2D& l = light("L", {0, 0, c.lightZ}, 8.0f, LightDetailSetting::Rays_50);
        frames(2);
        // Ray 24 of 48 points along +x: its hit vertex follows the centre and the corners before it.
        bool found = false;
        for (const Vec3& p : meshVerts(l))
            if (near(p, c.expected, 2e-3f)) found = true;
        EXPECT_TRUE(found);
        for (eng::Object* o : made) engine->destroy(*o);
        engine->destroy(l.object());
        frames(1);
    }
}

TEST_F(LightsTest, AHitAtTheWorldOriginIsAHit) {
    camera();
    box("Box", {0.5f, 0}, {1, 0.2f});  // its left face passes through (0, 0)
    Light2D& l = light("L", {-2, 0, 0}, 5.0f, LightDetailSetting::Rays_50);
    frames(2);
    bool found = false;
    for (const Vec3& p : meshVerts(l))
        if (near(p, {2, 0, 0}, 1e-3f)) found = true;  // (0, 0) in the light's local space
    EXPECT_TRUE(found);
}

TEST_F(LightsTest, TriggersAndOtherLayersAreNoObstacles) {
    camera();
    eng::Object& trigger = box("Trigger", {3, 0}, {1, 2});
    trigger.getComponent<eng::BoxCollider2D>()->setTrigger(true);
    eng::Object& other = box("Other layer", {-3, 0}, {1, 2});
    other.setLayer(5);
    Light2D& l = light("L", {0, 0, 0}, 5.0f);
    l.shadowLayer = ~(1 << 5);
    frames(2);
    EXPECT_EQ(meshVerts(l).size(), 5u);
}

TEST_F(LightsTest, StruckObjectsAreListedOnceInRayOrder) {
    camera();
    box("Right", {3, 0}, {1, 2});
    box("Left", {-3, 0}, {1, 2});
    box3D("Above", {0, 3, 0}, {2, 1, 1});
    Light2D& l = light("L", {0, 0, 0}, 5.0f);
    l.useEvents = true;
    frames(2);
    std::vector<std::string> names;
    for (const auto& o : l.unidentifiedObjects) names.push_back(o->name());
    // Ray 0 points along -x, and the rays turn counter-clockwise from there.
    EXPECT_EQ(names, (std::vector<std::string>{"Left", "Right", "Above"}));
}
