/*
 * Puts a level's puzzle pieces back when a collider with the player tag enters the trigger. Fixed
 * tables name the scenes and objects; the trigger moves, turns or stops those of the active scene
 * and skips a name it cannot find. It keeps no state, so a further entry repeats the whole
 * restore.
 */
#include "game/cat/health/checkpoint_logic.h"

#include <string_view>

#include "engine/core/engine.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "game/shared/names.h"

namespace game {

namespace {

struct Placement {
    std::string_view scene;
    std::string_view object;
    eng::Vec2 position;
};

constexpr Placement kPlacements[] = {
    {"W2L7", "Edge Cup Horisontal", {82.14f, 33.39f}},
    {"W3L7", "Edge Cup Horisontal", {28.64f, 58.19f}},
    {"W7L10", "Edge Cube Vertical 1", {26.81634f, 10.82906f}},
    {"W7L10", "Edge Cube Vertical 2", {34.9f, 12.2f}},
    {"W7L10", "Edge Cube Vertical 3", {42.9f, 14.7f}},
    {"W7L10", "Edge Cube Vertical 4", {50.68f, 17.62f}},
    {"W7L10", "Edge Cube Horisontal", {58.65f, 20.0f}},
    {"W9L4", "Small Circle", {-12.13f, 9.662445f}},
    {"W9L4", "Medium Circle", {7.278979f, 10.79994f}},
};

constexpr std::string_view kTurningFloors[] = {"Turning Floor 1", "Turning Floor 2", "Turning Floor 3"};
constexpr std::string_view kStoppedCircles[] = {"Small Circle", "Medium Circle"};

}  // namespace

// Mirrors the scene choices of `onTriggerBegin`, so a change to one belongs in both. The circles
// of "W9L4" need no branch here: their kPlacements rows already list them.
std::vector<std::string_view> CheckpointLogic::objectsLookedUpIn(std::string_view scene) {
    std::vector<std::string_view> out;
    for (const Placement& p : kPlacements)
        if (scene == p.scene) out.push_back(p.object);
    if (scene == "W3L4")
        for (auto name : kTurningFloors) out.push_back(name);
    return out;
}

// The 122 keeps the length far from zero before normalising. Fed its own result, the function
// turns further: 179.06 degrees becomes about 179.99.
eng::Quat CheckpointLogic::restoredFloorRotation(eng::Quat q) {
    q.z = 122.0f;
    return q.normalized();
}

void CheckpointLogic::onTriggerBegin(eng::Collider& other) {
    if (!other.object().compareTag(tags::kPlayer)) return;
    eng::Engine& e = engine();
    const std::string& scene = e.activeSceneName();
    for (const Placement& p : kPlacements) {
        if (scene != p.scene) continue;
        if (eng::Object* o = e.find(p.object)) o->transform().setPosition({p.position.x, p.position.y, 0.0f});
    }
    if (scene == "W3L4")
        for (auto name : kTurningFloors)
            if (eng::Object* floor = e.find(name))
                floor->transform().setRotation(restoredFloorRotation(floor->transform().rotation()));
    // Stops the circles just placed, so the speed they had does not carry them off again.
    if (scene == "W9L4")
        for (auto name : kStoppedCircles)
            if (eng::Object* o = e.find(name))
                if (auto* rb = o->getComponent<eng::RigidBody2D>()) rb->setVelocity({0.0f, 0.0f});
}

}  // namespace game
