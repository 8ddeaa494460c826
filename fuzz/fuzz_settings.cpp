// The stored-settings reader: any bytes as the settings file.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

#include "engine/core/log.h"
#include "engine/platform/settings.h"

namespace {
std::string& folder() {
    static std::string dir = [] {
        char tmpl[] = "/tmp/fuzz-settings-XXXXXX";
        const char* d = ::mkdtemp(tmpl);
        if (!d) std::abort();
        eng::log::setEcho(false);
        return std::string(d);
    }();
    return dir;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = folder() + "/settings.json";
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return 0;
    std::fwrite(data, 1, size, f);
    std::fclose(f);
    {
        eng::Settings s(path);
        s.getInt("Mute");
        s.getString("Language");
    }
    // An unreadable file is kept aside; keep the folder from filling up.
    ::unlink(path.c_str());
    ::unlink((path + ".bad").c_str());
    return 0;
}
