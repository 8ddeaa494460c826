#include "game/menus/widgets/on_screen_log.h"

#include "engine/core/engine.h"
#include "engine/core/ref.h"

namespace game {

void OnScreenLog::onStart() { engine().keepAlive(object()); }

void OnScreenLog::onEnable() {
    // A second enable must not add another hook, or each message would appear twice.
    if (hook_ >= 0) return;
    // The hook holds a reference that is checked on each call, not a bare pointer.
    eng::Ref<OnScreenLog> self(this);
    // The engine's lines carry no stack trace of their own.
    hook_ = eng::log::addHook([self](eng::LogKind kind, const std::string& message) {
        if (OnScreenLog* log = self.get()) log->HandleLog(message, {}, kind);
    });
}

void OnScreenLog::stopListening() {
    // Disable, destroy and the destructor all come here; the reset to -1 makes repeats harmless.
    if (hook_ < 0) return;
    eng::log::removeHook(hook_);
    hook_ = -1;
}

void OnScreenLog::onDisable() { stopListening(); }
void OnScreenLog::onDestroy() { stopListening(); }

void OnScreenLog::HandleLog(std::string_view logString, std::string_view stackTrace, eng::LogKind type) {
    // Built by appending: GCC's -Wrestrict misreads a literal put in front of a temporary string.
    std::string entry = "\n [";
    entry.append(eng::logKindName(type)).append("] : ").append(logString);
    myLogQueue.push_back(std::move(entry));
    if (type == eng::LogKind::Exception) myLogQueue.push_back(std::string("\n").append(stackTrace));
    while (myLogQueue.size() > kMaxEntries) myLogQueue.pop_front();
    myLog.clear();
    for (const std::string& entry : myLogQueue) myLog += entry;
}

void OnScreenLog::onImmediateGui(eng::ui::ImmediateGui& gui) { gui.label(myLog); }

}  // namespace game
