/*
 * Turns overlap queries into a light's beam events. The light is looked up once at start; each
 * frame the 3D and 2D colliders in its area on the chosen layers are gathered, reduced to their
 * objects, and compared by the light's raiseDiff with the objects held since earlier frames. The
 * held set belongs to this component, so it stays separate from the one the light fills from its
 * own rays.
 */
#include "game/lights/light2d_event_emitter.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/physics3d.h"

namespace game {

void Light2D_EventEmitter::onStart() {
    kLight = object().getComponent<Light2D>();
    if (!kLight)
        eng::log::warning("Light2D_EventEmitter on \"" + object().name() + "\" has no light on its object: it raises no events.");
}

void Light2D_EventEmitter::onFrame() {
    unidentifiedObjects.clear();
    Light2D* light = kLight.get();
    if (!light) return;
    const eng::Transform& t = object().transform();
    eng::Vec3 p = t.position();
    // A query is skipped when its physics module is absent, so without this clearing the raw
    // pointers of an earlier frame would be read again.
    objs._3DColliders.clear();
    objs._2DColliders.clear();
    bool beam = light->lightType == LightTypeSetting::Directional;
    if (auto* physics3d = engine().module<eng::Physics3D>(); physics3d && !physics3d->empty())
        objs._3DColliders = beam ? physics3d->overlapSphereAll(p + light->DiectionalLightPivotPoint(),
                                                               light->directionalLightSphereSize, eventLayer)
                                 : physics3d->overlapSphereAll(p, light->lightRadius, eventLayer);
    if (auto* physics2d = engine().module<eng::Physics2D>()) {
        eng::Vec3 pivot = light->DiectionalLightPivotPoint();
        if (beam) {
            eng::Vec3 a = t.transformPoint(pivot + eng::Vec3{-light->beamSize, light->beamRange, 0});
            eng::Vec3 b = t.transformPoint(pivot + eng::Vec3{light->beamSize, -light->beamRange, 0});
            objs._2DColliders = physics2d->overlapAreaAll({a.x, a.y}, {b.x, b.y}, eventLayer);
        } else {
            float r = light->lightRadius;
            objs._2DColliders = physics2d->overlapAreaAll({p.x - r, p.y + r}, {p.x + r, p.y - r}, eventLayer);
        }
    }
    objs.totalColliders = static_cast<int32_t>(objs._3DColliders.size() + objs._2DColliders.size());
    // One entry goes in per collider: an object arriving with two raises enter for the first and
    // stay for the second.
    for (auto* c : objs._3DColliders) unidentifiedObjects.emplace_back(&c->object());
    for (auto* c : objs._2DColliders) unidentifiedObjects.emplace_back(&c->object());
    light->raiseDiff(identifiedObjects, unidentifiedObjects);
}

void Light2D_EventEmitter::describe(eng::TypeBuilder<Light2D_EventEmitter>& t) {
    t.field("eventLayer", &Light2D_EventEmitter::eventLayer);
}

}  // namespace game
