/*
 * Draws a 2D light as a mesh on its own object and rebuilds only the parts that have changed.
 * Setters store a value and raise flags; after each frame's updates the light gathers the
 * colliders in its reach, compares them with what it saw before, and flags the mesh if one has
 * moved, come or gone. Drawing then works through the flags in a fixed order: ray circle, mesh,
 * texture coordinates, normals, colours, material, and last the beam events. Fields loaded from
 * scene data are written directly, without the setters, so the loaders apply the size and angle
 * limits themselves. The two counters and the three event lists are shared by all lights.
 */
#include "game/lights/light2d.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/physics3d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/platform/platform.h"
#include "engine/render/fields.h"
#include "engine/render/render.h"
#include "game/shared/names.h"

namespace game {

// Shared by all lights: each light's onFrame() sets both to zero, and Draw(), reached from
// onAfterFrame(), counts them up again.
int32_t Light2D::totalLightsRendered = 0;
int32_t Light2D::totalLightsUpdated = 0;

// Pairs each ray setting with its name. The scene loader in describe() searches this table, so a
// setting left out here could not be loaded by name or by value.
const std::vector<LightDetailName>& lightDetailNames() {
    static const std::vector<LightDetailName> table = {
        {LightDetailSetting::Rays_50, "Rays_50"},     {LightDetailSetting::Rays_100, "Rays_100"},
        {LightDetailSetting::Rays_200, "Rays_200"},   {LightDetailSetting::Rays_300, "Rays_300"},
        {LightDetailSetting::Rays_400, "Rays_400"},   {LightDetailSetting::Rays_500, "Rays_500"},
        {LightDetailSetting::Rays_600, "Rays_600"},   {LightDetailSetting::Rays_700, "Rays_700"},
        {LightDetailSetting::Rays_800, "Rays_800"},   {LightDetailSetting::Rays_900, "Rays_900"},
        {LightDetailSetting::Rays_1000, "Rays_1000"}, {LightDetailSetting::Rays_2000, "Rays_2000"},
        {LightDetailSetting::Rays_3000, "Rays_3000"}, {LightDetailSetting::Rays_4000, "Rays_4000"},
        {LightDetailSetting::Rays_5000, "Rays_5000"},
    };
    return table;
}

// ---------------------------------------------------------------- properties

void Light2D::LightType(LightTypeSetting v) {
    // Nothing is rebuilt in the setter. The flag waits for the next Draw(), so several changes in
    // one frame cost one rebuild.
    lightType = v;
    flagMeshUpdate = true;
}

void Light2D::LightRadius(float v) {
    // Zero and negative radii become 0.001.
    lightRadius = std::max(v, 0.001f);
    flagMeshUpdate = true;
}

// The diagonal of the beam's rectangle: size 3 and range 4 give 5. CollectColliders() uses it as
// the radius of the 3D query, so it must be worked out again whenever either side changes.
void Light2D::recomputeSphereSize() { directionalLightSphereSize = eng::Vec3{beamSize, beamRange, 0}.length(); }

void Light2D::LightBeamSize(float v) {
    beamSize = std::max(v, 0.001f);
    recomputeSphereSize();
    flagMeshUpdate = true;
}

void Light2D::LightBeamRange(float v) {
    beamRange = std::max(v, 0.001f);
    recomputeSphereSize();
    flagMeshUpdate = true;
}

void Light2D::LightConeStart(float v) {
    // The start angle is stored as given, while the cone angle is clamped to 0..360. Both need the
    // ray circle rebuilt as well as the mesh.
    coneStart = v;
    flagCircleUpdate = true;
    flagMeshUpdate = true;
}

void Light2D::LightConeAngle(float v) {
    coneAngle = std::clamp(v, 0.0f, 360.0f);
    flagCircleUpdate = true;
    flagMeshUpdate = true;
}

void Light2D::LightColor(eng::Color c) {
    lightColor = c;
    flagColorUpdate = true;
}

void Light2D::LightDetail(LightDetailSetting d) {
    // The detail changes the number of vertices. Normals and colours are stored one per vertex, so
    // they have to be made again together with the circle and the mesh.
    lightDetail = d;
    flagNormalsUpdate = true;
    flagCircleUpdate = true;
    flagColorUpdate = true;
    flagMeshUpdate = true;
}

void Light2D::LightMaterial(eng::MaterialRef m) {
    // A null material is allowed: Draw() then fetches "RadialLight" from the renderer module.
    lightMaterial = std::move(m);
    flagMaterialUpdate = true;
}

void Light2D::ShadowLayer(int32_t mask) {
    shadowLayer = mask;
    flagMeshUpdate = true;
}

// False as long as onEnable() has not yet found or added a renderer.
bool Light2D::IsVisible() const { return _renderer && _renderer->isVisible(); }
bool Light2D::IsStatic() const { return object().isStatic(); }
void Light2D::IsStatic(bool on) { object().setStatic(on); }

eng::Vec3 Light2D::DiectionalLightPivotPoint() const {
    // Center is the object's own origin, and End lies half the beam's range down the y axis: a
    // range of 10 gives {0, -5, 0}. Any other type uses the custom pivotPoint.
    switch (pivotPointType) {
        case PivotPointType::Center: return {0, 0, 0};
        case PivotPointType::End: return {0, -beamRange / 2.0f, 0};
        default: return pivotPoint;
    }
}

void Light2D::DirectionalPivotPointType(PivotPointType t) {
    pivotPointType = t;
    flagMeshUpdate = true;
}

void Light2D::UVTiling(eng::Vec2 v) {
    uvTiling = v;
    flagMeshUpdate = true;
}

void Light2D::UVOffset(eng::Vec2 v) {
    uvOffset = v;
    flagMeshUpdate = true;
}

void Light2D::IsShadowEmitter(bool on) {
    // Either value replaces a Directional type, so switching shadows off on a beam leaves a radial
    // light.
    lightType = on ? LightTypeSetting::Shadow : LightTypeSetting::Radial;
    flagMeshUpdate = true;
}

void Light2D::FlagMeshupdate() {
    // Forces a complete rebuild at the next Draw() that is not skipped for being out of view.
    flagNormalsUpdate = flagMaterialUpdate = flagCircleUpdate = flagColorUpdate = flagMeshUpdate = flagUVUpdate = true;
}

bool Light2D::ToggleLight(bool) {
    // Returns the new state. The renderer follows it at the next afterUpdate().
    lightEnabled = !lightEnabled;
    return lightEnabled;
}

// ---------------------------------------------------------------- aiming and creation

void Light2D::LookAt(const eng::Object& target) { LookAt(target.transform().position()); }
void Light2D::LookAt(const eng::Transform& target) { LookAt(target.position()); }

void Light2D::LookAt(eng::Vec3 target) {
    eng::Transform& t = object().transform();
    // The look direction runs from the target to the light, with z as up. lookAtRotation is
    // multiplied on the right, so it turns the mesh in its own axes before the aim is applied.
    eng::Quat r = eng::Quat::lookRotation(t.position() - target, {0, 0, 1});
    t.setRotation(r * lookAtRotation);
}

namespace {

// The fixed turn between the engine's look direction and the way the light's mesh lies. A
// directional beam needs a further 90 degrees about z, so the correction depends on the type and
// must be chosen again when an aimed light changes type.
eng::Quat lookAtCorrection(LightTypeSetting type) {
    eng::Quat zToX = eng::Quat::fromToRotation({0, 0, 1}, {1, 0, 0});
    return zToX * (type == LightTypeSetting::Directional ? eng::Quat::euler(-90, 0, 90) : eng::Quat::euler(-90, 0, 0));
}

const char* lightTypeName(LightTypeSetting t) {
    switch (t) {
        case LightTypeSetting::Directional: return "Directional";
        case LightTypeSetting::Shadow: return "Shadow";
        default: return "Radial";
    }
}

}  // namespace

Light2D& Light2D::Create(eng::Engine& engine, eng::Vec3 _position, eng::Color _lightColor, float _lightRadius,
                         int32_t _lightConeAngle, LightDetailSetting _lightDetail, bool _useEvents,
                         LightTypeSetting _lightType) {
    eng::MaterialRef material;
    // Without a Render module the material stays null, and Draw() looks for it again when it
    // applies the material.
    if (auto* render = engine.module<eng::Render>()) material = render->material("RadialLight");
    return Create(engine, _position, material, _lightColor, _lightRadius, _lightConeAngle, _lightDetail, _useEvents,
                  _lightType);
}

Light2D& Light2D::Create(eng::Engine& engine, eng::Vec3 _position, eng::MaterialRef _lightMaterial,
                         eng::Color _lightColor, float _lightRadius, int32_t _lightConeAngle,
                         LightDetailSetting _lightDetail, bool _useEvents, LightTypeSetting _lightType) {
    eng::Object& o = engine.createObject(std::string("New 2D-") + lightTypeName(_lightType));
    o.transform().setPosition(_position);
    Light2D& light = o.addComponent<Light2D>();
    light.LightMaterial(std::move(_lightMaterial));
    light.LightColor(_lightColor);
    light.LightDetail(_lightDetail);
    // A beam has no radius or cone, so the same two arguments carry its size and range: a radius
    // of 2 and a cone angle of 10 make a beam 2 wide and 10 long.
    if (_lightType == LightTypeSetting::Directional) {
        light.LightBeamSize(_lightRadius);
        light.LightBeamRange(static_cast<float>(_lightConeAngle));
    } else {
        light.LightRadius(_lightRadius);
        light.LightConeAngle(static_cast<float>(_lightConeAngle));
    }
    // A mask of -1 has all bits set, so every layer casts shadows until the caller narrows it.
    light.ShadowLayer(-1);
    light.EnableEvents(_useEvents);
    light.LightType(_lightType);
    // Aimed as the type it now has (it was created as a radial light).
    light.lookAtRotation = lookAtCorrection(_lightType);
    return light;
}

// ---------------------------------------------------------------- life cycle

void Light2D::onCreate() {
    lookAtRotation = lookAtCorrection(lightType);
    totalLightsRendered = 0;
    totalLightsUpdated = 0;
    kColliderCount = 0.0f;
}

void Light2D::onEnable() {
    lightEnabled = true;
    // Scene data writes beamSize and beamRange without their setters, so the sphere size is
    // brought up to date here, before the first gathering.
    recomputeSphereSize();
    eng::Object& o = object();
    eng::MeshFilter* f = o.getComponent<eng::MeshFilter>();
    // A filter or renderer already on the object is reused; one is added only where there is none,
    // so enabling the light again does not stack up components.
    if (!f) f = &o.addComponent<eng::MeshFilter>();
    _filter = f;
    eng::MeshRenderer* r = o.getComponent<eng::MeshRenderer>();
    if (!r) r = &o.addComponent<eng::MeshRenderer>();
    _renderer = r;
}

void Light2D::onStart() {
    // A light with exactly this object name becomes pure red at start, whatever colour was loaded
    // for it.
    if (object().name() == "2D-Radial Red") LightColor(eng::Color{1, 0, 0, 1});
    int detail = 0;
    if (auto* platform = engine().module<eng::Platform>()) detail = platform->settings().getInt(keys::kLightDetailSetting);
    static constexpr LightDetailSetting kStored[] = {LightDetailSetting::Rays_50, LightDetailSetting::Rays_100,
                                                     LightDetailSetting::Rays_200, LightDetailSetting::Rays_300,
                                                     LightDetailSetting::Rays_400};
    // The stored setting counts from 1: 3 picks kStored[2], which is Rays_200. A value outside
    // 1..5, or no Platform module, keeps the light's own detail.
    if (detail >= 1 && detail <= 5) LightDetail(kStored[detail - 1]);
}

void Light2D::onFrame() {
    totalLightsRendered = 0;
    totalLightsUpdated = 0;
}

void Light2D::onAfterFrame() { afterUpdate(); }

void Light2D::onDisable() {
    lightEnabled = false;
    // Runs the update at once, so that the renderer is switched off now and does not wait for a
    // later frame.
    afterUpdate();
}

void Light2D::onDestroy() {
    // Objects still in the light get their exit event before it goes. The loop walks a copy, so a
    // listener that changes identifiedObjects cannot upset it, and references whose object is
    // already gone are skipped.
    if (useEvents)
        for (auto& held : std::vector<eng::Ref<eng::Object>>(identifiedObjects))
            if (eng::Object* o = held.get()) TriggerBeamEvent(LightEventListenerType::OnExit, *o);
    identifiedObjects.clear();
    // The mesh was made by this light and is destroyed with it. The renderer and filter are
    // removed too, even if they were on the object before the light was enabled.
    if (_mesh) _mesh->destroyNow();
    _mesh.reset();
    if (eng::MeshRenderer* r = _renderer.get()) engine().destroy(*r);
    if (eng::MeshFilter* f = _filter.get()) engine().destroy(*f);
}

void Light2D::resetClassWide() {
    totalLightsRendered = 0;
    totalLightsUpdated = 0;
    // The lists are replaced, not emptied: they are shared and const, so code still holding an old
    // list can finish reading it.
    OnBeamEnter = std::make_shared<const std::vector<Light2DEvent>>();
    OnBeamStay = std::make_shared<const std::vector<Light2DEvent>>();
    OnBeamExit = std::make_shared<const std::vector<Light2DEvent>>();
}

// ---------------------------------------------------------------- gathering and change detection

bool Light2D::fixedObstacle(const eng::Collider& c) {
    // A collider without a body never moves by physics and counts as fixed. A kinematic body does
    // not, since code may move it.
    const eng::RigidBody2D* body = c.attachedRigidBody();
    return !body || body->bodyType() == eng::BodyType::Static;
}

// Gives two opposite corners of the area searched for 2D colliders. CollectColliders() queries it
// and gatherWhenChanged() compares it, so both must get it from here.
void Light2D::gatherArea(eng::Vec2& a, eng::Vec2& b) const {
    if (lightType == LightTypeSetting::Directional) {
        // The beam's whole area at full length, so an obstacle that shortens the beam stays
        // found (the mesh's own bounds shrink with it).
        beamArea(a, b);
        return;
    }
    // Top left and bottom right of the square around the circle: a light at (2, 3) with radius 5
    // gives a = (-3, 8) and b = (7, -2).
    eng::Vec3 p = object().transform().position();
    a = {p.x - lightRadius, p.y + lightRadius};
    b = {p.x + lightRadius, p.y - lightRadius};
}

void Light2D::CollectColliders() {
    const eng::Transform& t = object().transform();
    eng::Vec3 p = t.position();
    objs._3DColliders.clear();
    objs._2DColliders.clear();
    // The modules are remembered so that gatherWhenChanged() notices when one is replaced, which
    // makes the colliders found through it out of date.
    physics2d_ = engine().module<eng::Physics2D>();
    physics3d_ = engine().module<eng::Physics3D>();
    // With no 3D module, or an empty one, the 3D list just stays empty.
    if (auto* physics3d = physics3d_; physics3d && !physics3d->empty()) {
        eng::Vec3 centre = p;
        float radius = lightRadius;
        if (lightType == LightTypeSetting::Directional) {
            centre = p + DiectionalLightPivotPoint();
            radius = directionalLightSphereSize;
        }
        // Triggers are ignored here and in the 2D query, so trigger zones cast no shadow.
        objs._3DColliders = physics3d->overlapSphereAll(centre, radius, shadowLayer, eng::QueryTriggers::Ignore);
    }
    if (auto* physics2d = physics2d_) {
        eng::Vec2 a, b;
        gatherArea(a, b);
        objs._2DColliders = physics2d->overlapAreaAll(a, b, shadowLayer, eng::QueryTriggers::Ignore);
        // A static light is built once, so a body that moves would leave its shadow behind: it
        // shadows the fixed colliders only.
        if (object().isStatic())
            std::erase_if(objs._2DColliders, [](const eng::Collider* c) { return !fixedObstacle(*c); });
    }
    objs.totalColliders = static_cast<int32_t>(objs._3DColliders.size() + objs._2DColliders.size());
    // afterUpdate() writes one signature per collider by index, so this array must be as long as
    // both lists together. A different count also blanks the old signatures; an equal count keeps
    // them for comparison.
    if (static_cast<size_t>(objs.totalColliders) != kColliderDistances.size())
        kColliderDistances.assign(static_cast<size_t>(objs.totalColliders), ColliderSignature{});
    ++gatherings_;
}

// Gathers the colliders again only if something may have changed, and returns true only when it
// did. afterUpdate() relies on that result to know whether the signatures need checking.
bool Light2D::gatherWhenChanged() {
    uint64_t frame = engine().time().frameCount();
    // At most one gathering check per frame: a second update in the same frame, as when a light is
    // disabled after its regular one, reuses the lists.
    if (gathered_ && frame == gatherFrame_) return false;
    gatherFrame_ = frame;
    eng::Vec2 a, b;
    gatherArea(a, b);
    auto* physics2d = engine().module<eng::Physics2D>();
    auto* physics3d = engine().module<eng::Physics3D>();
    // The lists are good only for the same area, layer mask and physics modules. For 2D, the
    // physics module reports changes inside the area; nothing like that is asked of 3D, so a 3D
    // world that is not empty forces a gathering every frame.
    bool need = !gathered_ || !(a == gatherA_) || !(b == gatherB_) || shadowLayer != gatherMask_ ||
                physics2d != physics2d_ || physics3d != physics3d_ || (physics3d && !physics3d->empty());
    // Asked every time, so that the mark stays that of this frame.
    if (physics2d && physics2d->changedSince(gatherStamp_, a, b)) need = true;
    if (!need) return false;
    CollectColliders();
    gathered_ = true;
    // Recorded only after a gathering, so the next check compares with the state the lists were
    // really built from.
    gatherA_ = a;
    gatherB_ = b;
    gatherMask_ = shadowLayer;
    return true;
}

// The update of one frame: switch the renderer, find out what has changed around the light, flag
// the mesh if needed, then draw. The comparisons must come before Draw(), which acts on the flags
// they raise.
void Light2D::afterUpdate() {
    eng::MeshRenderer* r = _renderer.get();
    if (!r) return;
    r->setEnabled(lightEnabled);
    // Without a change near the light the colliders found last time are the ones a gathering
    // would find now, where they were: nothing below can differ.
    bool gathered = gatherWhenChanged();

    // Moving or turning the light changes how shadows fall, so the mesh is flagged, but only with
    // colliders in range. With none, the mesh simply travels with its object. kPoseSet makes the
    // first pose count as a change.
    if (objs.totalColliders > 0) {
        flagObjsInRange = true;
        const eng::Transform& t = object().transform();
        eng::Vec3 p = t.position();
        eng::Quat q = t.rotation();
        if (!kPoseSet || !(p == kPosition) || !(q == kRotation)) {
            kPosition = p;
            kRotation = q;
            kPoseSet = true;
            flagMeshUpdate = true;
        }
    }
    // Catches what the signatures cannot: when the only collider leaves, the count goes from 1 to
    // 0 and there is no signature left to compare.
    if (kColliderCount != static_cast<float>(objs.totalColliders)) flagMeshUpdate = true;
    kColliderCount = static_cast<float>(objs.totalColliders);

    size_t i = 0;
    // Compares the collider at position i with the one seen there last time, by id, kind,
    // position, rotation and scale. The index runs on through both lists, so 3D must come before
    // 2D on each pass. Colliders returned in another order also count as a change, which costs a
    // rebuild but never misses one.
    auto sign = [&](const eng::Component& c, uint32_t id, bool threeD) {
        const eng::Transform& ct = c.object().transform();
        ColliderSignature s{id, threeD, ct.position(), ct.rotation(), ct.localScale()};
        if (!(kColliderDistances[i] == s)) {
            kColliderDistances[i] = s;
            flagMeshUpdate = true;
        }
        ++i;
    };
    // Skipped without a new gathering, so the collider pointers from an earlier frame are not
    // followed here.
    if (gathered) {
        for (eng::Collider3D* c : objs._3DColliders) sign(*c, c->id(), true);
        for (eng::Collider* c : objs._2DColliders) sign(*c, c->id(), false);
    }

    // A static light draws in the first frames of the run, and once in any case, so a static
    // light in a scene loaded later is still built.
    bool staticDone = object().isStatic() && engine().time().frameCount() > 4 && initialized;
    if (!staticDone) Draw();
}

// ---------------------------------------------------------------- drawing

void Light2D::Draw() {
    // The first pass goes ahead even out of view, since the renderer has no finished mesh yet.
    // Later, a light that is out of view returns with its flags still raised, and the waiting
    // changes are built when it is visible again.
    if (initialized && gameRunning()) {
        if (!IsVisible()) return;
        ++totalLightsRendered;
    }
    if (!_mesh) CreateMeshObject();
    // The mesh builders need the ray circle, so it has to be ready before the switch below.
    if (circleRef.empty() || flagCircleUpdate) UpdateCircleRef();
    if (flagMeshUpdate) {
        // The list is emptied only ahead of a rebuild. On a frame without one it stays as it was
        // for eventPass().
        if (gameRunning() && useEvents) unidentifiedObjects.clear();
        switch (lightType) {
            case LightTypeSetting::Shadow: UpdateRadialShadowMesh(); break;
            case LightTypeSetting::Directional: UpdateDirectionalMesh(); break;
            default: UpdateRadialMesh(); break;
        }
        ++totalLightsUpdated;
    }
    // This and the steps below follow the mesh because their arrays take their length from the
    // vertices just built.
    if (flagUVUpdate) UpdateRadialUVs();
    if (flagNormalsUpdate) UpdateNormals();
    if (flagColorUpdate) UpdateColors();
    if (flagMaterialUpdate) {
        // Only a light that was given no material gets the default; one set through
        // LightMaterial() or scene data is kept.
        if (!lightMaterial)
            if (auto* render = engine().module<eng::Render>()) lightMaterial = render->material("RadialLight");
        if (_renderer && lightMaterial) _renderer->setSharedMaterial(lightMaterial);
        flagMaterialUpdate = false;
    }
    // Runs on each drawn frame, even when nothing was rebuilt.
    if (gameRunning() && useEvents) eventPass();
    // From here on Draw() may skip a light that is out of view, and afterUpdate() may stop drawing
    // a static one.
    initialized = true;
}

void Light2D::CreateMeshObject() {
    // The instance id in the name tells the meshes of different lights apart.
    _mesh = eng::makeAsset<eng::Mesh>("LightMesh_" + std::to_string(object().instanceId()));
}

void Light2D::UpdateNormals() {
    // The light is flat, so each vertex gets the same normal, toward negative z.
    normals.assign(verts.size(), eng::Vec3{0, 0, -1});
    if (_mesh) _mesh->setNormals(normals);
    flagNormalsUpdate = false;
}

void Light2D::UpdateColors() {
    // Clamps before scaling, because converting a float outside 0..255 to a byte is undefined.
    // Fractions are cut off: 0.5 gives 127, and 1.5 gives 255.
    auto byte = [](float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f); };
    eng::Color32 c{byte(lightColor.r), byte(lightColor.g), byte(lightColor.b), byte(lightColor.a)};
    colors.assign(verts.size(), c);
    if (_mesh) _mesh->setColors32(colors);
    flagColorUpdate = false;
}

// ---------------------------------------------------------------- scene files

namespace {

// Makes a scene loader for an enum stored as a whole number. It accepts 0 to count - 1, so a count
// of 3 takes 0, 1 and 2. Anything else returns false and leaves the field untouched.
template <class E>
std::function<bool(Light2D&, const eng::Json&, eng::LoadContext&)> enumField(E Light2D::*member, int32_t count) {
    return [member, count](Light2D& l, const eng::Json& j, eng::LoadContext&) {
        if (!j.is_number_integer()) return false;
        long long v = j.get<long long>();
        // Checked in long long before the cast, so a huge number cannot wrap round into a valid
        // value.
        if (v < 0 || v >= count) return false;
        l.*member = static_cast<E>(v);
        return true;
    };
}

// Light sizes from scene data get the same floor as the setters give them (the texture
// coordinates divide by the radius).
std::function<bool(Light2D&, const eng::Json&, eng::LoadContext&)> sizeField(float Light2D::*member) {
    return [member](Light2D& l, const eng::Json& j, eng::LoadContext& ctx) {
        float v;
        // Infinity and not-a-number are refused here, as std::max would let them through.
        if (!eng::FieldCodec<float>::load(v, j, ctx) || !std::isfinite(v)) return false;
        l.*member = std::max(v, 0.001f);
        return true;
    };
}

}  // namespace

void Light2D::describe(eng::TypeBuilder<Light2D>& t) {
    t.field("EDITOR_SHOW_BOUNDS", &Light2D::EDITOR_SHOW_BOUNDS);
    t.field("EDITOR_SHOW_MESH", &Light2D::EDITOR_SHOW_MESH);
    // The count must grow with the enum, or a new light type would be refused when a scene loads.
    // The same holds for pivotPointType below.
    t.field("lightType", enumField(&Light2D::lightType, 3));
    t.field("lightRadius", sizeField(&Light2D::lightRadius));
    t.field("coneStart", &Light2D::coneStart);
    t.field("coneAngle", std::function<bool(Light2D&, const eng::Json&, eng::LoadContext&)>(
                             [](Light2D& l, const eng::Json& j, eng::LoadContext& ctx) {
                                 float v;
                                 if (!eng::FieldCodec<float>::load(v, j, ctx) || !std::isfinite(v)) return false;
                                 // Keeps the range of LightConeAngle(), which loading does not go
                                 // through: 400 becomes 360, and -10 becomes 0.
                                 l.coneAngle = std::clamp(v, 0.0f, 360.0f);
                                 return true;
                             }));
    t.field("lightColor", &Light2D::lightColor);
    // The ray count, by member name ("Rays_300") or by its value (288).
    t.field("lightDetail", std::function<bool(Light2D&, const eng::Json&, eng::LoadContext&)>(
                               [](Light2D& l, const eng::Json& j, eng::LoadContext&) {
                                   // A string is compared with the names and a whole number with
                                   // the enum values. The number is the value itself, not a
                                   // position in the table, so 1 does not mean the first entry.
                                   for (const auto& [value, name] : lightDetailNames())
                                       if ((j.is_string() && j.get<std::string>() == name) ||
                                           (j.is_number_integer() && j.get<long long>() == static_cast<long long>(value))) {
                                           l.lightDetail = value;
                                           return true;
                                       }
                                   // An unknown name or ray count is reported as a failed load,
                                   // and lightDetail keeps its earlier value.
                                   return false;
                               }));
    t.field("lightMaterial", &Light2D::lightMaterial);
    t.field("shadowLayer", &Light2D::shadowLayer);
    t.field("useEvents", &Light2D::useEvents);
    t.field("lightEnabled", &Light2D::lightEnabled);
    // The sizes go straight into the fields; onEnable() then works out the sphere size from them.
    t.field("beamSize", sizeField(&Light2D::beamSize));
    t.field("beamRange", sizeField(&Light2D::beamRange));
    t.field("uvTiling", &Light2D::uvTiling);
    t.field("uvOffset", &Light2D::uvOffset);
    t.field("pivotPoint", &Light2D::pivotPoint);
    t.field("pivotPointType", enumField(&Light2D::pivotPointType, 3));
    t.field("ignoreOptimizations", &Light2D::ignoreOptimizations);
}

}  // namespace game
