// A behaviour that scenes may carry; it does nothing (the game collects no analytics).
#pragma once

#include "engine/core/component.h"

namespace game {

class PlayerAnalytics final : public eng::Behaviour {};

}  // namespace game
