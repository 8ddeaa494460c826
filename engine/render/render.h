// The drawing layer: a window with an OpenGL 3.3 core context for play, or an off-screen EGL
// context for headless runs and tests, with the same renderer on both. Reach it with
// engine.module<eng::Render>().
//
// Each frame (the engine's drawing step): active cameras in depth order, each drawing its
// sorting queue, then its post-render hooks, then its image effects; then the overlay passes
// (canvas, then immediate mode); then the picture is shown. The frame stays readable until the
// next one (screenshots).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/stable_list.h"
#include "engine/core/engine.h"
#include "engine/render/canvas.h"
#include "engine/render/draw_list.h"
#include "engine/render/graphics.h"
#include "engine/render/image.h"
#include "engine/render/material.h"
#include "engine/render/render_texture.h"
#include "engine/render/text.h"
#include "engine/render/texture.h"

namespace eng {

class Camera;
class CameraHook;
class ImageEffect;

class Renderer;
class Device;
class GlContext;

struct DisplaySettings {
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    bool vsync = true;
    int targetFrameRate = 0;  // frames per second the window paces to (by sleeping); 0 or less: none
};

struct RenderOptions {
    bool headless = false;  // EGL surfaceless, no window, no display needed
    DisplaySettings display;
    std::string title = "Game";
    std::string assetsDir;  // shaders/, sprites/, materials/, fonts/
};

// Overlay passes after the cameras: every Canvas pass, then every Immediate pass, each kind by order.
enum class OverlayPhase { Canvas, Immediate };

struct RenderStats {
    int cameras = 0;
    int drawCalls = 0;
    int sprites = 0;
};

class Render : public Module {
public:
    Render(Engine& engine, RenderOptions options);
    ~Render() override;

    // False when no context could be made; `error()` tells why.
    bool ready() const { return ready_; }
    const std::string& error() const { return error_; }
    bool headless() const { return options_.headless; }
    Engine& engine() const { return engine_; }

    // ---- display (the settings screen drives these)
    int width() const { return width_; }   // drawing size in pixels
    int height() const { return height_; }
    const DisplaySettings& display() const { return options_.display; }
    void setResolution(int width, int height);
    void setFullscreen(bool on);
    void setVSync(bool on);
    void setTargetFrameRate(int fps);
    // Window (SDL_Window*) and GL context (SDL_GLContext) for immediate-mode UI; null headless.
    void* nativeWindow() const;
    void* nativeGlContext() const;

    // ---- assets
    // A shader of assets/shaders/NAME.glsl (compiled at start); absent when there is no such file.
    ShaderRef shader(const std::string& name);
    // A material of assets/materials/NAME.json: {"shader": "...", "blend": "alpha|additive|opaque",
    // "colors": {"_Color": [r,g,b,a]}, "floats": {...}, "vectors": {...}, "textures": {...}}.
    // Each call gives the same material; absent (and logged) when the file is missing or wrong.
    MaterialRef material(const std::string& name);
    // A sprite by name: a built-in shape ("Square", "Circle", "Triangle", "RoundedSquare") or
    // assets/sprites/NAME.png with optional NAME.json {"pixelsPerUnit": 100, "pivot": [0.5, 0.5]}.
    SpriteRef sprite(const std::string& name);
    TextureRef texture(const std::string& name);
    MaterialRef defaultSpriteMaterial();  // shader "Sprite"
    MaterialRef defaultMeshMaterial();    // shader "VertexColor"
    Fonts& fonts() { return fonts_; }

    // ---- drawing helpers
    Graphics& graphics() { return *graphics_; }
    RenderTexturePool& pool() { return pool_; }
    ScreenCanvas& canvas() { return *canvas_; }
    bool imageEffectsSupported() const;

    // Active cameras in drawing order.
    std::vector<Camera*> activeCameras() const;
    // The active camera drawn last (highest depth): the one the player looks through.
    Camera* mainCamera() const;

    int addOverlay(OverlayPhase phase, int order, std::function<void(ScreenCanvas&)> pass);
    void removeOverlay(int id);

    // ---- the frame
    void draw() override;          // engine step 10
    void frameStart() override;    // window events that concern the renderer
    // Draws one frame now (also what draw() does, unless drawing is switched off).
    void renderFrame();
    // Whether the engine's drawing step draws (on by default). Switched off, frames skip every
    // renderer step (cameras, renderers, overlays, the swap); renderFrame() still draws.
    void setDrawing(bool on) { drawing_ = on; }
    bool drawing() const { return drawing_; }
    uint64_t frameNumber() const { return frame_; }
    const RenderStats& stats() const { return stats_; }

    // The last drawn frame, top row first.
    Image readPixels();
    bool saveScreenshot(const std::string& path);
    // Waits for the GPU to finish (benchmarks).
    void finish();

    // ---- registration (renderers and cameras do this themselves)
    void addCamera(Camera* c);
    void removeCamera(Camera* c);
    void addRenderer(Renderer* r);
    void removeRenderer(Renderer* r);
    uint64_t nextSequence() { return ++sequence_; }
    Device& device() { return *device_; }

private:
    struct Overlay {
        int id;
        OverlayPhase phase;
        int order;
        std::function<void(ScreenCanvas&)> fn;
    };
    // A camera drawn inside another (Camera::drawInto), collected before its host draws.
    struct Guest {
        Camera* camera = nullptr;
        DrawList list;
        std::vector<CameraHook*> hooks;
        Mat4 viewProjection;
        Rect content;
        int layer = 0, order = 0;  // the host's sorting place it draws at
    };
    void drawCamera(Camera& cam, const std::vector<Camera*>& guests);
    // Adds the renderers the camera sees to `list`; `content` becomes the part of its picture
    // they cover (computed only when `area` is set).
    void collect(Camera& cam, const Mat4& vp, DrawList& list, Rect* area);
    void drawGuest(Guest& g, RenderTexture* hostTarget);
    void runImageEffects(const std::vector<ImageEffect*>& effects, RenderTexture* source,
                         RenderTexture* finalTarget);
    void drawItems(DrawList& list, const Mat4& vp, size_t from, size_t to);
    void present();
    void limitQueuedFrames();
    void pace();  // sleeps until the frame-rate target's next frame is due
    void loadShaders();
    void makeBuiltinSprites();
    bool readShaderSource(const std::string& file, int depth, std::string& out);

    Engine& engine_;
    RenderOptions options_;
    bool ready_ = false;
    std::string error_;
    int width_ = 0, height_ = 0;
    std::unique_ptr<GlContext> context_;
    std::unique_ptr<Device> device_;
    std::unique_ptr<Graphics> graphics_;
    std::unique_ptr<ScreenCanvas> canvas_;
    std::unique_ptr<RenderTexture> backbuffer_;
    Fonts fonts_;
    RenderTexturePool pool_;
    std::unordered_map<std::string, ShaderRef> shaders_;
    std::unordered_map<std::string, MaterialRef> materials_;
    std::unordered_map<std::string, SpriteRef> sprites_;
    std::unordered_map<std::string, TextureRef> textures_;
    MaterialRef spriteMaterial_, meshMaterial_;
    std::vector<Camera*> cameras_;
    StableList<Renderer> renderers_;  // registration order; removing is constant time
    std::vector<Overlay> overlays_;
    int nextOverlay_ = 1;
    uint64_t frame_ = 0;
    uint64_t sequence_ = 0;
    RenderStats stats_;
    double lastPresent_ = 0.0;
    bool drawing_ = true;
    // Fences of the last frames sent to the GPU: a frame waits for the one two before it, so the
    // driver never queues more than a couple of frames of commands (and of memory).
    void* frameFences_[2] = {nullptr, nullptr};
    int nextFence_ = 0;
    DrawList drawList_;
    std::vector<Guest> guests_;
    std::vector<QuadVertex> batch_;
    struct QuadRun {
        Material* material;
        Texture* texture;
        const DrawItem* mesh;
        int first, count;
    };
    std::vector<QuadRun> runs_;
    std::unordered_map<std::string, bool> missing_;  // asset names already reported
};

// Registers the drawing components (Camera, SpriteRenderer, MeshFilter, MeshRenderer,
// ParticleEmitter, TextRenderer and the post effects) with their designer fields.
void registerRenderTypes();

}  // namespace eng
