// The game's command-line options, shared by windowed and headless runs.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace eng {

struct RunOptions {
    bool headless = false;
    bool noDraw = false;      // run every frame without drawing (a screenshot still draws its frame)
    std::string scene;        // start scene instead of the boot scene
    int frames = 0;           // quit after this many frames (0: run until quit)
    double frameTime = 0.0;   // fixed frame time in seconds (0: real time; headless uses 1/60)
    std::string configDir;    // stored settings
    std::string dataDir;      // persistent data
    std::string platform;     // platform identity, e.g. "linux", "android-phone", "web"
    std::string inputScript;  // scripted input file
    std::string screenshot;   // PNG of the last frame
    std::optional<uint64_t> seed;
    // Addresses of the optional outside services ("" = none). The command line fills in the
    // local defaults below unless told otherwise ("off" leaves a service without an address).
    std::string newsServer;
    std::string backendServer;
    std::string pageScript;   // the hosting page's messages for the web edition (a file)
    bool help = false;
};

inline constexpr const char* kDefaultNewsServer = "http://127.0.0.1:8765";
inline constexpr const char* kDefaultBackendServer = "http://127.0.0.1:8766";

// Parses argv[1..]; on failure returns nullopt and sets `error` to a message for the user.
std::optional<RunOptions> parseRunOptions(const std::vector<std::string>& args, std::string& error);
const char* runOptionsHelp();

}  // namespace eng
