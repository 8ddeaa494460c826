/*
 * Translates between scene names and a level's track and play-order number, in both directions.
 * Parsing rests on levelOf, and mainLevelNumber and worldOf build on it, so a name it rejects
 * gives 0 in both. sceneOf goes the other way and returns an empty string for a number outside its
 * track.
 */
#include "game/shared/scene_names.h"

namespace game {

namespace scenes {

namespace {

// A decimal number without sign or leading zero, in 1..max; 0 when `text` is not one.
int smallNumber(std::string_view text, int max) {
    // Two digits are enough for the largest count, 30, and keep v from overflowing on long input.
    // Refusing a leading zero leaves one spelling per level, so "W1L01" is none.
    if (text.empty() || text.size() > 2 || text[0] == '0') return 0;
    int v = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return 0;
        v = v * 10 + (c - '0');
    }
    return v <= max ? v : 0;
}

}  // namespace

std::optional<Level> levelOf(std::string_view s) {
    auto pack = [&](std::string_view prefix, Track track, int count) -> std::optional<Level> {
        if (!s.starts_with(prefix)) return std::nullopt;
        int k = smallNumber(s.substr(prefix.size()), count);
        if (k == 0) return std::nullopt;
        // The reset pack runs backwards: "LP2L10" is played first.
        return Level{track, track == Track::Reset ? count + 1 - k : k};
    };
    if (auto l = pack("LP1L", Track::Companion, kCompanionLevels)) return l;
    if (auto l = pack("LP2L", Track::Reset, kResetLevels)) return l;
    if (s.size() < 4 || s[0] != 'W') return std::nullopt;
    auto l = s.find('L');
    // Never finds index 0, which holds 'W'. "WL10" leaves an empty world text, which smallNumber
    // turns into 0.
    if (l == std::string_view::npos) return std::nullopt;
    int world = smallNumber(s.substr(1, l - 1), 9);
    int level = smallNumber(s.substr(l + 1), kLevelsPerWorld);
    if (world == 0 || level == 0) return std::nullopt;
    return Level{Track::Main, kLevelsPerWorld * (world - 1) + level};
}

int mainLevelNumber(std::string_view scene) {
    auto l = levelOf(scene);
    return l && l->track == Track::Main ? l->number : 0;
}

int worldOf(std::string_view scene) {
    int n = mainLevelNumber(scene);
    // Subtracting 1 first keeps a tenth level in its own world: 30 gives 29 / 10 + 1 = 3.
    return n == 0 ? 0 : (n - 1) / kLevelsPerWorld + 1;
}

std::string mainLevelScene(int world, int level) {
    if (world < 1 || world > 9 || level < 1 || level > kLevelsPerWorld) return {};
    return std::string("W").append(std::to_string(world)).append("L").append(std::to_string(level));
}

std::string sceneOf(Level level) {
    switch (level.track) {
        case Track::Main:
            if (level.number < 1 || level.number > kMainLevels) return {};
            return mainLevelScene((level.number - 1) / kLevelsPerWorld + 1, (level.number - 1) % kLevelsPerWorld + 1);
        case Track::Companion:
            if (level.number < 1 || level.number > kCompanionLevels) return {};
            return "LP1L" + std::to_string(level.number);
        case Track::Reset:
            if (level.number < 1 || level.number > kResetLevels) return {};
            // Undoes the reversal in levelOf: number 1 gives "LP2L10".
            return "LP2L" + std::to_string(kResetLevels + 1 - level.number);
    }
    return {};
}

}  // namespace scenes

}  // namespace game
