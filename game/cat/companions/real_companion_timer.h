// The companion pack's countdown on the text "Real Companion Timer": one second off per tick,
// shown and ticked; at zero the level starts again. Each level has its own starting time.
#pragma once

#include <string_view>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/registry.h"

namespace eng {
class AudioSource;
namespace ui {
class Text;
}
}  // namespace eng

namespace game {

class RealCompanionTimer final : public eng::Behaviour {
public:
    int time = 100;          // remaining seconds; replaced at start from the level's table
    int timeDecrease = 1;    // seconds per tick
    bool timerActive = true; // false while time is being added or taken
    eng::Ref<eng::AudioSource> a;      // the tick sound
    eng::Ref<eng::ui::Text> timerScreen;

    void Timer();
    void UpdateTime();
    eng::Sequence AddCheckpointTime();

    // The level's starting time in seconds, or 0 for a scene the table does not hold.
    static int baseTimeOf(std::string_view scene);

    void onStart() override;

    static void describe(eng::TypeBuilder<RealCompanionTimer>& t);

private:
    void showAndTick();
};

}  // namespace game
