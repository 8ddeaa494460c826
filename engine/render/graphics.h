// Full-screen drawing for image effects, and immediate line drawing for post-render hooks.
// A null target is the camera's picture on screen (the current camera's viewport).
#pragma once

#include <array>
#include <span>

#include "engine/core/math.h"
#include "engine/core/transform.h"
#include "engine/render/material.h"
#include "engine/render/render_texture.h"

namespace eng {

class Camera;
class Device;

struct LineVertex {
    Vec3 position;
    Color color = Color::white();
};

class Graphics {
public:
    explicit Graphics(Device& device) : device_(device) {}

    // Scaled (bilinear) copy of src into dst; dst becomes the current target.
    void blit(Texture& src, RenderTexture* dst);
    // Full-screen draw of src through `material` ("_MainTex" = src) into dst.
    void blit(Texture& src, RenderTexture* dst, Material& material);
    // As blit, with four texture coordinates per pixel: each offset is in texels of src.
    // The material's shader reads them as v_tap[0..3].
    void blitMultiTap(Texture& src, RenderTexture* dst, Material& material, const std::array<Vec2, 4>& offsets);
    // Full-screen draw through `material` into the current target.
    void drawFullScreen(Texture* src, Material& material);

    void setRenderTarget(RenderTexture* rt);
    RenderTexture* renderTarget() const { return current_; }
    void clear(Color c);

    // Lines (pairs of vertices) in world space, seen by the camera that is drawing.
    void drawLines(Material& material, std::span<const LineVertex> vertices);

    // Whether full-screen image effects can run here (render textures and shaders work).
    bool imageEffectsSupported() const;

    // Drawing code.
    void beginCamera(const Camera* cam, Mat4 viewProjection, Rect pixelRect);
    void endCamera();
    const Camera* currentCamera() const { return camera_; }
    void setScreen(RenderTexture* screen) { screen_ = screen; }
    void setCopyMaterial(MaterialRef m) { copy_ = std::move(m); }

private:
    void bindTarget(RenderTexture* rt);
    void run(Texture* src, RenderTexture* dst, Material& m, const std::array<Vec2, 4>* taps);
    Device& device_;
    RenderTexture* screen_ = nullptr;
    MaterialRef copy_;
    RenderTexture* current_ = nullptr;
    const Camera* camera_ = nullptr;
    Mat4 viewProj_;
    Rect cameraRect_;
};

}  // namespace eng
