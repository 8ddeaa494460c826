// The world look on the real level files: every main level read from assets/levels shows its
// title, tints its floors and walls with its world's colour and hazes its backdrop with the
// world's fog; the pack levels get their pack's music object.
#include <gtest/gtest.h>

#include <algorithm>

#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "engine/render/image.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/graphic.h"
#include "game/flow/levels/level_file.h"
#include "game/presentation/world_look/color_changer.h"
#include "game/presentation/world_look/fog_script.h"
#include "game/shared/scene_names.h"
#include "tests/presentation/camera/level_rig.h"

using namespace camera_test;

namespace {

std::vector<std::string> mainLevelFiles() {
    namespace fs = std::filesystem;
    std::vector<std::string> names;
    for (auto& f : fs::recursive_directory_iterator(fs::path(GAME_ASSETS_DIR) / "levels"))
        if (f.path().extension() == ".level" && game::scenes::mainLevelNumber(f.path().stem().string()) > 0)
            names.push_back(f.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

eng::Color worldColour(int world) {
    using game::ColorChanger;
    const eng::Color all[] = {ColorChanger::dynamicColor1, ColorChanger::dynamicColor2, ColorChanger::dynamicColor3,
                              ColorChanger::dynamicColor4, ColorChanger::dynamicColor5, ColorChanger::dynamicColor6,
                              ColorChanger::dynamicColor7, ColorChanger::dynamicColor8, ColorChanger::dynamicColor9};
    return all[world - 1];
}

}  // namespace

TEST(LevelLook, EveryMainLevelFileShowsItsTitleTintAndFog) {
    auto levels = mainLevelFiles();
    ASSERT_FALSE(levels.empty());
    LevelRig rig;
    rig.set("FogSetting", 1);  // as the settings screen's first run leaves it
    for (const std::string& name : levels) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(rig.e().loadSceneNow(name));
        rig.frames(1);
        int world = game::scenes::worldOf(name);
        int level = game::scenes::mainLevelNumber(name) - 10 * (world - 1);

        eng::Object* title = rig.find("Level Title");
        ASSERT_NE(title, nullptr);
        ASSERT_NE(title->getComponent<eng::ui::Text>(), nullptr);
        EXPECT_EQ(title->getComponent<eng::ui::Text>()->text,
                  "Level " + std::to_string(world) + "-" + std::to_string(level));

        int tinted = 0;
        for (eng::Object* o : rig.e().findAllWithTag("Floor")) {
            auto* sprite = o->getComponent<eng::SpriteRenderer>();
            // The map's floor tiles ("Floor 1", "Floor 2" ...), not floor-tagged placed objects.
            if (!sprite || o->name().rfind("Floor ", 0) != 0) continue;
            EXPECT_EQ(sprite->color, worldColour(world)) << o->name();
            ++tinted;
        }
        EXPECT_GT(tinted, 0) << "the floor takes the world's colour";

        eng::Object* fog = rig.find("Fog 1");
        ASSERT_NE(fog, nullptr);
        EXPECT_EQ(fog->getComponent<game::FogScript>(), nullptr) << "the fog's set-up removes itself";
        auto* haze = fog->getComponent<eng::SpriteRenderer>();
        ASSERT_NE(haze, nullptr);
        EXPECT_FLOAT_EQ(haze->color.a, rig.find("Main Floor") ? 0.15f : 0.2155f);
    }
}

TEST(LevelLook, ALegendEntryMayKeepItsOwnColourAndOnlyFloorsAndWallsAreTinted) {
    const eng::Json level = eng::Json::parse(R"({
        "legend": {"#": {"solid": "Floor"}, "|": {"solid": "Wall", "tint": false}, "^": {"solid": "Spike"},
                   "C": "cat"},
        "map": ["|C^", "###"]})");
    auto scene = game::levels::sceneOfLevel(level, eng::Json::object(), "test");
    ASSERT_TRUE(scene);
    std::map<std::string, bool> tinted;
    for (const auto& o : (*scene)["objects"]) {
        // The void floor under the map is the builder's own, not a legend entry.
        if (!o.contains("tag") || o.value("name", "") == "Void Floor") continue;
        bool has = false;
        for (const auto& c : o["components"]) has |= c["type"] == "ColorChanger";
        tinted[o["tag"].get<std::string>()] = has;
    }
    EXPECT_EQ(tinted, (std::map<std::string, bool>{{"Floor", true}, {"Wall", false}, {"Spike", false}}));
    // A level whose name has no tint of its own ("LP2L10") keeps every entry's colour, so its
    // floors do not each log that no colours are programmed.
    auto untinted = game::levels::sceneOfLevel(level, eng::Json::object(), "test", "Exit Door", false);
    ASSERT_TRUE(untinted);
    for (const auto& o : (*untinted)["objects"])
        for (const auto& c : o.value("components", eng::Json::array())) EXPECT_NE(c["type"], "ColorChanger");
}

TEST(LevelLook, PackLevelsGetTheirPacksMusicOnceAndMainLevelsNone) {
    struct Case {
        const char* level;
        const char* music;  // "" for none
    };
    for (const Case& c : {Case{"LP1L1", "Level Pack 1 Audio"}, Case{"LP1L30", "Level Pack 1 Audio"},
                          Case{"LP2L10", "Level Pack 2 Audio"}, Case{"W3L3", ""}, Case{"Office", ""}}) {
        SCOPED_TRACE(c.level);
        eng::Json scene = {{"objects", eng::Json::array({{{"name", "Floor 1"}}})}};
        game::levels::addPackMusic(c.level, scene);
        game::levels::addPackMusic(c.level, scene);  // a level that holds it already keeps one
        int found = 0;
        for (const auto& o : scene["objects"])
            if (o.value("name", std::string()) == c.music) {
                EXPECT_EQ(o.value("template", std::string()), c.music);
                ++found;
            }
        EXPECT_EQ(found, *c.music ? 1 : 0);
        EXPECT_EQ(scene["objects"].size(), *c.music ? 2u : 1u);
    }
}

TEST(LevelLook, AMainLevelShowsItsTitleOverTheHazedBackdropAndItsTintedFloor) {
    LevelRig rig(320, 180);
    rig.set("FogSetting", 1);
    ASSERT_TRUE(rig.e().loadSceneNow("W1L2"));
    rig.frames(120);  // the loading cover has faded away
    eng::Image img = rig.render().readPixels();
    ASSERT_EQ(img.width, 320);
    if (const char* out = std::getenv("GAME_TEST_SCREENSHOTS")) img.savePng(std::string(out) + "/level_look_W1L2.png");
    auto whiteIn = [&](int x0, int y0, int x1, int y1) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                eng::Color c = img.pixel(x, y);
                n += c.r > 0.9f && c.g > 0.9f && c.b > 0.9f;
            }
        return n;
    };
    // "Level 1-2" sits at the top centre; the same band further down holds no text.
    EXPECT_GT(whiteIn(110, 5, 210, 25), 15);
    EXPECT_EQ(whiteIn(110, 60, 210, 80), 0);

    auto near = [](eng::Color a, eng::Color b) {
        return std::fabs(a.r - b.r) < 0.03f && std::fabs(a.g - b.g) < 0.03f && std::fabs(a.b - b.b) < 0.03f;
    };
    // The floor is drawn with its lip, bricks and outline, so no pixel is the bare tint; it keeps
    // the tint's hue and is the brightest band, well above the backdrop.
    eng::Color floor = img.pixel(160, 176);
    auto hue = [](eng::Color c) {
        float mx = std::max({c.r, c.g, c.b}), mn = std::min({c.r, c.g, c.b}), d = mx - mn;
        if (d <= 1e-4f) return 0.0f;
        float h = mx == c.r ? std::fmod((c.g - c.b) / d, 6.0f) : mx == c.g ? (c.b - c.r) / d + 2.0f : (c.r - c.g) / d + 4.0f;
        return h * 60.0f < 0.0f ? h * 60.0f + 360.0f : h * 60.0f;
    };
    EXPECT_NEAR(hue(floor), hue(game::ColorChanger::dynamicColor1), 12.0f) << floor.r << " " << floor.g << " " << floor.b;
    EXPECT_FALSE(near(floor, eng::Color{0.36f, 0.42f, 0.32f, 1})) << "not the level file's own colour";
    // The backdrop: the world's sky and silhouettes under its fog, darker than the floor by 3:1
    // in luminance, and not the bare clear colour; taken away from the cat's own light and the
    // door's, which brighten what lies near them.
    eng::Color backdrop = img.pixel(250, 40);
    eng::Color bare = rig.find("Main Camera")->getComponent<eng::Camera>()->backgroundColor;
    auto luminance = [](eng::Color c) {
        auto lin = [](float v) { return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
        return 0.2126f * lin(c.r) + 0.7152f * lin(c.g) + 0.0722f * lin(c.b);
    };
    EXPECT_GE((luminance(floor) + 0.05f) / (luminance(backdrop) + 0.05f), 3.0f)
        << backdrop.r << " " << backdrop.g << " " << backdrop.b;
    EXPECT_FALSE(near(backdrop, bare));
    EXPECT_GT(backdrop.b, 0.05f);
}
