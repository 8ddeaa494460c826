// Plays level files with drawing skipped and measures what a level set must show: which lazy
// scripts finish a level, how often its solution survives sloppy timing, how much its map shares
// with another level's, the level-object classes it places, which abilities its solution needs,
// the height range and back-tracking of the solution's path, and the solution's length.
// Shared by level_probe's report and the level tests, so both measure the same way.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace app::levels {

struct LevelFile {
    std::string name;
    std::filesystem::path level;
    std::filesystem::path solution;  // empty when the level has none
};
inline void PrintTo(const LevelFile& l, std::ostream* os) { *os << l.name; }

// Every level file under `root` (default: the project's assets/levels), sorted by name.
std::vector<LevelFile> levelFiles();
std::vector<LevelFile> levelFiles(const std::filesystem::path& root);

struct Outcome {
    std::vector<std::string> scenes;    // every scene entered after the level, in order
    std::vector<std::string> problems;  // error and warning lines
    int frames = 0;                     // frames played
    bool died = false;                  // the cat's health ran out, or the hero block was sent back to its
                                        // checkpoint (a checkpoint respawn reloads nothing)
    bool settled = false;               // stopped early: the level had come to rest
    std::vector<eng::Vec2> path;        // the lead body after every frame (when asked for)
    std::set<std::string> placed;       // level-object classes in the scene as it loaded
    int countdownStart = -1;            // a pack level's countdown after its first frame, seconds
    int countdownLeft = -1;             // ... and when the run ended

    // Reached another scene than the level itself, without a death on the way.
    bool finished(const std::string& level) const {
        return !scenes.empty() && scenes.front() != level && !died;
    }
};

struct PlayOptions {
    int frames = 60 * 60 * 3;
    // Early stop of a repeating script: the script repeats every `period` frames from frame
    // `restFrom` on (0: no early stop). See RestWatch in level_checks.cpp.
    int period = 0;
    int restFrom = 0;
    // Frames of the level played first, then the level loaded again, so its physics steps fall
    // on other frames (a level reached through a door starts anywhere in that cycle).
    int phase = 0;
    bool trackPath = false;
};

// Plays `level` under `script` (input script text) with drawing skipped.
Outcome play(const std::string& level, const std::string& script, const PlayOptions& options);

// ---- scripts -------------------------------------------------------------------------------

// One key's press or release at a frame (frames count from 1, the level's first frame).
struct KeyEvent {
    long long frame = 0;
    bool press = true;
    std::string key;
    bool operator==(const KeyEvent&) const = default;
};
inline void PrintTo(const KeyEvent& e, std::ostream* os) {
    *os << e.frame << (e.press ? " press " : " release ") << e.key;
}

// The key events of an input script, in order. Null (with `error` set) when the script holds
// something else than frame numbers, presses and releases, or is not a valid script.
std::optional<std::vector<KeyEvent>> keyEvents(const std::string& script, std::string& error);
std::string scriptText(const std::vector<KeyEvent>& events);

// Every event moved by a random whole number of frames within ±spread, their order kept (an
// event never moves before the one ahead of it, nor onto its frame unless it shared it) and
// none before frame 1. The same seed gives the same script.
std::vector<KeyEvent> jittered(const std::vector<KeyEvent>& events, std::uint64_t seed, int spread = 5);
// The events without any of `key`'s.
std::vector<KeyEvent> without(const std::vector<KeyEvent>& events, const std::string& key);
// A fixed seed for a level's jittered replays (FNV-1a of its name).
std::uint64_t levelSeed(const std::string& level);

// ---- lazy scripts --------------------------------------------------------------------------

// A direction held from the first frame, and the jump: never, held throughout (hold -1), or
// pressed for `hold` frames every `every` frames.
struct LazyScript {
    std::string name;  // "Right+tap6" ...
    std::string key;   // "RightArrow" or "LeftArrow"
    int hold = 0;      // 0: no jump, -1: held, otherwise frames per press
    int every = 60;
};
// Every direction with every jump pattern a lazy player tries: alone, held, tapped 6 frames,
// pressed 10 or 20 frames once a second, pressed 10 frames twice a second.
const std::vector<LazyScript>& lazyScripts();
std::string lazyScriptText(const LazyScript& lazy, int frames);
// The lazy scripts repeat every second.
constexpr int kLazyPeriod = 60;
constexpr int kLazyFrames = 60 * 120;

// ---- maps and paths -----------------------------------------------------------------------

// The "map" rows of a level file (empty when it has none or cannot be read).
std::vector<std::string> levelMap(const std::filesystem::path& levelFile);
// Of the cells not empty ("." and " " are empty) in at least one of the maps, aligned at their
// top-left corners, the share holding the same character in both; 0 when both are empty.
double mapOverlap(const std::vector<std::string>& a, const std::vector<std::string>& b);

struct PathFigures {
    float minY = 0, maxY = 0;
    float travel = 0;     // final x minus first x
    float backtrack = 0;  // farthest the body fell back against the overall direction from the
                          // farthest point it had reached
    float height() const { return maxY - minY; }
};
PathFigures pathFigures(const std::vector<eng::Vec2>& path);

// A single run in one direction within 5 units of height: back-tracking under this.
constexpr float kSingleRunBacktrack = 1.5f;
constexpr float kSingleRunHeight = 5.0f;

// ---- the abilities ---------------------------------------------------------------------------

struct Ability {
    const char* name;
    std::vector<std::string> keys;  // every key that triggers it
};
// Steam, the companion switch and the bomb.
const std::vector<Ability>& abilities();

// Frames a changed solution gets beyond the solution's own length before it counts as
// unfinished. No early stop applies: a level may finish by a scene that plays with nothing
// moving (an ending, a fade).
constexpr int kJitterGrace = 60 * 10;
constexpr int kAbilityGrace = 60 * 15;
constexpr int kJitterReplays = 20;

// Whether `events` played on `level` reach another scene without a death within `frames`.
bool finishes(const std::string& level, const std::vector<KeyEvent>& events, int frames);
// Jittered replay `replay` (0, 1, ...) of a level's solution: the same for the report and the tests.
std::vector<KeyEvent> jitteredReplay(const std::string& level, const std::vector<KeyEvent>& solution, int replay);
// The solution without any key of `ability`; null when it presses none of them.
std::optional<std::vector<KeyEvent>> withoutAbility(const std::vector<KeyEvent>& solution, const Ability& ability);

}  // namespace app::levels
