/*
 * Produces each frame: cameras are taken in depth order, their visible renderers fill draw lists,
 * and the lists are batched and drawn into an off-screen backbuffer. Image effects run per camera
 * on pictures borrowed from a pool, overlays follow after the last camera, and the result is then
 * copied to the window. draw leads through renderFrame and drawCamera to drawItems, and afterwards
 * paces the loop when there is a window. Some cameras are guests, drawn in the middle of a host
 * camera's items. Nothing is drawn unless the constructor got a context and ran as far as setting
 * ready_.
 */
#include "engine/render/render.h"

#include <SDL.h>
#include "engine/render/gl/gl_api.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <thread>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/render/camera.h"
#include "engine/render/draw_list.h"
#include "engine/render/gl/context.h"
#include "engine/render/gl/device.h"
#include "engine/render/image_effect.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"

namespace eng {
namespace {

// SDL calls a watch as an event enters the queue, so quitting works even if no code polls for it.
// The return value of a watch is ignored.
int quitWatch(void* userdata, SDL_Event* e) {
    if (e->type == SDL_QUIT) static_cast<Engine*>(userdata)->quit();
    return 1;
}

double nowSeconds() {
    using namespace std::chrono;
    // pace turns these seconds back into a steady_clock time point, so both must use the same
    // clock.
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// False when the box lies wholly outside one side of the camera's view.
bool inView(const Mat4& vp, const Bounds& b) {
    Vec3 lo = b.min(), hi = b.max();
    int out[6] = {0, 0, 0, 0, 0, 0};
    for (int i = 0; i < 8; ++i) {
        // The bits of i choose the corner: i = 5 (binary 101) takes hi.x, lo.y and hi.z.
        Vec3 p{i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z};
        const float* m = vp.m;
        float x = m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12];
        float y = m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13];
        float z = m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14];
        float w = m[3] * p.x + m[7] * p.y + m[11] * p.z + m[15];
        // Each counter holds how many corners lie beyond one side of the view, tested in clip
        // space without dividing by w. With x = 3 and w = 2 the corner is past the right side and
        // out[1] grows by one.
        out[0] += x < -w;
        out[1] += x > w;
        out[2] += y < -w;
        out[3] += y > w;
        out[4] += z < -w;
        out[5] += z > w;
    }
    // Only a box with all 8 corners beyond the same side is dropped. A box that surrounds the view
    // has corners beyond different sides and is rightly kept.
    for (int k : out)
        if (k == 8) return false;
    return true;
}

// Grows `lo`/`hi` (normalised device coordinates) by the box as the camera sees it; false when a
// corner lies behind the camera, where no rectangle on screen holds it.
bool growArea(const Mat4& vp, const Bounds& b, Vec2& lo, Vec2& hi) {
    Vec3 l = b.min(), h = b.max();
    for (int i = 0; i < 8; ++i) {
        Vec3 p{i & 1 ? h.x : l.x, i & 2 ? h.y : l.y, i & 4 ? h.z : l.z};
        const float* m = vp.m;
        float x = m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12];
        float y = m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13];
        float w = m[3] * p.x + m[7] * p.y + m[11] * p.z + m[15];
        // Written as a negation so that a NaN fails too; it also keeps the divisions below away
        // from zero. lo and hi may already hold some corners when this returns, so the caller must
        // not use them after a false.
        if (!(w > 1e-6f)) return false;
        x /= w;
        y /= w;
        lo = {std::min(lo.x, x), std::min(lo.y, y)};
        hi = {std::max(hi.x, x), std::max(hi.y, y)};
    }
    return true;
}

// Strictly before: an item equal in layer and order to a guest does not count, so drawCamera draws
// it after that guest.
bool sortsBefore(const DrawItem& it, int layer, int order) {
    return it.layer != layer ? it.layer < layer : it.order < order;
}

}  // namespace

Render::Render(Engine& engine, RenderOptions options) : engine_(engine), options_(std::move(options)) {
    if (options_.display.width < 1) options_.display.width = 1280;
    if (options_.display.height < 1) options_.display.height = 720;
    if (options_.headless) {
        context_ = GlContext::createSurfaceless(error_);
    } else {
        context_ = GlContext::createWindow(options_.display, options_.title, error_);
        if (context_) SDL_AddEventWatch(quitWatch, &engine_);
    }
    // Returning here skips the line that sets ready_, on which renderFrame, readPixels and finish
    // depend.
    if (!context_) return;
    width_ = options_.display.width;
    height_ = options_.display.height;
    // The drawable size in pixels can differ from the requested window size, as on high-density
    // displays, so it wins when it is known.
    if (int w, h; context_->drawableSize(w, h)) {
        width_ = w;
        height_ = h;
    }
    device_ = std::make_unique<Device>();
    graphics_ = std::make_unique<Graphics>(*device_);
    fonts_.setAssetsDir(options_.assetsDir);
    canvas_ = std::make_unique<ScreenCanvas>(*device_, fonts_);
    makeBuiltinSprites();
    loadShaders();
    spriteMaterial_ = Material::create(shader("Sprite"));
    meshMaterial_ = Material::create(shader("VertexColor"));
    MaterialRef copy = Material::create(shader("Blit"));
    // Two copy materials are kept: this one replaces what is in the target, the premultiplied one
    // below lays a picture over it.
    copy->setBlend(BlendMode::Opaque);
    graphics_->setCopyMaterial(copy);
    MaterialRef copyOver = Material::create(shader("Blit"));
    copyOver->setBlend(BlendMode::Premultiplied);
    graphics_->setBlendedCopyMaterial(copyOver);
    canvas_->setDefaultMaterial(spriteMaterial_);
    backbuffer_ = std::make_unique<RenderTexture>(width_, height_);
    graphics_->setScreen(backbuffer_.get());
    device_->bindTarget(backbuffer_->glFramebuffer(), width_, height_);
    device_->clear(Color::black());
    ready_ = true;
    // Cameras and renderers made before the renderer was installed join now.
    for (auto& o : engine_.objects())
        for (auto& c : o->components()) {
            if (auto* cam = dynamic_cast<Camera*>(c.get())) addCamera(cam);
            if (auto* r = dynamic_cast<Renderer*>(c.get())) addRenderer(r);
        }
}

Render::~Render() {
    if (!context_) return;
    if (!options_.headless) SDL_DelEventWatch(quitWatch, &engine_);
    // GL deletes act on the current context, so it must be this one before anything below is
    // released.
    context_->makeCurrent();
    if (device_) device_->makeCurrentId();
    for (void*& f : frameFences_)
        if (f) glDeleteSync(static_cast<GLsync>(f)), f = nullptr;
    // Every GL object goes while its context is current; the context goes last.
    pool_.clear();
    fonts_.clear();
    canvas_.reset();
    graphics_.reset();
    spriteMaterial_.reset();
    meshMaterial_.reset();
    materials_.clear();
    sprites_.clear();
    textures_.clear();
    shaders_.clear();
    backbuffer_.reset();
    device_.reset();
    // From here on a mesh that outlives this object and holds another id makes no GL call in
    // releaseGpu; it only forgets its names.
    gl::setCurrentContextId(0);
    context_.reset();
}

// ---------------------------------------------------------------- display

void Render::setResolution(int w, int h) {
    if (w < 1 || h < 1 || w > 16384 || h > 16384) {
        log::warning("Ignored the resolution " + std::to_string(w) + "x" + std::to_string(h));
        return;
    }
    options_.display.width = w;
    options_.display.height = h;
    // Only the window is resized here. renderFrame notices the new size and rebuilds the
    // backbuffer.
    if (context_ && context_->hasWindow()) context_->setSize(w, h);
}

void Render::setFullscreen(bool on) {
    options_.display.fullscreen = on;
    if (context_) context_->setFullscreen(on);
}

void Render::setVSync(bool on) {
    options_.display.vsync = on;
    if (context_) context_->setVSync(on);
}

void Render::setTargetFrameRate(int fps) { options_.display.targetFrameRate = fps; }

void* Render::nativeWindow() const { return context_ ? context_->window() : nullptr; }
void* Render::nativeGlContext() const { return context_ && context_->hasWindow() ? context_->nativeContext() : nullptr; }

bool Render::imageEffectsSupported() const { return graphics_ && graphics_->imageEffectsSupported(); }

// ---------------------------------------------------------------- registration

void Render::addCamera(Camera* c) { cameras_.push_back(c); }
void Render::removeCamera(Camera* c) { std::erase(cameras_, c); }
void Render::addRenderer(Renderer* r) { renderers_.add(r); }
void Render::removeRenderer(Renderer* r) { renderers_.remove(r); }

std::vector<Camera*> Render::activeCameras() const {
    std::vector<Camera*> out;
    for (Camera* c : cameras_)
        if (c->isActiveAndEnabled() && !c->removalPending()) out.push_back(c);
    // The sort is stable, so cameras of equal depth keep the order in which they were added, and
    // the later one draws on top.
    std::stable_sort(out.begin(), out.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
    return out;
}

Camera* Render::mainCamera() const {
    // The main camera is the one drawn last: with depths 0, 1, 1 it is the second camera of depth
    // 1. Guest cameras count here too.
    auto cams = activeCameras();
    return cams.empty() ? nullptr : cams.back();
}

int Render::addOverlay(OverlayPhase phase, int order, std::function<void(ScreenCanvas&)> pass) {
    int id = nextOverlay_++;
    overlays_.push_back({id, phase, order, std::move(pass)});
    return id;
}

void Render::removeOverlay(int id) {
    std::erase_if(overlays_, [id](const Overlay& o) { return o.id == id; });
}

// ---------------------------------------------------------------- the frame

void Render::frameStart() {
    // Pumping gathers events, which triggers quitWatch, but leaves them in the queue for other
    // code to read.
    if (context_ && context_->hasWindow()) SDL_PumpEvents();
}

void Render::draw() {
    if (drawing_) renderFrame();
    // A window keeps to the frame-rate target whether or not the frame was drawn.
    if (context_ && context_->hasWindow()) pace();
}

void Render::renderFrame() {
    if (!ready_) return;
    context_->makeCurrent();
    device_->makeCurrentId();
    device_->invalidate();
    device_->resetCounters();
    // Stepped before any drawing, because the number goes to markVisible and drawMesh, and
    // Mesh::bindForDraw tells a new frame from the last one by such a number.
    ++frame_;
    device_->frame = frame_;
    // Wrapped so a long session keeps the float's precision for the shaders' motion.
    device_->time = static_cast<float>(std::fmod(engine_.time().timeExact(), 3600.0));
    stats_ = {};
    // The configured size is the fallback for when the context reports no drawable size.
    int w = options_.display.width, h = options_.display.height;
    if (int dw, dh; context_->drawableSize(dw, dh)) {
        w = dw;
        h = dh;
    }
    if (w != backbuffer_->width() || h != backbuffer_->height()) {
        backbuffer_ = std::make_unique<RenderTexture>(w, h);
        // The old backbuffer is destroyed by the assignment above, so graphics_ must be given the
        // new pointer at once.
        graphics_->setScreen(backbuffer_.get());
    }
    width_ = w;
    height_ = h;
    device_->bindTarget(backbuffer_->glFramebuffer(), w, h);
    std::vector<Camera*> all = activeCameras();
    // Cameras that draw inside another draw there, not in their own depth place.
    auto hostOf = [&](const Camera* c) -> Camera* {
        // A host may not be a guest itself, so hosting never nests. If several cameras share the
        // name, the first in depth order is the host; if none matches, the camera draws in its own
        // depth place.
        if (c->drawInto.empty()) return nullptr;
        for (Camera* h : all)
            if (h != c && h->drawInto.empty() && h->object().name() == c->drawInto) return h;
        return nullptr;
    };
    std::vector<Camera*> cams;
    for (Camera* c : all)
        if (!hostOf(c)) cams.push_back(c);
    // The screen starts black unless the first camera clears all of it anyway.
    bool covered = !cams.empty() && cams.front()->clearFlags == CameraClear::SolidColor &&
                   cams.front()->imageEffects().empty() && cams.front()->pixelRect() == Rect(0, 0, static_cast<float>(w), static_cast<float>(h));
    // A first camera with effects draws into a pool picture, and one with a smaller rectangle
    // leaves a border, so both still need this clear.
    if (!covered) device_->clear(Color::black());

    std::vector<Camera*> guests;
    for (Camera* cam : cams) {
        guests.clear();
        // Equal counts mean there are no guests, which spares the search through all cameras for
        // each host.
        if (cams.size() != all.size())
            for (Camera* c : all)
                if (hostOf(c) == cam) guests.push_back(c);
        drawCamera(*cam, guests);
    }

    device_->bindTarget(backbuffer_->glFramebuffer(), w, h);
    canvas_->begin(w, h);
    // Iterating over a copy lets a pass add or remove overlays while it runs; the change counts
    // from the next frame.
    auto passes = overlays_;
    std::stable_sort(passes.begin(), passes.end(), [](const Overlay& a, const Overlay& b) {
        if (a.phase != b.phase) return a.phase < b.phase;
        return a.order < b.order;
    });
    for (const Overlay& o : passes) {
        // Each pass has its own try, so one that throws does not keep the later passes or the
        // present from running.
        try {
            o.fn(*canvas_);
        } catch (const std::exception& e) {
            log::exception(std::string("Exception in an overlay pass: ") + e.what());
        }
        canvas_->flush();
        // Code outside the renderer (immediate-mode UI) may have changed any GL state.
        device_->invalidate();
        device_->bindTarget(backbuffer_->glFramebuffer(), w, h);
    }
    canvas_->end();
    stats_.drawCalls = device_->drawCalls();
    pool_.endFrame();
    present();
    limitQueuedFrames();
}

void Render::limitQueuedFrames() {
    // The browser queues no frames beyond the one it shows, and WebGL waits on no fence.
#ifndef __EMSCRIPTEN__
    // Nothing else waits for the GPU headless, nor in a window whose swap returns at once: without
    // this the driver queues every frame's commands and memory grows with the number of frames.
    void*& slot = frameFences_[nextFence_];
    // The two slots alternate, so this one holds the fence set two frames ago: frame 5 waits for
    // frame 3. That lets the CPU run ahead of the GPU without letting the queue grow.
    if (slot) {
        auto fence = static_cast<GLsync>(slot);
        // The timeout is one second in nanoseconds. The result is not looked at, so a stalled GPU
        // delays a frame but cannot block the loop for ever.
        glClientWaitSync(fence, GL_SYNC_FLUSH_COMMANDS_BIT, 1000000000ull);
        glDeleteSync(fence);
    }
    slot = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    // Without a swap nothing else is sure to send the commands and the new fence to the GPU.
    glFlush();
    nextFence_ = (nextFence_ + 1) % 2;
#endif
}

// Fills and sorts the list with what the camera sees. If area is given, it receives the part of
// the view that holds the drawn items, as fractions from 0 to 1 measured from the lower left.
void Render::collect(Camera& cam, const Mat4& vp, DrawList& list, Rect* area) {
    list.clear();
    // The limits start inside out, so the first corner sets both of them.
    Vec2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
    bool whole = false;
    for (Renderer* r : renderers_) {
        if (!r->isActiveAndEnabled() || r->removalPending()) continue;
        if (!cam.drawsLayer(r->object().layer())) continue;
        Bounds b = r->bounds();
        if (!inView(vp, b)) continue;
        r->markVisible(frame_);
        size_t before = list.items.size();
        engine_.guarded(r, "draw", [&] { r->collect(list, cam); });
        stats_.sprites += static_cast<int>(list.items.size() - before);
        // Only renderers that really added items widen the area. One box with a corner behind the
        // camera makes the result the whole view, and then no further boxes need projecting.
        if (area && !whole && list.items.size() != before) whole = !growArea(vp, b, lo, hi);
    }
    // Comes before the early return because drawCamera always needs sorted items: it reads a
    // guest's place from the front one and splits the host's list by order.
    list.sort();
    if (!area) return;
    if (whole) {
        *area = {0, 0, 1, 1};
        return;
    }
    // x limits of -0.5 and 2 are cut to -0.5 and 1, which gives a start of 0.25 and a width of
    // 0.75. If nothing was drawn, the untouched limits clamp to 1 and -1 and end in the empty case
    // below.
    float x0 = std::clamp(lo.x, -1.0f, 1.0f), y0 = std::clamp(lo.y, -1.0f, 1.0f);
    float x1 = std::clamp(hi.x, -1.0f, 1.0f), y1 = std::clamp(hi.y, -1.0f, 1.0f);
    if (x1 <= x0 || y1 <= y0) {
        *area = {0, 0, 0, 0};
        return;
    }
    *area = {(x0 + 1) * 0.5f, (y0 + 1) * 0.5f, (x1 - x0) * 0.5f, (y1 - y0) * 0.5f};
}

void Render::drawCamera(Camera& cam, const std::vector<Camera*>& guests) {
    Rect px = cam.pixelRect();
    if (px.width < 1 || px.height < 1) return;
    ++stats_.cameras;
    Mat4 vp = cam.viewProjection();
    std::vector<ImageEffect*> effects = cam.imageEffects();
    std::vector<CameraHook*> hooks;
    for (CameraHook* h : cam.object().getComponents<CameraHook>())
        if (h->isActiveAndEnabled()) hooks.push_back(h);
    for (CameraHook* h : hooks) engine_.guarded(h, "onPreRender", [&] { h->onPreRender(cam); });

    // The guests' items first: where each goes among the host's depends on them.
    if (guests_.size() < guests.size()) guests_.resize(guests.size());
    // Counts the slots filled in this frame. A skipped guest's slot is reused by the next one, and
    // entries past the count are left over from before, kept so their lists can reuse memory.
    size_t guestCount = 0;
    for (Camera* gc : guests) {
        Rect gpx = gc->pixelRect();
        if (gpx.width < 1 || gpx.height < 1) continue;
        Guest& g = guests_[guestCount];
        g.camera = gc;
        g.hooks.clear();
        for (CameraHook* h : gc->object().getComponents<CameraHook>())
            if (h->isActiveAndEnabled()) g.hooks.push_back(h);
        for (CameraHook* h : g.hooks) engine_.guarded(h, "onPreRender", [&] { h->onPreRender(*gc); });
        // Read after the guest's own hooks, so that changes they make to the camera can take
        // effect in this frame.
        g.viewProjection = gc->viewProjection();
        collect(*gc, g.viewProjection, g.list, &g.content);
        if (g.list.items.empty()) continue;  // nothing in view: it draws nothing
        // A guest goes in as one block, placed by its first sorted item, even if its other items
        // have higher layers or orders.
        g.layer = g.list.items.front().layer;
        g.order = g.list.items.front().order;
        ++guestCount;
    }
    // The merge further down only moves forward through the host's items, so the guests must be in
    // the same layer and order sequence.
    std::stable_sort(guests_.begin(), guests_.begin() + static_cast<std::ptrdiff_t>(guestCount),
                     [](const Guest& a, const Guest& b) {
                         return a.layer != b.layer ? a.layer < b.layer : a.order < b.order;
                     });

    RenderTexture* source = nullptr;
    int sw = static_cast<int>(px.width), sh = static_cast<int>(px.height);
    if (!effects.empty() && graphics_->imageEffectsSupported()) {
        // runImageEffects gives this picture back to the pool.
        source = pool_.acquire(sw, sh);
        if (cam.clearFlags != CameraClear::SolidColor) {
            // Effects over what is on screen start from a copy of it.
            // Names first: making a framebuffer binds it.
            unsigned from = backbuffer_->glFramebuffer(), to = source->glFramebuffer();
            glBindFramebuffer(GL_READ_FRAMEBUFFER, from);
            glBindFramebuffer(GL_DRAW_FRAMEBUFFER, to);
            // A blit is clipped by the scissor test, so a rectangle left over from earlier drawing
            // would cut the copy.
            glDisable(GL_SCISSOR_TEST);
            int x = static_cast<int>(px.x), y = static_cast<int>(px.y);
            glBlitFramebuffer(x, y, x + sw, y + sh, 0, 0, sw, sh, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        }
    }
    auto bindOwnTarget = [&] {
        if (source) {
            device_->bindTarget(source->glFramebuffer(), sw, sh);
        } else {
            device_->bindTarget(backbuffer_->glFramebuffer(), width_, height_);
            device_->setViewport(px);
            // A clear ignores the viewport but obeys the scissor, so this is what keeps the
            // camera's background inside its own rectangle.
            device_->setScissor(&px);
        }
    };
    bindOwnTarget();
    if (cam.clearFlags == CameraClear::SolidColor) device_->clear(cam.backgroundColor);

    DrawList& list = drawList_;
    Rect content;
    collect(cam, vp, list, source ? &content : nullptr);
    size_t from = 0;
    // Merges guests into the host's items. With host orders 3, 5, 8 in one layer and a guest at
    // order 5, item 3 is drawn, then the guest, then items 5 and 8.
    for (size_t i = 0; i < guestCount; ++i) {
        Guest& g = guests_[i];
        size_t to = from;
        while (to < list.items.size() && sortsBefore(list.items[to], g.layer, g.order)) ++to;
        drawItems(list, vp, from, to);
        from = to;
        drawGuest(g, source);
        // drawGuest leaves another target bound and the scissor off, so the host's target is set
        // again before its next items.
        bindOwnTarget();
    }
    drawItems(list, vp, from, list.items.size());

    graphics_->beginCamera(&cam, vp, px);
    if (source) graphics_->setContentArea(content);
    for (CameraHook* h : hooks) engine_.guarded(h, "onPostRender", [&] { h->onPostRender(cam); });

    if (source) runImageEffects(effects, source, nullptr);
    graphics_->endCamera();
    device_->setScissor(nullptr);
}

// Runs a camera's effects in turn from `source` (released on the way) into `finalTarget` (the
// screen when null). A failed effect passes the picture through unchanged.
void Render::runImageEffects(const std::vector<ImageEffect*>& effects, RenderTexture* source,
                             RenderTexture* finalTarget) {
    // Expects at least one effect, as both callers ensure; with none the loop would not run and
    // the source would never be released.
    RenderTexture* current = source;
    for (size_t i = 0; i < effects.size(); ++i) {
        ImageEffect* e = effects[i];
        bool last = i + 1 == effects.size();
        // Three effects go from the source to A, from A to B and from B to the final target. Each
        // input is released after its use, so no more than two pool pictures are held at a time.
        RenderTexture* dst = last ? finalTarget : pool_.acquire(current->width(), current->height());
        graphics_->setRenderTarget(dst);
        bool failed = false;
        try {
            e->onRenderImage(*current, dst);
        } catch (const std::exception& ex) {
            Engine::reportFailure(e, "onRenderImage", ex.what());
            failed = true;
        } catch (...) {
            Engine::reportFailure(e, "onRenderImage", "unknown failure");
            failed = true;
        }
        // Copies the unchanged input over whatever the failed effect had drawn, so the next effect
        // or the screen still gets a full picture.
        if (failed) graphics_->blit(*current, dst);
        pool_.release(current);
        current = last ? nullptr : dst;
    }
}

void Render::drawGuest(Guest& g, RenderTexture* hostTarget) {
    Camera& cam = *g.camera;
    Rect px = cam.pixelRect();
    ++stats_.cameras;
    std::vector<ImageEffect*> effects = cam.imageEffects();
    RenderTexture* source = nullptr;
    if (!effects.empty() && graphics_->imageEffectsSupported()) {
        // Its own picture for its effects, cleared to transparent black whatever its background:
        // only what it draws reaches the host's picture, laid over it by the effects' result.
        source = pool_.acquire(static_cast<int>(px.width), static_cast<int>(px.height));
        device_->bindTarget(source->glFramebuffer(), source->width(), source->height());
        // Only the part its effects read is cleared and drawn.
        float x0 = 1, y0 = 1, x1 = 0, y1 = 0;
        // Joins the areas that the effects ask for, starting from inside-out limits.
        for (ImageEffect* e : effects) {
            Rect a = e->readArea(g.content);
            x0 = std::min(x0, a.x), y0 = std::min(y0, a.y);
            x1 = std::max(x1, a.xMax()), y1 = std::max(y1, a.yMax());
        }
        float w = static_cast<float>(source->width()), h = static_cast<float>(source->height());
        // Rounded outwards to whole pixels so that no partly covered pixel is lost: on a width of
        // 101, 0.25 to 0.75 becomes 25 to 76.
        x0 = std::floor(std::clamp(x0, 0.0f, 1.0f) * w), y0 = std::floor(std::clamp(y0, 0.0f, 1.0f) * h);
        x1 = std::ceil(std::clamp(x1, 0.0f, 1.0f) * w), y1 = std::ceil(std::clamp(y1, 0.0f, 1.0f) * h);
        // If the joined area is empty, the limits remain inside out; the max turns that into a
        // size of zero instead of a negative one.
        Rect part{x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
        device_->setScissor(&part);
        device_->clear(Color(0, 0, 0, 0));
    } else if (hostTarget) {
        // Without effects its items lie straight over the host's picture.
        device_->bindTarget(hostTarget->glFramebuffer(), hostTarget->width(), hostTarget->height());
    } else {
        device_->bindTarget(backbuffer_->glFramebuffer(), width_, height_);
        device_->setViewport(px);
        device_->setScissor(&px);
    }
    drawItems(g.list, g.viewProjection, 0, g.list.items.size());

    graphics_->beginCamera(&cam, g.viewProjection, px);
    graphics_->setContentArea(g.content);
    for (CameraHook* h : g.hooks) engine_.guarded(h, "onPostRender", [&] { h->onPostRender(cam); });
    if (source) {
        // This mode must hold for the guest's effects only, so it is switched off straight after
        // them; the host's own effects run later with normal copies.
        graphics_->setCopiesOver(true, hostTarget);
        runImageEffects(effects, source, hostTarget);
        graphics_->setCopiesOver(false, nullptr);
    }
    graphics_->endCamera();
    device_->setScissor(nullptr);
}

void Render::drawItems(DrawList& list, const Mat4& vp, size_t from, size_t to) {
    // Quads of consecutive items with the same material and texture form one draw; all quads of
    // the range go up in one upload.
    using Run = QuadRun;
    batch_.clear();
    runs_.clear();
    for (size_t i = from; i < to; ++i) {
        const DrawItem& it = list.items[i];
        if (it.mesh) {
            // A mesh is a run of its own, so quads before and after it are not joined and the
            // sorted order stays intact.
            runs_.push_back({it.material, nullptr, &it, 0, 0});
            continue;
        }
        if (it.quadCount == 0 || !it.material) continue;
        // Runs count in quads of four vertices, not in vertices, and index into batch_ rather than
        // into the list's own quads.
        int first = static_cast<int>(batch_.size() / 4);
        const QuadVertex* src = list.quads.data() + static_cast<size_t>(it.firstQuad) * 4;
        batch_.insert(batch_.end(), src, src + static_cast<size_t>(it.quadCount) * 4);
        // Only the last run may grow, since joining an earlier one would change what lies on top.
        // Items of 1 and 2 quads with the same material and texture, then 1 quad with another
        // texture, give the runs (first 0, count 3) and (first 3, count 1).
        if (!runs_.empty() && !runs_.back().mesh && runs_.back().material == it.material &&
            runs_.back().texture == it.texture)
            runs_.back().count += static_cast<int>(it.quadCount);
        else
            runs_.push_back({it.material, it.texture, nullptr, first, static_cast<int>(it.quadCount)});
    }
    if (runs_.empty()) return;
    if (!batch_.empty()) device_->uploadQuads(batch_.data(), static_cast<int>(batch_.size() / 4));
    // Quads are drawn without a transform of their own, so their vertices must already be in world
    // space; meshes bring a model matrix.
    Mat4 identity;
    for (const Run& r : runs_) {
        if (r.mesh) {
            // When useMaterial returns false the run is skipped and the rest of the list still
            // draws.
            if (device_->useMaterial(*r.material, nullptr, vp, r.mesh->model)) device_->drawMesh(*r.mesh->mesh, frame_);
            continue;
        }
        if (device_->useMaterial(*r.material, r.texture, vp, identity)) device_->drawQuadRange(r.first, r.count);
    }
}

void Render::present() {
    if (!context_->hasWindow()) return;
    int dw = width_, dh = height_;
    context_->drawableSize(dw, dh);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, backbuffer_->glFramebuffer());
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glDisable(GL_SCISSOR_TEST);
    // Linear filtering matters only when the window's size differs from the backbuffer's, for
    // instance if it changed during the frame.
    glBlitFramebuffer(0, 0, backbuffer_->width(), backbuffer_->height(), 0, 0, dw, dh, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    context_->swap();
}

void Render::pace() {
    // Frames are due one period after the previous one's due time, so the sleeps' own lateness
    // does not add up; a frame later than a period moves the schedule instead of starting a burst of
    // catch-up frames. The wait is a sleep: a swap that returns at once must not cost a busy core.
    int fps = options_.display.targetFrameRate;
#ifdef __EMSCRIPTEN__
    fps = 0;  // the browser paces the frames (one a display refresh); a sleep would stop the page
#endif
    if (fps <= 0) return;
    double period = 1.0 / fps;
    double now = nowSeconds();
    // At 50 fps the period is 0.02: with the last due time 10.00 and now 10.015, the thread sleeps
    // until 10.02. If now is 10.05 instead, the schedule moves to 10.03, so the next frame is due
    // at 10.05 and the rest of the delay is dropped.
    double due = lastPresent_ + period;
    if (due - now > period) {
        lastPresent_ = now;  // never more than a period ahead (the clock was set back)
    } else if (due > now) {
        std::this_thread::sleep_until(std::chrono::steady_clock::time_point(
            std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(due))));
        lastPresent_ = due;
    } else {
        // Late: at most one period is made up by the next frame.
        lastPresent_ = std::max(due, now - period);
    }
}

Image Render::readPixels() {
    Image img;
    if (!ready_) return img;
    context_->makeCurrent();
    device_->makeCurrentId();
    int w = backbuffer_->width(), h = backbuffer_->height();
    img = Image(w, h);
    std::vector<uint8_t> raw(static_cast<size_t>(w) * h * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, backbuffer_->glFramebuffer());
    // Rows must arrive without padding for the copy below; an alignment of 8 left by other code
    // would pad a 3-pixel row from 12 to 16 bytes.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
    size_t row = static_cast<size_t>(w) * 4;
    // GL delivers the bottom row first, while the image starts at the top, so rows are copied in
    // reverse: with a height of 3, image row 0 comes from raw row 2.
    for (int y = 0; y < h; ++y) std::memcpy(img.pixels.data() + row * y, raw.data() + row * (h - 1 - y), row);
    return img;
}

bool Render::saveScreenshot(const std::string& path) {
    Image img = readPixels();
    // readPixels returns an empty image when the renderer is not ready, which is reported here as
    // a failed save.
    if (img.empty() || !img.savePng(path)) {
        log::error("Could not save the screenshot \"" + printable(path) + "\"");
        return false;
    }
    log::info("Saved the screenshot \"" + printable(path) + "\"");
    return true;
}

void Render::finish() {
    // Blocks until the GPU has completed every command given so far, unlike limitQueuedFrames,
    // which waits only for an older frame.
    if (ready_) glFinish();
}

}  // namespace eng
