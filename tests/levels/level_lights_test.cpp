// A static light is built once: whatever moves, goes or comes in its reach afterwards leaves its
// old shadow where it was. So in every level that holds static lights, its solution is played to
// the exit and each static light's reach is watched all the way: it must hold no moving body and
// its fixed obstacles must stay exactly as they were when the level began.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/setup.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/input/input.h"
#include "engine/input/input_script.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "game/cat/health/player_health.h"
#include "game/lights/light2d.h"
#include "tests/support/game_engine.h"
#include "tests/support/harness.h"

namespace {

namespace fs = std::filesystem;

// A copy of a collider's state, so it can still be compared after the collider is gone. Equality
// is exact and leaves out the name, which serves only the messages.
struct Obstacle {
    uint32_t id;
    std::string name;
    eng::Vec3 position;
    eng::Quat rotation;
    eng::Vec3 scale;
    bool operator==(const Obstacle& o) const {
        return id == o.id && position == o.position && rotation == o.rotation && scale == o.scale;
    }
};

// The light is held through a Ref and looked up again at each sample, because it may be gone by
// then. The obstacles in `first` are the baseline that later samples are compared with; they are
// filled in during play, not when the level is loaded.
struct Watched {
    eng::Ref<eng::Object> light;
    std::string where;
    std::vector<Obstacle> first;
};

std::string at(eng::Vec3 p) {
    std::ostringstream s;
    s << "(" << p.x << ", " << p.y << ")";
    return s.str();
}

// The colliders in the light's reach on its shadow layers; moving bodies are listed in `moving`.
std::vector<Obstacle> reach(eng::Physics2D& physics, const game::Light2D& l, std::vector<std::string>& moving) {
    const eng::Vec3 p = l.object().transform().position();
    const float r = l.lightRadius;
    std::vector<Obstacle> out;
    // The query takes the square around the light's circle: radius 5 at (10, 2) gives the corners
    // (5, 7) and (15, -3). Obstacles in the corners of the square, just outside the circle, are
    // therefore watched as well. Triggers are left out.
    for (eng::Collider* c : physics.overlapAreaAll({p.x - r, p.y + r}, {p.x + r, p.y - r}, l.shadowLayer,
                                                   eng::QueryTriggers::Ignore)) {
        const eng::Transform& t = c->object().transform();
        // The light's own rule decides what counts as fixed, so this test and the light cannot
        // disagree about it.
        if (!game::Light2D::fixedObstacle(*c)) moving.push_back(c->object().name());
        else out.push_back({c->id(), c->object().name(), t.position(), t.rotation(), t.localScale()});
    }
    return out;
}

}  // namespace

TEST(LevelLights, NothingMovesInTheReachOfAStaticLight) {
    std::vector<fs::path> levels;
    std::error_code ec;
    // With an error code the iterator does not throw: a missing or unreadable folder just ends the
    // loop early, and the count below then fails.
    for (fs::recursive_directory_iterator it(fs::path(GAME_ASSETS_DIR) / "levels", ec), end; !ec && it != end;
         it.increment(ec))
        if (it->path().extension() == ".level") levels.push_back(it->path());
    // Directory order is unspecified; sorting keeps the order of the runs and of the reported
    // problems the same everywhere.
    std::sort(levels.begin(), levels.end());
    // Adding or removing a level file means changing this number.
    ASSERT_EQ(levels.size(), 130u);

    // The levels holding static lights, found by loading each once in one engine.
    std::vector<fs::path> withStaticLights;
    {
        // The block ends this engine before the first of the engines that play the solutions is
        // made.
        testing_support::TempDir dir;
        eng::RunOptions o = testing_support::optionsIn(dir);
        o.noDraw = true;
        std::string error;
        auto e = app::makeEngine(o, error);
        ASSERT_TRUE(e) << error;
        app::createPersistentObjects(*e);
        for (const fs::path& file : levels) {
            ASSERT_TRUE(e->loadSceneNow(file.stem().string())) << file;
            auto lights = e->findComponents<game::Light2D>();
            if (std::any_of(lights.begin(), lights.end(), [](const game::Light2D* l) { return l->object().isStatic(); }))
                withStaticLights.push_back(file);
        }
        e->notifyQuit();
    }

    int lit = 0;
    std::vector<std::string> problems;
    // Each level gets an engine and a folder of its own, so nothing carries over from the level
    // played before.
    for (const fs::path& file : withStaticLights) {
        const std::string name = file.stem().string();
        testing_support::TempDir dir;
        eng::RunOptions o = testing_support::optionsIn(dir);
        o.noDraw = true;
        std::string error;
        auto e = app::makeEngine(o, error);
        ASSERT_TRUE(e) << error;
        app::createPersistentObjects(*e);
        ASSERT_TRUE(e->loadSceneNow(name)) << name;
        std::vector<Watched> watched;
        for (game::Light2D* l : e->findComponents<game::Light2D>())
            if (l->object().isStatic()) watched.push_back({&l->object(), name + ": static light \"" + l->object().name() + "\" at " + at(l->object().transform().position()), {}});
        if (watched.empty()) continue;
        ++lit;
        fs::path solution = file;
        // The solution lies beside the level under the same name: W9L2.level leads to
        // W9L2.solution.
        solution.replace_extension(".solution");
        std::ifstream in(solution);
        ASSERT_TRUE(in) << "no solution for " << name;
        std::stringstream text;
        text << in.rdbuf();
        auto script = eng::InputScript::parse(text.str(), solution.string(), error);
        ASSERT_TRUE(script) << error;
        e->module<eng::Input>()->script() = std::move(*script);
        auto& physics = eng::Physics2D::of(*e);

        std::vector<std::string> found;
        // The same fault shows up again at sample after sample, so each line is kept once per
        // level.
        auto note = [&](const std::string& line) {
            if (std::find(found.begin(), found.end(), line) == found.end()) found.push_back(line);
        };
        // Reaching the exit changes the active scene and ends the loop; 7200 frames, two minutes
        // at 60 a second, are the most it runs.
        for (int frame = 0; frame < 7200 && e->activeSceneName() == name; ++frame) {
            e->runFrame();
            // Samples fall on frames 1, 6, 11 and so on. The first comes after two frames have run
            // and becomes the baseline.
            if (frame % 5 != 1) continue;
            for (Watched& w : watched) {
                const auto* l = w.light.get() ? w.light.get()->getComponent<game::Light2D>() : nullptr;
                if (!l) continue;
                std::vector<std::string> moving;
                std::vector<Obstacle> now = reach(physics, *l, moving);
                // Moving bodies are reported from the first sample on. The cat's own, named
                // "Liquid " and a number, are let through, since the cat has to pass through the
                // light.
                for (const std::string& m : moving)
                    if (m.rfind("Liquid ", 0) != 0) note(w.where + " lights the moving \"" + m + "\"");
                if (frame == 1) {
                    w.first = now;
                    continue;
                }
                // Full equality is used here, so an obstacle that was shifted, turned, scaled or
                // removed is no longer found.
                for (const Obstacle& was : w.first)
                    if (std::find(now.begin(), now.end(), was) == now.end())
                        note(w.where + ": \"" + was.name + "\" moved or went away");
                // Only the id is compared here. An obstacle that merely moved has been reported
                // above and must not count as a newcomer too.
                for (const Obstacle& is : now)
                    if (std::none_of(w.first.begin(), w.first.end(), [&](const Obstacle& x) { return x.id == is.id; }))
                        note(w.where + ": \"" + is.name + "\" came into its reach");
            }
        }
        e->notifyQuit();
        problems.insert(problems.end(), found.begin(), found.end());
    }
    // Without this, finding no static light at all would let the test pass with nothing watched.
    EXPECT_GT(lit, 0) << "world 9's lamps are static lights";
    // Problems from all levels are joined, so one run shows the whole list.
    std::string all;
    for (const auto& p : problems) all += "\n  " + p;
    EXPECT_TRUE(problems.empty()) << all;
}

// The cat carries two lights: its normal light goes with it, and while it is hurt the normal one
// is sent far away and the red one shines in its place, pure red, until the flashes are over.
TEST(LevelLights, TheCatCarriesItsLightAndShinesRedWhileHurt) {
    testing_support::TempDir dir;
    // Drawing is left on here, unlike in the test above: the checks below look at each light's
    // mesh and renderer.
    eng::RunOptions o = testing_support::optionsIn(dir);
    std::string error;
    auto e = app::makeEngine(o, error);
    ASSERT_TRUE(e) << error;
    app::createPersistentObjects(*e);
    ASSERT_TRUE(e->loadSceneNow("W9L2"));
    e->runFrames(3);
    eng::Object* lead = e->find("Liquid 0");
    eng::Object* normal = e->find("2D-Radial Normal");
    // The red light is inactive at this point, so the search has to take in inactive objects as
    // well.
    auto reds = e->findAll("2D-Radial Red", true);
    ASSERT_NE(lead, nullptr);
    ASSERT_NE(normal, nullptr);
    ASSERT_EQ(reds.size(), 1u);
    eng::Object* red = reds[0];
    auto* normalLight = normal->getComponent<game::Light2D>();
    auto* redLight = red->getComponent<game::Light2D>();
    ASSERT_NE(normalLight, nullptr) << "the normal light is a light";
    ASSERT_NE(redLight, nullptr) << "the red light is a light";
    // More than two vertices means there is at least enough for one triangle. Whether the object
    // is active is not part of this, so the red light's state is checked separately.
    auto lit = [](const game::Light2D& l) { return l.mesh() && l.mesh()->vertexCount() > 2 && l.renderer() && l.renderer()->enabled(); };
    // Compares x and y only; the lights may lie at another depth than the cat.
    auto near = [](eng::Vec3 a, eng::Vec3 b) { return std::fabs(a.x - b.x) < 0.01f && std::fabs(a.y - b.y) < 0.01f; };
    EXPECT_TRUE(lit(*normalLight));
    EXPECT_GT(normalLight->lightColor.r + normalLight->lightColor.g + normalLight->lightColor.b, 0.3f);
    EXPECT_TRUE(near(normal->transform().position(), lead->transform().position())) << "around the cat";
    EXPECT_FALSE(red->activeInHierarchy()) << "the red light is off while the cat is well";

    eng::Object* player = e->find("Player");
    ASSERT_NE(player, nullptr);
    auto* health = player->getComponent<game::PlayerHealth>();
    ASSERT_NE(health, nullptr);
    health->GetHit(1.0f);
    // The hit shows in the lights only once frames have run.
    e->runFrames(2);
    EXPECT_TRUE(red->activeInHierarchy());
    EXPECT_TRUE(lit(*redLight)) << "the red light shines while the cat flashes";
    EXPECT_EQ(redLight->lightColor, (eng::Color{1, 0, 0, 1}));
    EXPECT_TRUE(near(red->transform().position(), lead->transform().position()));
    EXPECT_GT(eng::Vec3::distance(normal->transform().position(), lead->transform().position()), 50.0f)
        << "the normal light is sent far away";

    // Ninety frames are 1.5 seconds at 60 a second, which leaves about 0.4 seconds to spare after
    // the last flash.
    e->runFrames(90);  // the three flashes take 1.08 s
    EXPECT_FALSE(red->activeInHierarchy());
    // The normal light has to come back from far away, not just the red one go out.
    EXPECT_TRUE(near(normal->transform().position(), lead->transform().position()));
    e->notifyQuit();
}
