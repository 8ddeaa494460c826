// A 2D light drawn as a mesh in its object's local space: a radial fan cut short where its rays
// strike obstacles, a shadow made of quads behind the obstacles, or a beam of parallel rays.
// Obstacles are the 2D and 3D colliders on the light's shadow layers (trigger colliders are never
// obstacles). The mesh is rebuilt only when a dirty flag asks for it: a setting, the light's own
// movement while obstacles are near, or an obstacle entering, leaving, moving, turning or scaling.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <functional>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/registry.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"

namespace eng {
class Collider;
class Collider3D;
class Physics2D;
class Physics3D;
}  // namespace eng

namespace game {

enum class LightTypeSetting : int32_t { Radial = 0, Directional = 1, Shadow = 2 };
enum class PivotPointType : int32_t { Center = 0, End = 1, Custom = 2 };
enum class LightEventListenerType : int32_t { OnEnter = 0, OnStay = 1, OnExit = 2 };
// The member's value is the number of rays (always a multiple of 48).
enum class LightDetailSetting : int32_t {
    Rays_50 = 48,
    Rays_100 = 96,
    Rays_200 = 192,
    Rays_300 = 288,
    Rays_400 = 384,
    Rays_500 = 480,
    Rays_600 = 576,
    Rays_700 = 672,
    Rays_800 = 816,
    Rays_900 = 912,
    Rays_1000 = 1008,
    Rays_2000 = 2016,
    Rays_3000 = 3024,
    Rays_4000 = 4032,
    Rays_5000 = 5040,
};
// Every member, in order, with its name.
struct LightDetailName {
    LightDetailSetting value;
    const char* name;
};
const std::vector<LightDetailName>& lightDetailNames();

// The colliders found near a light this frame (valid until the frame's next removal point).
struct ColliderObjects {
    int32_t totalColliders = 0;
    std::vector<eng::Collider3D*> _3DColliders;
    std::vector<eng::Collider*> _2DColliders;
};

class Light2D;

// A beam-event listener: a handler of a receiving component. Two listeners are equal when both
// the receiver and the handler are; a listener whose receiver has been removed is skipped.
struct Light2DEvent {
    const eng::Component* receiver = nullptr;
    eng::Ref<eng::Component> alive;
    std::array<unsigned char, 16> handler{};
    std::function<void(Light2D& lightObject, eng::Object& objectInLight)> call;

    template <class T>
    static Light2DEvent of(T& receiver, void (T::*method)(Light2D&, eng::Object&)) {
        static_assert(sizeof(method) <= 16);
        Light2DEvent e;
        e.receiver = &receiver;
        e.alive = &receiver;
        std::memcpy(e.handler.data(), &method, sizeof(method));
        e.call = [&receiver, method](Light2D& l, eng::Object& o) { (receiver.*method)(l, o); };
        return e;
    }
    bool operator==(const Light2DEvent& o) const { return receiver == o.receiver && handler == o.handler; }
};

class Light2D final : public eng::Behaviour {
public:
    // ---- designer fields
    bool EDITOR_SHOW_BOUNDS = true;
    bool EDITOR_SHOW_MESH = false;
    LightTypeSetting lightType = LightTypeSetting::Radial;
    float lightRadius = 1.0f;
    float coneStart = 0.0f;
    float coneAngle = 360.0f;
    eng::Color lightColor{0.8f, 1.0f, 1.0f, 0.0f};
    LightDetailSetting lightDetail = LightDetailSetting::Rays_300;
    eng::MaterialRef lightMaterial;
    int32_t shadowLayer = -1;
    bool useEvents = false;
    bool lightEnabled = true;
    float beamSize = 25.0f;
    float beamRange = 10.0f;
    eng::Vec2 uvTiling{1, 1};
    eng::Vec2 uvOffset{0, 0};
    eng::Vec3 pivotPoint{0, 0, 0};
    PivotPointType pivotPointType = PivotPointType::Center;
    bool ignoreOptimizations = false;

    // ---- run-time state
    eng::Quat lookAtRotation;
    float coneRangeMin = 0.0f;
    float coneRangeMax = 360.0f;
    float directionalLightSphereSize = 0.0f;
    ColliderObjects objs;
    bool coneEdgeGenerated = false;
    eng::Vec3 prevPoints[3];
    std::vector<eng::Ref<eng::Object>> identifiedObjects;
    std::vector<eng::Ref<eng::Object>> unidentifiedObjects;
    std::vector<int32_t> tris;
    std::vector<eng::Vec3> verts;
    std::vector<eng::Vec3> normals;
    std::vector<eng::Vec2> uvs;
    std::vector<eng::Color32> colors;
    std::vector<eng::Vec2> circleRef;

    bool flagCircleUpdate = true;
    bool flagColorUpdate = true;
    bool flagMeshUpdate = true;
    bool flagUVUpdate = true;
    bool flagNormalsUpdate = true;
    bool flagMaterialUpdate = true;
    bool flagObjsInRange = false;
    bool initialized = false;

    // Frame counters shared by every light: lights drawn while visible, and mesh rebuilds.
    static int32_t totalLightsRendered;
    static int32_t totalLightsUpdated;

    // ---- properties (each setter raises the flags its value shapes)
    LightTypeSetting LightType() const { return lightType; }
    void LightType(LightTypeSetting v);
    float LightRadius() const { return lightRadius; }
    void LightRadius(float v);
    float LightBeamSize() const { return beamSize; }
    void LightBeamSize(float v);
    float LightBeamRange() const { return beamRange; }
    void LightBeamRange(float v);
    float LightConeStart() const { return coneStart; }
    void LightConeStart(float v);
    float LightConeAngle() const { return coneAngle; }
    void LightConeAngle(float v);
    eng::Color LightColor() const { return lightColor; }
    void LightColor(eng::Color c);
    LightDetailSetting LightDetail() const { return lightDetail; }
    void LightDetail(LightDetailSetting d);
    eng::MaterialRef LightMaterial() const { return lightMaterial; }
    void LightMaterial(eng::MaterialRef m);
    int32_t ShadowLayer() const { return shadowLayer; }
    void ShadowLayer(int32_t mask);
    bool EnableEvents() const { return useEvents; }
    void EnableEvents(bool on) { useEvents = on; }
    bool LightEnabled() const { return lightEnabled; }
    void LightEnabled(bool on) { lightEnabled = on; }
    bool IsVisible() const;
    bool IsStatic() const;
    void IsStatic(bool on);
    eng::Vec3 DiectionalLightPivotPoint() const;
    void DiectionalLightPivotPoint(eng::Vec3 p) { pivotPoint = p; }
    PivotPointType DirectionalPivotPointType() const { return pivotPointType; }
    void DirectionalPivotPointType(PivotPointType t);
    eng::Vec2 UVTiling() const { return uvTiling; }
    void UVTiling(eng::Vec2 v);
    eng::Vec2 UVOffset() const { return uvOffset; }
    void UVOffset(eng::Vec2 v);
    bool IsShadowEmitter() const { return lightType == LightTypeSetting::Shadow; }
    void IsShadowEmitter(bool on);
    float SweepSize() const { return coneAngle; }
    void SweepSize(float v) { LightConeAngle(v); }
    float SweepStart() const { return coneStart; }
    void SweepStart(float v) { LightConeStart(v); }
    bool allowHideInsideColliders() const { return false; }
    void allowHideInsideColliders(bool) {}
    float DirectionalLightSphereSize() const { return directionalLightSphereSize; }
    static int32_t TotalLightsRendered() { return totalLightsRendered; }
    static int32_t TotalLightsUpdated() { return totalLightsUpdated; }

    // ---- operations
    void FlagMeshupdate();
    void LookAt(const eng::Object& target);
    void LookAt(const eng::Transform& target);
    void LookAt(eng::Vec3 target);
    // Flips lightEnabled and returns the new value; the argument has no effect.
    bool ToggleLight(bool _updateMesh = false);

    static Light2D& Create(eng::Engine& engine, eng::Vec3 _position, eng::Color _lightColor, float _lightRadius,
                           int32_t _lightConeAngle, LightDetailSetting _lightDetail, bool _useEvents,
                           LightTypeSetting _lightType);
    static Light2D& Create(eng::Engine& engine, eng::Vec3 _position, eng::MaterialRef _lightMaterial,
                           eng::Color _lightColor, float _lightRadius, int32_t _lightConeAngle,
                           LightDetailSetting _lightDetail, bool _useEvents, LightTypeSetting _lightType);

    // Beam-event listeners shared by every light. Each list is replaced whole when it changes,
    // so an event being raised walks the list as it was when the raising began.
    using ListenerList = std::shared_ptr<const std::vector<Light2DEvent>>;
    static ListenerList OnBeamEnter, OnBeamStay, OnBeamExit;
    static void RegisterEventListener(LightEventListenerType _eventType, Light2DEvent _eventMethod);
    // Removes the most recently added listener equal to `_eventMethod`.
    static void UnregisterEventListener(LightEventListenerType _eventType, const Light2DEvent& _eventMethod);
    void TriggerBeamEvent(LightEventListenerType type, eng::Object& object);
    // The enter, stay and exit events between the objects held and those found now.
    void raiseDiff(std::vector<eng::Ref<eng::Object>>& held, const std::vector<eng::Ref<eng::Object>>& found);

    // ---- life cycle
    void onCreate() override;
    void onEnable() override;
    void onStart() override;
    void onFrame() override;
    void onAfterFrame() override;
    void onDisable() override;
    void onDestroy() override;

    // Whether a static light takes this collider for an obstacle: only when no moving body
    // (dynamic or kinematic) carries it.
    static bool fixedObstacle(const eng::Collider& c);

    eng::MeshRenderer* renderer() const { return _renderer.get(); }
    eng::MeshFilter* filter() const { return _filter.get(); }
    eng::Mesh* mesh() const { return _mesh.get(); }

    static void describe(eng::TypeBuilder<Light2D>& t);
    static void resetClassWide();

private:
    // One exact record per collider in range: moving, turning or scaling it, or another collider
    // taking its place, always reads as a change.
    struct ColliderSignature {
        uint32_t id = 0;
        bool threeD = false;
        eng::Vec3 position;
        eng::Quat rotation;
        eng::Vec3 scale;
        bool operator==(const ColliderSignature&) const = default;
    };

    void afterUpdate();
    void CollectColliders();
    // The rectangle the 2D gathering looks in.
    void gatherArea(eng::Vec2& a, eng::Vec2& b) const;
    // Gathers again when something in range may have changed since the last gathering (the
    // physics layer's change notes, the light's own area and mask), at most once a frame.
    // True when it gathered.
    bool gatherWhenChanged();
    void Draw();
    void CreateMeshObject();
    void UpdateNormals();
    void UpdateColors();

    // Radial mesh
    void UpdateCircleRef();
    void UpdateRadialMesh();
    void UpdateRadialUVs();
    void UpdateTriangles();
    void UpdateConeMinMax();
    // Shadow and beam meshes
    void UpdateRadialShadowMesh();
    void UpdateDirectionalMesh();
    void UpdateDirectionalUVs();
    void appendBeamPair(float offset);
    eng::Vec3 beamTop(float offset) const;
    eng::Vec3 beamBottom(float offset) const;
    void pruneBeam();
    // Beam events
    void eventPass();

public:
    // The world rectangle (x and y) a beam covers at full length.
    void beamArea(eng::Vec2& lo, eng::Vec2& hi) const;

private:

    struct RayResult {
        bool blocked = false;
        bool blocked2D = false;
        bool blocked3D = false;
        eng::Vec3 hit2D;  // world point at z 0
        eng::Object* object2D = nullptr;
        eng::Vec3 hit3D;
        float distance3D = 0.0f;
        eng::Object* object3D = nullptr;
    };
    RayResult rayTest(eng::Vec2 localDirection, float distance) const;
    RayResult rayTestFrom(eng::Vec3 worldOrigin, eng::Vec3 worldDirection, float distance) const;
    eng::Vec3 hitVertex(const RayResult& r, eng::Vec3 measuredFrom, bool nearer2DAtLightZ = false) const;
    eng::Vec3 openVertex(int ray) const;
    eng::Vec2 rotated(eng::Vec2 v) const;  // by coneStart, as taken by beginBuild
    // Takes the light's world pose and the cone's turn once for the rays of one build.
    void beginBuild();
    eng::Vec3 castOrigin_;
    eng::Quat castRotation_;
    float coneCos_ = 1.0f, coneSin_ = 0.0f;
    // The same pose as matrices: local directions to world, and (for a light without a parent)
    // world points back to local, so a build turns each ray and hit without a quaternion.
    eng::Mat4 castTurn_;
    bool castTopLevel_ = false;
    eng::Mat4 castUnturn_;
    eng::Vec3 castInverseScale_;
    eng::Vec3 toLocal(eng::Vec3 world) const;
    void registerStruck(const RayResult& r);
    void pruneCollinear();
    static bool collinear(eng::Vec3 a, eng::Vec3 b, eng::Vec3 c);
    void finishMesh();
    void recomputeSphereSize();
    bool gameRunning() const { return true; }

    // The physics layers found by the last gathering (valid for the builders of the same frame).
    eng::Physics2D* physics2d_ = nullptr;
    eng::Physics3D* physics3d_ = nullptr;
    eng::Ref<eng::MeshRenderer> _renderer;
    eng::Ref<eng::MeshFilter> _filter;
    eng::MeshRef _mesh;
    eng::Quat kRotation;
    eng::Vec3 kPosition;
    bool kPoseSet = false;
    float kColliderCount = 0.0f;
    std::vector<ColliderSignature> kColliderDistances;
    // The last gathering: its frame, area, mask and the physics layer's mark of it.
    bool gathered_ = false;
    uint64_t gatherFrame_ = ~0ull;
    eng::Vec2 gatherA_, gatherB_;
    int32_t gatherMask_ = 0;
    uint64_t gatherStamp_ = 0;  // eng::Physics2D::ChangeStamp
    uint64_t gatherings_ = 0;

public:
    // How many times the light has gathered its colliders (a count for checks and tests).
    uint64_t gatherings() const { return gatherings_; }
};

}  // namespace game
