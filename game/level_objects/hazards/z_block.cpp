/*
 * Drives a block between a back and a forward phase with two mechanisms that share `goingBack`. A
 * chain of sequences changes scale, collider, emission and sorting order, flips the flag at the
 * end of each phase and starts itself again. Independently, the physics step blends the sprite's
 * colour toward the target the flag selects.
 */
#include "game/level_objects/hazards/z_block.h"

#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/physics/physics2d.h"
#include "engine/render/particles.h"
#include "engine/render/sprite_renderer.h"

namespace game {

namespace {

// A sprite on the object itself wins; the children are searched only when it has none.
eng::SpriteRenderer* spriteOf(eng::Object& o) {
    if (auto* s = o.getComponent<eng::SpriteRenderer>()) return s;
    return o.getComponentInChildren<eng::SpriteRenderer>();
}

}  // namespace

void ZBlock::onStart() { startSequence(StartLoop()); }

void ZBlock::onStep() {
    eng::SpriteRenderer* sprite = spriteOf(object());
    if (!sprite) return;
    const eng::Color target = goingBack ? fadeToColor : defaultColor;
    eng::Color& c = sprite->color;
    // Each step closes 2 % of the remaining gap: a channel going from 1 to 0 reads 0.98, then
    // 0.9604, so the change slows near the target.
    c = c + (target - c) * fadeSpeed;
}

void ZBlock::setSolid(bool on) {
    if (auto* box = object().getComponent<eng::BoxCollider2D>()) box->setEnabled(on);
}

void ZBlock::setEmission(bool on) {
    if (auto* emitter = object().getComponent<eng::ParticleEmitter>()) emitter->setEmissionEnabled(on);
}

void ZBlock::setSortingOrder(int order) {
    if (eng::SpriteRenderer* sprite = spriteOf(object())) sprite->sortingOrder = order;
}

void ZBlock::addScale(float d) {
    eng::Vec3 s = transform().localScale();
    s.x += d;
    s.y += d;
    transform().setLocalScale(s);
}

eng::Sequence ZBlock::StartLoop() {
    co_await eng::WaitSeconds{startUpTime};
    startSequence(Loop());
}

eng::Sequence ZBlock::Loop() {
    if (goingBack) {
        // Solidity goes before the first shrink step, so the block cannot be touched while it
        // changes size.
        setSolid(false);
        setSortingOrder(kBackOrder);
        setEmission(false);
        // The steps take off 50 x 0.1 = 5 in x and y over about 2.5 s, so a scale of 6 ends at 1;
        // the forward phase adds the same 5 back.
        for (int i = 0; i < kScaleSteps; ++i) {
            addScale(-shrinkSpeed);
            co_await eng::WaitSeconds{fadeWaitTime};
        }
        co_await eng::WaitSeconds{stillTime};
        goingBack = false;
    } else {
        setEmission(true);
        for (int i = 0; i < kScaleSteps; ++i) {
            addScale(shrinkSpeed);
            co_await eng::WaitSeconds{fadeWaitTime};
        }
        setSortingOrder(kFrontOrder);
        // Solid again only at full size, after the last growth step.
        setSolid(true);
        co_await eng::WaitSeconds{stillTime};
        // Flipped after the pause, so the colour goes on approaching this phase's target while the
        // block rests.
        goingBack = true;
    }
    LoopAgain();
}

void ZBlock::LoopAgain() { startSequence(Loop()); }

void ZBlock::describe(eng::TypeBuilder<ZBlock>& t) {
    t.field("goingBack", &ZBlock::goingBack)
        .field("startUpTime", &ZBlock::startUpTime)
        .field("defaultColor", &ZBlock::defaultColor)
        .field("fadeToColor", &ZBlock::fadeToColor);
}

}  // namespace game
