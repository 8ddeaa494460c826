// The radial fan of a light: a ray table whose unobstructed rays end on a square, so vertices
// are emitted only where something changes along the sweep (an obstacle's edge, a blocked ray,
// a square corner, a cone edge), and straight runs of hits are pruned to their ends.
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/physics3d.h"
#include "game/lights/light2d.h"

namespace game {

namespace {

constexpr float kDegToRad = 0.0174532924f;

// Compares whole numbers, as a multiplied-out angle may round past 45, 135, 225 or 315 degrees.
// With 48 rays the corners are rays 6, 18, 30 and 42; this needs a ray count divisible by 8.
bool isCornerRay(int i, int n) { return i * 8 == n || i * 8 == 3 * n || i * 8 == 5 * n || i * 8 == 7 * n; }

}  // namespace

// Fills the table with n + 1 directions that end on the unit square, not the unit circle. The last
// entry repeats the first direction at 360 degrees, and UpdateRadialMesh builds nothing unless the
// size is exactly n + 1.
void Light2D::UpdateCircleRef() {
    circleRef.clear();
    int n = static_cast<int>(lightDetail);
    float step = 360.0f / static_cast<float>(n);
    circleRef.reserve(static_cast<size_t>(n) + 1);
    for (int i = 0; i <= n; ++i) {
        float theta = step * static_cast<float>(i);
        float r = theta * kDegToRad;
        eng::Vec2 s;
        // Each branch divides by whichever of sine and cosine is large on that side of the square,
        // so the divisor never nears zero.
        if (theta <= 45.0f || theta >= 315.0f) {
            s = {1.0f, std::sin(r) / std::cos(r)};
        } else if (theta < 135.0f) {
            s = {std::cos(r) / std::sin(r), 1.0f};
        } else if (theta <= 225.0f) {
            s = {-1.0f, -(std::sin(r) / std::cos(r))};
        } else {
            s = {-(std::cos(r) / std::sin(r)), -1.0f};
        }
        // Negated, so ray 0 points along local -x and the ray at 180 degrees along +x. At 45
        // degrees the entry is (-1, -1).
        circleRef.push_back({-s.x, -s.y});
    }
    flagCircleUpdate = false;
}

void Light2D::UpdateConeMinMax() {
    coneRangeMin = 0.0f;
    coneRangeMax = 360.0f;
    if (coneAngle != 360.0f) {
        // The range is centred on 180 degrees, so a cone with coneStart 0 faces local +x. A
        // coneAngle of 90 gives 135 to 225.
        coneRangeMin = (360.0f - coneAngle) * 0.5f;
        coneRangeMax = coneAngle * 0.5f + 180.0f;
    }
}

eng::Vec2 Light2D::rotated(eng::Vec2 v) const {
    return {v.x * coneCos_ - v.y * coneSin_, v.x * coneSin_ + v.y * coneCos_};
}

// Must run before rayTest, openVertex or toLocal in a build, since they read the pose and cone
// turn stored here.
void Light2D::beginBuild() {
    const eng::Transform& t = object().transform();
    castOrigin_ = t.position();
    castRotation_ = t.rotation();
    // Rotation only: with no translation or scale in it, transformPoint can turn a plain
    // direction.
    castTurn_ = eng::Mat4::trs({0, 0, 0}, castRotation_, {1, 1, 1});
    castTopLevel_ = t.parent() == nullptr;
    if (castTopLevel_) {
        castUnturn_ = eng::Mat4::trs({0, 0, 0}, t.localRotation().inverse(), {1, 1, 1});
        // An axis scaled to zero gets inverse 0, so toLocal flattens that axis to 0 instead of
        // producing infinities.
        auto inv = [](float v) { return std::fabs(v) > 1e-20f ? 1.0f / v : 0.0f; };
        eng::Vec3 s = t.localScale();
        castInverseScale_ = {inv(s.x), inv(s.y), inv(s.z)};
    }
    float a = coneStart * kDegToRad;
    coneCos_ = std::cos(a);
    coneSin_ = std::sin(a);
}

eng::Vec3 Light2D::openVertex(int ray) const {
    eng::Vec2 v = rotated(circleRef[static_cast<size_t>(ray)] * lightRadius);
    return {v.x, v.y, 0.0f};
}

eng::Vec3 Light2D::toLocal(eng::Vec3 world) const {
    if (!castTopLevel_) return object().transform().inverseTransformPoint(world);
    // Undoes the transform in reverse order: position, then rotation, then scale. With a scale of
    // 2 and no rotation, a hit 4 units along x from the light becomes local x 2.
    eng::Vec3 unrot = castUnturn_.transformPoint(world - castOrigin_);
    return {unrot.x * castInverseScale_.x, unrot.y * castInverseScale_.y, unrot.z * castInverseScale_.z};
}

Light2D::RayResult Light2D::rayTestFrom(eng::Vec3 origin, eng::Vec3 w, float distance) const {
    RayResult r;
    // A kind of collider that the last gathering did not find is not cast against at all, which
    // spares a query per ray.
    if (!objs._2DColliders.empty())
        if (auto* physics = physics2d_) {
            eng::RaycastHit2D hit;
            if (object().isStatic()) {
                // Through the moving bodies a static light does not shadow, to the first fixed obstacle.
                for (const eng::RaycastHit2D& h :
                     physics->raycastAll({origin.x, origin.y}, {w.x, w.y}, distance, shadowLayer, eng::QueryTriggers::Ignore))
                    if (h.collider && fixedObstacle(*h.collider)) {
                        hit = h;
                        break;
                    }
            } else {
                hit = physics->raycast({origin.x, origin.y}, {w.x, w.y}, distance, shadowLayer, eng::QueryTriggers::Ignore);
            }
            if (hit) {
                r.blocked2D = true;
                r.hit2D = {hit.point.x, hit.point.y, 0.0f};
                r.object2D = hit.object;
            }
        }
    if (!objs._3DColliders.empty())
        if (auto* physics = physics3d_) {
            eng::RaycastHit3D hit = physics->raycast(origin, w, distance, shadowLayer, eng::QueryTriggers::Ignore);
            if (hit) {
                r.blocked3D = true;
                r.hit3D = hit.point;
                r.distance3D = hit.distance;
                r.object3D = hit.object;
            }
        }
    // Callers test only this flag before using a hit, so with flagObjsInRange down every ray
    // counts as open even if a cast struck something.
    r.blocked = (r.blocked2D || r.blocked3D) && flagObjsInRange;
    return r;
}

Light2D::RayResult Light2D::rayTest(eng::Vec2 localDirection, float distance) const {
    eng::Vec2 d = rotated(localDirection);
    return rayTestFrom(castOrigin_, castTurn_.transformPoint({d.x, d.y, 0.0f}), distance);
}

// The vertex of a blocked ray in the light's local space; when both kinds struck, the nearer
// hit gives it (the 3D one on a tie), measured from `measuredFrom` with the 2D point at z 0. A
// nearer 2D point lies at z 0 in the fan and at the light's z in the shadow and beam meshes.
eng::Vec3 Light2D::hitVertex(const RayResult& r, eng::Vec3 measuredFrom, bool nearer2DAtLightZ) const {
        if (r.blocked2D && r.blocked3D) {
        float d2 = eng::Vec3::distance(r.hit2D, measuredFrom);
        // The 3D distance comes from the cast, so measuredFrom has to be that ray's origin. The 2D
        // distance includes the light's height: at z 3, a 2D point 4 units away across the plane
        // measures 5, and a 3D hit at 4.5 wins.
        if (!(d2 < r.distance3D)) return toLocal(r.hit3D);
        return toLocal({r.hit2D.x, r.hit2D.y, nearer2DAtLightZ ? castOrigin_.z : 0.0f});
    }
    if (r.blocked2D) return toLocal({r.hit2D.x, r.hit2D.y, castOrigin_.z});
    return toLocal(r.hit3D);
}

void Light2D::registerStruck(const RayResult& r) {
    if (!gameRunning() || !useEvents) return;
    auto add = [this](eng::Object* o) {
        if (!o) return;
        // Many rays can strike one object; this search keeps it listed once.
        for (const auto& held : unidentifiedObjects)
            if (held.get() == o) return;
        unidentifiedObjects.emplace_back(o);
    };
    if (r.blocked2D) add(r.object2D);
    if (r.blocked3D) add(r.object3D);
}

namespace {
// Whether two steps of the outline run the same way: their unit vectors lie within 0.1 of each
// other (cosine at least 0.995). A step shorter than 1e-5 has no direction, as when normalised.
bool sameWay(eng::Vec3 a, eng::Vec3 b) {
    const float la = a.sqrLength(), lb = b.sqrLength();
    const bool noA = !(la > 1e-10f), noB = !(lb > 1e-10f);
    if (noA || noB) return noA && noB;
    // Compares the cosine without normalising either step. Steps (1, 0) and (1, 0.1) pass, with 1
    // against about 0.99996; (1, 0) and (1, 0.11) fail, with 1 against about 1.001.
    return eng::Vec3::dot(a, b) >= 0.995f * std::sqrt(la * lb);
}
}  // namespace

bool Light2D::collinear(eng::Vec3 a, eng::Vec3 b, eng::Vec3 c) { return sameWay(a - b, b - c); }

// Drops the middle of the last three vertices when it lies on a straight run. Hits at (5,0),
// (5,1), (5,2) leave (5,0) and (5,2); a next hit at (5,3) then replaces (5,2), so a flat wall
// costs two vertices however many rays strike it.
void Light2D::pruneCollinear() {
    size_t n = verts.size();
    if (n < 3) return;
    prevPoints[0] = verts[n - 3];
    prevPoints[1] = verts[n - 2];
    prevPoints[2] = verts[n - 1];
    if (collinear(prevPoints[0], prevPoints[1], prevPoints[2])) verts.erase(verts.begin() + static_cast<std::ptrdiff_t>(n - 2));
}

// Sweeps the ray table once, with the light's centre as vertex 0 and the outline following in ray
// order, which the fan triangles rely on. A zero cone or a table of the wrong size leaves verts
// empty, and finishMesh then empties the mesh.
void Light2D::UpdateRadialMesh() {
    coneEdgeGenerated = false;
    int n = static_cast<int>(lightDetail);
    verts.clear();
    if (coneAngle != 0.0f && static_cast<int>(circleRef.size()) == n + 1) {
        verts.push_back({0, 0, 0});
        UpdateConeMinMax();
        beginBuild();
        const eng::Vec3 origin = castOrigin_;
        float step = 360.0f / static_cast<float>(n);
        // Starting as blocked makes the first open ray of a cone emit its vertex, and keeps ray i
        // - 1 from being asked for before any ray has been open.
        bool lastBlocked = true;
        for (int i = 0; i <= n; ++i) {
            float theta = step * static_cast<float>(i);
            bool inCone = coneAngle == 360.0f || (coneRangeMin <= theta && theta < coneRangeMax);
            // The range excludes its upper end, so the first ray at or past it is cast once more
            // to close the cone. With 288 rays and a 90 degree cone, rays 108 to 179 are inside
            // and ray 180 is the edge.
            bool edge = !inCone && coneAngle != 360.0f && theta >= coneRangeMax && !coneEdgeGenerated;
            if (!inCone && !edge) continue;
            RayResult r = rayTest(circleRef[static_cast<size_t>(i)], lightRadius);
            if (r.blocked) {
                registerStruck(r);
                // An open run emits no vertex for its later rays except at corners, so its last
                // open ray is added now, just before the hit that ends it.
                if (!lastBlocked) verts.push_back(openVertex(i - 1));
                verts.push_back(hitVertex(r, origin));
                lastBlocked = true;
                pruneCollinear();
            } else if (inCone) {
                if (theta != 0.0f && lastBlocked) verts.push_back(openVertex(i));
                lastBlocked = false;
                // Without the corner vertices, the fan's straight edges would cut across the
                // square. An unobstructed full light is just the centre and these four.
                if (isCornerRay(i, n)) verts.push_back(openVertex(i));
            } else {
                if (theta != 0.0f && lastBlocked) verts.push_back(openVertex(i));
                verts.push_back(openVertex(i));
                lastBlocked = false;
            }
            if (edge) coneEdgeGenerated = true;
        }
    }
    finishMesh();
}

// The vertices go in before UpdateTriangles, which reads the mesh's vertex count for a fan.
// Colours and normals are recomputed only when the vertex count differs, but are set again on each
// build because the mesh was cleared.
void Light2D::finishMesh() {
    if (!_mesh) CreateMeshObject();
    eng::Mesh& m = *_mesh;
    m.clear();
    m.setVertices(verts);
    UpdateTriangles();
    if (lightType == LightTypeSetting::Directional)
        UpdateDirectionalUVs();
    else
        UpdateRadialUVs();
    if (colors.size() != verts.size()) UpdateColors();
    if (normals.size() != verts.size()) UpdateNormals();
    m.setColors32(colors);
    m.setNormals(normals);
    m.recalculateBounds();
    if (eng::MeshFilter* f = _filter.get()) f->mesh = _mesh;
    flagMeshUpdate = false;
}

void Light2D::UpdateRadialUVs() {
    uvs.clear();
    float a = -coneStart * kDegToRad;
    float c = std::cos(a), s = std::sin(a);
    for (const eng::Vec3& v : verts) {
        // Maps the square of side twice lightRadius onto 0 to 1, turning back by coneStart so the
        // texture follows the cone. With radius 2 and coneStart 0, the centre maps to (0.5, 0.5)
        // and vertex (2, 2) to (1, 1).
        eng::Vec2 q{(v.x * 0.5f) / lightRadius, (v.y * 0.5f) / lightRadius};
        uvs.push_back({q.x * c - q.y * s + 0.5f, q.x * s + q.y * c + 0.5f});
    }
    if (_mesh) _mesh->setUVs(uvs);
    flagUVUpdate = false;
}

void Light2D::UpdateTriangles() {
    tris.clear();
    int count = static_cast<int>(verts.size());
    if (lightType == LightTypeSetting::Directional) {
        // Beam vertices come in pairs, and each step joins one pair to the next with two
        // triangles. Four vertices give (2, 1, 0) and (3, 1, 2).
        for (int i = 2; i < count - 1; i += 2) {
            tris.insert(tris.end(), {i, i - 1, i - 2});
            tris.insert(tris.end(), {i + 1, i - 1, i});
        }
    } else {
        int meshCount = _mesh ? _mesh->vertexCount() : count;
        for (int i = 0; i < meshCount - 1; ++i) tris.insert(tris.end(), {0, i + 1, i});
        // A full circle also needs the wedge between the last outline vertex and the first; a
        // narrower cone stays open there. With five vertices this adds (0, 1, 4), wound like the
        // others.
        if (coneAngle == 360.0f && count >= 2) tris.insert(tris.end(), {0, 1, count - 1});
    }
    if (_mesh) _mesh->setTriangles(tris);
}

}  // namespace game
