#include "game/presentation/camera/follow_player.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/render/camera.h"
#include "game/presentation/camera/camera_settings.h"
#include "game/shared/names.h"

namespace game {

void FollowPlayer::onStart() {
    eng::Engine& e = engine();
    if (storedSetting(e, keys::kMuteSetting) == 1) setListenerVolume(e, 0.0f);
    t = &object();
    support43Mode = storedSetting(e, keys::k43Support) == 1;

    eng::Object* target = e.find(names::kLeadBody);
    if (!target) target = e.find(names::kRealCompanion);
    player = target;
    hadTarget_ = target != nullptr;
    if (!target)
        eng::log::warning("FollowPlayer on \"" + object().name() +
                          "\": no \"Liquid 0\" or \"Real Companion\" to follow; the camera stays where it is");

    if (eng::Object* mc = e.find(names::kMetaballCamera)) {
        metaballCamera = mc;
        auto* own = object().getComponent<eng::Camera>();
        // The mask the level designer gave the level camera; the pack levels name their camera
        // differently, so this behaviour's own camera stands in when "Main Camera" has none.
        eng::Camera* main = nullptr;
        if (eng::Object* mo = e.find(names::kMainCamera)) main = mo->getComponent<eng::Camera>();
        if (!main) main = own;
        int32_t m = main ? main->cullingMask : -1;
        if (storedSetting(e, keys::kUseMetaballs) == 1) {
            mc->setActive(true);
            if (own) {
                own->cullingMask = m;
                // The level camera keeps its own background (world 9's dark ones included); the
                // blob is drawn inside it at the bodies' sorting place, so what lies behind the
                // cat (the fog) stays behind it, as without the blob.
                own->clearFlags = eng::CameraClear::SolidColor;
                if (auto* blobCam = mc->getComponent<eng::Camera>()) blobCam->drawInto = object().name();
            }
        } else {
            auto* blobCam = mc->getComponent<eng::Camera>();
            if (own && blobCam) own->backgroundColor = blobCam->backgroundColor;
            mc->setActive(false);
            if (own) {
                own->cullingMask = -1;
                own->clearFlags = eng::CameraClear::SolidColor;
            }
        }
    }

    loadedLevelName = e.activeSceneName();
    limits_ = cameraLimitsFor(loadedLevelName);
    RemoveLava();
}

void FollowPlayer::RemoveLava() {
    eng::Engine& e = engine();
    if (storedSetting(e, keys::kLavaFogSetting) != 0) return;
    for (eng::Object* lava : e.findAllWithTag(tags::kLava))
        if (eng::Object* particles = lava->findChild(names::kLavaParticles)) e.destroy(*particles);
}

void FollowPlayer::onStep() {
    if (!limits_) return;
    eng::Object* target = player.get();
    if (!target) {
        // The target went away during the level: the camera holds its place.
        if (hadTarget_) {
            hadTarget_ = false;
            eng::log::warning("FollowPlayer on \"" + object().name() +
                              "\": the followed object is gone; the camera stays where it is");
        }
        return;
    }
    hadTarget_ = true;
    eng::Transform& own = transform();
    eng::Vec3 p = target->transform().position();
    eng::Vec3 c = own.position();
    float x = limits_->x.follow(c.x, p.x, lerpSpeed);
    own.setPosition({x, c.y, c.z});
    c = own.position();
    float y = limits_->y.follow(c.y, p.y, lerpSpeed);
    own.setPosition({x, y, c.z});
}

void FollowPlayer::onFrame() {
    if (!support43Mode) return;
    eng::Object* self = t.get();
    if (!self) return;
    eng::Vec3 c = self->transform().position();
    self->transform().setPosition({c.x, c.y, -13.0f});
}

void FollowPlayer::describe(eng::TypeBuilder<FollowPlayer>& t) {
    // Set up after the objects it looks at have started (the cat hands its colour to the blob
    // camera before this start-up may switch that camera off).
    t.startPriority(10);
    t.field("player", &FollowPlayer::player);
}

}  // namespace game
