// Full-screen drawing for image effects, and immediate line drawing for post-render hooks.
// A null target is the camera's picture on screen (the current camera's viewport).
#pragma once

#include <array>
#include <span>
#include <vector>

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

// One full-screen draw of an image effect, as noted by Graphics::setRecorder (tests read the
// chain of passes an effect ran: sizes, taps, materials and targets).
struct GraphicsCall {
    enum class Kind { Copy, Draw, MultiTap, FullScreen };
    Kind kind = Kind::Copy;
    int sourceWidth = 0, sourceHeight = 0;  // 0 without a source picture
    RenderTexture* target = nullptr;        // null: the screen
    int targetWidth = 0, targetHeight = 0;  // the screen's size for the screen
    std::array<Vec2, 4> taps{};             // MultiTap: offsets in texels of the source
    const Material* material = nullptr;     // null for the plain copy
    Rect area{0, 0, 1, 1};                  // the part of the target it may touch (limitTo)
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

    // The part of the camera's picture that holds what it drew this frame, as fractions of the
    // picture (x, y from the lower-left corner, width, height); width 0 when it drew nothing.
    // The whole picture when a drawn bound reaches behind the camera.
    Rect contentArea() const { return content_; }
    // Limits every later full-screen draw, copy and clear to `area` (fractions of each target,
    // so one area serves pictures of every size; the pixels it touches in part count whole);
    // null: the whole target. The drawing code lifts the limit after each camera.
    void limitTo(const Rect* area);

    // Lines (pairs of vertices) in world space, seen by the camera that is drawing.
    void drawLines(Material& material, std::span<const LineVertex> vertices);

    // Whether full-screen image effects can run here (render textures and shaders work).
    bool imageEffectsSupported() const;

    // Every full-screen draw from now on is appended to `calls` (null stops recording).
    void setRecorder(std::vector<GraphicsCall>* calls) { recorder_ = calls; }

    // Drawing code.
    void beginCamera(const Camera* cam, Mat4 viewProjection, Rect pixelRect);
    void endCamera();
    const Camera* currentCamera() const { return camera_; }
    void setScreen(RenderTexture* screen) { screen_ = screen; }
    void setCopyMaterial(MaterialRef m) { copy_ = std::move(m); }
    void setBlendedCopyMaterial(MaterialRef m) { copyOver_ = std::move(m); }
    void setContentArea(Rect area) { content_ = area; }
    // While set, plain copies into `target` (null: the screen) lie over it by their alpha
    // (premultiplied, as a picture cleared to transparent black holds its colours) instead of
    // replacing it: the last pass of a camera drawn inside another.
    void setCopiesOver(bool on, RenderTexture* target) {
        copiesOver_ = on;
        overTarget_ = target;
    }

private:
    void bindTarget(RenderTexture* rt);
    // The scissor of a draw into `rt` (null: the screen): the camera's part, cut to the limit.
    void applyScissor(RenderTexture* rt);
    void run(Texture* src, RenderTexture* dst, Material& m, const std::array<Vec2, 4>* taps, GraphicsCall::Kind kind);
    void note(GraphicsCall::Kind kind, Texture* src, RenderTexture* dst, const Material* m,
              const std::array<Vec2, 4>* taps);
    std::vector<GraphicsCall>* recorder_ = nullptr;
    Device& device_;
    RenderTexture* screen_ = nullptr;
    MaterialRef copy_;
    MaterialRef copyOver_;
    bool copiesOver_ = false;
    RenderTexture* overTarget_ = nullptr;
    bool limited_ = false;
    Rect limit_;
    Rect content_{0, 0, 1, 1};
    RenderTexture* current_ = nullptr;
    const Camera* camera_ = nullptr;
    Mat4 viewProj_;
    Rect cameraRect_;
};

}  // namespace eng
