// The exit door of a companion-pack level ("LP1L1".."LP1L30"). The hero block entering it is
// frozen and faded out behind the cover, the countdown stops, the companion-pack counter is raised
// (with the pack's achievements at the end of each ten), the file is saved, and the next pack
// level loads ("LP1L30" loads nothing: its pack-end trigger leads to the credits).
#pragma once

#include "engine/core/engine.h"
#include "game/flow/progress/save_progress.h"

namespace eng {
class Collider;
}

namespace game {

class LP1exitDoor final : public eng::Behaviour {
public:
    eng::Ref<SaveProgress> saveProgress;  // the record on "Save Progress", found at start

    void onStart() override;
    void onTriggerBegin(eng::Collider& other) override;
    // The entry as a timed sequence: its first steps run inside the entry.
    eng::Sequence entered(eng::Ref<eng::Object> other);
};

}  // namespace game
