/*
 * Moves the enemy by writing its local position directly. Either the frame or the step callback
 * slides it through run, and StartAgain takes over when x reaches the limit or something hits the
 * raised enemy. They share the moving flag: while it is false neither callback slides, and
 * StartAgain sets it again only after the rise is complete.
 */
#include "game/level_objects/enemies/floor_enemy.h"

#include "engine/core/engine.h"
#include "game/shared/names.h"
#include "game/shared/scene_names.h"

namespace game {

namespace {

// The first ten companion-pack levels run their floor enemies twice as fast.
bool isFastScene(std::string_view scene) {
    const auto level = scenes::levelOf(scene);
    return level && level->track == scenes::Track::Companion && level->number <= 10;
}

}  // namespace

void FloorEnemy::setLocalY(float y) {
    eng::Vec3 p = transform().localPosition();
    p.y = y;
    transform().setLocalPosition(p);
}

void FloorEnemy::onStart() {
    // The height is lowered before startPosition is stored, so each restart puts the enemy back
    // sunk, ready to rise.
    setLocalY(lowerLimitLocal);
    startPosition = transform().localPosition();
    moving = true;
    if (isFastScene(engine().activeSceneName())) speed = 0.002f;
}

void FloorEnemy::onFrame() {
    // Scaling by frame time keeps the pace independent of the frame rate: at speed 0.001 the enemy
    // covers 0.065 local units a second.
    if (!usePhysicsStep && moving) run(speed * kFrameRate * time().deltaTime());
}

void FloorEnemy::onStep() {
    if (usePhysicsStep && moving) run(speed);
}

void FloorEnemy::run(float step) {
    eng::Vec3 p = transform().localPosition();
    if (p.x <= movingLimitLocal) {
        startSequence(StartAgain());
        return;
    }
    p.x -= step;
    transform().setLocalPosition(p);
}

// The restart applies in every scene.
void FloorEnemy::onContactBegin(const eng::Collision& c) {
    const eng::Object* other = c.otherObject.get();
    const std::string& tag = other ? other->tag() : c.otherTag;
    if (tag == tags::kCompanion) return;
    // Exact comparison can hold because StartAgain finishes by writing upperLimitLocal itself and
    // run leaves y alone.
    if (transform().localPosition().y == upperLimitLocal) startSequence(StartAgain());
}

eng::Sequence FloorEnemy::StartAgain() {
    moving = false;
    // Going from 0.2 to 0 in steps of 0.005 takes about 40 rounds, or 0.4 s of waits; the
    // remaining rounds change nothing and do not wait.
    for (int i = 0; i < loopAmount; ++i) {
        const float y = transform().localPosition().y;
        if (y > lowerLimitLocal) {
            setLocalY(y - ySpeed);
            co_await eng::WaitSeconds{0.01f};
        }
    }
    co_await eng::WaitSeconds{2.0f};
    transform().setLocalPosition(startPosition);
    for (int i = 0; i < loopAmount; ++i) {
        const float y = transform().localPosition().y;
        if (y < upperLimitLocal) {
            setLocalY(y + ySpeed);
            co_await eng::WaitSeconds{0.01f};
        }
    }
    // Repeated adding of 0.005 need not land exactly on the limit, and onContactBegin tests for
    // that exact value.
    setLocalY(upperLimitLocal);
    moving = true;
}

void FloorEnemy::describe(eng::TypeBuilder<FloorEnemy>& t) {
    t.field("moving", &FloorEnemy::moving)
        .field("startPosition", &FloorEnemy::startPosition)
        .field("speed", &FloorEnemy::speed)
        .field("usePhysicsStep", &FloorEnemy::usePhysicsStep);
}

}  // namespace game
