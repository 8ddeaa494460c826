// An on-screen copy of the engine log for developers: every message while the object is
// enabled, one entry "\n [Kind] : message" each (an exception adds its stack trace as a second
// entry), drawn as one label of the immediate-mode UI. It survives scene loads and keeps the
// newest kMaxEntries entries, the oldest going first.
#pragma once

#include <deque>
#include <string>
#include <string_view>

#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/ui/immediate.h"

namespace game {

class OnScreenLog final : public eng::ui::ImmediateBehaviour {
public:
    static constexpr size_t kMaxEntries = 200;

    std::string myLog;
    std::deque<std::string> myLogQueue;

    ~OnScreenLog() override { stopListening(); }

    void HandleLog(std::string_view logString, std::string_view stackTrace, eng::LogKind type);

    void onStart() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;
    void onImmediateGui(eng::ui::ImmediateGui& gui) override;

private:
    void stopListening();
    int hook_ = -1;
};

}  // namespace game
