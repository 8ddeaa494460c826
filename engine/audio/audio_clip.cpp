/*
 * Makes clips from samples in memory or from files, whose format is read at load time and whose
 * audio is decoded on request. loadClip finds the file, then returns the live clip for that path
 * from a cache of weak references or builds a new one. decode() and openReader() reopen the file
 * through a ClipReader, so a clip holds no open file and readers share no position. openFile picks
 * libvorbisfile for Ogg names and libsndfile for the rest, and FieldCodec turns names in data into
 * clips through loadClip.
 */
#include "engine/audio/audio_clip.h"

#include <sndfile.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <atomic>
#include <bit>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <map>
#include <mutex>

#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace eng {

namespace {

// Ids start at 1 and rise atomically, so clips built on different threads still get distinct ones.
uint64_t nextClipId() {
    static std::atomic<uint64_t> counter{0};
    return ++counter;
}

// A file's format, read without decoding it.
struct FileInfo {
    int sampleRate = 0;
    int channels = 0;
    // A frame is one sample per channel: 100 stereo frames hold 200 samples.
    int64_t frames = 0;
};

// WAV and other formats through libsndfile.
class SndfileReader final : public ClipReader {
public:
    // Takes ownership of an open handle, which the destructor closes.
    explicit SndfileReader(SNDFILE* f) : f_(f) {}
    ~SndfileReader() override { sf_close(f_); }
    // sf_seek returns the frame it landed on, or -1, so landing anywhere else counts as a failure.
    bool seek(int64_t frame) override { return sf_seek(f_, frame, SEEK_SET) == frame; }
    int64_t read(int16_t* out, int64_t count) override {
        sf_count_t got = sf_readf_short(f_, out, count);
        // Errors become 0, because decode() sizes a vector with the result.
        return got > 0 ? got : 0;
    }

private:
    SNDFILE* f_;
};

// Ogg Vorbis through libvorbisfile, whose seeks land on the exact frame asked for (libsndfile's
// Ogg seeks can land hundreds of frames off, which backwards streaming cannot live with).
class VorbisReader final : public ClipReader {
public:
    VorbisReader() = default;
    ~VorbisReader() override {
        if (open_) ov_clear(&file_);
    }
    bool open(const std::string& path, FileInfo& info) {
        // Once this is true the destructor closes the file, even if a check below turns it down.
        open_ = ov_fopen(path.c_str(), &file_) == 0;
        if (!open_) return false;
        const vorbis_info* vi = ov_info(&file_, -1);
        ogg_int64_t total = ov_pcm_total(&file_, -1);
        // The total is negative for a stream that cannot be seeked. Such files are refused, since
        // a clip needs its length and a reader has to seek.
        if (!vi || total < 0) return false;
        channels_ = vi->channels;
        info = {static_cast<int>(vi->rate), vi->channels, static_cast<int64_t>(total)};
        return true;
    }
    bool seek(int64_t frame) override { return ov_pcm_seek(&file_, frame) == 0; }
    int64_t read(int16_t* out, int64_t count) override {
        // Asking for the machine's own byte order lets the samples land directly in the int16_t
        // array.
        const int bigEndian = std::endian::native == std::endian::big ? 1 : 0;
        int64_t done = 0;
        // ov_read may return far less than it was asked for, so it is called until `count` frames
        // are in, the data ends or an error comes up.
        while (done < count) {
            int section = 0;
            // In bytes, two per sample, and capped at 1 MiB so the value fits ov_read's int: 1000
            // stereo frames ask for 4000.
            int64_t bytes = std::min<int64_t>((count - done) * channels_ * 2, 1 << 20);
            long got = ov_read(&file_, reinterpret_cast<char*>(out + done * channels_), static_cast<int>(bytes),
                               bigEndian, 2, 1, &section);
            if (got == OV_HOLE) continue;  // a gap in the data: read on
            // Zero is the end and a negative value an error; either way the frames read so far are
            // returned.
            if (got <= 0) break;
            // Bytes back to frames: 4096 bytes of stereo are 1024.
            done += got / (2 * channels_);
        }
        return done;
    }

private:
    OggVorbis_File file_{};
    bool open_ = false;
    int channels_ = 1;
};

// Goes by the extension alone, ignoring case: "Theme.OGG" counts, while Vorbis data in a .wav file
// is left to libsndfile.
bool isOgg(const std::string& path) {
    std::string ext = std::filesystem::path(path).extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    return ext == ".ogg" || ext == ".oga";
}

// Opens `path` for reading, filling `info`; null with `error` set when it cannot be read.
std::unique_ptr<ClipReader> openFile(const std::string& path, FileInfo& info, std::string& error) {
    std::unique_ptr<ClipReader> reader;
    if (isOgg(path)) {
        auto v = std::make_unique<VorbisReader>();
        if (!v->open(path, info)) {
            error = "not a readable Ogg Vorbis file";
            return nullptr;
        }
        reader = std::move(v);
    } else {
        SF_INFO sf{};
        SNDFILE* f = sf_open(path.c_str(), SFM_READ, &sf);
        if (!f) {
            // There is no handle to ask after a failed open, so a null one fetches the reason.
            error = sf_strerror(nullptr);
            return nullptr;
        }
        reader = std::make_unique<SndfileReader>(f);
        info = {sf.samplerate, sf.channels, static_cast<int64_t>(sf.frames)};
    }
    // Applies to both kinds of reader. Returning here destroys `reader`, which closes the file.
    if (info.channels < 1 || info.channels > 2 || info.sampleRate <= 0) {
        error = "only mono and stereo sounds are supported";
        return nullptr;
    }
    return reader;
}

// Gives clips made in code the same interface as files, so callers of openReader() need no special
// case.
class MemoryReader final : public ClipReader {
public:
    MemoryReader(const std::vector<int16_t>& samples, int channels)
        : samples_(samples), channels_(channels), frames_(static_cast<int64_t>(samples.size()) / channels) {}
    bool seek(int64_t frame) override {
        // The position just past the last frame is allowed; a read there gives 0.
        if (frame < 0 || frame > frames_) return false;
        at_ = frame;
        return true;
    }
    int64_t read(int16_t* out, int64_t count) override {
        // Limited to what is left: at frame 90 of 100, asking for 32 gives 10.
        int64_t n = std::clamp<int64_t>(frames_ - at_, 0, std::max<int64_t>(count, 0));
        std::copy_n(samples_.begin() + at_ * channels_, n * channels_, out);
        at_ += n;
        return n;
    }

private:
    const std::vector<int16_t>& samples_;  // the clip's own; the stream holds the clip
    int channels_;
    int64_t frames_;
    int64_t at_ = 0;
};

}  // namespace

// `channels` has to be at least 1, as MemoryReader divides by it; fromSamples clamps it and
// openFile rejects other counts.
AudioClip::AudioClip(std::string name, std::string path, int sampleRate, int channels, int64_t frames,
                     std::vector<int16_t> samples)
    : name_(std::move(name)),
      path_(std::move(path)),
      sampleRate_(sampleRate),
      channels_(channels),
      frames_(frames),
      samples_(std::move(samples)),
      id_(nextClipId()) {}

std::shared_ptr<AudioClip> AudioClip::fromSamples(std::string name, int sampleRate, int channels,
                                                  const std::vector<float>& interleaved) {
    channels = std::clamp(channels, 1, 2);
    std::vector<int16_t> s(interleaved.size());
    for (size_t i = 0; i < s.size(); ++i) {
        // Limited before scaling so the result fits 16 bits: 0.5 gives 16384, 1.5 gives 32767 and
        // -1 gives -32767. NaN and infinity become silence.
        float v = std::isfinite(interleaved[i]) ? std::clamp(interleaved[i], -1.0f, 1.0f) : 0.0f;
        s[i] = static_cast<int16_t>(std::lround(v * 32767.0f));
    }
    // A trailing partial frame is dropped: 7 stereo values make 3 frames and keep 6.
    int64_t frames = static_cast<int64_t>(s.size()) / channels;
    s.resize(static_cast<size_t>(frames * channels));
    // The empty path marks a clip held in memory, which decode() and openReader() test for.
    return std::make_shared<AudioClip>(std::move(name), "", sampleRate, channels, frames, std::move(s));
}

std::vector<int16_t> AudioClip::decode() const {
    if (path_.empty()) return samples_;
    auto reader = openReader();
    if (!reader) return {};
    // Sized by the length found at load time, then cut to what was really read, so a shortened
    // file still yields what it has.
    std::vector<int16_t> out(static_cast<size_t>(frames_) * static_cast<size_t>(channels_));
    int64_t got = reader->read(out.data(), frames_);
    out.resize(static_cast<size_t>(got) * static_cast<size_t>(channels_));
    if (got < frames_) log::warning("Sound \"" + name_ + "\": " + path_ + " ends early");
    return out;
}

std::unique_ptr<ClipReader> AudioClip::openReader() const {
    if (path_.empty()) return std::make_unique<MemoryReader>(samples_, channels_);
    FileInfo info;
    std::string error;
    auto reader = openFile(path_, info, error);
    if (!reader) {
        log::error("Sound \"" + name_ + "\": cannot read " + path_ + ": " + error);
        return nullptr;
    }
    // The file may have been replaced since it was loaded. Another channel count or rate would
    // upset the callers' frame arithmetic, so it is refused; the length is not compared.
    if (info.channels != channels_ || info.sampleRate != sampleRate_) {
        log::error("Sound \"" + name_ + "\": " + path_ + " changed since it was named");
        return nullptr;
    }
    return reader;
}

ClipRef loadClip(const std::string& assetsDir, std::string_view name) {
    namespace fs = std::filesystem;
    static std::mutex mutex;
    static std::map<std::string, std::weak_ptr<AudioClip>, std::less<>> cache;

    std::string n(name);
    // Names are relative to the sounds directory. ".." is refused anywhere, even inside a name
    // such as "a..b".
    if (n.empty() || n.find("..") != std::string::npos || n.front() == '/') {
        log::error("Sound \"" + printable(n) + "\": not a sound asset name");
        return nullptr;
    }
    fs::path dir = fs::path(assetsDir) / "sounds";
    fs::path file;
    // The name as given comes first, so "jump.wav" works too; "jump" prefers jump.wav when
    // jump.ogg also exists.
    for (const char* ext : {"", ".wav", ".ogg"}) {
        fs::path p = dir / (n + ext);
        // With an error code, a failed check moves on to the next ending instead of throwing.
        std::error_code ec;
        if (fs::is_regular_file(p, ec)) {
            file = p;
            break;
        }
    }
    if (file.empty()) {
        log::error("Sound \"" + printable(n) + "\": no file " + (dir / n).string() + "(.wav|.ogg)");
        return nullptr;
    }
    // The canonical path is the key, so "jump" and "jump.wav" lead to the same clip object.
    std::string key = fs::weakly_canonical(file).string();

    // Held from lookup to insertion, so two threads asking for the same new file cannot build two
    // clips.
    std::lock_guard lock(mutex);
    // An entry can outlast its clip; lock() then gives null and the file is loaded afresh under a
    // new id.
    if (auto it = cache.find(key); it != cache.end())
        if (ClipRef c = it->second.lock()) return c;
    FileInfo info;
    std::string error;
    // Opened just to check the file and read its format; the temporary reader closes it again at
    // once.
    if (!openFile(key, info, error)) {
        log::error("Sound \"" + printable(n) + "\": cannot read " + key + ": " + error);
        return nullptr;
    }
    auto clip = std::make_shared<AudioClip>(n, key, info.sampleRate, info.channels, info.frames,
                                            std::vector<int16_t>{});
    // Keeps the map from growing with files no longer in use.
    std::erase_if(cache, [](const auto& entry) { return entry.second.expired(); });
    cache[key] = clip;
    return clip;
}

bool FieldCodec<ClipRef>::load(ClipRef& v, const Json& j, LoadContext& ctx) {
    if (j.is_null() || (j.is_string() && j.get<std::string>().empty())) {
        v = nullptr;
        return true;
    }
    if (!j.is_string()) return false;
    ClipRef c = loadClip(ctx.engine().config().assetsDir, j.get<std::string>());
    // A name that cannot be loaded fails the field and leaves `v` as it was.
    if (!c) return false;
    v = std::move(c);
    return true;
}

}  // namespace eng
