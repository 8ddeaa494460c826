/*
 * Opens an OpenAL output, either a real device or a loopback one the module renders itself, and
 * owns the clip buffers and one-shot sources played on it. Sound reaches a source as a whole
 * decoded buffer made on first use, or through registered streams that are topped up as playback
 * goes on. frameEnd refills the streams, renders the loopback output owed, then frees finished
 * one-shots and the buffers of clips nobody holds. Without a context, playback calls return early
 * and the sound is dropped.
 */
#include "engine/audio/audio.h"

#include <AL/al.h>
#include <AL/alc.h>
#ifdef __EMSCRIPTEN__
// The browser's OpenAL plays through Web Audio and has none of OpenAL Soft's extensions.
#else
#include <AL/alext.h>
#endif

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_stream.h"
#include "engine/core/log.h"

namespace eng {

namespace {

const Audio* g_current = nullptr;  // the module whose context is current

ALCdevice* dev(void* p) { return static_cast<ALCdevice*>(p); }
ALCcontext* ctx(void* p) { return static_cast<ALCcontext*>(p); }

// Loopback output is rendered in blocks this long, with the streams refilled before each.
constexpr int kRenderBlock = 1024;

// The finite test comes first because std::clamp passes NaN through; infinity also becomes
// silence, not full volume. 1.5 plays as 1, -0.2 as 0.
float playedGain(float v) { return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f; }

}  // namespace

Audio::Audio(Engine& engine, AudioConfig config) : engine_(engine), config_(config) {
    config_.sampleRate = std::clamp(config_.sampleRate, 8000, 192000);
    open();
}

// Teardown runs from users to owners: OpenAL refuses to delete a buffer still attached to a
// source, a context should not be destroyed while current, and a device cannot close while it
// still has a context.
Audio::~Audio() {
    if (context_) {
        makeCurrent();
        for (OneShot& s : oneShots_) deleteSource(s.source);
        oneShots_.clear();
        for (auto& [id, b] : buffers_) {
            if (b.forward) alDeleteBuffers(1, &b.forward);
            if (b.reversed) alDeleteBuffers(1, &b.reversed);
        }
        buffers_.clear();
        alcMakeContextCurrent(nullptr);
        g_current = nullptr;
        alcDestroyContext(ctx(context_));
    }
    if (device_) alcCloseDevice(dev(device_));
}

void Audio::open() {
    // No head-related filtering or output limiter: the game's sound plays centred and unaltered.
#ifdef __EMSCRIPTEN__
    const ALCint common[] = {ALC_MONO_SOURCES, 1000, ALC_STEREO_SOURCES, 64};
#else
    const ALCint common[] = {ALC_HRTF_SOFT, ALC_FALSE, ALC_OUTPUT_LIMITER_SOFT, ALC_FALSE,
                             ALC_MONO_SOURCES, 1000, ALC_STEREO_SOURCES, 64};
#endif
    // Builds the zero-terminated key and value list alcCreateContext expects. A loopback device
    // has no hardware format to adopt, so its rate, channel layout and sample type must be spelled
    // out; render() sizes its output for stereo float.
    auto attributes = [&](bool loopback) {
        std::vector<ALCint> a(std::begin(common), std::end(common));
#ifndef __EMSCRIPTEN__
        if (loopback)
            a.insert(a.end(), {ALC_FREQUENCY, config_.sampleRate, ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT,
                               ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT});
#else
        (void)loopback;
#endif
        a.push_back(0);
        return a;
    };

    // Auto goes on to the loopback branch when either the device or its context fails; Device
    // gives up with context_ still null, which leaves ready() false. Both handles are set
    // together, so a device without a context is closed at once.
    if (config_.output != AudioConfig::Output::Loopback) {
        if (ALCdevice* d = alcOpenDevice(nullptr)) {
            auto a = attributes(false);
            if (ALCcontext* c = alcCreateContext(d, a.data())) {
                device_ = d;
                context_ = c;
            } else {
                alcCloseDevice(d);
            }
        }
        if (!context_) {
            if (config_.output == AudioConfig::Output::Device) {
                log::error("Audio: no sound device could be opened; sound is off");
                return;
            }
            log::info("Audio: no sound device; sound goes to a loopback device");
        }
    }
#ifdef __EMSCRIPTEN__
    if (!context_) {
        log::error("Audio: the browser offers no sound output; sound is off");
        return;
    }
#else
    if (!context_) {
        if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) {
            log::error("Audio: OpenAL has no loopback device; sound is off");
            return;
        }
        auto openLoopback =
            reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
        renderSamples_ = reinterpret_cast<void (*)(void*, void*, int)>(
            alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
        ALCdevice* d = openLoopback ? openLoopback(nullptr) : nullptr;
        if (!d || !renderSamples_) {
            log::error("Audio: cannot open a loopback device; sound is off");
            if (d) alcCloseDevice(d);
            return;
        }
        auto a = attributes(true);
        ALCcontext* c = alcCreateContext(d, a.data());
        if (!c) {
            log::error("Audio: loopback device refused 48 kHz stereo float output; sound is off");
            alcCloseDevice(d);
            return;
        }
        device_ = d;
        context_ = c;
        loopback_ = true;
    }
#endif
    // Forgetting the cached module makes the next call switch contexts for certain, rather than
    // trust a remembered pointer.
    g_current = nullptr;
    makeCurrent();
    alDistanceModel(AL_NONE);
    alListenerf(AL_GAIN, playedGain(listenerVolume_));
}

void Audio::makeCurrent() const {
    if (g_current == this || !context_) return;
    alcMakeContextCurrent(ctx(context_));
    g_current = this;
}

ClipRef Audio::clip(std::string_view name) const { return loadClip(engine_.config().assetsDir, name); }

void Audio::setListenerVolume(float v) {
    listenerVolume_ = v;
    if (!context_) return;
    makeCurrent();
    alListenerf(AL_GAIN, playedGain(v));
}

// ---------------------------------------------------------------- buffers and sources

uint32_t Audio::buffer(const ClipRef& clip, bool reversed) {
    if (!clip || !context_) return 0;
    makeCurrent();
    // The entry holds a weak reference, so caching does not keep a clip alive; sweepBuffers frees
    // the names once the last owner lets go. Forward and reversed copies are each made on first
    // request and reused afterwards.
    Buffers& b = buffers_[clip->id()];
    b.clip = clip;
    ALuint& slot = reversed ? b.reversed : b.forward;
    if (slot) return slot;
    std::vector<int16_t> s = clip->decode();
    const int ch = clip->channels();
    if (s.empty()) return 0;
    if (reversed) {
        // Reverse whole frames, keeping each frame's channel order.
        size_t frames = s.size() / static_cast<size_t>(ch);
        // With three stereo frames, frames / 2 is 1: frames 0 and 2 trade places and the middle
        // one stays, so L0 R0 L1 R1 L2 R2 becomes L2 R2 L1 R1 L0 R0.
        for (size_t i = 0; i < frames / 2; ++i)
            for (int c = 0; c < ch; ++c)
                std::swap(s[i * ch + c], s[(frames - 1 - i) * ch + c]);
    }
    // Clears any older error so that the check below reports on this upload alone. On failure the
    // slot stays 0 and a later call tries again.
    alGetError();
    ALuint name = 0;
    alGenBuffers(1, &name);
    alBufferData(name, ch == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, s.data(),
                 static_cast<ALsizei>(s.size() * sizeof(int16_t)), clip->sampleRate());
    if (alGetError() != AL_NO_ERROR) {
        log::error("Audio: cannot load sound \"" + clip->name() + "\" into OpenAL");
        if (name) alDeleteBuffers(1, &name);
        return 0;
    }
    slot = name;
    return slot;
}

uint32_t Audio::newSource() {
    if (!context_) return 0;
    makeCurrent();
    alGetError();
    ALuint s = 0;
    alGenSources(1, &s);
    if (alGetError() != AL_NO_ERROR || s == 0) {
        if (!warnedNoSources_) log::warning("Audio: no more OpenAL sources; some sounds are dropped");
        warnedNoSources_ = true;
        return 0;
    }
    // Fixed at the listener with no rolloff, so moving the listener cannot change the sound.
    // Direct channels, where offered, send stereo straight to the matching outputs.
    alSourcei(s, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(s, AL_POSITION, 0.0f, 0.0f, 0.0f);
    alSourcef(s, AL_ROLLOFF_FACTOR, 0.0f);
#ifndef __EMSCRIPTEN__
    if (alIsExtensionPresent("AL_SOFT_direct_channels")) alSourcei(s, AL_DIRECT_CHANNELS_SOFT, AL_TRUE);
#endif
    return s;
}

void Audio::deleteSource(uint32_t source) {
    if (!context_ || !source) return;
    makeCurrent();
    alSourceStop(source);
    alSourcei(source, AL_BUFFER, 0);
    alDeleteSources(1, &source);
}

// The list holds plain pointers and owns nothing: an AudioStream adds itself once its buffers
// exist and must remove itself before it dies.
void Audio::addStream(AudioStream* stream) { streams_.push_back(stream); }

void Audio::removeStream(AudioStream* stream) { std::erase(streams_, stream); }

void Audio::updateStreams() {
    if (streams_.empty()) return;
    makeCurrent();
    for (AudioStream* s : streams_) s->update();
}

void Audio::sweepBuffers() {
    for (auto it = buffers_.begin(); it != buffers_.end();) {
        if (it->second.clip.expired()) {
            if (it->second.forward) alDeleteBuffers(1, &it->second.forward);
            if (it->second.reversed) alDeleteBuffers(1, &it->second.reversed);
            it = buffers_.erase(it);
        } else {
            ++it;
        }
    }
}

// ---------------------------------------------------------------- one-shots

void Audio::playClipAtPoint(const ClipRef& clip, Vec3 /*point*/, float volume) {
    if (!clip || !context_) return;
    ALuint buf = buffer(clip, false);
    if (!buf) return;
    ALuint s = newSource();
    if (!s) return;
    alSourcei(s, AL_BUFFER, static_cast<ALint>(buf));
    alSourcef(s, AL_GAIN, playedGain(volume));
    alSourcePlay(s);
    // Holding the clip keeps its weak entry in buffers_ from expiring, so sweepBuffers leaves the
    // buffer alone until the source is deleted.
    oneShots_.push_back({s, clip});
}

int Audio::oneShotsPlaying() const { return static_cast<int>(oneShots_.size()); }

// ---------------------------------------------------------------- loopback output

std::vector<float> Audio::render(int frames) {
    std::vector<float> out;
    if (!loopback_ || frames <= 0) return out;
    makeCurrent();
    out.resize(static_cast<size_t>(frames) * 2);
    renderInto(out.data(), frames);
    if (capturing_) capture_.insert(capture_.end(), out.begin(), out.end());
    return out;
}

void Audio::renderInto(float* out, int frames) {
    // Rendering 2500 frames takes blocks of 1024, 1024 and 452. Without the refills in between, a
    // long render could use up a stream's whole queue.
    for (int done = 0; done < frames;) {
        updateStreams();
        int n = std::min(kRenderBlock, frames - done);
        renderSamples_(device_, out + static_cast<size_t>(done) * 2, n);
        done += n;
    }
}

std::vector<float> Audio::renderSeconds(double seconds) {
    return render(static_cast<int>(std::lround(seconds * config_.sampleRate)));
}

void Audio::startCapture() {
    capturing_ = true;
    capture_.clear();
}

std::vector<float> Audio::takeCapture() {
    std::vector<float> out;
    out.swap(capture_);
    return out;
}

void Audio::frameEnd() {
    if (!context_) return;
    makeCurrent();
    updateStreams();
    if (loopback_ && config_.renderEachFrame) {
        // The fraction of a frame is carried over so rounding does not add up to drift: 0.0167 s
        // at 48000 Hz owes 801.6 frames, of which 801 are rendered now and 0.6 stays owed.
        renderDebt_ += static_cast<double>(engine_.time().unscaledDeltaTime()) * config_.sampleRate;
        int n = static_cast<int>(renderDebt_);
        renderDebt_ -= n;
        if (n > 0 && capturing_) {
            render(n);
        } else if (n > 0) {
            scratch_.resize(static_cast<size_t>(n) * 2);  // output nobody listens to: no allocation
            renderInto(scratch_.data(), n);
        }
    }
    for (auto it = oneShots_.begin(); it != oneShots_.end();) {
        // Preset to stopped, so a source whose state cannot be read is dropped instead of staying
        // in the list for good.
        ALint state = AL_STOPPED;
        alGetSourcei(it->source, AL_SOURCE_STATE, &state);
        if (state == AL_STOPPED) {
            deleteSource(it->source);
            it = oneShots_.erase(it);
        } else {
            ++it;
        }
    }
    // Runs after the loop above, which may just have released the last reference to a clip, so its
    // buffer can go in the same frame.
    sweepBuffers();
}

}  // namespace eng
