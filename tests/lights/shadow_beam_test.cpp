// Shadow lights and beams: their meshes, texture coordinates and what obstacles do to them.
#include <cmath>
#include <vector>

#include "tests/lights/lights_fixture.h"

using namespace lights_test;
using game::LightDetailSetting;
using game::LightTypeSetting;
using game::PivotPointType;

namespace {

void expectVerts(const std::vector<Vec3>& got, const std::vector<Vec3>& want, float eps = 1e-4f) {
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i)
        EXPECT_TRUE(near(got[i], want[i], eps)) << i << ": " << got[i].x << ", " << got[i].y << ", " << got[i].z;
}

}  // namespace

TEST_F(LightsTest, FreeBeamIsItsRectangleWhereverItsPivotLies) {
    camera();
    Light2D& centre = light("Centre", {0, 0, 0});
    centre.lightType = LightTypeSetting::Directional;
    Light2D& end = light("End", {0, 0, 0});
    end.lightType = LightTypeSetting::Directional;
    end.pivotPointType = PivotPointType::End;
    frames(1);
    expectVerts(centre.mesh()->vertices(), {{-12.5f, -5, 0}, {12.5f, -5, 0}, {-12.5f, 5, 0}, {12.5f, 5, 0}});
    expectVerts(end.mesh()->vertices(), {{-12.5f, -10, 0}, {12.5f, -10, 0}, {-12.5f, 0, 0}, {12.5f, 0, 0}});
    for (Light2D* l : {&centre, &end}) {
        EXPECT_EQ(l->mesh()->triangles(), (std::vector<int32_t>{2, 1, 0, 3, 1, 2}));
        const Vec2 uv[] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
        for (int k = 0; k < 4; ++k) {
            EXPECT_NEAR(l->mesh()->uvs()[k].x, uv[k].x, 1e-6);
            EXPECT_NEAR(l->mesh()->uvs()[k].y, uv[k].y, 1e-6);
        }
    }
}

TEST_F(LightsTest, BeamCutByAWallKeepsItsEdgesAndPrunesTheStraightRunOfHits) {
    camera();
    // Rays i sit at x = 25 i / 287 - 12.5; this wall's top at y -2 is under rays 10 to 20.
    box("Wall", {-11.195f, -2.5f}, {0.95f, 1});
    Light2D& beam = light("Beam", {0, 0, 0});
    beam.lightType = LightTypeSetting::Directional;
    frames(2);
    const float g = 25.0f / 287.0f;
    auto x = [&](int i) { return g * static_cast<float>(i) - 12.5f; };
    expectVerts(beam.mesh()->vertices(),
                {{x(0), 5, 0}, {x(0), -5, 0},      // the left edge
                 {x(10), 5, 0}, {x(10), -5, 0},    // ray 10 at full length
                 {x(10), 5, 0}, {x(10), -2, 0},    // its hit
                 {x(11), 5, 0}, {x(20), -2, 0},    // the run of hits, pruned
                 {x(20), 5, 0}, {x(20), -5, 0},    // ray 20 at full length
                 {x(287), 5, 0}, {x(287), -5, 0}},  // the right edge
                1e-3f);

    // Colliders near but none struck (a sliver between two rays): the same rectangle, from the
    // two edges.
    engine->destroy(*engine->find("Wall"));
    box("Sliver", {x(100) + g / 2, 0}, {0.02f, 1});
    frames(2);
    expectVerts(beam.mesh()->vertices(), {{-12.5f, 5, 0}, {-12.5f, -5, 0}, {12.5f, 5, 0}, {12.5f, -5, 0}}, 1e-3f);
    EXPECT_EQ(beam.mesh()->triangles(), (std::vector<int32_t>{2, 1, 0, 3, 1, 2}));
}

TEST_F(LightsTest, BeamStartingOrEndingOnAnObstacle) {
    camera();
    box("Left", {-12.5f, -2.5f}, {0.1f, 1});   // under ray 0 only
    box("Right", {12.5f, -3.5f}, {0.1f, 1});   // under the last ray only
    Light2D& beam = light("Beam", {0, 0, 0});
    beam.lightType = LightTypeSetting::Directional;
    frames(2);
    const std::vector<Vec3>& v = beam.mesh()->vertices();
    ASSERT_GE(v.size(), 4u);
    EXPECT_TRUE(near(v[0], {-12.5f, 5, 0}, 1e-3f));
    EXPECT_TRUE(near(v[1], {-12.5f, -2, 0}, 1e-3f)) << "starts with the first ray's hit pair";
    EXPECT_TRUE(near(v[v.size() - 2], {12.5f, 5, 0}, 1e-3f));
    EXPECT_TRUE(near(v.back(), {12.5f, -3, 0}, 1e-3f)) << "ends with the last ray's hit pair";
}

TEST_F(LightsTest, ABeamFindsAnObstacleAnywhereAlongItsLengthAndStaysStill) {
    camera();
    // The pivot at the end puts the beam below the light; a thin obstacle near its far end.
    Light2D& beam = light("Beam", {0, 0, 0});
    beam.lightType = LightTypeSetting::Directional;
    beam.pivotPointType = PivotPointType::End;
    beam.beamSize = 4;
    box("Thin", {0, -9.5f}, {1, 0.05f});
    frames(2);
    bool cut = false;
    for (const Vec3& p : beam.mesh()->vertices())
        if (std::fabs(p.y + 9.475f) < 1e-3f) cut = true;
    EXPECT_TRUE(cut) << "the obstacle in the far half cuts the beam";
    int rebuilds = 0;
    for (int i = 0; i < 10; ++i) {
        engine->runFrame();
        rebuilds += Light2D::TotalLightsUpdated();
    }
    EXPECT_EQ(rebuilds, 0) << "still frames build nothing";
}

TEST_F(LightsTest, ShadowLightLaysAQuadBehindEachPairOfBlockedRays) {
    camera();
    box("Wall", {3, 0}, {1, 2});  // face at x 2.5 from y -1 to 1
    Light2D& l = light("Shadow", {0, 0, 0}, 5.0f);
    l.lightType = LightTypeSetting::Shadow;
    l.coneAngle = 90;  // plays no part for a shadow light
    l.useEvents = true;
    frames(2);
    // Count the rays of the table that strike the face.
    int blocked = 0;
    for (const Vec2& d : l.circleRef)
        if (d.x > 0 && std::fabs(d.y / d.x * 2.5f) <= 1.0f) ++blocked;
    const int quads = blocked - 1;
    ASSERT_GT(quads, 10);
    const std::vector<Vec3>& v = l.mesh()->vertices();
    ASSERT_EQ(v.size(), static_cast<size_t>(quads * 4));
    EXPECT_EQ(l.mesh()->triangles().size(), static_cast<size_t>(quads * 6));
    for (int q = 0; q < quads; ++q) {
        EXPECT_NEAR(v[q * 4].x, 2.5f, 1e-3) << "near corner on the face";
        EXPECT_NEAR(v[q * 4 + 1].x, 5.0f, 1e-3) << "far corner on the rim";
        EXPECT_NEAR(v[q * 4 + 2].x, 2.5f, 1e-3);
        EXPECT_NEAR(v[q * 4 + 3].x, 5.0f, 1e-3);
    }
    EXPECT_EQ(l.mesh()->triangles()[0], 2);
    EXPECT_EQ(l.mesh()->triangles()[1], 1);
    EXPECT_EQ(l.mesh()->triangles()[2], 0);
    ASSERT_EQ(l.unidentifiedObjects.size(), 1u);
    EXPECT_EQ(l.unidentifiedObjects[0]->name(), "Wall");
}

TEST_F(LightsTest, ADirectionalLightMadeFromCodeAimsItsBeam) {
    Light2D& beam = Light2D::Create(*engine, {0, 0, 0}, {1, 1, 1, 1}, 6.0f, 12, LightDetailSetting::Rays_50, false,
                                    LightTypeSetting::Directional);
    frames(1);
    EXPECT_EQ(beam.beamSize, 6.0f);
    EXPECT_EQ(beam.beamRange, 12.0f);
    beam.LookAt(Vec3{4, 0, 0});
    Vec3 down = beam.object().transform().rotation() * Vec3{0, -1, 0};
    EXPECT_TRUE(near(down, {1, 0, 0}, 1e-5f)) << "the beam's local -y points at the target";
}
