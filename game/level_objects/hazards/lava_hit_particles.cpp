/*
 * Chooses a clip by chance, hands it to the object's audio source and drops the behaviour as soon
 * as it has started.
 */
#include "game/level_objects/hazards/lava_hit_particles.h"

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/random.h"

namespace game {

eng::ClipRef LavaHitParticles::pickClip(eng::Random& random) const {
    // The second draw happens only if the first is not 0: s1 gets 1/3, s2 2/3 x 1/3 = 2/9, s3 the
    // remaining 4/9.
    if (random.rangeInt(0, 3) == 0) return s1;
    return random.rangeInt(0, 3) == 1 ? s2 : s3;
}

void LavaHitParticles::onStart() {
    eng::ClipRef clip = pickClip(engine().random());
    if (auto* audio = object().getComponent<eng::AudioSource>()) {
        audio->setClip(clip);
        audio->play();
    }
    engine().destroy(*this);
}

void LavaHitParticles::describe(eng::TypeBuilder<LavaHitParticles>& t) {
    t.field("s1", &LavaHitParticles::s1).field("s2", &LavaHitParticles::s2).field("s3", &LavaHitParticles::s3);
}

}  // namespace game
