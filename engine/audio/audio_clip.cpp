#include "engine/audio/audio_clip.h"

#include <sndfile.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <filesystem>
#include <map>
#include <mutex>

#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace eng {

namespace {

uint64_t nextClipId() {
    static std::atomic<uint64_t> counter{0};
    return ++counter;
}

// Reads a file's format without decoding it.
struct FileInfo {
    int sampleRate = 0;
    int channels = 0;
    int64_t frames = 0;
};

bool probe(const std::string& path, FileInfo& out, std::string& error) {
    SF_INFO info{};
    SNDFILE* f = sf_open(path.c_str(), SFM_READ, &info);
    if (!f) {
        error = sf_strerror(nullptr);
        return false;
    }
    sf_close(f);
    if (info.channels < 1 || info.channels > 2 || info.samplerate <= 0) {
        error = "only mono and stereo sounds are supported";
        return false;
    }
    out = {info.samplerate, info.channels, static_cast<int64_t>(info.frames)};
    return true;
}

}  // namespace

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
        float v = std::isfinite(interleaved[i]) ? std::clamp(interleaved[i], -1.0f, 1.0f) : 0.0f;
        s[i] = static_cast<int16_t>(std::lround(v * 32767.0f));
    }
    int64_t frames = static_cast<int64_t>(s.size()) / channels;
    s.resize(static_cast<size_t>(frames * channels));
    return std::make_shared<AudioClip>(std::move(name), "", sampleRate, channels, frames, std::move(s));
}

std::vector<int16_t> AudioClip::decode() const {
    if (path_.empty()) return samples_;
    SF_INFO info{};
    SNDFILE* f = sf_open(path_.c_str(), SFM_READ, &info);
    if (!f) {
        log::error("Sound \"" + name_ + "\": cannot read " + path_ + ": " + sf_strerror(nullptr));
        return {};
    }
    std::vector<int16_t> out(static_cast<size_t>(info.frames) * static_cast<size_t>(info.channels));
    sf_count_t got = sf_readf_short(f, out.data(), info.frames);
    sf_close(f);
    out.resize(static_cast<size_t>(std::max<sf_count_t>(got, 0)) * static_cast<size_t>(info.channels));
    if (got < info.frames) log::warning("Sound \"" + name_ + "\": " + path_ + " ends early");
    return out;
}

ClipRef loadClip(const std::string& assetsDir, std::string_view name) {
    namespace fs = std::filesystem;
    static std::mutex mutex;
    static std::map<std::string, std::weak_ptr<AudioClip>, std::less<>> cache;

    std::string n(name);
    if (n.empty() || n.find("..") != std::string::npos || n.front() == '/') {
        log::error("Sound \"" + printable(n) + "\": not a sound asset name");
        return nullptr;
    }
    fs::path dir = fs::path(assetsDir) / "sounds";
    fs::path file;
    for (const char* ext : {"", ".wav", ".ogg"}) {
        fs::path p = dir / (n + ext);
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
    std::string key = fs::weakly_canonical(file).string();

    std::lock_guard lock(mutex);
    if (auto it = cache.find(key); it != cache.end())
        if (ClipRef c = it->second.lock()) return c;
    FileInfo info;
    std::string error;
    if (!probe(key, info, error)) {
        log::error("Sound \"" + printable(n) + "\": cannot read " + key + ": " + error);
        return nullptr;
    }
    auto clip = std::make_shared<AudioClip>(n, key, info.sampleRate, info.channels, info.frames,
                                            std::vector<int16_t>{});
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
    if (!c) return false;
    v = std::move(c);
    return true;
}

}  // namespace eng
