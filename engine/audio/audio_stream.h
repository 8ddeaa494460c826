// Streaming playback of one clip on one OpenAL source: a few short buffers queued on the source,
// each refilled from the clip's file as soon as it has been played, so a long track is never
// decoded whole. Looping reads on from the clip's start inside the same buffer, so the seam has
// no gap; backwards playback decodes the file forwards a block at a time, from its end, and plays
// each block reversed from memory: one seek per block, never one per buffer, and memory bounded
// by one block whatever the track's length.
//
// The sound module refills every stream at the end of each frame and, on the loopback device,
// between the short blocks it renders. Every call expects the module's context to be current.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace eng {

class Audio;

class AudioStream {
public:
    static constexpr int kBuffers = 8;
    static constexpr int kBufferFrames = 4096;  // about 0.09 s at 44.1 kHz; 0.74 s queued in all
    static constexpr int64_t kBackwardsBlockFrames = 65536;  // about 1.5 s at 44.1 kHz; 256 KiB in stereo

    // `source` belongs to the caller; the stream owns its buffers and registers with `audio`.
    AudioStream(Audio& audio, ClipRef clip, uint32_t source);
    ~AudioStream();  // stops the source and takes its buffers back
    AudioStream(const AudioStream&) = delete;
    AudioStream& operator=(const AudioStream&) = delete;

    // False when the clip could not be opened (logged); such a stream never plays.
    bool ready() const { return reader_ != nullptr && !buffers_.empty(); }
    const ClipRef& clip() const { return clip_; }

    // Plays the clip from its start, or backwards from its end.
    void start(bool backwards, bool loop);
    // Stops and empties the queue; the next start begins afresh.
    void stop();
    // Change how the rest plays: the queued sound is read again from the frame being played.
    void setLoop(bool loop);
    void setBackwards(bool backwards);
    // Queues fresh sound into every buffer played since the last call, and starts the source
    // again when it ran dry before the clip's end.
    void update();

    // Started and not yet played out: true while paused or starved too.
    bool active() const;
    // The clip frame being played.
    int64_t position() const;
    // Frames read from the clip since it was opened (streaming reads only what it plays).
    int64_t framesRead() const { return framesRead_; }
    // Seeks made in the clip's file since it was opened.
    int64_t seeks() const { return seeks_; }
    // Frames held decoded in memory for backwards playback (at most one block).
    int64_t framesHeld() const { return static_cast<int64_t>(block_.size()) / channels_; }

private:
    struct Segment {
        int64_t first;  // clip frame played first
        int64_t count;
        int step;  // +1 forwards, -1 backwards
    };
    struct Queued {
        uint32_t buffer;
        int64_t frames;
        std::vector<Segment> segments;
    };
    void restartAt(int64_t frame, bool keepPaused);
    void refill();
    bool fill(uint32_t buffer);  // false: nothing left to read
    int64_t readForwards(int16_t* out, int64_t count);
    int64_t readBackwards(int16_t* out, int64_t count);

    Audio& audio_;
    ClipRef clip_;
    uint32_t source_;
    std::unique_ptr<ClipReader> reader_;
    int channels_ = 1;
    int64_t frames_ = 0;
    std::vector<uint32_t> buffers_;  // every buffer the stream owns
    std::vector<uint32_t> free_;     // those not queued
    std::deque<Queued> queue_;       // those queued, in play order
    std::vector<int16_t> scratch_;
    std::vector<Segment> pending_;  // segments of the buffer being filled
    int64_t cursor_ = 0;            // forwards: the next frame to read; backwards: one past it
    int64_t readerAt_ = -1;         // where the reader stands, -1 unknown
    int64_t framesRead_ = 0;
    int64_t seeks_ = 0;
    // Backwards playback: the block of the clip decoded last, frames [blockFirst_, + blockFrames_).
    std::vector<int16_t> block_;
    int64_t blockFirst_ = -1, blockFrames_ = 0;
    bool backwards_ = false;
    bool loop_ = false;
    bool started_ = false;
    bool exhausted_ = false;  // everything up to the clip's end is queued
};

}  // namespace eng
