/*
 * Lifts its own object in a sequence that ends when the Ref goes empty; at 60 frames a second that
 * is 0.6 units per second.
 */
#include "game/flow/ending/player_end_beam.h"

namespace game {

void PlayerEndBeam::onStart() {
    t = &object();
    startSequence(Move());
}

eng::Sequence PlayerEndBeam::Move() {
    while (eng::Object* own = t.get()) {
        eng::Vec3 p = own->transform().position();
        p.y += 0.01f;
        own->transform().setPosition(p);
        co_await eng::NextFrame{};
    }
}

}  // namespace game
