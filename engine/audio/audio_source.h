// A sound source on an object. It plays one clip at a time, never spatialised (every sound of
// this 2D game plays centred). Gains are stored as written and clamped to 0..1 when played;
// pitch is clamped to -3..3 when played, and a negative pitch plays the clip backwards at the
// absolute rate.
//
// A streaming source (`stream`, for music and other long tracks) reads its clip from the file
// piece by piece as it plays instead of decoding it whole; it behaves the same in every other
// way, looping without a gap at the seam and playing backwards under a negative pitch.
//
// The source stops when it is switched off, when its object is deactivated and when its object
// is removed; nothing else pauses it (time scale 0 and scene loads leave it playing).
#pragma once

#include <cstdint>
#include <memory>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/registry.h"

namespace eng {

class Audio;
class AudioStream;

class AudioSource final : public Behaviour {
public:
    static void describe(TypeBuilder<AudioSource>& t);

    const ClipRef& clip() const { return clip_; }
    // Another clip stops the source; the same clip changes nothing.
    void setClip(ClipRef clip);

    // From the start, also when already playing; a paused source resumes where it paused.
    // A switched-off source does not play (a warning is logged).
    void play();
    void pause();
    void stop();
    // True while sound is being produced or due: false when paused, stopped or ended.
    bool isPlaying() const;
    bool isPaused() const;

    bool loop() const { return loop_; }
    void setLoop(bool on);
    float volume() const { return volume_; }
    void setVolume(float v);
    float pitch() const { return pitch_; }
    void setPitch(float p);
    bool mute() const { return mute_; }
    void setMute(bool on);
    bool playOnCreate() const { return playOnCreate_; }
    void setPlayOnCreate(bool on) { playOnCreate_ = on; }
    bool streaming() const { return stream_; }
    // The stream playing the clip while streaming, else null (for checks).
    const AudioStream* stream() const { return streamer_.get(); }
    // Taking effect at the next play; switching it stops the source.
    void setStreaming(bool on);
    // The clip frame being played (0 when nothing is); for tests and tools.
    int64_t playPosition() const;

    AudioSource();
    ~AudioSource() override;

    void onAttached() override;
    void onDetaching() override;
    void onEnable() override;
    void onDisable() override;

private:
    void applyGain();
    void applyPitch();  // may swap between the forward and the reversed buffer
    void dropStream();

    Audio* audio_ = nullptr;
    uint32_t source_ = 0;  // OpenAL source name, made at the first play
    bool reversed_ = false;  // the reversed copy of the clip is bound
    ClipRef clip_;
    bool playOnCreate_ = true;
    bool loop_ = false;
    float volume_ = 1.0f;
    float pitch_ = 1.0f;
    bool mute_ = false;
    bool stream_ = false;
    std::unique_ptr<AudioStream> streamer_;  // while a streamed clip is on the source
};

}  // namespace eng
