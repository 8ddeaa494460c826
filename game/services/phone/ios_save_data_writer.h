// A behaviour that phone scenes may carry; it does nothing (progress is written by the save data writer).
#pragma once

#include "engine/core/component.h"

namespace game {

class IOSSaveDataWriter final : public eng::Behaviour {};

}  // namespace game
