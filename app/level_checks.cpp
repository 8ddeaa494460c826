#include "app/level_checks.h"

#include <stdlib.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <utility>

#include "app/setup.h"
#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "engine/input/input.h"
#include "engine/input/input_script.h"
#include "engine/physics/rigidbody2d.h"
#include "game/cat/companions/real_companion.h"
#include "game/cat/companions/real_companion_timer.h"
#include "game/cat/health/player_health.h"
#include "game/game_types.h"

namespace app::levels {

namespace fs = std::filesystem;

std::vector<LevelFile> levelFiles() { return levelFiles(fs::path(GAME_ASSETS_DIR) / "levels"); }

std::vector<LevelFile> levelFiles(const fs::path& root) {
    std::vector<LevelFile> out;
    std::error_code ec;
    for (fs::recursive_directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec))
        if (it->path().extension() == ".level") {
            fs::path sol = it->path();
            sol.replace_extension(".solution");
            out.push_back({it->path().stem().string(), it->path(), fs::exists(sol) ? sol : fs::path{}});
        }
    std::sort(out.begin(), out.end(), [](const LevelFile& a, const LevelFile& b) { return a.name < b.name; });
    return out;
}

namespace {

// Early stop of a lazy run. A lazy script repeats every `period` frames, and a level is a
// deterministic machine, so a run whose state stops changing from one period to the next has
// nothing new left to show. Two rules, checked at the start of every period:
// - At rest: every moving body of the scene (the cat's included) is within kRestTolerance of
//   where it was, at the speed it had, kRestPeriods periods ago, and no object was made or
//   removed in between. The rest of the run would repeat that period.
// - Trapped: the rest of the scene is at rest as above, while the cat's lead body has entered no
//   new cell of kReachCell units for kTrappedPeriods periods: it keeps going over the same
//   ground (a cat jumping against a wall it cannot climb never settles exactly, but it never
//   gets anywhere either).
// Anything that keeps moving on its own (a moving platform, a spawner, a falling block) keeps the
// run going to its full length.
constexpr int kRestPeriods = 5;
constexpr int kTrappedPeriods = 20;
constexpr float kRestTolerance = 0.01f;
constexpr float kReachCell = 0.5f;

class RestWatch {
public:
    explicit RestWatch(int period) : period_(period) {}

    // Called before each frame; true once the run can stop.
    bool settled(const eng::Engine& e, int frame) {
        if (period_ <= 0 || frame % period_ != 0) return false;
        const int now = frame / period_;
        Bodies cat, level;
        level.objects = e.objects().size();
        for (eng::RigidBody2D* b : e.findComponents<eng::RigidBody2D>()) {
            if (b->bodyType() == eng::BodyType::Static) continue;
            eng::Vec2 p = b->position(), v = b->velocity();
            Bodies& into = b->object().compareTag("Player") ? cat : level;
            into.values.insert(into.values.end(), {p.x, p.y, v.x, v.y, b->angularVelocity()});
        }
        const bool levelMoved = !level.near(levelSince_);
        if (levelMoved) {
            levelSince_ = level;
            levelStill_ = now;
        }
        if (levelMoved || !cat.near(catSince_)) {
            catSince_ = cat;
            allStill_ = now;
        }
        if (const eng::Object* lead = e.find("Liquid 0")) {
            eng::Vec3 p = lead->transform().position();
            auto cell = std::make_pair(static_cast<long>(std::floor(p.x / kReachCell)),
                                       static_cast<long>(std::floor(p.y / kReachCell)));
            if (reached_.insert(cell).second) lastNewCell_ = now;
        }
        return now - allStill_ >= kRestPeriods || now - std::max(levelStill_, lastNewCell_) >= kTrappedPeriods;
    }

private:
    struct Bodies {
        size_t objects = 0;
        std::vector<float> values;
        bool near(const Bodies& o) const {
            if (objects != o.objects || values.size() != o.values.size()) return false;
            for (size_t i = 0; i < values.size(); ++i)
                if (std::abs(values[i] - o.values[i]) > kRestTolerance) return false;
            return true;
        }
    };
    int period_;
    Bodies catSince_, levelSince_;
    int allStill_ = 0, levelStill_ = 0, lastNewCell_ = 0;
    std::set<std::pair<long, long>> reached_;
};

// A death of the companion pack's hero block. With no checkpoint reached it reloads the level (seen
// as a scene change); after one it is put back on the checkpoint within the level: a jump of more
// than kHeroJump in one frame, landing on its spawn point. Nothing else moves it that far that fast
// (its top speed is a few tenths of a unit per frame).
class HeroDeathWatch {
public:
    bool died(const eng::Engine& e) {
        const eng::Object* hero = e.find("Real Companion");
        const auto* block = hero ? hero->getComponent<game::RealCompanion>() : nullptr;
        if (!block) {
            seen_ = false;
            return false;
        }
        const eng::Vec3 p = hero->transform().position();
        const bool sentBack = seen_ && (p - last_).sqrLength() > kHeroJump * kHeroJump &&
                              (p - block->spawnPoint).sqrLength() < kOnSpawn * kOnSpawn;
        last_ = p;
        seen_ = true;
        return sentBack;
    }

private:
    static constexpr float kHeroJump = 1.0f;
    static constexpr float kOnSpawn = 0.25f;
    eng::Vec3 last_;
    bool seen_ = false;
};

// What the player steers: the cat's lead body, or the companion pack's hero block.
const eng::Object* leadOf(const eng::Engine& e) {
    if (const eng::Object* o = e.find("Liquid 0")) return o;
    return e.find("Real Companion");
}

int countdown(const eng::Engine& e) {
    for (game::RealCompanionTimer* t : e.findComponents<game::RealCompanionTimer>()) return t->time;
    return -1;
}

// A folder of its own for the run's settings and save, removed at the end.
class RunFolder {
public:
    RunFolder() {
        char name[] = "/tmp/level_run_XXXXXX";
        if (mkdtemp(name)) path_ = name;
    }
    ~RunFolder() {
        std::error_code ec;
        if (!path_.empty()) fs::remove_all(path_, ec);
    }
    RunFolder(const RunFolder&) = delete;
    RunFolder& operator=(const RunFolder&) = delete;
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

}  // namespace

Outcome play(const std::string& level, const std::string& script, const PlayOptions& options) {
    Outcome run;
    std::vector<std::pair<eng::LogKind, std::string>> lines;
    const int hook = eng::log::addHook([&](eng::LogKind k, const std::string& m) { lines.emplace_back(k, m); });
    eng::TypeRegistry::instance().resetClassWide();
    {
        RunFolder dir;
        eng::RunOptions o;
        o.headless = true;
        o.noDraw = true;
        o.configDir = dir.path() + "/config";
        o.dataDir = dir.path() + "/data";
        std::string error;
        auto e = app::makeEngine(o, error);
        if (!e) {
            run.problems.push_back(error);
        } else {
            app::createPersistentObjects(*e);
            e->onActiveSceneChanged([&](const std::string&, const std::string& now) { run.scenes.push_back(now); });
            if (!e->loadSceneNow(level)) run.problems.push_back("no scene " + level);
            if (options.phase > 0) {
                e->runFrames(options.phase);
                e->loadSceneNow(level);
            }
            const auto& classes = game::levelObjectTypeNames();
            for (const auto& object : e->objects())
                for (const auto& c : object->components())
                    if (std::string t = c->typeName(); std::find(classes.begin(), classes.end(), t) != classes.end())
                        run.placed.insert(t);
            auto parsed = eng::InputScript::parse(script, level, error);
            if (!parsed) run.problems.push_back(error);
            if (auto* input = e->module<eng::Input>(); input && parsed) input->script() = std::move(*parsed);
            run.scenes.clear();
            RestWatch watch(options.period);
            HeroDeathWatch heroDeaths;
            for (int f = 0; f < options.frames && run.scenes.empty(); ++f) {
                if (f >= options.restFrom && watch.settled(*e, f - options.restFrom)) {
                    run.settled = true;
                    break;
                }
                e->runFrame();
                ++run.frames;
                if (f == 0) run.countdownStart = countdown(*e);
                if (const eng::Object* player = e->find("Player"))
                    if (const auto* health = player->getComponent<game::PlayerHealth>(); health && health->health <= 0.0f)
                        run.died = true;
                if (heroDeaths.died(*e)) run.died = true;
                if (options.trackPath && run.scenes.empty())
                    if (const eng::Object* lead = leadOf(*e)) {
                        eng::Vec3 p = lead->transform().position();
                        run.path.emplace_back(p.x, p.y);
                    }
                // The countdown's last value before the level ended (the exit may take the HUD away first).
                if (int left = countdown(*e); run.countdownStart >= 0 && run.scenes.empty() && left >= 0)
                    run.countdownLeft = left;
            }
            e->notifyQuit();
        }
    }
    eng::log::removeHook(hook);
    for (const auto& [kind, text] : lines)
        if (kind == eng::LogKind::Error || kind == eng::LogKind::Warning || kind == eng::LogKind::Exception)
            run.problems.push_back(text);
    return run;
}

// ---- scripts -------------------------------------------------------------------------------

std::optional<std::vector<KeyEvent>> keyEvents(const std::string& script, std::string& error) {
    // Check it as the input module reads it first, so the frame numbering below can trust it.
    if (!eng::InputScript::parse(script, "script", error)) return std::nullopt;
    std::vector<KeyEvent> out;
    std::istringstream in(script);
    std::string line;
    long long next = 1;  // the frame the next line applies at
    int lineNo = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        const size_t first = line.find_first_not_of(" \t\r");
        if (first == std::string::npos) {
            ++next;
            continue;
        }
        if (line[first] == '#') continue;
        const auto j = nlohmann::json::parse(line, nullptr, false);
        if (!j.is_object()) {
            error = "script:" + std::to_string(lineNo) + ": not a JSON object";
            return std::nullopt;
        }
        long long frame = next;
        for (const auto& [field, value] : j.items()) {
            if (field == "frame") {
                frame = value.get<long long>();
            } else if (field != "press" && field != "release") {
                error = "script:" + std::to_string(lineNo) + ": \"" + field + "\" is not a key press or release";
                return std::nullopt;
            }
        }
        // The input module applies a line's presses before its releases.
        for (const char* field : {"press", "release"})
            if (j.contains(field))
                for (const auto& key : j[field]) out.push_back({frame, field[0] == 'p', key.get<std::string>()});
        next = frame + 1;
    }
    return out;
}

std::string scriptText(const std::vector<KeyEvent>& events) {
    std::string s;
    for (size_t i = 0; i < events.size();) {
        const long long frame = events[i].frame;
        // One line a frame: its presses, then its releases. A press and a release of the same key
        // in one frame keep that order, which is the order the events came in.
        std::vector<std::string> presses, releases;
        for (; i < events.size() && events[i].frame == frame; ++i) {
            if (events[i].press && !releases.empty()) break;  // a press after a release: next frame's line
            (events[i].press ? presses : releases).push_back(events[i].key);
        }
        nlohmann::json j;
        j["frame"] = frame;
        if (!presses.empty()) j["press"] = presses;
        if (!releases.empty()) j["release"] = releases;
        s += j.dump() + "\n";
        if (i < events.size() && events[i].frame == frame) {
            // The rest of this frame cannot share the line: move it to the next frame.
            std::vector<KeyEvent> rest(events.begin() + static_cast<long>(i), events.end());
            for (auto& r : rest)
                if (r.frame <= frame) r.frame = frame + 1;
            return s + scriptText(rest);
        }
    }
    return s;
}

std::vector<KeyEvent> jittered(const std::vector<KeyEvent>& events, std::uint64_t seed, int spread) {
    std::vector<KeyEvent> out = events;
    std::uint64_t state = seed ? seed : 1;
    auto next = [&state] {  // xorshift64*
        state ^= state >> 12;
        state ^= state << 25;
        state ^= state >> 27;
        return state * 2685821657736338717ULL;
    };
    long long prevOld = 0, prevNew = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        KeyEvent& e = out[i];
        const long long shift = static_cast<long long>(next() % static_cast<std::uint64_t>(2 * spread + 1)) - spread;
        long long moved = std::max(e.frame + shift, 1LL);
        if (i > 0) moved = std::max(moved, e.frame == prevOld ? prevNew : prevNew + 1);
        prevOld = e.frame;
        prevNew = moved;
        e.frame = moved;
    }
    return out;
}

std::vector<KeyEvent> without(const std::vector<KeyEvent>& events, const std::string& key) {
    std::vector<KeyEvent> out;
    std::copy_if(events.begin(), events.end(), std::back_inserter(out), [&](const KeyEvent& e) { return e.key != key; });
    return out;
}

std::uint64_t levelSeed(const std::string& level) {
    std::uint64_t h = 14695981039346656037ULL;
    for (unsigned char c : level) {
        h ^= c;
        h *= 1099511628211ULL;
    }
    return h;
}

// ---- lazy scripts --------------------------------------------------------------------------

const std::vector<LazyScript>& lazyScripts() {
    static const std::vector<LazyScript> all = [] {
        std::vector<LazyScript> out;
        for (auto [dir, key] : {std::pair{"Right", "RightArrow"}, std::pair{"Left", "LeftArrow"}}) {
            std::string d = dir;
            out.push_back({d, key, 0, 60});
            out.push_back({d + "+held", key, -1, 60});
            out.push_back({d + "+tap6", key, 6, 60});
            out.push_back({d + "+10/s", key, 10, 60});
            out.push_back({d + "+20/s", key, 20, 60});
            out.push_back({d + "+10x2/s", key, 10, 30});
        }
        return out;
    }();
    return all;
}

std::string lazyScriptText(const LazyScript& lazy, int frames) {
    std::string s = "{\"press\": [\"" + lazy.key + (lazy.hold < 0 ? "\", \"Space" : "") + "\"]}\n";
    if (lazy.hold > 0)
        for (int f = lazy.every; f < frames; f += lazy.every) {
            s += "{\"frame\": " + std::to_string(f) + ", \"press\": [\"Space\"]}\n";
            if (lazy.hold > 1) s += "{\"frame\": " + std::to_string(f + lazy.hold) + ", \"release\": [\"Space\"]}\n";
            else s += "{\"release\": [\"Space\"]}\n";
        }
    return s;
}

// ---- maps and paths -----------------------------------------------------------------------

std::vector<std::string> levelMap(const fs::path& levelFile) {
    std::ifstream in(levelFile);
    if (!in) return {};
    const auto j = nlohmann::json::parse(in, nullptr, false);
    std::vector<std::string> rows;
    if (j.is_object() && j.contains("map") && j["map"].is_array())
        for (const auto& row : j["map"])
            if (row.is_string()) rows.push_back(row.get<std::string>());
    return rows;
}

double mapOverlap(const std::vector<std::string>& a, const std::vector<std::string>& b) {
    auto at = [](const std::vector<std::string>& m, size_t r, size_t c) {
        const char ch = r < m.size() && c < m[r].size() ? m[r][c] : '.';
        return ch == ' ' ? '.' : ch;
    };
    size_t drawn = 0, same = 0;
    for (size_t r = 0; r < std::max(a.size(), b.size()); ++r) {
        const size_t width = std::max(r < a.size() ? a[r].size() : 0, r < b.size() ? b[r].size() : 0);
        for (size_t c = 0; c < width; ++c) {
            const char x = at(a, r, c), y = at(b, r, c);
            if (x == '.' && y == '.') continue;
            ++drawn;
            if (x == y) ++same;
        }
    }
    return drawn ? static_cast<double>(same) / static_cast<double>(drawn) : 0.0;
}

PathFigures pathFigures(const std::vector<eng::Vec2>& path) {
    PathFigures f;
    if (path.empty()) return f;
    f.minY = f.maxY = path.front().y;
    f.travel = path.back().x - path.front().x;
    const float dir = f.travel < 0 ? -1.0f : 1.0f;
    float farthest = path.front().x * dir;
    for (const eng::Vec2& p : path) {
        f.minY = std::min(f.minY, p.y);
        f.maxY = std::max(f.maxY, p.y);
        farthest = std::max(farthest, p.x * dir);
        f.backtrack = std::max(f.backtrack, farthest - p.x * dir);
    }
    return f;
}

bool finishes(const std::string& level, const std::vector<KeyEvent>& events, int frames) {
    PlayOptions o;
    o.frames = frames;
    return play(level, scriptText(events), o).finished(level);
}

std::vector<KeyEvent> jitteredReplay(const std::string& level, const std::vector<KeyEvent>& solution, int replay) {
    return jittered(solution, levelSeed(level) + static_cast<std::uint64_t>(replay));
}

std::optional<std::vector<KeyEvent>> withoutAbility(const std::vector<KeyEvent>& solution, const Ability& ability) {
    std::vector<KeyEvent> less = solution;
    for (const auto& key : ability.keys) less = without(less, key);
    if (less.size() == solution.size()) return std::nullopt;
    return less;
}

const std::vector<Ability>& abilities() {
    static const std::vector<Ability> all = {
        {"steam", {"Z", "Q"}},
        {"switch", {"X", "E"}},
        {"bomb", {"C", "F"}},
    };
    return all;
}

}  // namespace app::levels
