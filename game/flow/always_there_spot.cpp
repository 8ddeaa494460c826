/*
 * Filters trigger entries by object name and reports ALWAYS_THERE for the lead body, on every
 * entry it makes.
 */
#include "game/flow/always_there_spot.h"

#include "engine/physics/collider2d.h"
#include "game/flow/trophie_manager.h"
#include "game/shared/names.h"

void iWasAlwaysThere::onTriggerBegin(eng::Collider& other) { entered(other.object()); }

void iWasAlwaysThere::entered(eng::Object& other) {
    if (other.name() == names::kLeadBody) flow::reportAchievement(engine(), "ALWAYS_THERE");
}
