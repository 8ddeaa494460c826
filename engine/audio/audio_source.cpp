/*
 * Plays one clip through one OpenAL source, from a whole decoded buffer or through an AudioStream.
 * play() fetches the source from Audio on first use, and onDetaching gives it back. The volume,
 * mute, pitch and loop setters store their value and apply it if a source exists, so they also
 * work before the first play. Backwards play is a positive OpenAL pitch on a reversed copy or a
 * backwards stream, with reversed_ recording the direction. Changing the clip or the streaming
 * mode stops playback and detaches the old data.
 */
#include "engine/audio/audio_source.h"

#include <AL/al.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/audio.h"
#include "engine/audio/audio_stream.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/object.h"

namespace eng {

namespace {
constexpr float kMaxPitch = 3.0f;

// The sign survives as the direction: -5 becomes -3, backwards at triple speed. A non-finite pitch
// plays at normal speed.
float playedPitch(float p) { return std::isfinite(p) ? std::clamp(p, -kMaxPitch, kMaxPitch) : 1.0f; }

ALint state(uint32_t source) {
    // Source 0 reads as AL_INITIAL, neither playing nor paused.
    ALint s = AL_INITIAL;
    if (source) alGetSourcei(source, AL_SOURCE_STATE, &s);
    return s;
}
}  // namespace

AudioSource::AudioSource() = default;
AudioSource::~AudioSource() = default;

void AudioSource::describe(TypeBuilder<AudioSource>& t) {
    t.field("clip", &AudioSource::clip_)
        .field("playOnCreate", &AudioSource::playOnCreate_)
        .field("loop", &AudioSource::loop_)
        .field("volume", &AudioSource::volume_)
        .field("pitch", &AudioSource::pitch_)
        .field("mute", &AudioSource::mute_)
        .field("stream", &AudioSource::stream_);
}

void AudioSource::onAttached() { audio_ = engine().module<Audio>(); }

void AudioSource::onDetaching() {
    if (audio_) audio_->makeCurrent();
    // The stream was built on this source, so it goes before the source is deleted.
    dropStream();
    if (audio_ && source_) audio_->deleteSource(source_);
    source_ = 0;
    audio_ = nullptr;
}

void AudioSource::onEnable() {
    if (playOnCreate_ && clip_) play();
}

void AudioSource::onDisable() { stop(); }

void AudioSource::setClip(ClipRef clip) {
    // Setting the same clip again leaves playback undisturbed.
    if (clip == clip_) return;
    // Comes before the detach, since AL_BUFFER cannot be changed while the source plays or is
    // paused, and before dropStream, since stop() works through the stream if there is one.
    stop();
    clip_ = std::move(clip);
    if (audio_ && source_) {
        audio_->makeCurrent();
        dropStream();
        // Audio could not delete the old clip's buffer while it stayed attached here.
        alSourcei(source_, AL_BUFFER, 0);
    }
}

void AudioSource::setStreaming(bool on) {
    if (on == stream_) return;
    // Changing mode ends playback; the next play() sets up what the new mode needs.
    stop();
    stream_ = on;
    if (audio_ && source_) {
        audio_->makeCurrent();
        dropStream();
        alSourcei(source_, AL_BUFFER, 0);
    }
}

void AudioSource::dropStream() { streamer_.reset(); }

int64_t AudioSource::playPosition() const {
    if (!audio_ || !source_) return 0;
    audio_->makeCurrent();
    if (streamer_) return streamer_->active() ? streamer_->position() : 0;
    ALint offset = 0;
    alGetSourcei(source_, AL_SAMPLE_OFFSET, &offset);
    // Offsets in the reversed copy count from the clip's end: in a clip of 1000 frames, offset 300
    // is frame 699.
    if (reversed_ && clip_) return std::max<int64_t>(clip_->frames() - 1 - offset, 0);
    return offset;
}

void AudioSource::play() {
    if (!isActiveAndEnabled()) {
        log::warning("AudioSource on \"" + object().name() + "\": cannot play while switched off");
        return;
    }
    if (!audio_) audio_ = engine().module<Audio>();  // the module may come after the object
    if (!audio_ || !audio_->ready() || !clip_) return;
    audio_->makeCurrent();
    if (!source_) source_ = audio_->newSource();
    // No source was free; a later play() asks again.
    if (!source_) return;
    // A paused source goes on from where it was instead of starting over.
    if (state(source_) == AL_PAUSED) {
        applyPitch();
        alSourcePlay(source_);
        return;
    }
    reversed_ = playedPitch(pitch_) < 0.0f;
    if (stream_) {
        // A stream belongs to the clip it was made with, so another clip needs a new one, on a
        // stopped source with nothing attached.
        if (!streamer_ || streamer_->clip() != clip_) {
            streamer_.reset();
            alSourceStop(source_);
            alSourcei(source_, AL_BUFFER, 0);
            streamer_ = std::make_unique<AudioStream>(*audio_, clip_, source_);
        }
        if (!streamer_->ready()) return;
        // OpenAL takes no negative pitch, so the speed is set here and the direction goes to
        // start().
        alSourcef(source_, AL_PITCH, std::fabs(playedPitch(pitch_)));
        applyGain();
        streamer_->start(reversed_, loop_);
        return;
    }
    // A sound already playing starts over, and the source has to be stopped before its buffer can
    // be set.
    alSourceStop(source_);
    ALuint buf = audio_->buffer(clip_, reversed_);
    if (!buf) return;
    // Playing from the start: a reversed copy starts at the clip's end.
    alSourcei(source_, AL_BUFFER, static_cast<ALint>(buf));
    alSourcei(source_, AL_LOOPING, loop_ ? AL_TRUE : AL_FALSE);
    alSourcef(source_, AL_PITCH, std::fabs(playedPitch(pitch_)));
    applyGain();
    alSourcePlay(source_);
}

void AudioSource::pause() {
    if (!audio_ || !source_) return;
    audio_->makeCurrent();
    if (state(source_) == AL_PLAYING) alSourcePause(source_);
}

void AudioSource::stop() {
    if (!audio_ || !source_) return;
    audio_->makeCurrent();
    if (streamer_)
        streamer_->stop();
    else
        alSourceStop(source_);
}

bool AudioSource::isPlaying() const {
    if (!audio_ || !source_) return false;
    audio_->makeCurrent();
    // For a stream, the source's state only tells whether it is paused; whether it is still going
    // is asked of the stream.
    if (streamer_) return state(source_) != AL_PAUSED && streamer_->active();
    return state(source_) == AL_PLAYING;
}

bool AudioSource::isPaused() const {
    if (!audio_ || !source_) return false;
    audio_->makeCurrent();
    return state(source_) == AL_PAUSED;
}

void AudioSource::setLoop(bool on) {
    loop_ = on;
    if (!audio_ || !source_) return;
    audio_->makeCurrent();
    if (streamer_)
        streamer_->setLoop(on);
    else
        alSourcei(source_, AL_LOOPING, on ? AL_TRUE : AL_FALSE);
}

void AudioSource::setVolume(float v) {
    volume_ = v;
    applyGain();
}

void AudioSource::setMute(bool on) {
    mute_ = on;
    applyGain();
}

void AudioSource::setPitch(float p) {
    pitch_ = p;
    applyPitch();
}

void AudioSource::applyGain() {
    if (!audio_ || !source_) return;
    audio_->makeCurrent();
    // volume_ itself is untouched, so unmuting brings the old level back.
    float g = mute_ || !std::isfinite(volume_) ? 0.0f : std::clamp(volume_, 0.0f, 1.0f);
    alSourcef(source_, AL_GAIN, g);
}

void AudioSource::applyPitch() {
    if (!audio_ || !source_) return;
    audio_->makeCurrent();
    float p = playedPitch(pitch_);
    alSourcef(source_, AL_PITCH, std::fabs(p));
    bool wantReversed = p < 0.0f;
    // A stream is told to turn round and keeps its source; whole buffers need the swap further
    // down.
    if (streamer_) {
        streamer_->setBackwards(wantReversed);
        reversed_ = wantReversed;
        return;
    }
    ALint s = state(source_);
    // There is nothing to swap when the direction is the same or no sound is under way. When idle,
    // only the flag is updated, as play() works the direction out anew.
    if (wantReversed == reversed_ || !clip_ || (s != AL_PLAYING && s != AL_PAUSED)) {
        if (s != AL_PLAYING && s != AL_PAUSED) reversed_ = wantReversed;
        return;
    }
    // The direction changed mid-play: continue from the mirrored point of the other copy.
    ALuint buf = audio_->buffer(clip_, wantReversed);
    // Without the other copy the sound goes on in its old direction, so reversed_ has not been
    // changed yet.
    if (!buf) return;
    ALint offset = 0;
    // Read before the stop, because a stopped source reports offset 0.
    alGetSourcei(source_, AL_SAMPLE_OFFSET, &offset);
    alSourceStop(source_);
    alSourcei(source_, AL_BUFFER, static_cast<ALint>(buf));
    reversed_ = wantReversed;
    ALint frames = static_cast<ALint>(clip_->frames());
    // Frame k of one copy is frame frames - 1 - k of the other: offset 300 of 1000 resumes at 699.
    // Set before alSourcePlay, it takes effect when play begins.
    alSourcei(source_, AL_SAMPLE_OFFSET, std::clamp(frames - 1 - offset, 0, std::max(frames - 1, 0)));
    alSourcePlay(source_);
    // A stopped source cannot be paused directly, so it is started and paused at once to restore
    // the paused state at the new offset.
    if (s == AL_PAUSED) alSourcePause(source_);
}

}  // namespace eng

namespace eng {
void registerAudioTypes() { TypeRegistry::instance().add<AudioSource>("AudioSource"); }
}  // namespace eng
