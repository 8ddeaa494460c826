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
    bool help = false;
};

// Parses argv[1..]; on failure returns nullopt and sets `error` to a message for the user.
std::optional<RunOptions> parseRunOptions(const std::vector<std::string>& args, std::string& error);
const char* runOptionsHelp();

}  // namespace eng
