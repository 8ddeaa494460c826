// A static light is built once: whatever moves, goes or comes in its reach afterwards leaves its
// old shadow where it was. So in every level that holds static lights, its solution is played to
// the exit and each static light's reach is watched all the way: it must hold no moving body and
// its fixed obstacles must stay exactly as they were when the level began.
#include <gtest/gtest.h>

#include <algorithm>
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
#include "game/lights/light2d.h"
#include "tests/support/game_engine.h"
#include "tests/support/harness.h"

namespace {

namespace fs = std::filesystem;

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
    for (eng::Collider* c : physics.overlapAreaAll({p.x - r, p.y + r}, {p.x + r, p.y - r}, l.shadowLayer,
                                                   eng::QueryTriggers::Ignore)) {
        const eng::Transform& t = c->object().transform();
        if (!game::Light2D::fixedObstacle(*c)) moving.push_back(c->object().name());
        else out.push_back({c->id(), c->object().name(), t.position(), t.rotation(), t.localScale()});
    }
    return out;
}

}  // namespace

TEST(LevelLights, NothingMovesInTheReachOfAStaticLight) {
    std::vector<fs::path> levels;
    std::error_code ec;
    for (fs::recursive_directory_iterator it(fs::path(GAME_ASSETS_DIR) / "levels", ec), end; !ec && it != end;
         it.increment(ec))
        if (it->path().extension() == ".level") levels.push_back(it->path());
    std::sort(levels.begin(), levels.end());
    ASSERT_EQ(levels.size(), 130u);

    int lit = 0;
    std::vector<std::string> problems;
    for (const fs::path& file : levels) {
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
        auto note = [&](const std::string& line) {
            if (std::find(found.begin(), found.end(), line) == found.end()) found.push_back(line);
        };
        for (int frame = 0; frame < 7200 && e->activeSceneName() == name; ++frame) {
            e->runFrame();
            if (frame % 5 != 1) continue;
            for (Watched& w : watched) {
                const auto* l = w.light.get() ? w.light.get()->getComponent<game::Light2D>() : nullptr;
                if (!l) continue;
                std::vector<std::string> moving;
                std::vector<Obstacle> now = reach(physics, *l, moving);
                for (const std::string& m : moving)
                    if (m.rfind("Liquid ", 0) != 0) note(w.where + " lights the moving \"" + m + "\"");
                if (frame == 1) {
                    w.first = now;
                    continue;
                }
                for (const Obstacle& was : w.first)
                    if (std::find(now.begin(), now.end(), was) == now.end())
                        note(w.where + ": \"" + was.name + "\" moved or went away");
                for (const Obstacle& is : now)
                    if (std::none_of(w.first.begin(), w.first.end(), [&](const Obstacle& x) { return x.id == is.id; }))
                        note(w.where + ": \"" + is.name + "\" came into its reach");
            }
        }
        e->notifyQuit();
        problems.insert(problems.end(), found.begin(), found.end());
    }
    EXPECT_GT(lit, 0) << "world 9's lamps are static lights";
    std::string all;
    for (const auto& p : problems) all += "\n  " + p;
    EXPECT_TRUE(problems.empty()) << all;
}
