// A marker that scenes carry where screenshots for the store pages were taken; it does nothing.
#pragma once

#include "engine/core/component.h"

namespace game {

class TakeScreenshot final : public eng::Behaviour {};

}  // namespace game
