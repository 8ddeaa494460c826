// Meshes, materials, shaders and sprites: bad data is refused with a log line and nothing breaks.
#include <filesystem>
#include <fstream>

#include "engine/render/mesh.h"
#include "tests/render/render_fixture.h"

namespace render_test {
namespace {

using eng::Color;
using eng::Vec2;
using eng::Vec3;

// Starts from a valid quad of 4 vertices and 6 indices and tries one bad array at a time on that
// same mesh. A setter that stored part of its input before refusing it would spoil the counts
// checked after each case.
TEST(MeshData, WrongArrayLengthsAreRefusedWithALogLineAndLeaveTheMeshAsItWas) {
    testing_support::LogCapture log;
    eng::Mesh m("Light");
    std::vector<Vec3> quad{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
    ASSERT_TRUE(m.setVertices(quad));
    ASSERT_TRUE(m.setTriangles(std::vector<int32_t>{0, 1, 2, 0, 2, 3}));
    struct Case {
        const char* what;
        // The call is wrapped so that it runs inside the loop, after the log is cleared, and not
        // while the table is being built.
        std::function<bool()> set;
    } cases[] = {
        {"triangles not in threes", [&] { return m.setTriangles(std::vector<int32_t>{0, 1}); }},
        {"index past the vertices", [&] { return m.setTriangles(std::vector<int32_t>{0, 1, 4}); }},
        {"negative index", [&] { return m.setTriangles(std::vector<int32_t>{0, -1, 2}); }},
        {"too few UVs", [&] { return m.setUVs(std::vector<Vec2>{{0, 0}}); }},
        {"too many normals", [&] { return m.setNormals(std::vector<Vec3>(5)); }},
        {"too few colours", [&] { return m.setColors32(std::vector<eng::Color32>(3)); }},
        {"vertices fewer than the triangles use", [&] { return m.setVertices(std::vector<Vec3>(2)); }},
    };
    for (const Case& c : cases) {
        // Lets the count below demand exactly one error from this case.
        log.clear();
        EXPECT_FALSE(c.set()) << c.what;
        EXPECT_EQ(log.count(eng::LogKind::Error), 1u) << c.what;
        EXPECT_TRUE(log.contains("\"Light\"")) << c.what;
        EXPECT_EQ(m.vertexCount(), 4) << c.what;
        EXPECT_EQ(m.triangles().size(), 6u) << c.what;
    }
    // Matching lengths are taken, and bounds follow the vertices.
    EXPECT_TRUE(m.setColors(std::vector<Color>(4, Color::red())));
    EXPECT_TRUE(m.setUVs(std::vector<Vec2>(4)));
    // Colours set as floats are read back as bytes: red's 1, 0, 0, 1 becomes 255, 0, 0, 255.
    EXPECT_EQ(m.colors32()[2], (eng::Color32{255, 0, 0, 255}));
    EXPECT_EQ(m.bounds().center, (Vec3{0.5f, 0.5f, 0}));
    std::vector<Vec3> moved{{-2, 0, 0}, {2, 0, 0}, {2, 6, 0}, {-2, 6, 0}};
    // Again four vertices, so the existing triangles still fit and the call is accepted.
    EXPECT_TRUE(m.setVertices(moved));
    EXPECT_EQ(m.bounds().center, (Vec3{0, 3, 0}));
    // Extents are half the size: x runs from -2 to 2 and y from 0 to 6, which gives 2 and 3 around
    // the centre (0, 3).
    EXPECT_EQ(m.bounds().extents, (Vec3{2, 3, 0}));
    m.clear();
    EXPECT_EQ(m.vertexCount(), 0);
    EXPECT_TRUE(m.triangles().empty());
    EXPECT_TRUE(m.colors32().empty());
    EXPECT_TRUE(m.setTriangles(std::vector<int32_t>{}));  // an empty mesh is legal
}

// Rebuilds one mesh in place, moving it from left to right, and reads the pixels after each frame.
// The left spot must return to the black background, which shows that nothing of the former shape
// is still drawn.
TEST_F(RenderFixture, MeshRebuiltEachFrameDrawsItsLatestShapeAndAnEmptyOneDrawsNothing) {
    auto& cam = camera();
    eng::Object& o = engine().createObject("Mesh");
    auto& filter = o.addComponent<eng::MeshFilter>();
    o.addComponent<eng::MeshRenderer>();
    filter.mesh = eng::makeAsset<eng::Mesh>("M");
    // The order matters: clear drops the old triangles so the new vertices cannot clash with them,
    // and the vertices come before the triangles and colours because both are checked against the
    // vertex count.
    auto build = [&](float x0, Color c) {
        filter.mesh->clear();
        // The quad is 2 units wide from x0, so x0 = -4 puts its centre at -3 and x0 = 2 puts it at
        // 3, the two points sampled below.
        std::vector<Vec3> v{{x0, -1, 0}, {x0 + 2, -1, 0}, {x0 + 2, 1, 0}, {x0, 1, 0}};
        filter.mesh->setVertices(v);
        filter.mesh->setTriangles(std::vector<int32_t>{0, 1, 2, 0, 2, 3});
        filter.mesh->setColors(std::vector<Color>(4, c));
    };
    build(-4, {1, 0, 0, 1});
    eng::Image img = frame();
    EXPECT_COLOR_NEAR(at(img, cam, {-3, 0, 0}), Color(1, 0, 0, 1), 0.01f);
    build(2, {0, 1, 0, 1});
    img = frame();
    EXPECT_COLOR_NEAR(at(img, cam, {-3, 0, 0}), Color(0, 0, 0, 1), 0.01f);
    EXPECT_COLOR_NEAR(at(img, cam, {3, 0, 0}), Color(0, 1, 0, 1), 0.01f);
    filter.mesh->clear();
    img = frame();
    EXPECT_COLOR_NEAR(at(img, cam, {3, 0, 0}), Color(0, 0, 0, 1), 0.01f);
    // Destroying the asset makes the filter's own handle read as empty, though the filter was not
    // told. The frame that follows must cope with a MeshRenderer whose filter has no mesh.
    filter.mesh->destroyNow();
    EXPECT_FALSE(filter.mesh);
    engine().runFrame();
}

// Clamping belongs to drawing: 2 becomes 1, -1 becomes 0, 0.5 stays and alpha 3 becomes 1, while
// the component keeps the raw values for code that reads them back.
TEST_F(RenderFixture, SpriteColourIsKeptUnclampedAndClampedWhenDrawn) {
    auto& cam = camera();
    auto& s = sprite("Hot", "Square", {0, 0, 0}, 2, {2.0f, -1.0f, 0.5f, 3.0f});
    EXPECT_EQ(s.color, (Color{2.0f, -1.0f, 0.5f, 3.0f}));
    eng::Image img = frame();
    EXPECT_COLOR_NEAR(at(img, cam, {0, 0, 0}), Color(1, 0, 0.5f, 1), 1.0f / 255.0f);
    // Read again after the frame, to show that drawing does not write the clamped colour back.
    EXPECT_EQ(s.color, (Color{2.0f, -1.0f, 0.5f, 3.0f}));
}

TEST_F(RenderFixture, NegativeScaleMirrorsTheSprite) {
    auto& cam = camera();
    eng::Image pic(2, 1);
    pic.setPixel(0, 0, {1, 0, 0, 1});
    pic.setPixel(1, 0, {0, 0, 1, 1});
    // Point filtering keeps the two pixels from blending, so each half is a flat colour wherever
    // it is sampled.
    auto tex = eng::makeAsset<eng::Texture>(pic, eng::TextureFilter::Point);
    auto& s = sprite("Two halves", "Square", {0, 0, 0}, 1, Color::white());
    // At 0.5 pixels per unit, 2 x 1 pixels give 4 x 2 units. With the pivot in the middle the
    // halves are centred at x = -1 and x = 1, where the pixels are read.
    s.sprite = eng::makeAsset<eng::Sprite>(tex, eng::Rect{0, 0, 2, 1}, Vec2{0.5f, 0.5f}, 0.5f);  // 4 x 2 units
    eng::Image img = frame();
    EXPECT_COLOR_NEAR(at(img, cam, {-1, 0, 0}), Color(1, 0, 0, 1), 0.01f);
    EXPECT_COLOR_NEAR(at(img, cam, {1, 0, 0}), Color(0, 0, 1, 1), 0.01f);
    // Mirrors about the pivot at the origin, so the halves swap places while the sprite covers the
    // same area. It must still be drawn although the negative scale reverses the winding of its
    // triangles.
    s.transform().setLocalScale({-1, 1, 1});
    img = frame();
    EXPECT_COLOR_NEAR(at(img, cam, {-1, 0, 0}), Color(0, 0, 1, 1), 0.01f);
    EXPECT_COLOR_NEAR(at(img, cam, {1, 0, 0}), Color(1, 0, 0, 1), 0.01f);
    // Rotation by the full model matrix: a quarter turn puts the red half on top.
    s.transform().setLocalScale({1, 1, 1});
    s.transform().setEulerAngles({0, 0, 90});
    img = frame();
    // A turn of 90 degrees about z takes the point (-1, 0) to (0, -1), so the half that was on the
    // left is read at y = -1 and the other at y = 1.
    EXPECT_COLOR_NEAR(at(img, cam, {0, -1, 0}), Color(1, 0, 0, 1), 0.01f);
    EXPECT_COLOR_NEAR(at(img, cam, {0, 1, 0}), Color(0, 0, 1, 1), 0.01f);
}

// Follows one material through its life: shared default, private copy, copy shared by two
// renderers, destroyed, and made again. The steps build on each other, so their order must stay.
TEST_F(RenderFixture, RenderersOwnMaterialIsACopyThatCanBeSharedAndDestroyed) {
    auto& cam = camera();
    auto& a = sprite("A", "Square", {-2, 0, 0}, 2, Color::white());
    auto& b = sprite("B", "Square", {2, 0, 0}, 2, Color::white());
    EXPECT_EQ(a.sharedMaterial(), b.sharedMaterial());
    // Asking for material() gives this renderer a copy of its own, so changes through it stay off
    // the other sprites. sharedMaterial() only reads what is in use and makes no copy.
    a.material().setColor("_Color", {0, 1, 0, 1});
    EXPECT_NE(a.sharedMaterial(), b.sharedMaterial());
    EXPECT_EQ(b.sharedMaterial()->color(), Color::white());  // the default stays white
    eng::Image img = frame();
    EXPECT_COLOR_NEAR(at(img, cam, {-2, 0, 0}), Color(0, 1, 0, 1), 0.01f);
    EXPECT_COLOR_NEAR(at(img, cam, {2, 0, 0}), Color(1, 1, 1, 1), 0.01f);

    // Shared by reference: a change made through one shows in both.
    eng::MaterialRef mine = a.materialRef();
    // From here both renderers point at A's copy, which is why the colour set through mine shows
    // at B's position.
    b.setSharedMaterial(mine);
    mine->setColor({1, 0, 1, 1});
    img = frame();
    EXPECT_COLOR_NEAR(at(img, cam, {2, 0, 0}), Color(1, 0, 1, 1), 0.01f);

    // Destroyed at once: every handle reads absent and the renderers draw nothing, without errors.
    testing_support::LogCapture log;
    // Holding a handle does not keep the material alive: mine and B's reference both turn empty at
    // this call.
    mine->destroyNow();
    EXPECT_FALSE(mine);
    EXPECT_FALSE(b.sharedMaterial());
    img = frame();
    // Black is the camera's background here, so B is skipped altogether and not drawn with a
    // fallback material.
    EXPECT_COLOR_NEAR(at(img, cam, {2, 0, 0}), Color(0, 0, 0, 1), 0.01f);
    EXPECT_EQ(log.count(eng::LogKind::Error), 0u);
    // A's own material is made again from the default on next use.
    a.material().setColor({0, 0, 1, 1});
    img = frame();
    EXPECT_COLOR_NEAR(at(img, cam, {-2, 0, 0}), Color(0, 0, 1, 1), 0.01f);
}

// A missing parameter reads as a neutral value instead of failing: white for a colour, zero for a
// float or vector, empty for a texture. Colours are stored as given, outside 0 to 1 too.
TEST(MaterialParams, NamedParametersReadBackAndAbsentOnesHaveDefaults) {
    auto m = eng::Material::create({});
    EXPECT_EQ(m->getColor("_Color"), Color::white());
    EXPECT_EQ(m->getColor("_Missing"), Color::white());
    EXPECT_EQ(m->getFloat("_Cutoff"), 0.0f);
    EXPECT_EQ(m->getVector("_V"), (eng::Vec4{}));
    EXPECT_FALSE(m->getTexture("_MainTex"));
    m->setColor("_Color", {3, 0.5f, -1, 1});
    m->setFloat("_Cutoff", 0.4f);
    m->setVector("_V", {1, 2, 3, 4});
    // Taken after all the earlier setters, so the rise checked below can come only from what
    // follows.
    uint64_t v = m->version();
    auto copy = m->clone();
    // Changed after the clone was made. The clone must still read 0.4, which shows that it holds
    // its own values.
    m->setFloat("_Cutoff", 0.9f);
    EXPECT_GT(m->version(), v);
    EXPECT_EQ(copy->getColor("_Color"), (Color{3, 0.5f, -1, 1}));  // unclamped
    EXPECT_FLOAT_EQ(copy->getFloat("_Cutoff"), 0.4f);
    EXPECT_EQ(copy->getVector("_V"), (eng::Vec4{1, 2, 3, 4}));
}

// Covers three outcomes: a known shader compiles, broken source gives a shader object that reports
// itself unsupported, and an unknown name gives an empty handle. Callers have to test both the
// handle and isSupported().
TEST_F(RenderFixture, ShadersCompileAtStartAndAnswerWhetherTheyAreSupported) {
    for (const char* name : {"Sprite", "VertexColor", "VertexColorAdditive", "Blit", "BlurFourTap", "AlphaCutout",
                             "BloomBright", "BloomCombine", "Vignette", "SunShaftsMask", "SunShaftsRadial",
                             "SunShaftsCombine", "Grayscale"}) {
        eng::ShaderRef s = render().shader(name);
        ASSERT_TRUE(s) << name;
        EXPECT_TRUE(s->isSupported()) << name << ": " << s->log();
    }
    EXPECT_EQ(render().shader("VertexColorAdditive")->blend(), eng::BlendMode::Additive);
    EXPECT_TRUE(render().imageEffectsSupported());

    testing_support::LogCapture log;
    // The source has a fragment part only, and its body uses an undeclared name, so GLSL
    // compilation must fail. The result is still an object that can be queried and given to a
    // material.
    auto broken = eng::Shader::compile("Broken", "#ifdef FRAGMENT\nvoid main() { nonsense; }\n#endif\n");
    EXPECT_FALSE(broken->isSupported());
    EXPECT_TRUE(log.contains("Broken"));
    EXPECT_FALSE(render().shader("No Such Shader"));
    // The repeated lookup is deliberate: it must come back empty again without adding a second log
    // line.
    EXPECT_FALSE(render().shader("No Such Shader"));
    EXPECT_EQ(log.count("No Such Shader"), 1u);  // reported once
    // A material of an unsupported shader draws nothing and does not fail.
    auto& cam = camera();
    auto& s = sprite("S", "Square", {0, 0, 0}, 2, Color::white());
    s.setSharedMaterial(eng::Material::create(broken));
    eng::Image img = frame();
    EXPECT_COLOR_NEAR(at(img, cam, {0, 0, 0}), Color(0, 0, 0, 1), 0.01f);
}

// Reads colour and alpha separately for the two blend modes, drawn side by side over the same dark
// grey.
TEST_F(RenderFixture, AdditiveBlendIgnoresAlphaAndAlphaBlendKeepsCoverage) {
    // The background's alpha is 0, so any alpha found in the image was put there by a sprite.
    auto& cam = camera("Camera", {0.2f, 0.2f, 0.2f, 0});
    auto& add = sprite("Add", "Square", {-2, 0, 0}, 2, {0.5f, 0.1f, 0.0f, 0.0f});
    add.setSharedMaterial(eng::Material::create(render().shader("VertexColorAdditive")));
    sprite("Half", "Square", {2, 0, 0}, 2, {1, 1, 1, 0.5f});
    eng::Image img = frame();
    // Each channel is a plain sum with the background: 0.2 + 0.5, 0.2 + 0.1 and 0.2 + 0.
    EXPECT_COLOR_NEAR(at(img, cam, {-2, 0, 0}), Color(0.7f, 0.3f, 0.2f, 1), 1.5f / 255.0f);  // alpha 0, still added
    Color half = at(img, cam, {2, 0, 0});
    // White at half alpha over 0.2 gives 0.5 x 1 + 0.5 x 0.2 = 0.6. The pixel's alpha is expected
    // to be 0.5 and not the 1 written here, so this comparison can pass only by leaving alpha out,
    // and alpha gets its own check.
    EXPECT_COLOR_NEAR(half, Color(0.6f, 0.6f, 0.6f, 1), 1.5f / 255.0f);
    EXPECT_NEAR(half.a, 0.5f, 1.5f / 255.0f);  // coverage over a transparent clear
    // The additive sprite adds light but no coverage, so the alpha stays at the background's 0.
    EXPECT_NEAR(at(img, cam, {-2, 0, 0}).a, 0.0f, 1.0f / 255.0f);
}

// Writes a small assets folder, starts a second engine on it and loads sprites and materials by
// name. Bad fields fall back to defaults and the asset still loads, while a material without a
// shader or a name without a file gives an empty handle.
TEST_F(RenderFixture, AssetsByNameFromFilesWithBadDataLoggedAndDefaultsKept) {
    namespace fs = std::filesystem;
    testing_support::TempDir dir;
    fs::create_directories(dir.path() / "sprites");
    fs::create_directories(dir.path() / "materials");
    // The new renderer takes its shaders from the same folder as the pictures, so they must be
    // there before it starts. The path is read from the fixture's engine, which is replaced
    // further down.
    fs::copy(fs::path(engine().config().assetsDir) / "shaders", dir.path() / "shaders", fs::copy_options::recursive);
    eng::Image pic(4, 2, Color{0, 1, 0, 1}.toRGBA8());
    pic.savePng((dir.path() / "sprites" / "tile.png").string(), true);
    pic.savePng((dir.path() / "sprites" / "odd.png").string(), true);
    testing_support::writeFile(dir.path() / "sprites" / "tile.json", R"({"pixelsPerUnit": 2, "pivot": [0, 1]})");
    // Both fields are bad, one by value and one by type. The checks below expect 100 pixels per
    // unit and a centred pivot in their place.
    testing_support::writeFile(dir.path() / "sprites" / "odd.json", R"({"pixelsPerUnit": -3, "pivot": "left"})");
    testing_support::writeFile(dir.path() / "materials" / "Glow.json",
                               R"({"shader": "VertexColorAdditive", "colors": {"_Color": [1, 0.5, 0]},
                                   "floats": {"_Power": 2}, "textures": {"_MainTex": "tile"}})");
    testing_support::writeFile(dir.path() / "materials" / "Bad.json", R"({"colors": {}})");
    testing_support::writeFile(dir.path() / "materials" / "Half.json",
                               R"({"shader": "Sprite", "blend": "sideways", "floats": {"_X": "one"}})");

    // Replacing the fixture's engine leaves render_ referring to the old one's module until it is
    // set again below, so render() must not be called in between.
    engine_ = std::make_unique<eng::Engine>(testing_support::testConfig());
    eng::RenderOptions o;
    o.headless = true;
    o.display = {320, 180};
    o.assetsDir = dir.str();
    render_ = &engine_->addModule<eng::Render>(*engine_, o);
    ASSERT_TRUE(render_->ready());
    // Begins after the start-up, so only messages from the asset loads are counted.
    testing_support::LogCapture log;

    eng::SpriteRef tile = render().sprite("tile");
    ASSERT_TRUE(tile);
    // The picture is 4 x 2 pixels at 2 pixels per unit, hence 2 x 1 units.
    EXPECT_EQ(tile->size(), (Vec2{2, 1}));
    EXPECT_EQ(tile->pivot(), (Vec2{0, 1}));
    EXPECT_EQ(render().sprite("tile"), tile);  // one sprite per name
    eng::SpriteRef odd = render().sprite("odd");
    ASSERT_TRUE(odd);
    EXPECT_EQ(odd->pixelsPerUnit(), 100.0f);
    EXPECT_EQ(odd->pivot(), (Vec2{0.5f, 0.5f}));
    // Two errors for the two bad fields of odd.json. Asking for tile twice adds none.
    EXPECT_EQ(log.count(eng::LogKind::Error), 2u);

    log.clear();
    eng::MaterialRef glow = render().material("Glow");
    ASSERT_TRUE(glow);
    EXPECT_EQ(glow->blend(), eng::BlendMode::Additive);
    // The file lists three numbers for the colour; the missing alpha becomes 1.
    EXPECT_EQ(glow->color(), (Color{1, 0.5f, 0, 1}));
    EXPECT_FLOAT_EQ(glow->getFloat("_Power"), 2.0f);
    // The material's texture is the very object the name lookup returns, not a second copy of the
    // picture.
    EXPECT_EQ(glow->getTexture("_MainTex").get(), render().texture("tile").get());
    EXPECT_EQ(log.count(eng::LogKind::Error), 0u);
    EXPECT_FALSE(render().material("Bad"));
    EXPECT_TRUE(render().material("Half"));
    EXPECT_FALSE(render().material("Missing"));
    EXPECT_FALSE(render().sprite("../escape"));
    EXPECT_FALSE(render().sprite("nothing here"));
    // Counted since the clear above, with Glow adding none. The sum fits one error each for Bad,
    // Missing and the two sprite names, and two for Half, whose blend and float are both wrong
    // though the material itself is kept.
    EXPECT_EQ(log.count(eng::LogKind::Error), 6u);
}

}  // namespace
}  // namespace render_test

namespace render_test {
namespace {

// Puts one bad value in each of three objects and checks that the damage stays within that value:
// the other fields, components and objects still load.
TEST_F(RenderFixture, BadDrawingDataInASceneFileIsLoggedAndTheRestLoads) {
    testing_support::LogCapture log;
    engine().registerSceneData("Bad", eng::Json::parse(R"({"objects": [
        {"name": "Broken Mesh", "components": [
            {"type": "MeshFilter", "mesh": {"vertices": [[0, 0, 0], [1, 0, 0]], "triangles": [0, 1, 2]}},
            {"type": "MeshRenderer", "sortingOrder": 2}]},
        {"name": "Odd Sprite", "components": [
            {"type": "SpriteRenderer", "sprite": "no/such/picture", "color": [1, 0, 0, 1]}]},
        {"name": "Odd Camera", "components": [
            {"type": "Camera", "clearFlags": "Sideways", "projection": "Orthographic", "orthographicSize": 2}]}]})"));
    ASSERT_TRUE(engine().loadSceneNow("Bad"));
    // A lower bound, because one bad value may log more than one line. The name checks below make
    // sure that each object is reported.
    EXPECT_GE(log.count(eng::LogKind::Error), 3u);
    EXPECT_TRUE(log.contains("Broken Mesh"));
    EXPECT_TRUE(log.contains("Odd Sprite"));
    EXPECT_TRUE(log.contains("Odd Camera"));
    // What could be read was kept.
    eng::Object* mesh = engine().find("Broken Mesh");
    ASSERT_NE(mesh, nullptr);
    // Index 2 needs a third vertex and the file gives two. The filter ends up with no mesh at all,
    // not with one that has vertices but no triangles.
    EXPECT_FALSE(mesh->getComponent<eng::MeshFilter>()->mesh);
    // This component follows the failed one in the file, so reading it shows that the object's
    // list was not abandoned.
    EXPECT_EQ(mesh->getComponent<eng::MeshRenderer>()->sortingOrder, 2);
    EXPECT_EQ(engine().find("Odd Sprite")->getComponent<eng::SpriteRenderer>()->color, Color::red());
    auto* cam = engine().find("Odd Camera")->getComponent<eng::Camera>();
    // An unknown clearFlags word leaves the camera on SolidColor, and the size listed after it is
    // still read.
    EXPECT_EQ(cam->clearFlags, eng::CameraClear::SolidColor);
    EXPECT_FLOAT_EQ(cam->orthographicSize, 2);
    engine().runFrames(2);  // and it draws without failing
    EXPECT_EQ(log.count(eng::LogKind::Exception), 0u);
}

}  // namespace
}  // namespace render_test
