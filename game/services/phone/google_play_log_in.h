// A behaviour that phone scenes may carry; it does nothing (the sign-in button does the work).
#pragma once

#include "engine/core/component.h"

namespace game {

class GooglePlayLogIn final : public eng::Behaviour {};

}  // namespace game
