// The scene-name scheme of the three tracks of levels.
//   main track:   "W1L1".."W9L10"  (world w, level l; level number 10*(w-1)+l, 1..90)
//   companion:    "LP1L1".."LP1L30"
//   reset:        "LP2L1".."LP2L10", played from "LP2L10" down to "LP2L1"
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace game {

namespace scenes {

enum class Track { Main, Companion, Reset };

inline constexpr int kMainLevels = 90;
inline constexpr int kCompanionLevels = 30;
inline constexpr int kResetLevels = 10;
inline constexpr int kLevelsPerWorld = 10;

struct Level {
    Track track;
    int number;  // 1-based position in play order within its track
    bool operator==(const Level&) const = default;
};

// The level a scene name stands for; nullopt for any other scene (exact names only: no
// padding, spaces or other case).
std::optional<Level> levelOf(std::string_view scene);

// Level number 1..90 of a main-level scene, 0 for any other scene.
int mainLevelNumber(std::string_view scene);
// World 1..9 of a main-level scene, 0 for any other scene.
int worldOf(std::string_view scene);

// The scene name of a level by its play-order number (empty when out of range).
std::string sceneOf(Level level);
std::string mainLevelScene(int world, int level);

// Level n (1-based, play order) of a track is open when n <= counter + 1, written so that
// no counter value overflows.
constexpr bool isLevelOpen(int n, int counter) { return n - 1 <= counter; }

}  // namespace scenes

}  // namespace game
