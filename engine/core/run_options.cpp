/*
 * Turns the command line into a RunOptions value, or into one error message for the user.
 * parseRunOptions walks the arguments once from left to right; a local helper takes the value that
 * follows an option, and the small parsers above it check numbers and service addresses before
 * anything is stored. The first bad argument ends the parse with nullopt. Defaults for the two
 * service addresses are filled in after the loop, when it is known whether the user gave one.
 */
#include "engine/core/run_options.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/time.h"

namespace eng {

// The text repeats values that live elsewhere as constants: the two default service addresses and
// the longest frame time. Changing one of those means changing it here too.
const char* runOptionsHelp() {
    return "Usage: game [options]\n"
           "  --headless           run without a window (drawing goes to an off-screen context)\n"
           "  --no-draw            skip drawing: the same frames, physics, sound and input without\n"
           "                       renderer work (--screenshot still draws the frame it saves)\n"
           "  --scene NAME         start in scene NAME instead of the boot scene\n"
           "  --frames N           quit after N frames\n"
           "  --frame-time S       use a fixed frame time of S seconds, at most 1/3 (the longest\n"
           "                       frame the engine steps; headless default 1/60)\n"
           "  --config-dir DIR     folder of the stored settings\n"
           "  --data-dir DIR       folder of the persistent data (save file)\n"
           "  --platform ID        platform identity: linux, windows, macos, android-phone,\n"
           "                       android-tablet, ios-phone, ios-tablet, web, editor\n"
           "                       (add \":store\" or \":plain\" for the desktop edition)\n"
           "  --input-script FILE  scripted input (JSON lines, one frame each)\n"
           "  --screenshot FILE    save the last frame as PNG\n"
           "  --seed N             seed of the random source\n"
           "  --news-server URL    base address of the news files (default http://127.0.0.1:8765,\n"
           "                       \"off\" for none)\n"
           "  --backend-server URL address of the game backend of the web edition (default\n"
           "                       http://127.0.0.1:8766, \"off\" for none)\n"
           "  --page-script FILE   the hosting page's messages for --platform web, one a line\n"

           "  --help               show this text\n";
}

namespace {
// Succeeds only when the whole string is one base-10 number: "12" passes, while "12x" stops at the
// x and fails. errno is cleared first because strtoll sets it on overflow but does not reset it on
// success. out is left alone on failure.
bool parseInt(const std::string& s, long long& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    errno = 0;
    long long v = std::strtoll(s.c_str(), &end, 10);
    if (errno != 0 || *end != '\0') return false;
    out = v;
    return true;
}
bool parseDouble(const std::string& s, double& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    errno = 0;
    double v = std::strtod(s.c_str(), &end);
    // strtod also accepts "inf" and "nan", so the finite check is needed besides the end-of-string
    // check.
    if (errno != 0 || *end != '\0' || !std::isfinite(v)) return false;
    out = v;
    return true;
}
// "http://..." or "https://..." with a host, no spaces, control characters, query or fragment.
bool isServiceAddress(const std::string& s) {
    size_t start = s.rfind("http://", 0) == 0 ? 7 : s.rfind("https://", 0) == 0 ? 8 : 0;
    if (start == 0 || s.size() <= start) return false;
    // Read as unsigned char so that bytes of 0x80 and above do not turn negative and fall below
    // 0x21 where char is signed.
    for (unsigned char c : s)
        if (c < 0x21 || c == 0x7f || c == '?' || c == '#') return false;
    return true;
}
}  // namespace

std::optional<RunOptions> parseRunOptions(const std::vector<std::string>& args, std::string& error) {
    RunOptions o;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument as the value and advances i past it, so the loop does not read
        // it as an option. The value is taken even when it starts with dashes; a missing or empty
        // one sets error and returns false.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size() || args[i + 1].empty()) {
                error = "option " + a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--no-draw") {
            o.noDraw = true;
        } else if (a == "--help" || a == "-h") {
            // Parsing goes on after the help flag, so a bad argument further along still fails the
            // whole parse.
            o.help = true;
        } else if (a == "--scene") {
            if (!value(o.scene)) return std::nullopt;
            if (!isAssetName(o.scene)) {
                error = "--scene needs the name of a scene in the scenes folder, not \"" + printable(o.scene, 200) + "\"";
                return std::nullopt;
            }
        } else if (a == "--frames") {
            long long n;
            if (!value(v)) return std::nullopt;
            // The range is checked on the long long, which keeps the later cast to int from losing
            // digits.
            if (!parseInt(v, n) || n < 1 || n > 100000000) {
                error = "--frames needs a whole number of at least 1, not \"" + v + "\"";
                return std::nullopt;
            }
            o.frames = static_cast<int>(n);
        } else if (a == "--frame-time") {
            // The 1e-9 margin lets a value of one third through even when its decimal text rounds
            // slightly above the limit.
            double d;
            if (!value(v)) return std::nullopt;
            // Longer frames would be cut to the engine's longest frame; refuse them instead.
            if (!parseDouble(v, d) || d <= 0.0 || d > Time::kMaxFrameTime + 1e-9) {
                error = "--frame-time needs seconds above 0 and at most 1/3 (0.333), not \"" + v + "\"";
                return std::nullopt;
            }
            o.frameTime = d;
        } else if (a == "--config-dir") {
            if (!value(o.configDir)) return std::nullopt;
        } else if (a == "--data-dir") {
            if (!value(o.dataDir)) return std::nullopt;
        } else if (a == "--platform") {
            if (!value(o.platform)) return std::nullopt;
        } else if (a == "--input-script") {
            if (!value(o.inputScript)) return std::nullopt;
        } else if (a == "--screenshot") {
            if (!value(o.screenshot)) return std::nullopt;
        } else if (a == "--seed") {
            long long n;
            if (!value(v)) return std::nullopt;
            if (!parseInt(v, n) || n < 0) {
                error = "--seed needs a whole number of at least 0, not \"" + v + "\"";
                return std::nullopt;
            }
            // The seed was parsed as a signed number, so the largest one that can be given is 2^63
            // - 1, and the cast to unsigned keeps its value.
            o.seed = static_cast<uint64_t>(n);
        } else if (a == "--news-server" || a == "--backend-server") {
            if (!value(v)) return std::nullopt;
            // "off" is stored as it stands here. Clearing it at once would make it look like an
            // option that was not given, and the default would replace it after the loop.
            if (v != "off" && !isServiceAddress(v)) {
                error = a + " needs an http or https address (or \"off\"), not \"" + printable(v, 200) + "\"";
                return std::nullopt;
            }
            (a == "--news-server" ? o.newsServer : o.backendServer) = v;
        } else if (a == "--page-script") {
            if (!value(o.pageScript)) return std::nullopt;
        } else {
            error = "unknown option \"" + a + "\" (see --help)";
            return std::nullopt;
        }
    }
    auto orDefault = [](std::string& address, const char* fallback) {
        if (address.empty()) address = fallback;
        if (address == "off") address.clear();
        while (!address.empty() && address.back() == '/') address.pop_back();
    };
    orDefault(o.newsServer, kDefaultNewsServer);
    orDefault(o.backendServer, kDefaultBackendServer);
    return o;
}

}  // namespace eng
