/*
 * Keeps an OpenAL source playing a clip through a small set of buffers refilled from a ClipReader.
 * update() takes back played buffers, refill() hands free ones to fill(), and fill() reads on in
 * the current direction, wrapping at the clip's end when looping. queue_ mirrors OpenAL's own
 * queue and records which clip frames each buffer holds, so position() can turn a queue offset
 * back into a clip frame. No method here selects a context, so the module's context must already
 * be current.
 */
#include "engine/audio/audio_stream.h"

#include <AL/al.h>

#include <algorithm>

#include "engine/audio/audio.h"
#include "engine/core/log.h"

namespace eng {

namespace {
ALint stateOf(uint32_t source) {
    ALint s = AL_INITIAL;
    alGetSourcei(source, AL_SOURCE_STATE, &s);
    return s;
}
}  // namespace

AudioStream::AudioStream(Audio& audio, ClipRef clip, uint32_t source)
    : audio_(audio), clip_(std::move(clip)), source_(source) {
    // Each early return leaves buffers_ empty, which the destructor takes to mean that nothing was
    // registered or allocated.
    if (!clip_ || !source_) return;
    reader_ = clip_->openReader();
    if (!reader_) return;
    channels_ = clip_->channels();
    frames_ = clip_->frames();
    buffers_.resize(kBuffers);
    alGetError();
    alGenBuffers(kBuffers, buffers_.data());
    if (alGetError() != AL_NO_ERROR) {
        log::error("Audio: no OpenAL buffers left to stream \"" + clip_->name() + "\"");
        buffers_.clear();
        return;
    }
    free_ = buffers_;
    scratch_.resize(static_cast<size_t>(kBufferFrames) * static_cast<size_t>(channels_));
    audio_.addStream(this);
}

AudioStream::~AudioStream() {
    if (buffers_.empty()) return;
    audio_.removeStream(this);
    alSourceStop(source_);
    alSourcei(source_, AL_BUFFER, 0);  // a stopped source lets go of its whole queue
    alDeleteBuffers(static_cast<ALsizei>(buffers_.size()), buffers_.data());
}

void AudioStream::start(bool backwards, bool loop) {
    if (!ready()) return;
    backwards_ = backwards;
    loop_ = loop;
    started_ = true;
    restartAt(backwards ? frames_ - 1 : 0, false);
}

void AudioStream::stop() {
    started_ = false;
    if (!ready()) return;
    alSourceStop(source_);
    alSourcei(source_, AL_BUFFER, 0);
    queue_.clear();
    free_ = buffers_;
}

void AudioStream::setLoop(bool loop) {
    if (loop == loop_) return;
    loop_ = loop;
    // Buffers already queued were filled under the old setting, perhaps past the loop seam, so
    // they are thrown away and reading starts again from the frame now heard.
    if (active()) restartAt(position(), true);
}

void AudioStream::setBackwards(bool backwards) {
    if (backwards == backwards_) return;
    backwards_ = backwards;
    if (active()) restartAt(position(), true);
}

void AudioStream::restartAt(int64_t frame, bool keepPaused) {
    // Read before the stop below, which would hide that the source was paused.
    ALint was = stateOf(source_);
    alSourceStop(source_);
    alSourcei(source_, AL_BUFFER, 0);
    alSourcei(source_, AL_LOOPING, AL_FALSE);  // the stream loops by reading on, never the source
    queue_.clear();
    free_ = buffers_;
    frame = std::clamp<int64_t>(frame, 0, std::max<int64_t>(frames_ - 1, 0));
    // Backwards, the cursor sits one past the next frame to play: restarting at frame 9 sets it to
    // 10, and a cursor of 0 means the start has been reached.
    cursor_ = backwards_ ? frame + 1 : frame;
    exhausted_ = frames_ <= 0;
    refill();
    if (queue_.empty()) return;
    alSourcePlay(source_);
    // Played first, then paused, because update() starts a source it finds in the initial state
    // but leaves a paused one alone.
    if (keepPaused && was == AL_PAUSED) alSourcePause(source_);
}

void AudioStream::update() {
    if (!ready() || !started_) return;
    ALint processed = 0;
    alGetSourcei(source_, AL_BUFFERS_PROCESSED, &processed);
    while (processed-- > 0 && !queue_.empty()) {
        ALuint b = 0;
        alSourceUnqueueBuffers(source_, 1, &b);
        queue_.pop_front();
        free_.push_back(b);
    }
    refill();
    // A source that played every queued buffer before the next refill has stopped: go on.
    ALint s = stateOf(source_);
    if ((s == AL_STOPPED || s == AL_INITIAL) && !queue_.empty()) alSourcePlay(source_);
}

void AudioStream::refill() {
    while (!free_.empty() && !exhausted_) {
        uint32_t b = free_.back();
        if (!fill(b)) break;
        free_.pop_back();
        alSourceQueueBuffers(source_, 1, &b);
    }
}

// Fills one buffer from as many reads as it takes. With a looping 1000-frame clip and room for
// 2500 frames, it would gather segments of 1000, 1000 and 500, so the seam falls inside the
// buffer. A last, shorter buffer is still queued; false means no frame was read.
bool AudioStream::fill(uint32_t buffer) {
    pending_.clear();
    int64_t filled = 0;
    int wraps = 0;  // a loop that reads nothing twice in a row has nothing to loop
    while (filled < kBufferFrames && !exhausted_) {
        int16_t* out = scratch_.data() + filled * channels_;
        int64_t got = backwards_ ? readBackwards(out, kBufferFrames - filled) : readForwards(out, kBufferFrames - filled);
        if (got > 0) {
            filled += got;
            wraps = 0;
            continue;
        }
        // At the clip's end (its start, backwards).
        if (!loop_ || frames_ <= 0 || ++wraps > 1) {
            exhausted_ = true;
            break;
        }
        cursor_ = backwards_ ? frames_ : 0;
    }
    if (filled == 0) return false;
    alBufferData(buffer, channels_ == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, scratch_.data(),
                 static_cast<ALsizei>(filled * channels_ * static_cast<int64_t>(sizeof(int16_t))), clip_->sampleRate());
    queue_.push_back({buffer, filled, pending_});
    return true;
}

int64_t AudioStream::readForwards(int16_t* out, int64_t count) {
    count = std::min(count, frames_ - cursor_);
    if (count <= 0) return 0;
    // Seeks only when the reader is not already at the cursor, so plain forward play reads
    // straight on. A failed seek ends the clip here by shortening frames_.
    if (readerAt_ != cursor_ && (++seeks_, !reader_->seek(cursor_))) {
        log::warning("Sound \"" + clip_->name() + "\": cannot seek in the file; the stream ends here");
        frames_ = cursor_;
        return 0;
    }
    int64_t got = reader_->read(out, count);
    framesRead_ += got;
    if (got < count) frames_ = cursor_ + got;  // the file is shorter than it said
    if (got > 0) pending_.push_back({cursor_, got, 1});
    cursor_ += got;
    readerAt_ = got > 0 ? cursor_ : -1;
    return got;
}

int64_t AudioStream::readBackwards(int16_t* out, int64_t count) {
    count = std::min(count, cursor_);
    if (count <= 0) return 0;
    // cursor_ - 1 is the next frame to play; the block is kept between calls and replaced only
    // when that frame lies outside it. Decoding a block at a time spares a seek for every reversed
    // frame.
    if (blockFirst_ < 0 || cursor_ - 1 < blockFirst_ || cursor_ - 1 >= blockFirst_ + blockFrames_) {
        // The block that ends at the cursor, decoded forwards in one read.
        int64_t from = std::max<int64_t>(0, cursor_ - kBackwardsBlockFrames);
        int64_t n = cursor_ - from;
        blockFirst_ = -1;
        if (readerAt_ != from) {
            ++seeks_;
            if (!reader_->seek(from)) {
                log::warning("Sound \"" + clip_->name() + "\": cannot seek in the file; the stream ends here");
                cursor_ = 0;
                return 0;
            }
        }
        block_.resize(static_cast<size_t>(n) * static_cast<size_t>(channels_));
        int64_t got = reader_->read(block_.data(), n);
        framesRead_ += got;
        readerAt_ = got > 0 ? from + got : -1;
        if (got <= 0) {
            block_.clear();
            if (got < n) {
                // The file ends before the frames it claimed, and nothing is left before the cursor.
                frames_ = from;
                cursor_ = from;
            }
            return 0;
        }
        block_.resize(static_cast<size_t>(got) * static_cast<size_t>(channels_));
        blockFirst_ = from;
        blockFrames_ = got;
        if (got < n) {
            // The file ends before the frames it claimed: play what it holds from there.
            frames_ = from + got;
            cursor_ = frames_;
            count = std::min(count, cursor_);
        }
    }
    // Stops at the block's first frame; fill() calls again for the rest. With a block starting at
    // 100 and the cursor at 110, at most 10 frames come out, 109 down to 100.
    int64_t take = std::min(count, cursor_ - blockFirst_);
    // Whole frames reversed, each frame's channels kept in order.
    const int16_t* last = block_.data() + (cursor_ - 1 - blockFirst_) * channels_;
    for (int64_t i = 0; i < take; ++i)
        for (int c = 0; c < channels_; ++c) out[i * channels_ + c] = last[-i * channels_ + c];
    pending_.push_back({cursor_ - 1, take, -1});
    cursor_ -= take;
    return take;
}

bool AudioStream::active() const {
    if (!ready() || !started_) return false;
    ALint s = stateOf(source_);
    if (s == AL_PLAYING || s == AL_PAUSED) return true;
    return !exhausted_;  // starved before the end: the next update plays on
}

int64_t AudioStream::position() const {
    if (!ready() || queue_.empty()) return backwards_ ? cursor_ - 1 : cursor_;
    ALint offset = 0;
    alGetSourcei(source_, AL_SAMPLE_OFFSET, &offset);
    // The offset counts from the front of the queue, including buffers played but not yet taken
    // back, so the walk starts there. With two buffers of 4000 frames, offset 5000 lands 1000
    // frames into the second. In a backwards segment whose first frame is 9, k = 3 gives frame 6.
    int64_t k = std::max<ALint>(offset, 0);
    for (const Queued& q : queue_) {
        if (k >= q.frames) {
            k -= q.frames;
            continue;
        }
        for (const Segment& s : q.segments) {
            if (k < s.count) return s.first + s.step * k;
            k -= s.count;
        }
    }
    // Past everything queued, the last frame queued is the answer; fill() never queues a buffer
    // without a segment, so back() is valid.
    const Segment& last = queue_.back().segments.back();
    return last.first + last.step * (last.count - 1);
}

}  // namespace eng
