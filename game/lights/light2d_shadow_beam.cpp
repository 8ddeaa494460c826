// The shadow and beam meshes of a light, and its beam events.
//
// A shadow light lays one quad behind each pair of neighbouring rays that both strike, from the
// two hit points out to the rim square. A beam is a strip of parallel rays cast down from its top
// edge, with vertices only where it changes between free and blocked and straight runs of hits
// pruned to their ends.
#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "game/lights/light2d.h"

namespace game {

// The lists start empty but not null, so registering, searching and raising can dereference them
// without a check.
Light2D::ListenerList Light2D::OnBeamEnter = std::make_shared<const std::vector<Light2DEvent>>();
Light2D::ListenerList Light2D::OnBeamStay = std::make_shared<const std::vector<Light2DEvent>>();
Light2D::ListenerList Light2D::OnBeamExit = std::make_shared<const std::vector<Light2DEvent>>();

namespace {

// Guards the divisions of the texture-coordinate formulas against zero sizes from scene data.
float nonZero(float v) { return std::fabs(v) < 1e-6f ? (v < 0.0f ? -1e-6f : 1e-6f) : v; }

}  // namespace

// ---------------------------------------------------------------- shadow

void Light2D::UpdateRadialShadowMesh() {
    // hitVertex below converts through the pose stored here. The cone's turn is stored as well but
    // not used: these rays follow the table and the light's rotation only.
    beginBuild();
    verts.clear();
    uvs.clear();
    tris.clear();
    normals.clear();
    colors.clear();
    const eng::Transform& t = object().transform();
    const eng::Vec3 origin = t.position();
    // Clamped first so that a bright colour cannot wrap around the byte; the fraction is then cut
    // off, so 0.5 becomes 127.
    auto byte = [](float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f); };
    const eng::Color32 colour{byte(lightColor.r), byte(lightColor.g), byte(lightColor.b), byte(lightColor.a)};
    const float radius = nonZero(lightRadius);
    int k = 0;
    // Written as j + 1 because an empty table would make size() - 1 wrap to a huge unsigned
    // number.
    for (size_t j = 0; j + 1 < circleRef.size(); ++j) {
        // Each rim point serves twice: turned to world space it is the ray's direction, and in
        // local space it is the far corner of the quad.
        eng::Vec3 a{circleRef[j].x * lightRadius, circleRef[j].y * lightRadius, 0};
        eng::Vec3 b{circleRef[j + 1].x * lightRadius, circleRef[j + 1].y * lightRadius, 0};
        RayResult ra = rayTestFrom(origin, t.rotation() * a, lightRadius);
        RayResult rb;
        // The second ray's 3D cast is needed only when the first one struck in 3D.
        rb = rayTestFrom(origin, t.rotation() * b, lightRadius);
        // Both rays must be struck by the same kind. One 2D hit beside one 3D hit makes no quad.
        bool both2D = ra.blocked2D && rb.blocked2D;
        bool both3D = ra.blocked3D && rb.blocked3D;
        if (!((both2D || both3D) && flagObjsInRange)) continue;
        // The pair's kinds decide which hits give the near corners.
        RayResult ca = ra, cb = rb;
        // Clearing a kind that only one ray struck keeps both near corners on the same kind: if
        // the first ray struck 2D and 3D but the second only 3D, both corners come from the 3D
        // hits.
        ca.blocked2D = cb.blocked2D = both2D;
        ca.blocked3D = cb.blocked3D = both3D;
        registerStruck(ca);
        eng::Vec3 quad[4] = {hitVertex(ca, origin, true), a, hitVertex(cb, origin, true), b};
        for (const eng::Vec3& v : quad) {
            verts.push_back(v);
            normals.push_back({0, 0, -1});
            colors.push_back(colour);
            uvs.push_back({(v.x * 0.5f) / radius + 0.5f, (v.y * 0.5f) / radius + 0.5f});
        }
        // The quad is stored as near a, far a, near b, far b, and the two triangles share the edge
        // from far a to near b. The strip rule of UpdateTriangles does not apply here, so the
        // indices are written directly.
        tris.insert(tris.end(), {k + 2, k + 1, k, k + 2, k + 3, k + 1});
        k += 4;
    }
    if (!_mesh) CreateMeshObject();
    eng::Mesh& m = *_mesh;
    m.clear();
    m.setVertices(verts);
    m.setTriangles(tris);
    m.setNormals(normals);
    m.setUVs(uvs);
    m.setColors32(colors);
    m.recalculateBounds();
    if (eng::MeshFilter* f = _filter.get()) f->mesh = _mesh;
    flagMeshUpdate = false;
}

// ---------------------------------------------------------------- beam

eng::Vec3 Light2D::beamTop(float x) const {
    eng::Vec3 p = DiectionalLightPivotPoint();
    return p + eng::Vec3{x - beamSize * 0.5f, beamRange * 0.5f, 0};
}

eng::Vec3 Light2D::beamBottom(float x) const {
    eng::Vec3 p = DiectionalLightPivotPoint();
    return p + eng::Vec3{x + beamSize * -0.5f, beamRange * -0.5f, 0};
}

// The order, top then bottom, is relied on by the strip in UpdateTriangles and by the stride of
// two in pruneBeam.
void Light2D::appendBeamPair(float x) {
    verts.push_back(beamTop(x));
    verts.push_back(beamBottom(x));
}

void Light2D::pruneBeam() {
    size_t n = verts.size();
    // In steps of two from the end these are the last three lower vertices, the ones that follow
    // the obstacle's outline. The caller must ensure that at least five vertices exist.
    prevPoints[0] = verts[n - 5];
    prevPoints[1] = verts[n - 3];
    prevPoints[2] = verts[n - 1];
    if (collinear(prevPoints[0], prevPoints[1], prevPoints[2])) {
        verts.erase(verts.begin() + static_cast<std::ptrdiff_t>(n - 3));
        verts.erase(verts.begin() + static_cast<std::ptrdiff_t>(n - 3));
    }
}

void Light2D::UpdateDirectionalMesh() {
    beginBuild();
    verts.clear();
    const int n = static_cast<int>(lightDetail);
    const eng::Vec3 p = DiectionalLightPivotPoint();
    const float s = beamSize, l = beamRange;
    // With nothing in range a single quad is enough and no ray is cast. Its vertices are paired by
    // height rather than by side, yet the strip's triangles wind the same way as in the cast beam.
    if (objs.totalColliders == 0) {
        verts.push_back(p + eng::Vec3{-s / 2, -l / 2, 0});
        verts.push_back(p + eng::Vec3{s / 2, -l / 2, 0});
        verts.push_back(p + eng::Vec3{-s / 2, l / 2, 0});
        verts.push_back(p + eng::Vec3{s / 2, l / 2, 0});
    } else {
        const eng::Transform& t = object().transform();
        // Dividing by n - 1 puts the last ray on the far edge: 288 rays over a beamSize of 28.7
        // stand 0.1 apart, and ray 287 lands at 28.7.
        const float g = s / static_cast<float>(n - 1);
        const eng::Vec3 down = -(t.up().normalized());
        bool lastBlocked = false;
        for (int i = 0; i < n; ++i) {
            float x = g * static_cast<float>(i);
            eng::Vec3 o = t.transformPoint(beamTop(x));
            RayResult r = rayTestFrom(o, down, l);
            if (r.blocked) {
                registerStruck(r);
                // A full-length pair at the same x ends the free stretch, so the beam steps
                // straight up to the hit instead of slanting from the last free vertex. Ray 0 has
                // no stretch before it and needs none.
                if (i != 0 && !lastBlocked) appendBeamPair(x);
                verts.push_back(t.inverseTransformPoint(o));
                // Measured from the ray's own start on the top edge, because the 3D hit distance
                // it is compared with is counted from there too.
                verts.push_back(hitVertex(r, o, true));
                lastBlocked = true;
                if (i < n - 1 && verts.size() >= 5) pruneBeam();
            } else {
                // The free stretch begins at the last blocked ray, mirroring the step made on
                // entry. Further free rays add nothing until the beam's end, as the strip between
                // them is straight.
                if (lastBlocked) appendBeamPair(g * static_cast<float>(i - 1));
                if (i == 0 || i == n - 1) appendBeamPair(x);
                lastBlocked = false;
            }
        }
    }
    finishMesh();
}

void Light2D::UpdateDirectionalUVs() {
    uvs.clear();
    eng::Vec3 p = DiectionalLightPivotPoint();
    // A larger tiling value shows less of the texture: with beamSize 10 and tiling 2, a vertex 5
    // to the right of the pivot maps to 5 / 20 + 0.5 = 0.75 before the offset.
    float sx = nonZero(beamSize * uvTiling.x), sy = nonZero(beamRange * uvTiling.y);
    for (const eng::Vec3& v : verts)
        uvs.push_back({(v.x - p.x) / sx + (uvOffset.x + 0.5f), (v.y - p.y) / sy + (uvOffset.y + 0.5f)});
    if (_mesh) _mesh->setUVs(uvs);
    flagUVUpdate = false;
}

void Light2D::beamArea(eng::Vec2& lo, eng::Vec2& hi) const {
    const eng::Transform& t = object().transform();
    // All four corners are needed because a turned beam reaches its extremes at any of them: a 2
    // by 2 beam turned 45 degrees spans about 1.41 each way.
    const eng::Vec3 corners[4] = {beamTop(0), beamTop(beamSize), beamBottom(0), beamBottom(beamSize)};
    lo = {INFINITY, INFINITY};
    hi = {-INFINITY, -INFINITY};
    for (const eng::Vec3& c : corners) {
        eng::Vec3 w = t.transformPoint(c);
        lo = {std::min(lo.x, w.x), std::min(lo.y, w.y)};
        hi = {std::max(hi.x, w.x), std::max(hi.y, w.y)};
    }
}

// ---------------------------------------------------------------- events

namespace {

Light2D::ListenerList& listOf(LightEventListenerType type) {
    switch (type) {
        case LightEventListenerType::OnStay: return Light2D::OnBeamStay;
        case LightEventListenerType::OnExit: return Light2D::OnBeamExit;
        // An unknown value would end up in the enter list, which is why the public functions call
        // validType first.
        default: return Light2D::OnBeamEnter;
    }
}

bool validType(LightEventListenerType type) {
    return type == LightEventListenerType::OnEnter || type == LightEventListenerType::OnStay ||
           type == LightEventListenerType::OnExit;
}

// Asking for null matches a reference whose object is gone, so callers check for that before
// calling.
bool holds(const std::vector<eng::Ref<eng::Object>>& list, const eng::Object* o) {
    return std::any_of(list.begin(), list.end(), [o](const eng::Ref<eng::Object>& r) { return r.get() == o; });
}

}  // namespace

void Light2D::RegisterEventListener(LightEventListenerType type, Light2DEvent callback) {
    if (!validType(type)) return;
    ListenerList& slot = listOf(type);
    auto next = std::make_shared<std::vector<Light2DEvent>>(*slot);
    // Duplicates are accepted: a handler registered twice is called twice and has to be
    // unregistered twice.
    next->push_back(std::move(callback));
    slot = std::move(next);
}

void Light2D::UnregisterEventListener(LightEventListenerType type, const Light2DEvent& callback) {
    if (!validType(type)) return;
    ListenerList& slot = listOf(type);
    auto at = std::find(slot->rbegin(), slot->rend(), callback);
    if (at == slot->rend()) return;
    auto next = std::make_shared<std::vector<Light2DEvent>>(*slot);
    // Turns the reverse position into an index: in a list of three, the last element is 3 steps
    // from rend, giving index 2.
    next->erase(next->begin() + (std::distance(at, slot->rend()) - 1));
    slot = std::move(next);
}

void Light2D::TriggerBeamEvent(LightEventListenerType type, eng::Object& object) {
    if (!validType(type)) return;
    ListenerList walked = listOf(type);  // changes made by the callbacks apply from the next raise
    // A handler may remove the object; the reference then reads as null and the remaining
    // listeners are not called with it.
    eng::Ref<eng::Object> target = &object;
    for (const Light2DEvent& e : *walked) {
        if (!target) return;
        if (e.receiver && !e.alive) continue;
        if (e.call) e.call(*this, object);
    }
}

// Raises stay or enter for the found objects first, then exit for the held ones no longer found.
// The held list is updated in place and is the memory for the next call, so each source of events
// needs its own.
void Light2D::raiseDiff(std::vector<eng::Ref<eng::Object>>& held, const std::vector<eng::Ref<eng::Object>>& found) {
    for (const auto& ref : found) {
        eng::Object* o = ref.get();
        if (!o) continue;
        if (holds(held, o)) TriggerBeamEvent(LightEventListenerType::OnStay, *o);
        // Looked up again because a stay handler may have changed the held list.
        if (!holds(held, o)) {
            // Added before the event is raised, so a second entry for the same object in this pass
            // reads as held and raises stay.
            held.emplace_back(o);
            TriggerBeamEvent(LightEventListenerType::OnEnter, *o);
        }
    }
    // Collected apart because the loop below erases from held and runs handlers that may change
    // it.
    std::vector<eng::Ref<eng::Object>> gone;
    for (const auto& ref : held)
        if (!ref || !holds(found, ref.get())) gone.push_back(ref);
    for (const auto& ref : gone) {
        std::erase_if(held, [&](const eng::Ref<eng::Object>& r) { return r.get() == ref.get(); });
        // An object already removed is dropped from held without an exit event, as there is
        // nothing left to pass to the listeners.
        if (eng::Object* o = ref.get()) TriggerBeamEvent(LightEventListenerType::OnExit, *o);
    }
    // Clears references that went null while the handlers ran.
    std::erase_if(held, [](const eng::Ref<eng::Object>& r) { return !r; });
}

// Compares the objects registerStruck gathered from the light's rays with those held from earlier
// passes.
void Light2D::eventPass() { raiseDiff(identifiedObjects, unidentifiedObjects); }

}  // namespace game
