// A level designer's probe: plays a level with drawing skipped and prints where the cat is every
// few frames, its health changes and the scenes it reaches, so a solution can be written against
// the level's real numbers.
//   level_probe NAME SCRIPT [FRAMES] [EVERY]
//       plays an input script (the format of --input-script).
//   level_probe NAME --plan PLAN [--write SOLUTION] [--phase K] [--watch OBJECT] [FRAMES] [EVERY]
//       (--watch also prints where the objects of that name are)
//   --first-run (with either form): the stored settings a player's first start writes (the settings
//       panel's defaults, the blob look among them) instead of none; the cat's drive after steam
//       depends on the look.
//       plays a plan: steps that wait on the cat's position instead of frame numbers, e.g.
//         hold RightArrow        (press and keep it down)
//         until x > 3.5          (x, y of the lead body; > or <)
//         until f > 400          (the frame: for hazards that keep their own clock)
//         tap Space              (press now, release next frame)
//         press Space / release Space
//         wait 30                (frames)
//       and writes the input script it played (frame-numbered, one line per change) to SOLUTION,
//       which replays the same run.
//   level_probe --report [--tsv FILE] [LEVEL...]
//       measures every level (or the ones named) as the level tests do and prints, per level: which
//       lazy scripts finish it, how many of 20 replays of its solution with every press and release
//       moved by up to 5 frames finish, its map's largest overlap with another level's, the
//       level-object classes it places, the abilities its solution uses and whether it finishes
//       without them, the height range and back-tracking of the solution's path and its length.
//       --tsv appends one row a level (with a header when the file is new); scripts/level_report.py
//       runs it over the whole set and adds the figures of the set.
//   level_probe NAME SCRIPT --jitter K [FRAMES] [EVERY]
//       plays the K-th of the report's jittered replays of SCRIPT (0 to 19), to watch one that fails.
//   level_probe --classes
//       prints the level-object classes, one a line.
// Ends with "exit at frame F" (the next scene loaded), "died at frame F" (the level reloaded) or
// "no exit in F frames"; the exit status is 0 only for an exit. A companion-pack hero sent back to
// its checkpoint prints "frame F: sent back to the checkpoint".
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/level_checks.h"
#include "app/setup.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/input/input.h"
#include "engine/input/input_script.h"
#include "engine/input/key.h"
#include "engine/platform/platform.h"
#include "game/cat/body/player_liquid_control.h"
#include "game/cat/companions/real_companion.h"
#include "game/cat/health/player_health.h"
#include "game/game_types.h"
#include "game/shared/settings_first_run.h"

namespace {

struct Step {
    std::string verb;  // hold, release, press, tap, until, wait
    std::string key;
    char axis = 0, op = 0;
    float value = 0;
    int frames = 0;
    int line = 0;
};

bool readPlan(const std::string& path, std::vector<Step>& out) {
    std::ifstream in(path);
    if (!in) return false;
    std::string text;
    int n = 0;
    while (std::getline(in, text)) {
        ++n;
        if (auto hash = text.find('#'); hash != std::string::npos) text.resize(hash);
        std::istringstream words(text);
        Step s;
        s.line = n;
        if (!(words >> s.verb)) continue;
        if (s.verb == "hold" || s.verb == "press" || s.verb == "release" || s.verb == "tap") {
            words >> s.key;
            if (!eng::parseKeyName(s.key)) {
                std::fprintf(stderr, "%s:%d: unknown key \"%s\"\n", path.c_str(), n, s.key.c_str());
                return false;
            }
        } else if (s.verb == "until") {
            std::string axis, op;
            words >> axis >> op >> s.value;
            if ((axis != "x" && axis != "y" && axis != "d" && axis != "f") || (op != ">" && op != "<") || words.fail()) {
                std::fprintf(stderr, "%s:%d: write \"until x > 3.5\" (x, y, d: the distance to the nearest --watch object, or f: the frame)\n", path.c_str(), n);
                return false;
            }
            s.axis = axis[0];
            s.op = op[0];
        } else if (s.verb == "wait") {
            words >> s.frames;
        } else {
            std::fprintf(stderr, "%s:%d: unknown step \"%s\"\n", path.c_str(), n, s.verb.c_str());
            return false;
        }
        out.push_back(s);
    }
    return true;
}

namespace lv = app::levels;

std::string joined(const std::vector<std::string>& items, const char* sep = ",") {
    std::string s;
    for (const auto& i : items) s += (s.empty() ? "" : sep) + i;
    return s.empty() ? "-" : s;
}

int report(const std::vector<std::string>& args) {
    std::string tsv;
    std::vector<std::string> names;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--tsv" && i + 1 < args.size()) tsv = args[++i];
        else names.push_back(args[i]);
    }
    eng::log::setEcho(false);
    const auto all = lv::levelFiles();
    std::vector<std::vector<std::string>> maps;
    for (const auto& l : all) maps.push_back(lv::levelMap(l.level));
    FILE* out = nullptr;
    if (!tsv.empty()) {
        const bool fresh = !std::filesystem::exists(tsv);
        out = std::fopen(tsv.c_str(), "a");
        if (!out) {
            std::fprintf(stderr, "level_probe: cannot write %s\n", tsv.c_str());
            return 2;
        }
        if (fresh)
            std::fputs("level\tsolved\tseconds\tlazy\tjitter\toverlap\toverlap_with\tclasses\tsteam\tswitch\tbomb"
                       "\tmin_y\tmax_y\tbacktrack\ttravel\tsingle_run\tcountdown\tcountdown_left\tjitter_failed\tproblems\n",
                       out);
    }
    int status = 0;
    for (size_t n = 0; n < all.size(); ++n) {
        const lv::LevelFile& l = all[n];
        if (!names.empty() && std::find(names.begin(), names.end(), l.name) == names.end()) continue;
        std::printf("%s\n", l.name.c_str());
        std::vector<std::string> problems;
        // The solution, with its path.
        std::string error;
        std::string solution;
        if (!l.solution.empty()) {
            std::ifstream in(l.solution);
            std::stringstream text;
            text << in.rdbuf();
            solution = text.str();
        }
        auto events = lv::keyEvents(solution, error);
        if (!events) problems.push_back(error);
        lv::PlayOptions o;
        o.trackPath = true;
        const lv::Outcome run = lv::play(l.name, solution, o);
        for (const auto& p : run.problems) problems.push_back(p);
        const bool solved = !l.solution.empty() && run.finished(l.name);
        const double seconds = run.frames / 60.0;
        // 1. lazy scripts
        std::vector<std::string> lazy;
        for (const auto& script : lv::lazyScripts()) {
            lv::PlayOptions r;
            r.frames = lv::kLazyFrames;
            r.period = lv::kLazyPeriod;
            if (lv::play(l.name, lv::lazyScriptText(script, r.frames), r).finished(l.name)) lazy.push_back(script.name);
        }
        // 2. jitter survival
        int survived = 0;
        std::vector<std::string> failed;  // the replays that did not finish, by number
        constexpr int kReplays = lv::kJitterReplays;
        if (events && solved)
            for (int i = 0; i < kReplays; ++i) {
                if (lv::finishes(l.name, lv::jitteredReplay(l.name, *events, i), run.frames + lv::kJitterGrace)) ++survived;
                else failed.push_back(std::to_string(i));
            }
        // 3. overlap
        double overlap = 0;
        std::string with = "-";
        for (size_t m = 0; m < all.size(); ++m)
            if (m != n)
                if (double share = lv::mapOverlap(maps[n], maps[m]); share > overlap) {
                    overlap = share;
                    with = all[m].name;
                }
        // 4. abilities: "-" not used, "needed" when the solution fails without, "spare" otherwise
        std::vector<std::string> ability;
        for (const auto& a : lv::abilities()) {
            const auto less = events ? lv::withoutAbility(*events, a) : std::nullopt;
            ability.push_back(!less ? "-" : lv::finishes(l.name, *less, run.frames + lv::kAbilityGrace) ? "spare" : "needed");
        }
        // 5. path
        const lv::PathFigures path = lv::pathFigures(run.path);
        const bool singleRun = path.backtrack < lv::kSingleRunBacktrack && path.height() <= lv::kSingleRunHeight;
        const std::vector<std::string> classes(run.placed.begin(), run.placed.end());
        std::printf("  solution: %s, %.1f s\n", solved ? "finishes" : "DOES NOT FINISH", seconds);
        std::printf("  lazy scripts that finish: %s\n", joined(lazy, ", ").c_str());
        std::printf("  jittered replays that finish: %d of %d\n", survived, kReplays);
        std::printf("  largest map overlap: %.0f%% with %s\n", overlap * 100, with.c_str());
        std::printf("  classes: %s\n", joined(classes, ", ").c_str());
        std::printf("  steam %s, switch %s, bomb %s\n", ability[0].c_str(), ability[1].c_str(), ability[2].c_str());
        std::printf("  path: y %.1f .. %.1f (height %.1f), travel %.1f, back-tracking %.1f%s\n",
                    static_cast<double>(path.minY), static_cast<double>(path.maxY), static_cast<double>(path.height()),
                    static_cast<double>(path.travel), static_cast<double>(path.backtrack),
                    singleRun ? " (a single run)" : "");
        if (run.countdownStart >= 0)
            std::printf("  countdown: %d s at the start, %d s left at the end\n", run.countdownStart, run.countdownLeft);
        for (const auto& p : problems) std::printf("  problem: %s\n", p.c_str());
        if (!solved) status = 1;
        if (out) {
            std::string clean;
            for (const auto& p : problems) clean += (clean.empty() ? "" : " | ") + p;
            for (char& c : clean)
                if (c == '\t' || c == '\n') c = ' ';
            std::fprintf(out, "%s\t%d\t%.2f\t%s\t%d\t%.3f\t%s\t%s\t%s\t%s\t%s\t%.2f\t%.2f\t%.2f\t%.2f\t%d\t%d\t%d\t%s\t%s\n",
                         l.name.c_str(), solved ? 1 : 0, seconds, joined(lazy).c_str(), survived, overlap, with.c_str(),
                         joined(classes).c_str(), ability[0].c_str(), ability[1].c_str(), ability[2].c_str(),
                         static_cast<double>(path.minY), static_cast<double>(path.maxY),
                         static_cast<double>(path.backtrack), static_cast<double>(path.travel), singleRun ? 1 : 0,
                         run.countdownStart, run.countdownLeft, joined(failed).c_str(), clean.empty() ? "-" : clean.c_str());
            std::fflush(out);
        }
        std::fflush(stdout);
    }
    if (out) std::fclose(out);
    return status;
}

}  // namespace

// What the player steers: the cat's lead body, or the companion pack's block.
static eng::Object* leadOf(eng::Engine& e) {
    if (eng::Object* o = e.find("Liquid 0")) return o;
    return e.find("Real Companion");
}

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (!args.empty() && args[0] == "--report") return report({args.begin() + 1, args.end()});
    if (!args.empty() && args[0] == "--classes") {
        // The level-object classes, one a line (for the report's set figures).
        for (const auto& name : game::levelObjectTypeNames()) std::printf("%s\n", name.c_str());
        return 0;
    }
    std::string plan, write, phase, watch, jitter;
    const auto firstRunFlag = std::find(args.begin(), args.end(), "--first-run");
    const bool firstRun = firstRunFlag != args.end();
    if (firstRun) args.erase(firstRunFlag);
    for (size_t i = 0; i + 1 < args.size();) {
        if (args[i] == "--plan" || args[i] == "--write" || args[i] == "--phase" || args[i] == "--watch" ||
            args[i] == "--jitter") {
            (args[i] == "--plan"    ? plan
             : args[i] == "--write" ? write
             : args[i] == "--phase" ? phase
             : args[i] == "--watch" ? watch
                                    : jitter) = args[i + 1];
            args.erase(args.begin() + static_cast<long>(i), args.begin() + static_cast<long>(i) + 2);
        } else {
            ++i;
        }
    }
    if (args.empty() || (plan.empty() && args.size() < 2)) {
        std::fputs("usage: level_probe NAME SCRIPT [--first-run] [FRAMES] [EVERY]\n"
                   "       level_probe NAME --plan PLAN [--write SOLUTION] [FRAMES] [EVERY]\n",
                   stderr);
        return 2;
    }
    const std::string level = args[0];
    size_t next = plan.empty() ? 2 : 1;
    const int frames = args.size() > next ? std::atoi(args[next].c_str()) : 3600;
    const int every = args.size() > next + 1 ? std::max(1, std::atoi(args[next + 1].c_str())) : 10;
    std::vector<Step> steps;
    if (!plan.empty() && !readPlan(plan, steps)) return 2;

    char config[] = "/tmp/level_probe_XXXXXX";
    if (!mkdtemp(config)) return 2;
    eng::RunOptions o;
    o.headless = true;
    o.noDraw = true;
    o.configDir = config;
    o.dataDir = config;
    std::string error;
    auto e = app::makeEngine(o, error);
    if (!e) {
        std::fprintf(stderr, "level_probe: %s\n", error.c_str());
        return 2;
    }
    if (firstRun)
        if (auto* platform = e->module<eng::Platform>())
            game::applySettingsFirstRunAndRepairs(platform->settings(), platform->identity());
    app::createPersistentObjects(*e);
    std::string reached;
    e->onActiveSceneChanged([&](const std::string&, const std::string& now) {
        if (reached.empty()) reached = now;
    });
    // --phase K: K frames of the level first, then the level again, so the physics steps fall on
    // other frames than in a fresh run (as when the level is reached through a door).
    for (int k = 0, n = phase.empty() ? 0 : std::atoi(phase.c_str()); k <= n; ++k) {
        if (k == n) {
            if (!e->loadSceneNow(level)) {
                std::fprintf(stderr, "level_probe: no scene %s\n", level.c_str());
                return 2;
            }
        } else {
            if (k == 0 && !e->loadSceneNow(level)) return 2;
            e->runFrame();
        }
    }
    reached.clear();
    auto* input = e->module<eng::Input>();
    if (plan.empty() && input) {
        // The script starts with the level's first frame, after any --phase frames.
        auto script = eng::InputScript::load(args[1], error);
        if (script && !jitter.empty()) {
            std::ifstream in(args[1]);
            std::stringstream text;
            text << in.rdbuf();
            const auto events = lv::keyEvents(text.str(), error);
            script = events ? eng::InputScript::parse(lv::scriptText(lv::jitteredReplay(level, *events, std::atoi(jitter.c_str()))), args[1], error)
                            : std::nullopt;
        }
        if (!script) {
            std::fprintf(stderr, "level_probe: %s\n", error.c_str());
            return 2;
        }
        input->script() = std::move(*script);
    }
    std::ostringstream recorded;
    size_t at = 0;
    int stepFrames = 0;
    std::string releaseNext;
    float lastHealth = 3.0f;
    eng::Vec3 heroLast;
    bool heroSeen = false;
    int status = 1;
    int f = 0;
    for (; f < frames; ++f) {
        eng::Object* lead = leadOf(*e);
        eng::Vec3 p = lead ? lead->transform().position() : eng::Vec3{};
        if (!plan.empty() && input) {
            // This frame's changes: the release owed by a tap, then every step that is due.
            std::vector<std::string> presses, releases;
            if (!releaseNext.empty()) releases.push_back(std::exchange(releaseNext, {}));
            while (at < steps.size()) {
                const Step& s = steps[at];
                if (s.verb == "until") {
                    // f: the number of the frame about to be played, for objects that keep their own clock
                    float v = s.axis == 'x' ? p.x : s.axis == 'f' ? static_cast<float>(f + 1) : p.y;
                    if (s.axis == 'd') {
                        v = 1e9f;
                        for (eng::Object* w : e->findAll(watch)) {
                            eng::Vec3 q = w->transform().position();
                            v = std::min(v, std::hypot(q.x - p.x, q.y - p.y));
                        }
                    }
                    if (!(s.op == '>' ? v > s.value : v < s.value)) {
                        if (++stepFrames > 1800) {
                            std::printf("plan stuck at line %d (frame %d, x %.2f, y %.2f)\n", s.line, f + 1,
                                        static_cast<double>(p.x), static_cast<double>(p.y));
                            at = steps.size();
                        }
                        break;
                    }
                } else if (s.verb == "wait") {
                    if (++stepFrames <= s.frames) break;
                } else if (s.verb == "release") {
                    releases.push_back(s.key);
                } else {
                    presses.push_back(s.key);
                    if (s.verb == "tap") {
                        releaseNext = s.key;
                        ++at;
                        stepFrames = 0;
                        break;  // the next steps wait for the release's frame
                    }
                }
                ++at;
                stepFrames = 0;
            }
            if (!presses.empty() || !releases.empty()) {
                eng::InputFrame frame;
                recorded << "{\"frame\": " << f + 1;
                auto list = [&](const char* field, const std::vector<std::string>& keys) {
                    if (keys.empty()) return;
                    recorded << ", \"" << field << "\": [";
                    for (size_t i = 0; i < keys.size(); ++i) recorded << (i ? ", " : "") << '"' << keys[i] << '"';
                    recorded << ']';
                };
                list("press", presses);
                list("release", releases);
                recorded << "}\n";
                for (const auto& k : presses) frame.press(*eng::parseKeyName(k));
                for (const auto& k : releases) frame.release(*eng::parseKeyName(k));
                input->script().push(std::move(frame));
            } else {
                input->script().push(eng::InputFrame{});
            }
        }
        e->runFrame();
        if (!reached.empty()) {
            if (reached == level) {
                std::printf("died at frame %d\n", f + 1);
            } else {
                std::printf("exit at frame %d (%s)\n", f + 1, reached.c_str());
                status = 0;
            }
            break;
        }
        lead = leadOf(*e);
        if (eng::Object* hero = e->find("Real Companion"))
            if (auto* block = hero->getComponent<game::RealCompanion>()) {
                const eng::Vec3 q = hero->transform().position();
                if (heroSeen && (q - heroLast).sqrLength() > 1.0f && (q - block->spawnPoint).sqrLength() < 0.0625f)
                    std::printf("frame %d: sent back to the checkpoint\n", f + 1);
                heroLast = q;
                heroSeen = true;
            }
        if (eng::Object* player = e->find("Player"))
            if (auto* h = player->getComponent<game::PlayerHealth>(); h && h->health != lastHealth) {
                std::printf("frame %d: health %.0f\n", f + 1, static_cast<double>(h->health));
                lastHealth = h->health;
            }
        if (lead && (f + 1) % every == 0) {
            p = lead->transform().position();
            auto* form = lead->getComponent<game::PlayerLiquidControl>();
            std::printf("%5d %8.2f %7.2f%s   [step %zu]", f + 1, static_cast<double>(p.x), static_cast<double>(p.y),
                        form && form->isLiquid ? " liquid" : "", at < steps.size() ? static_cast<size_t>(steps[at].line) : 0);
            if (!watch.empty())
                for (eng::Object* w : e->findAll(watch)) {
                    eng::Vec3 q = w->transform().position();
                    std::printf("  %s (%.2f, %.2f)", watch.c_str(), static_cast<double>(q.x), static_cast<double>(q.y));
                }
            std::printf("\n");
        }
    }
    if (f == frames) std::printf("no exit in %d frames\n", frames);
    e->notifyQuit();
    if (!write.empty()) {
        std::ofstream out(write);
        out << recorded.str();
    }
    std::error_code ec;
    std::filesystem::remove_all(config, ec);
    return status;
}
