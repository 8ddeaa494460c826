/*
 * Passes each trigger entry to a name check that reports for the lead body; no earlier report is
 * remembered here.
 */
#include "game/flow/achievements/i_was_always_there.h"

#include "engine/physics/collider2d.h"
#include "game/flow/achievements/trophie_manager.h"
#include "game/shared/names.h"

namespace game {

void iWasAlwaysThere::onTriggerBegin(eng::Collider& other) { entered(other.object()); }

void iWasAlwaysThere::entered(eng::Object& other) {
    if (other.name() == names::kLeadBody) flow::reportAchievement(engine(), "ALWAYS_THERE");
}

}  // namespace game
