/*
 * Loads clips from JSON and plays one of them at a time by writing local positions and scales.
 * play() selects a clip and poses it at time 0; each onFrame() then advances the time, poses the
 * clip again and stops once its length is reached. apply() does the posing and needs playing_ to
 * be a valid index into clips. It finds each track's target by path on every call, so nothing is
 * cached between frames.
 */
#include "engine/render/animation.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"

namespace eng {

namespace {

// A key is [time, x, y, z]: [0.5, 0, -60, 0] means (0, -60, 0) at 0.5 seconds.
bool loadVec3Key(Animation::Key& k, const Json& j) {
    if (!j.is_array() || j.size() != 4) return false;
    for (const Json& v : j)
        if (!v.is_number()) return false;
    k.time = j[0].get<float>();
    k.value = {j[1].get<float>(), j[2].get<float>(), j[3].get<float>()};
    // Checked after narrowing to float, since a number such as 1e300 is finite in the JSON but not
    // as a float.
    return std::isfinite(k.time) && std::isfinite(k.value.x) && std::isfinite(k.value.y) && std::isfinite(k.value.z);
}

bool loadClips(Animation& a, const Json& j, LoadContext& ctx) {
    if (!j.is_array()) return false;
    // Built apart and moved in at the end, so a malformed clip leaves the component's clips as
    // they were.
    std::vector<Animation::Clip> clips;
    for (const Json& c : j) {
        if (!c.is_object() || !c.contains("name") || !c["name"].is_string()) return false;
        Animation::Clip clip;
        clip.name = c["name"].get<std::string>();
        for (const Json& t : c.value("tracks", Json::array())) {
            if (!t.is_object()) return false;
            Animation::Track track;
            if (t.contains("target")) {
                if (!t["target"].is_string()) return false;
                track.target = t["target"].get<std::string>();
            }
            const std::string property = t.value("property", std::string("position"));
            if (property == "position")
                track.property = Animation::Property::Position;
            else if (property == "scale")
                track.property = Animation::Property::Scale;
            else {
                ctx.fail("unknown animated property \"" + printable(property, 40) + "\"");
                return false;
            }
            for (const Json& k : t.value("keys", Json::array())) {
                Animation::Key key;
                if (!loadVec3Key(key, k)) return false;
                track.keys.push_back(key);
            }
            // sample() and length() rely on keys being in time order. The stable sort keeps keys
            // of equal time in file order, which allows a jump: with two keys at 0.5, the value
            // runs towards the first and is the second from 0.5 on.
            std::stable_sort(track.keys.begin(), track.keys.end(),
                             [](const Animation::Key& a, const Animation::Key& b) { return a.time < b.time; });
            clip.tracks.push_back(std::move(track));
        }
        clips.push_back(std::move(clip));
    }
    a.clips = std::move(clips);
    return true;
}

// Needs at least one key; times outside the keys give the first or last value. With y 60 at 0 and
// -60 at 0.5, t = 0.125 gives f = 0.25 and y = 30.
Vec3 sample(const std::vector<Animation::Key>& keys, float t) {
    if (t <= keys.front().time) return keys.front().value;
    for (size_t i = 1; i < keys.size(); ++i) {
        if (t < keys[i].time) {
            const Animation::Key& a = keys[i - 1];
            const Animation::Key& b = keys[i];
            // Never divides by zero: a.time <= t < b.time holds here, so of two keys with equal
            // times the pair is passed over.
            const float f = (t - a.time) / (b.time - a.time);
            return a.value + (b.value - a.value) * f;
        }
    }
    return keys.back().value;
}

}  // namespace

float Animation::Clip::length() const {
    float l = 0.0f;
    for (const Track& t : tracks)
        if (!t.keys.empty()) l = std::max(l, t.keys.back().time);
    return l;
}

void Animation::describe(TypeBuilder<Animation>& t) {
    t.field("clips", std::function<bool(Animation&, const Json&, LoadContext&)>(loadClips));
}

bool Animation::play(std::string_view clipName) {
    for (size_t i = 0; i < clips.size(); ++i) {
        if (clips[i].name == clipName) {
            // Set before apply(), which reads clips[playing_]. With duplicate names the first clip
            // wins, and an unknown name leaves the current clip running.
            playing_ = static_cast<int>(i);
            lastPlayed_ = clips[i].name;
            time_ = 0.0f;
            apply(0.0f);
            return true;
        }
    }
    log::warning("Animation on \"" + object().name() + "\" has no clip \"" + printable(clipName, 80) + "\".");
    return false;
}

void Animation::onFrame() {
    // clips is public and may have shrunk since play(), so the index is checked again before use.
    if (playing_ < 0 || playing_ >= static_cast<int>(clips.size())) {
        playing_ = -1;
        return;
    }
    time_ += time().deltaTime();
    const float end = clips[playing_].length();
    // Clamped so that the last pose is exactly the end: at 0.48 of a 0.5 second clip, a 0.03
    // second frame poses 0.5, not 0.51. playing_ is cleared only afterwards because apply() needs
    // it.
    apply(std::min(time_, end));
    if (time_ >= end) playing_ = -1;
}

void Animation::apply(float t) {
    for (const Track& track : clips[playing_].tracks) {
        if (track.keys.empty()) continue;
        Object* target = &object();
        size_t start = 0;
        const std::string& path = track.target;
        // Walks one child name per turn: "Top Bar/Icon" finds "Top Bar", then "Icon" beneath it.
        // An empty path skips the loop and keeps the own object.
        while (target && start < path.size()) {
            size_t slash = path.find('/', start);
            if (slash == std::string::npos) slash = path.size();
            target = target->findChild(std::string_view(path).substr(start, slash - start));
            start = slash + 1;
        }
        // An unresolved path skips this track only, and the next apply() looks for it again.
        if (!target) continue;
        const Vec3 v = sample(track.keys, t);
        if (track.property == Property::Position)
            target->transform().setLocalPosition(v);
        else
            target->transform().setLocalScale(v);
    }
}

}  // namespace eng
