// Platform identity: which device, operating system and edition the game believes it runs on.
// Chosen on the command line (--platform ID[:store|:plain]) so every platform's branch runs here.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace eng {

enum class DeviceKind { Desktop, Phone, Tablet };
enum class OperatingSystem { Linux, Windows, MacOS, Android, IOS, Browser };
enum class Edition { Plain, Store };

struct PlatformIdentity {
    std::string id = "linux";  // the id it was parsed from, without the edition suffix
    DeviceKind device = DeviceKind::Desktop;
    OperatingSystem os = OperatingSystem::Linux;
    bool webPlayer = false;
    bool editor = false;
    Edition edition = Edition::Plain;

    bool isMobile() const { return device == DeviceKind::Phone || device == DeviceKind::Tablet; }
    bool isPhone() const { return device == DeviceKind::Phone; }
    bool isTablet() const { return device == DeviceKind::Tablet; }
    bool isStoreEdition() const { return edition == Edition::Store; }
};

// "linux" (also the empty text), "windows", "macos", "android-phone", "android-tablet",
// "ios-phone", "ios-tablet", "web", "editor", each optionally followed by ":store" or ":plain".
// An unknown id gives nullopt and a message for the user in `error`.
std::optional<PlatformIdentity> parsePlatformId(std::string_view text, std::string& error);

// The ids parsePlatformId knows, for messages and help texts.
const char* knownPlatformIds();

}  // namespace eng
