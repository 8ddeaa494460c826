/*
 * Decides at start whether the box can break in this scene, then turns contacts into BreakObject.
 * That coroutine changes the physics state and raises two flags, which onStep reads to fade and
 * shrink the box while the coroutine waits out the time until removal.
 */
#include "game/level_objects/explosives/object_break.h"

#include <array>
#include <charconv>

#include "engine/core/engine.h"
#include "engine/render/sprite_renderer.h"
#include "game/cat/body/player_jump.h"
#include "game/shared/fade_to_white.h"
#include "game/shared/names.h"

namespace game {

namespace {

// What breaks a box whatever the speed, in the order it is tested.
constexpr std::array<std::string_view, 5> kHazardTags = {
    tags::kLava, tags::kFallingBlock, tags::kZBlock, tags::kExplosion, tags::kFirewall,
};

// The number after `prefix` in a scene name such as "W9L5", or 0 when the name is not of that form.
int levelNumber(std::string_view scene, std::string_view prefix) {
    // A bare prefix has to be refused here, because front() below needs at least one character.
    if (!scene.starts_with(prefix) || scene.size() == prefix.size()) return 0;
    std::string_view rest = scene.substr(prefix.size());
    // A leading zero is refused, so "W9L05" does not pass for level 5.
    if (rest.front() == '0') return 0;
    int n = 0;
    auto [end, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), n);
    // The whole remainder must be digits: "W9L5" gives 5, while "W9L5b" gives 0, as does a number
    // too large for int.
    return ec == std::errc{} && end == rest.data() + rest.size() ? n : 0;
}

}  // namespace

bool ObjectBreak::unbreakableScene(std::string_view scene) {
    const int w9 = levelNumber(scene, "W9L");
    const int lp1 = levelNumber(scene, "LP1L");
    // Since 0 stands for no match, each range starts at 1; "W9L10" is unbreakable and "W9L11" is
    // not.
    return (w9 >= 1 && w9 <= 10) || (lp1 >= 1 && lp1 <= 30) || scene == "LP2L9";
}

void ObjectBreak::onStart() {
    if (unbreakableScene(engine().activeSceneName())) {
        engine().destroy(*this);
        return;
    }
    // The object's name decides here, and a small box loses any breakForce set in the scene.
    if (object().name() == names::kSmallBox) breakForce = kSmallBoxBreakForce;
}

void ObjectBreak::onContactBegin(const eng::Collision& c) {
    const eng::Object* other = c.otherObject.get();
    const std::string& tag = other ? other->tag() : c.otherTag;
    // The comparison is strict, so with the default of 14 a contact at exactly 14 does not count
    // as a hard hit.
    if (c.relativeVelocity.length() > breakForce) {
        // Climbing is cleared on every one of the nine bodies that is found, not just on the one
        // that hit the box.
        if (tag == tags::kPlayer)
            for (int i = 0; i < 9; ++i)
                if (eng::Object* body = engine().find(names::liquid(i)))
                    if (auto* jump = body->getComponent<PlayerJump>()) jump->climbing = false;
        startSequence(BreakObject());
    }
    for (std::string_view hazard : kHazardTags)
        if (tag == hazard) startSequence(BreakObject());
}

eng::Sequence ObjectBreak::BreakObject() {
    if (auto* box = object().getComponent<eng::BoxCollider2D>()) box->setTrigger(true);
    if (auto* circle = object().getComponent<eng::CircleCollider2D>()) circle->setTrigger(true);
    if (auto* rb = object().getComponent<eng::RigidBody2D>()) rb->setConstraints(eng::Constraints2D::FreezeAll);
    object().setLayer(kBrokenLayer);
    fadeColor = true;
    shrink = true;
    co_await eng::WaitSeconds{kBreakTime};
    engine().destroy(object());
}

void ObjectBreak::onStep() {
    if (fadeColor) {
        if (auto* sprite = object().getComponent<eng::SpriteRenderer>()) fadeToWhite(*sprite, fadeSpeed);
    }
    if (shrink) {
        eng::Vec3 s = transform().localScale();
        // Each step keeps 80 % of the scale, so 1 becomes 0.8, then 0.64. Shrinking alone does not
        // remove the box; BreakObject does that. Axes at zero or below are left as they are.
        if (s.x > 0.0f) s.x *= 1.0f - shrinkSpeed;
        if (s.y > 0.0f) s.y *= 1.0f - shrinkSpeed;
        if (s.z > 0.0f) s.z *= 1.0f - shrinkSpeed;
        transform().setLocalScale(s);
    }
}

void ObjectBreak::describe(eng::TypeBuilder<ObjectBreak>& t) {
    t.field("breakForce", &ObjectBreak::breakForce)
        .field("fadeColor", &ObjectBreak::fadeColor)
        .field("shrink", &ObjectBreak::shrink);
}

}  // namespace game
