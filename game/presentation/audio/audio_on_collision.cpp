/*
 * Plays the audio source it looks up on its own object at each contact, so nothing has to be set
 * up at start.
 */
#include "game/presentation/audio/audio_on_collision.h"

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "game/shared/names.h"

namespace game {

void AudioOnCollision::onContactBegin(const eng::Collision& c) {
    eng::Object* other = c.otherObject.get();
    // With the filter on, a contact whose other object is null is dropped too.
    if (collisionNeedsToBePlayer && (!other || other->tag() != tags::kPlayer)) return;
    if (auto* src = object().getComponent<eng::AudioSource>()) src->play();
}

void AudioOnCollision::describe(eng::TypeBuilder<AudioOnCollision>& t) {
    t.field("collisionNeedsToBePlayer", &AudioOnCollision::collisionNeedsToBePlayer);
}

}  // namespace game
