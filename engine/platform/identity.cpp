/*
 * Turns a text such as "ios-tablet:store" into a PlatformIdentity. The part after the first colon
 * picks the edition, and the part before it is looked up in a fixed table whose row supplies the
 * other fields. A failure in either part fills the error text and returns no identity.
 */
#include "engine/platform/identity.h"

#include <array>

#include "engine/core/log.h"

namespace eng {

namespace {

struct Known {
    std::string_view id;
    DeviceKind device;
    OperatingSystem os;
    bool web;
    bool editor;
};

// Ids match exactly, case included. A new row also needs the array size raised and its id added to
// knownPlatformIds(), whose text is kept by hand.
constexpr std::array<Known, 9> kKnown{{
    {"linux", DeviceKind::Desktop, OperatingSystem::Linux, false, false},
    {"windows", DeviceKind::Desktop, OperatingSystem::Windows, false, false},
    {"macos", DeviceKind::Desktop, OperatingSystem::MacOS, false, false},
    {"android-phone", DeviceKind::Phone, OperatingSystem::Android, false, false},
    {"android-tablet", DeviceKind::Tablet, OperatingSystem::Android, false, false},
    {"ios-phone", DeviceKind::Phone, OperatingSystem::IOS, false, false},
    {"ios-tablet", DeviceKind::Tablet, OperatingSystem::IOS, false, false},
    {"web", DeviceKind::Desktop, OperatingSystem::Browser, true, false},
    {"editor", DeviceKind::Desktop, OperatingSystem::Linux, false, true},
}};

}  // namespace

const char* knownPlatformIds() {
    return "linux, windows, macos, android-phone, android-tablet, ios-phone, ios-tablet, web, editor "
           "(optionally followed by :store or :plain)";
}

std::optional<PlatformIdentity> parsePlatformId(std::string_view text, std::string& error) {
    std::string_view base = text;
    Edition edition = Edition::Plain;
    // Splits at the first colon, so "web:store:plain" has the suffix "store:plain" and is refused,
    // as is the empty suffix of "web:".
    if (auto colon = text.find(':'); colon != std::string_view::npos) {
        base = text.substr(0, colon);
        std::string_view suffix = text.substr(colon + 1);
        if (suffix == "store") {
            edition = Edition::Store;
        } else if (suffix != "plain") {
            error = "unknown edition \"" + printable(suffix, 60) + "\" in --platform (use :store or :plain)";
            return std::nullopt;
        }
    }
    // Only a wholly empty text means linux; ":store" leaves an empty base that matches no row and
    // is reported as unknown.
    if (base.empty() && text.empty()) base = "linux";
    for (const Known& k : kKnown) {
        if (k.id != base) continue;
        PlatformIdentity p;
        p.id = std::string(k.id);
        p.device = k.device;
        p.os = k.os;
        p.webPlayer = k.web;
        p.editor = k.editor;
        p.edition = edition;
        return p;
    }
    error = "unknown platform \"" + printable(text, 60) + "\"; known platforms: " + knownPlatformIds();
    return std::nullopt;
}

}  // namespace eng
