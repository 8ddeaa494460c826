// The senses of one of the cat's nine bodies: three short rays each frame decide whether this
// body may give the cat a jump and whether the cat may climb; a solid wall contact lets it climb.
// The damage rules of the cat's contacts live in the same behaviour (see the damage section).
#pragma once

#include <array>
#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/registry.h"
#include "engine/physics/physics2d.h"

namespace game {

class PlayerHealth;
class PlayerJump;
class PlayerLiquidControl;
class UniversalControls;

class PlayerCollisionControl final : public eng::Behaviour {
public:
    int id = 0;  // the body's number from its name "Liquid 0" .. "Liquid 8"; 0 for other names
    eng::Ref<eng::Object> player;
    std::array<eng::Ref<eng::Object>, 9> liquid;  // liquid0 .. liquid8
    eng::Ref<eng::Object> canvas;
    int32_t checkRayMask = eng::kAllLayers;  // layers the rays can hit; leave the cat's own layer out

    // The rays are cast; cleared while the cat clings to a climbable roof.
    static inline bool checkRaycasts = true;

    static constexpr float kDownRay = 0.8f;
    static constexpr float kSideRay = 0.61f;

    void EnableJump();
    void DisableJump();
    void EnableClimb();
    void DisableClimb();

    void onStart() override;
    void onFrame() override;  // sensing
    void onContactBegin(const eng::Collision& c) override;
    void onContactEnd(const eng::Collision& c) override;
    void onTriggerBegin(eng::Collider& other) override;

    static void describe(eng::TypeBuilder<PlayerCollisionControl>& t);
    static void resetClassWide() { checkRaycasts = true; }

private:
    void sense();
    void setClimbOfAll(bool allowed);
    void setJumpCommand(bool allowed);
    // The black-hole rule: a solid entry of any body with "Black Hole" switches its pull on; only
    // the lead body's exit switches it off.
    void blackHoleOnContact(const eng::Collision& c, bool begin);

    eng::Ref<UniversalControls> controls_;       // of "Canvas"
    std::array<eng::Ref<PlayerJump>, 9> jumps_;  // of the nine bodies

    // ---- damage by tag: the cat's tag-to-damage table runs first in both handlers.
    void damageOnContact(const eng::Collision& c);
    void damageOnTrigger(eng::Collider& other);
    bool leadIsLiquid() const;  // "Liquid 0" is in liquid form

    eng::Ref<PlayerHealth> health_;         // of "Player"
    eng::Ref<PlayerLiquidControl> lead_;    // of "Liquid 0"
};

}  // namespace game
