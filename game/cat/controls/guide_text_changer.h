// The older hint switcher of a few early levels: by the level and the object's name it removes the
// hints for the kind of input not in use, or writes the controller's button label.
#pragma once

#include "engine/core/component.h"
#include "engine/core/registry.h"

namespace game {

class GuideTextChanger final : public eng::Behaviour {
public:
    void onStart() override;
    static void describe(eng::TypeBuilder<GuideTextChanger>&) {}
};

}  // namespace game
