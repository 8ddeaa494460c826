// A behaviour that store-edition scenes may carry; it does nothing.
#pragma once

#include "engine/core/component.h"

namespace game {

class SteamScriptConverterCS final : public eng::Behaviour {};

}  // namespace game
