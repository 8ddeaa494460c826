// Sound clips: one shared AudioClip per asset, so code may compare clips by identity.
// Files live under assets/sounds/ as WAV or OGG (read with libsndfile); samples are decoded when
// the clip is first played, not when it is named. A streaming source never decodes the clip
// whole: it reads it piece by piece through a ClipReader.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/registry.h"

namespace eng {

// Reads a clip's 16-bit interleaved frames from any point, for streaming playback.
class ClipReader {
public:
    virtual ~ClipReader() = default;
    // Moves to `frame` (0 .. frames()); false when the source cannot seek there.
    virtual bool seek(int64_t frame) = 0;
    // Reads up to `count` frames into `out`; returns the frames read (0 at the end or on a fault).
    virtual int64_t read(int16_t* out, int64_t count) = 0;
};

class AudioClip {
public:
    // A clip made in code from interleaved samples in -1..1 (tests, generated tones).
    static std::shared_ptr<AudioClip> fromSamples(std::string name, int sampleRate, int channels,
                                                  const std::vector<float>& interleaved);

    const std::string& name() const { return name_; }
    const std::string& path() const { return path_; }  // "" for clips made in code
    int sampleRate() const { return sampleRate_; }
    int channels() const { return channels_; }
    int64_t frames() const { return frames_; }
    float length() const { return sampleRate_ > 0 ? static_cast<float>(frames_) / sampleRate_ : 0.0f; }
    uint64_t id() const { return id_; }

    // Decoded 16-bit interleaved samples; empty (with a logged error) when the file cannot be read.
    std::vector<int16_t> decode() const;
    // A reader of its own over the clip's file (or samples); null, with an error logged, when
    // the file cannot be opened.
    std::unique_ptr<ClipReader> openReader() const;

    AudioClip(std::string name, std::string path, int sampleRate, int channels, int64_t frames,
              std::vector<int16_t> samples);

private:
    std::string name_;
    std::string path_;
    int sampleRate_;
    int channels_;
    int64_t frames_;
    std::vector<int16_t> samples_;  // only for clips made in code
    uint64_t id_;
};

using ClipRef = std::shared_ptr<AudioClip>;

// The clip of assets/sounds/<name> (tried as given, then with .wav and .ogg), the same object
// for as long as anyone holds it. Null, with an error logged, when it is missing or unreadable.
ClipRef loadClip(const std::string& assetsDir, std::string_view name);

// Designer fields name a clip by asset name ("jump", "music/title"); null or "" for none.
template <>
struct FieldCodec<ClipRef> {
    static bool load(ClipRef& v, const Json& j, LoadContext& ctx);
};

}  // namespace eng
