// The sound module: the OpenAL Soft device and context, the listener volume, clip buffers and
// one-shot sounds. Reached with engine.module<eng::Audio>().
//
// Output: a sound device when there is one; otherwise (headless runs, tests, no sound card) an
// OpenAL loopback device. On the loopback device the module renders, at the end of every frame,
// as much sound as the frame's real time lasted, so playback advances with the game; tests may
// capture that output or render more themselves. One Audio module is current at a time; each
// call makes its own context current. Streaming sources are refilled at every frame end and
// between the short blocks a loopback render is cut into, so they never starve there.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/engine.h"

namespace eng {

class AudioStream;

struct AudioConfig {
    enum class Output { Auto, Device, Loopback };
    Output output = Output::Auto;  // Auto: a device when one opens, else loopback
    int sampleRate = 48000;        // of the loopback output
    bool renderEachFrame = true;   // loopback: render the frame's real time in frameEnd
};

class Audio final : public Module {
public:
    Audio(Engine& engine, AudioConfig config = {});
    ~Audio() override;

    Engine& engine() const { return engine_; }
    bool ready() const { return context_ != nullptr; }  // false: no output at all, sound is dropped
    bool loopback() const { return loopback_; }
    int sampleRate() const { return config_.sampleRate; }

    // assets/sounds/<name>, shared per asset (see loadClip).
    ClipRef clip(std::string_view name) const;

    // The global listener volume; stored as written, clamped to 0..1 when applied.
    void setListenerVolume(float v);
    float listenerVolume() const { return listenerVolume_; }

    // Plays `clip` once with its own temporary voice; the point is kept for a later positional
    // mix, today every sound plays centred.
    void playClipAtPoint(const ClipRef& clip, Vec3 point, float volume = 1.0f);
    int oneShotsPlaying() const;
    // Clips held decoded whole in OpenAL buffers (a streamed clip is never among them).
    int clipsHeldWhole() const { return static_cast<int>(buffers_.size()); }

    // ---- loopback output (stereo, interleaved float frames)
    // Renders `frames` frames now and returns them (appended to the capture when capturing).
    std::vector<float> render(int frames);
    std::vector<float> renderSeconds(double seconds);
    void startCapture();
    std::vector<float> takeCapture();  // everything rendered since startCapture; capture goes on

    void frameEnd() override;

    // ---- for AudioSource
    void makeCurrent() const;
    // The OpenAL buffer of `clip`, forward or reversed; 0 when the clip has no samples.
    uint32_t buffer(const ClipRef& clip, bool reversed);
    // A new OpenAL source set up for unpositioned playback; 0 (logged once) when none is left.
    uint32_t newSource();
    void deleteSource(uint32_t source);
    // Streams refilled at every frame end and between rendered blocks (see AudioStream).
    void addStream(AudioStream* stream);
    void removeStream(AudioStream* stream);
    void updateStreams();

private:
    struct Buffers {
        std::weak_ptr<AudioClip> clip;
        uint32_t forward = 0;
        uint32_t reversed = 0;
    };
    struct OneShot {
        uint32_t source;
        ClipRef clip;
    };
    void open();
    void sweepBuffers();
    void renderInto(float* out, int frames);

    Engine& engine_;
    AudioConfig config_;
    void* device_ = nullptr;   // ALCdevice
    void* context_ = nullptr;  // ALCcontext
    bool loopback_ = false;
    void (*renderSamples_)(void*, void*, int) = nullptr;
    float listenerVolume_ = 1.0f;
    std::unordered_map<uint64_t, Buffers> buffers_;
    std::vector<OneShot> oneShots_;
    double renderDebt_ = 0.0;  // frames of loopback output owed to game time
    bool capturing_ = false;
    std::vector<float> capture_;
    std::vector<float> scratch_;
    bool warnedNoSources_ = false;
    std::vector<AudioStream*> streams_;
};

// Registers AudioSource.
void registerAudioTypes();

}  // namespace eng
