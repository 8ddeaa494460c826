// A note for whoever opens the scene that carries it; nothing reads it.
#pragma once

#include <string>

#include "engine/core/component.h"

namespace game {

class AAAA0000_README_IMPORTANT final : public eng::Behaviour {  // NOLINT: the name sorts it first
public:
    std::string message =
        "Menu scenes are written by scripts/make_menu_scenes.py: change the script and run it again, "
        "never the scene files by hand. Every object the menu code looks up by name is listed in "
        "game/shared/names.h.";
};

}  // namespace game
