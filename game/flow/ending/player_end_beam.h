// The beam of the ending: rises 0.01 per frame until the scene changes.
#pragma once

#include "engine/core/engine.h"

namespace game {

class PlayerEndBeam final : public eng::Behaviour {
public:
    eng::Ref<eng::Object> t;  // the own object, taken at start
    void onStart() override;
    eng::Sequence Move();
};

}  // namespace game
