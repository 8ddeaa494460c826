/*
 * Turns what one of the cat's bodies touches or has near it into jump and climb permission, damage
 * and the pull of black holes. Each frame the rays write this body's own entry in the controls'
 * takeJumpCommand, but the climb flag of all nine bodies, so for climbing the last body to write
 * decides. Contact and trigger events apply the damage rules to the one PlayerHealth that the
 * bodies share. onStart looks up everything the other methods use, and a reference that was not
 * found makes them skip the work that needs it.
 */
#include "game/cat/body/player_collision_control.h"

#include "engine/core/engine.h"
#include "game/level_objects/explosives/object_break.h"
#include "game/shared/names.h"
#include "game/shared/report_missing.h"
#include "game/cat/body/player_jump.h"
#include "game/cat/body/player_liquid_control.h"
#include "game/cat/health/player_health.h"
#include "game/cat/controls/universal_controls.h"
#include "game/level_objects/fields/black_hole.h"

namespace game {

namespace {

bool taggedAnyOf(const eng::Object& o, std::initializer_list<std::string_view> tags) {
    for (auto t : tags)
        if (o.compareTag(t)) return true;
    return false;
}

}  // namespace

void PlayerCollisionControl::onStart() {
    eng::Engine& e = engine();
    canvas = e.find(names::kCanvas);
    if (!canvas) reportMissing(*this, names::kCanvas);
    controls_ = canvas ? canvas->getComponent<UniversalControls>() : nullptr;
    player = e.find(names::kPlayer);
    if (!player) reportMissing(*this, names::kPlayer);
    health_ = player ? player->getComponent<PlayerHealth>() : nullptr;
    for (int i = 0; i < 9; ++i) {
        liquid[i] = e.find(names::liquid(i));
        if (!liquid[i]) reportMissing(*this, names::liquid(i));
        jumps_[i] = liquid[i] ? liquid[i]->getComponent<PlayerJump>() : nullptr;
    }
    lead_ = liquid[0] ? liquid[0]->getComponent<PlayerLiquidControl>() : nullptr;
    // The number is used as an index into takeJumpCommand, so a negative result, given for a name
    // that is no body's, must not get through; such an object writes to entry 0.
    int n = names::liquidNumber(object().name());
    id = n >= 0 ? n : 0;
}

void PlayerCollisionControl::setJumpCommand(bool allowed) {
    if (UniversalControls* controls = controls_.get()) controls->takeJumpCommand[id] = allowed;
}

void PlayerCollisionControl::EnableJump() { setJumpCommand(true); }
void PlayerCollisionControl::DisableJump() { setJumpCommand(false); }
void PlayerCollisionControl::EnableClimb() { setClimbOfAll(true); }
void PlayerCollisionControl::DisableClimb() { setClimbOfAll(false); }

void PlayerCollisionControl::setClimbOfAll(bool allowed) {
    for (auto& jump : jumps_)
        if (PlayerJump* j = jump.get()) j->climbAllowed = allowed;
}

void PlayerCollisionControl::onFrame() {
    // With the rays off, climbing is allowed anew each frame, while the jump entry keeps the value
    // it had last.
    if (!checkRaycasts) {
        EnableClimb();
        return;
    }
    sense();
}

void PlayerCollisionControl::sense() {
    auto* physics = engine().module<eng::Physics2D>();
    if (!physics) return;
    const eng::Vec2 origin = transform().position().xy();
    const eng::RaycastHit2D down = physics->raycast(origin, {0.0f, -1.0f}, kDownRay, checkRayMask);
    const eng::RaycastHit2D left = physics->raycast(origin, {-1.0f, 0.0f}, kSideRay, checkRayMask);
    const eng::RaycastHit2D right = physics->raycast(origin, {1.0f, 0.0f}, kSideRay, checkRayMask);

    if (down) {
        // Ground with another tag neither gives nor takes the jump: the entry keeps its earlier
        // value unless a side hit below sets it.
        if (taggedAnyOf(*down.object, {tags::kFloor, tags::kSpike, tags::kWall})) EnableJump();
    } else {
        // Taken away here before the sides are looked at, so the loop below can give it back: a
        // body beside a wall with nothing under it ends the frame with its jump allowed.
        DisableJump();
    }
    if (!down && !left && !right) DisableJump();
    // Climbing is withdrawn only when both sides are free. A side hit on something that is neither
    // wall nor floor leaves the climb flags as they were.
    if (!left && !right) {
        DisableClimb();
        return;
    }
    for (const eng::RaycastHit2D* side : {&left, &right}) {
        if (!*side) continue;
        if (down && side->collider == down.collider) continue;  // the floor's own side is no wall
        if (taggedAnyOf(*side->object, {tags::kWall, tags::kFloor})) {
            EnableClimb();
            EnableJump();
        }
    }
}

void PlayerCollisionControl::onContactBegin(const eng::Collision& c) {
    damageOnContact(c);
    blackHoleOnContact(c, true);
    // A breakable box is no wall to climb, however it is tagged.
    if (eng::Object* other = c.otherObject.get(); other && other->compareTag(tags::kWall) && !other->getComponent<ObjectBreak>())
        EnableClimb();
}

void PlayerCollisionControl::onContactEnd(const eng::Collision& c) { blackHoleOnContact(c, false); }

void PlayerCollisionControl::blackHoleOnContact(const eng::Collision& c, bool begin) {
    eng::Object* other = c.otherObject.get();
    if (!other || other->name() != names::kBlackHole) return;
    // When "Liquid 3" leaves the hole while the lead body is still touching it, the pull has to
    // stay on.
    if (!begin && object().name() != names::kLeadBody) return;
    if (auto* hole = other->getComponent<BlackHole>()) hole->inRadius = begin;
}

void PlayerCollisionControl::onTriggerBegin(eng::Collider& other) { damageOnTrigger(other); }

// ---------------------------------------------------------------- damage by tag
//
// Hazards hurt nothing by themselves: the cat's bodies look up the tag of what they touch. Each
// body's handler runs on its own, and each finds the vulnerability as the previous one left it,
// so two bodies touching one enemy in a step cost one point; the always-lethal group hits on
// every call.

bool PlayerCollisionControl::leadIsLiquid() const {
    // With no lead body found the cat counts as not liquid, so spikes then hurt through triggers
    // and not through solid contacts.
    const PlayerLiquidControl* lead = lead_.get();
    return lead && lead->isLiquid;
}

void PlayerCollisionControl::damageOnContact(const eng::Collision& c) {
    PlayerHealth* health = health_.get();
    if (!health) return;
    const std::string& tag = c.otherTag;
    if (health->vulnerable) {
        if (tag == tags::kEnemy) {
            // Only the first contact point is looked at. A contact without points counts as an
            // ordinary enemy hit, not as a stomp.
            const eng::Collider* at = c.contacts.empty() ? nullptr : c.contacts.front().otherCollider.get();
            if (at && at->object().compareTag(tags::kWeakPoint))
                EnableJump();  // the stomp point: this body may give the jump
            else
                health->GetHit(1.0f);
        } else if (tag == tags::kSpike) {
            // The solid spike hurts the liquid cat and the trigger spike in damageOnTrigger hurts
            // the cat in its other forms. The two tests are opposites, so a spike with both kinds
            // of collider does not hit twice for one form.
            if (leadIsLiquid()) health->GetHit(1.0f);
        } else if (tag == tags::kExplosion || tag == tags::kFire) {
            health->GetHit(1.0f);
        } else if (tag == tags::kFallingBlock) {
            // The same amount as for lava below, but inside the vulnerable test, so a cat that was
            // hurt a moment before can escape it.
            health->GetHit(100.0f);
        }
    }
    if (tag == tags::kLava || tag == tags::kZBlock || tag == tags::kFirewall) health->GetHit(100.0f);
}

void PlayerCollisionControl::damageOnTrigger(eng::Collider& other) {
    PlayerHealth* health = health_.get();
    if (!health) return;
    if (other.object().compareTag(tags::kSpike) && !leadIsLiquid() && health->vulnerable) health->GetHit(1.0f);
}

void PlayerCollisionControl::describe(eng::TypeBuilder<PlayerCollisionControl>& t) {
    // The mask is the one value registered as a field; id and the object references are worked out
    // in onStart.
    t.field("checkRayMask", &PlayerCollisionControl::checkRayMask)
        .method("EnableJump", &PlayerCollisionControl::EnableJump)
        .method("DisableJump", &PlayerCollisionControl::DisableJump)
        .method("EnableClimb", &PlayerCollisionControl::EnableClimb)
        .method("DisableClimb", &PlayerCollisionControl::DisableClimb);
}

}  // namespace game
