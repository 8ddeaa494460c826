/*
 * Carries calls and messages between the host page and the game. onStart makes this component the
 * live bridge, sets the receiver and only then calls the page's start function. Incoming messages
 * pass through the static receive(), which checks the object name and hands the text to Init or
 * Fullscreen; these store the new state before raising their event, so handlers can read it from
 * the bridge.
 */
#include "game/services/web/plimsa_plugin.h"

#include <cctype>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "game/shared/names.h"
#include "game/shared/platform_access.h"

namespace game {

namespace {

constexpr const char* kStartFunction = "plimsa.start";
constexpr const char* kExitFunction = "plimsa.exit";

// Lets the page vary case and outer spaces: " True " gives "true", and a blank text gives an empty
// one. The casts are needed because the cctype functions are undefined for negative char values.
std::string lowerTrimmed(const std::string& s) {
    size_t a = 0, b = s.size();
    while (a < b && std::isspace(static_cast<unsigned char>(s[a]))) ++a;
    while (b > a && std::isspace(static_cast<unsigned char>(s[b - 1]))) --b;
    std::string out = s.substr(a, b - a);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace

void PlimsaPlugin::onStart() {
    // A duplicate leaves before it touches the receiver or calls the page, so the page is not told
    // twice that the game is ready.
    if (PlimsaPlugin* live = _instance.get(); live && live != this) {
        engine().destroy(object());
        return;
    }
    _instance = this;
    engine().keepAlive(object());
    eng::Platform& platform = platformOf(engine());
    // Set before the start call, so an answer that comes at once finds its receiver.
    platform.hostPage().setReceiver(&PlimsaPlugin::receive);
    if (!platform.identity().editor) platform.hostPage().callFunction(kStartFunction);
}

void PlimsaPlugin::receive(const eng::PageMessage& m) {
    PlimsaPlugin* bridge = _instance.get();
    if (m.object != names::kWebPlugin || !bridge) {
        // Logs only the names, not the message's text, which for "Init" is the user id.
        eng::log::warning("The page's message \"" + eng::printable(m.name, 40) + "\" to \"" + eng::printable(m.object, 60) +
                          "\" has no receiver here; ignored.");
        return;
    }
    if (m.name == "Init") {
        bridge->Init(m.text);
    } else if (m.name == "Fullscreen") {
        bridge->Fullscreen(m.text);
    } else {
        eng::log::warning("The page's message \"" + eng::printable(m.name, 40) +
                          "\" is not one the game takes (Init, Fullscreen); ignored.");
    }
}

void PlimsaPlugin::Init(const std::string& id) {
    userId = id;
    initialized = true;
    Initialized.raise(*this);
}

void PlimsaPlugin::Fullscreen(const std::string& text) {
    const std::string word = lowerTrimmed(text);
    // Any other word leaves isFullscreen unchanged and raises no event.
    if (word != "true" && word != "false") {
        eng::log::error("The page's full-screen state \"" + eng::printable(text, 40) + "\" is neither true nor false.");
        return;
    }
    isFullscreen = word == "true";
    FullscreenChanged.raise(*this);
}

void PlimsaPlugin::Exit() { platformOf(engine()).hostPage().callFunction(kExitFunction); }

void PlimsaPlugin::describe(eng::TypeBuilder<PlimsaPlugin>& t) {
    t.method("Exit", &PlimsaPlugin::Exit);
    // Before the boot loader, which looks at what the page has delivered.
    t.startPriority(-20);
}

}  // namespace game
