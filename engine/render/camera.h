// Cameras: perspective or orthographic, looking along their object's +z (x right, y up).
// Active cameras (enabled, object active) draw in depth order, lower first, each followed by
// its post-render hooks and its image effects in component order.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/registry.h"
#include "engine/core/transform.h"

namespace eng {

class ImageEffect;
class Render;

enum class CameraClear { SolidColor, DepthOnly, Nothing };
enum class Projection { Perspective, Orthographic };

class Camera : public Behaviour {
public:
    Projection projection = Projection::Perspective;
    float fieldOfView = 60.0f;       // vertical, degrees
    float orthographicSize = 5.0f;   // half the visible height in world units
    float nearClip = 0.3f;
    float farClip = 1000.0f;
    float depth = 0.0f;
    CameraClear clearFlags = CameraClear::SolidColor;
    Color backgroundColor{0.1f, 0.1f, 0.15f, 1.0f};
    int32_t cullingMask = -1;        // bit per object layer; -1 draws every layer
    Rect viewport{0, 0, 1, 1};       // normalised, of the screen
    // When set, the camera draws with the view of the camera on the active object of that name
    // (its position, rotation and projection), keeping its own clear, mask, depth and viewport:
    // a second camera that must see exactly what a level's moving camera sees. While no such
    // camera exists it uses its own view.
    std::string viewOf;
    // When set, and the camera on the active object of that name draws this frame, this camera
    // draws inside that one (its host) instead of in its own depth place: at the host's sorting
    // place of this camera's lowest item (sorting layer, then sorting order), after the host's
    // items that sort below it and before the rest. Its picture starts transparent (its clear and
    // background colour are not drawn) and, after its image effects, lies over the host's by its
    // alpha; without effects its items draw straight over the host's picture. With nothing in
    // view it draws nothing, and its effects see the part of the picture its items cover
    // (Graphics::contentArea). One level only: a host that itself draws into another draws in its
    // own place.
    std::string drawInto;

    bool drawsLayer(int layer) const { return layer >= 0 && layer < 32 && (cullingMask >> layer) & 1; }

    // Screen size in pixels of the picture the camera draws to (the window's drawing size).
    int screenWidth() const;
    int screenHeight() const;
    Rect pixelRect() const;
    float aspect() const;

    Mat4 viewMatrix() const;
    Mat4 projectionMatrix() const;
    Mat4 viewProjection() const { return projectionMatrix() * viewMatrix(); }

    // Screen points are pixels from the lower-left corner; z is the distance in front of the camera.
    Vec3 worldToScreenPoint(Vec3 world) const;
    Vec3 screenToWorldPoint(Vec3 screen) const;

    // Distance of a world point in front of the camera, along its view direction.
    float depthOf(Vec3 world) const;

    // Enabled image effects of this object, in component order.
    std::vector<ImageEffect*> imageEffects() const;

    void onAttached() override;
    void onDetaching() override;
    static void describe(TypeBuilder<Camera>& t);

private:
    Render* render() const;
    // The camera whose view this one draws with: itself unless `viewOf` names another camera.
    const Camera& viewSource() const;
    mutable Ref<Camera> viewSource_;
    mutable uint64_t viewLookupFrame_ = ~0ull;
};

}  // namespace eng
