/*
 * A contact picks a kick from the paddle's direction setting and starts FlipCooldown. The
 * coroutine's two flags do the rest: one makes onStep turn the paddle outward instead of back to
 * rest, the other makes further contacts return early.
 */
#include "game/level_objects/fields/flipper.h"

#include "engine/core/engine.h"
#include "game/shared/names.h"

namespace game {

void Flipper::onStart() {
    for (int i = 0; i < 9; ++i) l[i] = engine().find(names::liquid(i));
    defaultRotation = transform().rotation();
}

void Flipper::turn(float degrees) {
    // Multiplying on the right applies the turn about the paddle's own z axis.
    transform().setRotation(transform().rotation() * eng::Quat::euler({0.0f, 0.0f, degrees}));
}

void Flipper::onStep() {
    if (flip) {
        turn(inverted ? rotateSpeed : -rotateSpeed);
        return;
    }
    const eng::Quat q = transform().rotation();
    const float dot = q.x * defaultRotation.x + q.y * defaultRotation.y + q.z * defaultRotation.z + q.w * defaultRotation.w;
    // The dot product is the cosine of half the angle between the two rotations, so the paddle
    // counts as at rest within about 0.16°. One degree away gives roughly 0.99996 and still turns.
    if (!(dot > 0.999999f)) turn(inverted ? -kReturnSpeed : kReturnSpeed);
}

void Flipper::onContactBegin(const eng::Collision& c) {
    eng::Object* other = c.otherObject.get();
    if (!other || c.otherTag == tags::kCompanion || c.otherIsStatic || !flipAllowed) return;
    const bool cat = c.otherTag == tags::kPlayer;
    const float s = cat ? kPlayerKick : kOtherKick;
    const eng::Vec3 p = other->transform().position();
    const eng::Vec3 f = transform().position();
    eng::Vec2 kick;
    bool kicks = false;
    // With the paddle at y = 2, an upward kick needs the other object above 2.1; one beside or
    // below it gets none.
    if (forceDirection == 0.0f) {
        kicks = p.y > f.y + kMargin;
        kick = {0.0f, s};
    } else if (forceDirection == 1.0f) {
        kicks = p.x > f.x + kMargin;
        kick = {s, 0.0f};
    } else if (forceDirection == 2.0f) {
        kicks = p.y < f.y - kMargin;
        kick = {0.0f, -s};
    } else if (forceDirection == 3.0f) {
        kicks = p.x < f.x - kMargin;
        kick = {-s, 0.0f};
    }
    if (kicks) {
        // The cat is made of nine bodies, so each gets the impulse whichever one touched; any
        // other object gets it only on the body in contact.
        if (cat) {
            for (auto& body : l)
                if (eng::Object* b = body.get())
                    if (auto* rb = b->getComponent<eng::RigidBody2D>()) rb->addImpulse(kick);
        } else if (eng::RigidBody2D* rb = c.otherRigidBody.get()) {
            rb->addImpulse(kick);
        }
    }
    // This also runs when nothing was kicked, so a touch from the wrong side still flips the
    // paddle and starts the pause.
    startSequence(FlipCooldown());
}

eng::Sequence Flipper::FlipCooldown() {
    flip = true;
    flipAllowed = false;
    co_await eng::WaitSeconds{0.1f};
    flip = false;
    co_await eng::WaitSeconds{1.0f};
    flipAllowed = true;
}

void Flipper::describe(eng::TypeBuilder<Flipper>& t) {
    t.field("forceDirection", &Flipper::forceDirection)
        .field("flip", &Flipper::flip)
        .field("flipAllowed", &Flipper::flipAllowed)
        .field("inverted", &Flipper::inverted);
}

}  // namespace game
