// The light component: its settings, start-up, change detection, visibility and aiming.
#include <functional>

#include "engine/core/scene_file.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/mesh.h"
#include "tests/lights/lights_fixture.h"

using namespace lights_test;
using game::LightDetailSetting;
using game::LightTypeSetting;

namespace {

// One light's six update flags as plain values. The member order is also the order of the brace
// lists that fill it, so adding or moving a member means changing flagsOf() and the rows of the
// setter table too.
struct Flags {
    bool circle, color, mesh, uv, normals, material;
};

Flags flagsOf(const Light2D& l) {
    return {l.flagCircleUpdate, l.flagColorUpdate, l.flagMeshUpdate, l.flagUVUpdate, l.flagNormalsUpdate,
            l.flagMaterialUpdate};
}

// The setter cases share one light, so a flag left up by one row would be read as raised by the
// next unless it is lowered first.
void clearFlags(Light2D& l) {
    l.flagCircleUpdate = l.flagColorUpdate = l.flagMeshUpdate = l.flagUVUpdate = l.flagNormalsUpdate =
        l.flagMaterialUpdate = false;
}

}  // namespace

// Calls one setter per row, then checks the stored value and all six flags, those that must stay
// down as well as those that must go up. No frame runs between the call and the check, since a
// frame can lower a flag again.
TEST_F(LightsTest, SettersClampAndRaiseTheFlagsTheirValueShapes) {
    struct Case {
        const char* what;
        std::function<void(Light2D&)> set;
        // Tells whether the setter left the right value; rows with nothing to compare return true
        // and test the flags alone.
        std::function<bool(const Light2D&)> stored;
        Flags raised;
    };
    // Expected flags read circle, color, mesh, uv, normals, material. Radius 0 and -4 both end at
    // 0.001 and raise mesh alone; cone 400 ends at 360 and raises circle and mesh; a cone start
    // has no clamp, so 725 stays 725. The last row writes lightType directly first, so that
    // IsShadowEmitter(false) has a directional light to turn back into a radial one.
    const Case cases[] = {
        {"radius 0", [](Light2D& l) { l.LightRadius(0); }, [](const Light2D& l) { return l.lightRadius == 0.001f; },
         {false, false, true, false, false, false}},
        {"radius -4", [](Light2D& l) { l.LightRadius(-4); }, [](const Light2D& l) { return l.lightRadius == 0.001f; },
         {false, false, true, false, false, false}},
        {"cone 400", [](Light2D& l) { l.LightConeAngle(400); }, [](const Light2D& l) { return l.coneAngle == 360; },
         {true, false, true, false, false, false}},
        {"cone -5", [](Light2D& l) { l.LightConeAngle(-5); }, [](const Light2D& l) { return l.coneAngle == 0; },
         {true, false, true, false, false, false}},
        {"cone start unclamped", [](Light2D& l) { l.LightConeStart(725); },
         [](const Light2D& l) { return l.coneStart == 725; }, {true, false, true, false, false, false}},
        {"beam size", [](Light2D& l) { l.LightBeamSize(3); },
         [](const Light2D& l) { return std::fabs(l.directionalLightSphereSize - std::sqrt(9.0f + 100.0f)) < 1e-5f; },
         {false, false, true, false, false, false}},
        {"colour", [](Light2D& l) { l.LightColor({1, 0, 0, 1}); }, [](const Light2D&) { return true; },
         {false, true, false, false, false, false}},
        {"detail", [](Light2D& l) { l.LightDetail(LightDetailSetting::Rays_800); },
         [](const Light2D& l) { return static_cast<int>(l.lightDetail) == 816; }, {true, true, true, false, true, false}},
        {"material", [](Light2D& l) { l.LightMaterial({}); }, [](const Light2D&) { return true; },
         {false, false, false, false, false, true}},
        {"all six", [](Light2D& l) { l.FlagMeshupdate(); }, [](const Light2D&) { return true; },
         {true, true, true, true, true, true}},
        {"events raise nothing", [](Light2D& l) { l.EnableEvents(true); }, [](const Light2D& l) { return l.useEvents; },
         {false, false, false, false, false, false}},
        {"not a shadow emitter any more", [](Light2D& l) { l.lightType = LightTypeSetting::Directional; l.IsShadowEmitter(false); },
         [](const Light2D& l) { return l.lightType == LightTypeSetting::Radial; }, {false, false, true, false, false, false}},
    };
    Light2D& l = light("L", {0, 0, 0});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        clearFlags(l);
        c.set(l);
        EXPECT_TRUE(c.stored(l));
        Flags f = flagsOf(l);
        EXPECT_EQ(f.circle, c.raised.circle);
        EXPECT_EQ(f.color, c.raised.color);
        EXPECT_EQ(f.mesh, c.raised.mesh);
        EXPECT_EQ(f.uv, c.raised.uv);
        EXPECT_EQ(f.normals, c.raised.normals);
        EXPECT_EQ(f.material, c.raised.material);
    }
    // The result does not echo the argument: true gives false here, and false gives true.
    EXPECT_FALSE(l.ToggleLight(true));
    EXPECT_TRUE(l.ToggleLight(false));
    // With the pivot at End, a beam range of 10 puts the pivot point half the range down the local
    // y axis, at y -5.
    l.beamRange = 10;
    l.pivotPointType = game::PivotPointType::End;
    EXPECT_TRUE(near(l.DiectionalLightPivotPoint(), {0, -5, 0}));
    l.pivotPointType = game::PivotPointType::Center;
    // A pivotPoint that is set must not leak into Center, which still gives the origin.
    l.pivotPoint = {1, 2, 3};
    EXPECT_TRUE(near(l.DiectionalLightPivotPoint(), {0, 0, 0}));
}

TEST_F(LightsTest, StoredDetailAndTheRedLightAtStart) {
    // Stored setting and the ray count it must give. 1 to 5 choose a count; 0, 6 and -1 lie
    // outside and leave a light with the detail it was made with, which is 288 for the fixture's
    // light.
    const std::pair<int, int> table[] = {{1, 48}, {2, 96}, {3, 192}, {4, 288}, {5, 384}, {0, 288}, {6, 288}, {-1, 288}};
    for (auto [stored, rays] : table) {
        SCOPED_TRACE(stored);
        // Written before the lights exist, so the value is in place whenever their start-up reads
        // it.
        platform->settings().setInt("LightDetailSetting", stored);
        Light2D& l = light("L", {0, 0, 0});
        Light2D& made = Light2D::Create(*engine, {1, 1, 0}, {0, 1, 0, 1}, 2.0f, 360, LightDetailSetting::Rays_5000,
                                        false, LightTypeSetting::Radial);
        frames(1);
        EXPECT_EQ(static_cast<int>(l.lightDetail), rays);
        // The created light asks for Rays_5000, whose value is 5040. Stored 2 still overrides that
        // with 96, while stored 6 leaves 5040 standing.
        EXPECT_EQ(static_cast<int>(made.lightDetail), stored >= 1 && stored <= 5 ? rays : 5040);
        EXPECT_EQ(made.object().name(), "New 2D-Radial");
        engine->destroy(l.object());
        engine->destroy(made.object());
        frames(1);
    }
    Light2D& red = light("2D-Radial Red", {0, 0, 0});
    // A colour that differs from red in all four channels, alpha included, so the check below
    // proves that start-up replaces the whole colour and that the mesh is coloured from the new
    // one.
    red.lightColor = {0, 0.5f, 1, 0.2f};
    frames(1);
    EXPECT_EQ(red.lightColor, (eng::Color{1, 0, 0, 1}));
    EXPECT_EQ(red.mesh()->colors32()[0], (eng::Color32{255, 0, 0, 255}));
}

TEST_F(LightsTest, RebuildsOnlyWhenSomethingThatShapesTheMeshChanged) {
    camera();
    Light2D& l = light("L", {0, 0, 0}, 3.0f);
    // Lets the first build happen here, so the counts below start from a settled light.
    frames(2);
    // Makes one change, runs one frame and returns the number of lights rebuilt in that frame. The
    // count is per frame, not a running total: a quiet frame after a rebuild gives 0.
    auto rebuilds = [&](const std::function<void()>& change) {
        change();
        engine->runFrame();
        return Light2D::TotalLightsUpdated();
    };
    // Nothing in range: moving the light never rebuilds (the mesh lies in local space).
    EXPECT_EQ(rebuilds([] {}), 0);
    EXPECT_EQ(rebuilds([&] { l.object().transform().setPosition({0.5f, 0, 0}); }), 0);
    l.object().transform().setPosition({0, 0, 0});
    engine->runFrame();

    eng::Object& b = box("Box", {2, 1.5f}, {1, 1});
    EXPECT_EQ(rebuilds([] {}), 1) << "a collider entering";
    EXPECT_EQ(rebuilds([] {}), 0) << "nothing changed";
    // From (2, 1.5) to (1.5, 2) the squared length stays 4 + 2.25 = 6.25, so a check that compared
    // only that sum would miss the move.
    EXPECT_EQ(rebuilds([&] { b.transform().setPosition({1.5f, 2, 0}); }), 1)
        << "a move keeping the summed signature (the squared length of the position)";
    EXPECT_EQ(rebuilds([&] { b.transform().setEulerAngles({0, 0, 10}); }), 1) << "a turn";
    EXPECT_EQ(rebuilds([&] {
                  float a = 0.3f;
                  l.object().transform().setPosition({0.1f * std::cos(a), 0.1f * std::sin(a), 0});
              }),
              1)
        << "the light moving while an obstacle is in range";
    // Both light positions lie 0.1 from the origin, at angles 0.3 and 0.6, so their squared length
    // is 0.01 each time and only the coordinates tell them apart.
    EXPECT_EQ(rebuilds([&] {
                  float a = 0.6f;
                  l.object().transform().setPosition({0.1f * std::cos(a), 0.1f * std::sin(a), 0});
              }),
              1)
        << "a move along a circle around the origin still counts";
    EXPECT_EQ(rebuilds([&] { l.object().transform().setEulerAngles({0, 0, 5}); }), 1) << "the light turning";
    // The box must be gone by the very frame that follows destroy(), or this count would be 0 and
    // the next one 1.
    EXPECT_EQ(rebuilds([&] { engine->destroy(b); }), 1) << "a collider leaving";
    EXPECT_EQ(rebuilds([] {}), 0);
}

TEST_F(LightsTest, AnUnseenLightStopsAfterItsFirstBuildAndDisablingHidesItAtOnce) {
    eng::Camera& cam = camera();
    Light2D& far = light("Far", {100, 0, 0}, 2.0f);
    Light2D& seen = light("Seen", {0, 0, 0}, 2.0f);
    frames(1);
    EXPECT_TRUE(far.initialized);
    EXPECT_EQ(Light2D::TotalLightsUpdated(), 2) << "both build once";
    frames(1);
    EXPECT_EQ(Light2D::TotalLightsRendered(), 1) << "only the one a camera sees";
    // Raises the mesh flag while no camera sees the light; the frame after it must neither rebuild
    // the light nor drop the request.
    far.LightRadius(3);
    frames(1);
    EXPECT_TRUE(far.flagMeshUpdate) << "the flag waits for a camera";
    cam.object().transform().setPosition({100, 0, -10});
    frames(2);
    EXPECT_FALSE(far.flagMeshUpdate);

    // No frame runs before the check, so disabling itself has to hide the renderer. Enabling is
    // checked only after a frame.
    seen.setEnabled(false);
    EXPECT_FALSE(seen.renderer()->enabled()) << "hidden in the same frame";
    seen.setEnabled(true);
    frames(1);
    EXPECT_TRUE(seen.renderer()->enabled());
}

TEST_F(LightsTest, AStaticLightBuildsOnceEvenInASceneLoadedLater) {
    camera();
    // Moves the engine well past its first frames before the light exists, so the single build
    // must come from the light's own start and not from the age of the engine.
    frames(100);
    Light2D& l = light("Static", {0, 0, 0}, 2.0f);
    l.object().setStatic(true);
    frames(1);
    ASSERT_TRUE(l.initialized);
    EXPECT_EQ(l.mesh()->vertexCount(), 5);
    l.LightRadius(4);
    frames(2);
    EXPECT_TRUE(l.flagMeshUpdate) << "past the first frames a static light no longer draws";
}

// A static light is built once, so a body that moves never casts its shadow: after the body
// moved, that shadow would stay behind. Fixed colliders still cut it; a light that is not static
// shadows every body.
TEST_F(LightsTest, AStaticLightShadowsOnlyWhatCannotMove) {
    camera();
    // When withBody is false no body is added and bodyType is not read; the Static in that row is
    // only a filler.
    struct Case {
        const char* what;
        bool staticLight;
        bool withBody;
        eng::BodyType bodyType;
        bool stoneShadowed;
    };
    const Case cases[] = {
        {"static light, dynamic stone", true, true, eng::BodyType::Dynamic, false},
        {"static light, kinematic stone", true, true, eng::BodyType::Kinematic, false},
        {"static light, stone on a static body", true, true, eng::BodyType::Static, true},
        {"static light, stone without a body", true, false, eng::BodyType::Static, true},
        {"moving light, dynamic stone", false, true, eng::BodyType::Dynamic, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        eng::Object& wall = box("Wall", {3, 0}, {1, 2});  // its face towards the light at x 2.5
        eng::Object& stone = engine->createObject("Stone");
        stone.transform().setPosition({-3, 0, 0});
        if (c.withBody) {
            auto& rb = stone.addComponent<eng::RigidBody2D>();
            rb.setBodyType(c.bodyType);
            // Without gravity the dynamic stone stays at x -3 while the frames run, where the
            // vertex check looks for it.
            rb.setGravityScale(0);
        }
        stone.addComponent<eng::CircleCollider2D>().setRadius(0.5f);
        Light2D& l = light("Lamp", {0, 0, 0}, 5.0f);
        l.object().setStatic(c.staticLight);
        frames(2);
        ASSERT_TRUE(l.initialized);
        bool wallCut = false, stoneCut = false;
        for (const Vec3& p : l.mesh()->vertices()) {
            if (std::fabs(p.x - 2.5f) < 1e-3f) wallCut = true;
            // The stone's near side is at x -3 + 0.5 = -2.5. Up to x -2.7 its outline stays within
            // 0.4 of the axis, so this window catches rays stopped by the near side and leaves out
            // the rim of the light, 5 away.
            if (p.x > -2.7f && p.x < -2.3f && std::fabs(p.y) < 0.45f) stoneCut = true;
        }
        EXPECT_TRUE(wallCut) << "the fixed wall always casts its shadow";
        EXPECT_EQ(stoneCut, c.stoneShadowed);
        engine->destroy(wall);
        engine->destroy(stone);
        // A static light keeps its first mesh, so each case needs a new lamp as well as new
        // obstacles.
        engine->destroy(l.object());
        frames(1);
    }
}

TEST_F(LightsTest, LookAtTurnsTheLightTowardsItsTarget) {
    Light2D& radial = light("Radial", {0, 0, 0});
    frames(1);
    // Turns a direction in the light's own space into world space. After LookAt() on a radial
    // light, local x must point at the target and local z must stay put, so the turn is about z
    // alone.
    auto local = [](Light2D& l, Vec3 d) { return l.object().transform().rotation() * d; };
    radial.LookAt(Vec3{5, 0, 0});
    EXPECT_TRUE(near(local(radial, {1, 0, 0}), {1, 0, 0}, 1e-5f));
    EXPECT_TRUE(near(local(radial, {0, 0, 1}), {0, 0, 1}, 1e-5f));
    radial.LookAt(Vec3{0, 5, 0});
    EXPECT_TRUE(near(local(radial, {1, 0, 0}), {0, 1, 0}, 1e-5f));
    radial.LookAt(Vec3{-3, -3, 0});
    EXPECT_TRUE(near(local(radial, {1, 0, 0}), Vec3{-1, -1, 0}.normalized(), 1e-5f));

    eng::Object& o = engine->createObject("Beam");
    Light2D& beam = o.addComponent<Light2D>();
    beam.lightType = LightTypeSetting::Directional;
    engine->destroy(beam);
    frames(1);
    // The beam's correction is chosen from the type it has when it is created.
    eng::Object& o2 = engine->createObject("Beam 2");
    o2.addComponent<Light2D>();
    Light2D& b2 = *o2.getComponent<Light2D>();
    EXPECT_TRUE(near(local(b2, {1, 0, 0}), {1, 0, 0}));
}

TEST_F(LightsTest, SceneFilesRefuseBadLightDataWithALogLine) {
    // Must exist before buildScene(), because the refusals are logged while the scene is being
    // built.
    testing_support::LogCapture log;
    const char* scene = R"({"objects": [
        {"name": "Good", "components": [{"type": "Light2D", "lightDetail": "Rays_100", "lightRadius": -2, "coneAngle": 500}]},
        {"name": "Bad", "components": [{"type": "Light2D", "lightDetail": 50, "lightType": 7}]}
    ]})";
    eng::scene_file::buildScene(*engine, eng::Json::parse(scene), "Lights test");
    Light2D* good = engine->find("Good")->getComponent<Light2D>();
    Light2D* bad = engine->find("Bad")->getComponent<Light2D>();
    // No frame has run, so these are the values as loaded. Radius -2 and cone 500 meet the same
    // limits as in the setters; a detail of 50 and a type of 7 are refused, and the defaults stay.
    EXPECT_EQ(good->lightDetail, LightDetailSetting::Rays_100);
    EXPECT_EQ(good->lightRadius, 0.001f);
    EXPECT_EQ(good->coneAngle, 360.0f);
    EXPECT_EQ(bad->lightDetail, LightDetailSetting::Rays_300);
    EXPECT_EQ(bad->lightType, LightTypeSetting::Radial);
    EXPECT_GE(log.count(eng::LogKind::Error), 2u);
}

TEST_F(LightsTest, ALightIsDrawnAndABoxCastsAHardShadow) {
    eng::Camera& cam = camera();
    box("Box", {2, 0}, {1, 1});
    Light2D& l = light("L", {0, 0, 0}, 8.0f);
    l.lightColor = {1, 0.9f, 0.6f, 0};
    frames(3);
    eng::Image img = render->readPixels();
    auto at = [&](Vec3 w) {
        // Screen y counts up from the bottom and image rows count down from the top, hence the
        // flip.
        Vec3 s = cam.worldToScreenPoint(w);
        return img.pixel(static_cast<int>(s.x), img.height - 1 - static_cast<int>(s.y));
    };
    // The box's near corner (1.5, 0.5) sets the shadow's edge: at x 3.5 it reaches y 3.5 / 3 =
    // 1.17. So y 1.6 is lit and y 0 is in shadow, both well inside the radius of 8.
    eng::Color beside = at({3.5f, 1.6f, 0});
    eng::Color behind = at({3.5f, 0, 0});
    EXPECT_GT(beside.r, 0.1f) << "lit beside the box";
    EXPECT_LT(behind.r, 0.02f) << "dark behind it";
    EXPECT_GT(at({0.5f, 0, 0}).r, beside.r) << "brighter near the light";
}
