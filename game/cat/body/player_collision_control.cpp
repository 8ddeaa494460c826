#include "game/cat/body/player_collision_control.h"

#include "engine/core/engine.h"
#include "game/shared/names.h"
#include "game/shared/report_missing.h"
#include "game/cat/body/player_jump.h"
#include "game/cat/controls/universal_controls.h"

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
    for (int i = 0; i < 9; ++i) {
        liquid[i] = e.find(names::liquid(i));
        if (!liquid[i]) reportMissing(*this, names::liquid(i));
        jumps_[i] = liquid[i] ? liquid[i]->getComponent<PlayerJump>() : nullptr;
    }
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
        if (taggedAnyOf(*down.object, {tags::kFloor, tags::kSpike, tags::kWall})) EnableJump();
    } else {
        DisableJump();
    }
    if (!down && !left && !right) DisableJump();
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
    if (eng::Object* other = c.otherObject.get(); other && other->compareTag(tags::kWall)) EnableClimb();
}

void PlayerCollisionControl::onTriggerBegin(eng::Collider& other) { damageOnTrigger(other); }

// The damage rules come with the cat's health; until then contacts deal no damage.
void PlayerCollisionControl::damageOnContact(const eng::Collision&) {}
void PlayerCollisionControl::damageOnTrigger(eng::Collider&) {}

void PlayerCollisionControl::describe(eng::TypeBuilder<PlayerCollisionControl>& t) {
    t.field("checkRayMask", &PlayerCollisionControl::checkRayMask)
        .method("EnableJump", &PlayerCollisionControl::EnableJump)
        .method("DisableJump", &PlayerCollisionControl::DisableJump)
        .method("EnableClimb", &PlayerCollisionControl::EnableClimb)
        .method("DisableClimb", &PlayerCollisionControl::DisableClimb);
}

}  // namespace game
