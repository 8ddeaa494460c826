// Named clips that move and scale an object and its children over game time: each clip is a set of
// tracks, one per target object (a "/"-path of child names, "" for the own object) and property
// (local position or local scale), with keys interpolated linearly. play(name) starts a clip from
// its beginning; the last key holds when the clip ends.
//
//   {"type": "Animation", "clips": [{"name": "Open", "tracks": [
//       {"target": "Top Bar", "property": "position", "keys": [[0, 0, 60, 0], [0.5, 0, -60, 0]]}]}]}
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/registry.h"

namespace eng {

class Animation final : public Behaviour {
public:
    enum class Property { Position, Scale };
    struct Key {
        float time = 0.0f;
        Vec3 value;
    };
    struct Track {
        std::string target;  // child path from this object; empty: this object
        Property property = Property::Position;
        std::vector<Key> keys;  // by time
    };
    struct Clip {
        std::string name;
        std::vector<Track> tracks;
        float length() const;
    };
    std::vector<Clip> clips;

    static void describe(TypeBuilder<Animation>& t);

    // Starts the clip from its beginning; false, with a warning, when there is no such clip.
    bool play(std::string_view clipName);
    bool isPlaying() const { return playing_ >= 0; }
    // The clip started last ("" before any).
    const std::string& lastPlayed() const { return lastPlayed_; }

    void onFrame() override;

private:
    void apply(float t);
    int playing_ = -1;  // index into clips
    std::string lastPlayed_;
    float time_ = 0.0f;
};

}  // namespace eng
