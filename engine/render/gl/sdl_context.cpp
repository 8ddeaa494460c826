// Windowed OpenGL: an SDL2 window with a 3.3 core context.
#include <SDL.h>

#include "engine/render/gl/context.h"
#include "engine/render/render.h"

namespace eng {
namespace {

// SDL's window, its GL context and the video subsystem under one owner. createWindow fills the
// fields in as each step succeeds, so the object from a failed start holds just what has to be
// undone.
class SdlContext : public GlContext {
public:
    SDL_Window* win = nullptr;
    SDL_GLContext context = nullptr;
    bool videoStarted = false;
    // Teardown runs in the reverse order of creation: context, window, then video. A step that
    // createWindow did not reach is skipped.
    ~SdlContext() override {
        if (context) SDL_GL_DeleteContext(context);
        if (win) SDL_DestroyWindow(win);
        if (videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    bool makeCurrent() override {
        if (SDL_GL_GetCurrentContext() == context) return true;
        return SDL_GL_MakeCurrent(win, context) == 0;
    }
    void swap() override { SDL_GL_SwapWindow(win); }
    bool hasWindow() const override { return true; }
    // The size is in pixels, not window units: with SDL_WINDOW_ALLOW_HIGHDPI, an 800 by 600 window
    // on a display scaled by two gives 1600 by 1200. False means there is no area to draw into.
    bool drawableSize(int& w, int& h) const override {
        SDL_GL_GetDrawableSize(win, &w, &h);
        return w > 0 && h > 0;
    }
    void setSize(int w, int h) override { SDL_SetWindowSize(win, w, h); }
    // The desktop kind of fullscreen covers the screen at its present resolution, so the display
    // mode does not change; 0 goes back to a window.
    void setFullscreen(bool on) override { SDL_SetWindowFullscreen(win, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0); }
#ifdef __EMSCRIPTEN__
    void setVSync(bool) override {}  // the browser shows a frame at each display refresh
#else
    void setVSync(bool on) override { SDL_GL_SetSwapInterval(on ? 1 : 0); }
#endif
    void* window() const override { return win; }
    void* nativeContext() const override { return context; }
};

}  // namespace

std::unique_ptr<GlContext> GlContext::createWindow(const DisplaySettings& d, const std::string& title,
                                                   std::string& error) {
    auto ctx = std::make_unique<SdlContext>();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("cannot start SDL video: ") + SDL_GetError();
        return nullptr;
    }
    ctx->videoStarted = true;
#ifdef __EMSCRIPTEN__
    // WebGL 2 in the page's canvas.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
#else
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
#endif
    // SDL reads the GL attributes while it creates the window and the context, so they have to be
    // set before SDL_CreateWindow.
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (d.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    ctx->win = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, d.width, d.height, flags);
    if (!ctx->win) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return nullptr;
    }
    ctx->context = SDL_GL_CreateContext(ctx->win);
    if (!ctx->context) {
        error = std::string("cannot create an OpenGL 3.3 core context: ") + SDL_GetError();
        return nullptr;
    }
    ctx->makeCurrent();
    // The swap interval belongs to the current context, so this has to follow makeCurrent.
    ctx->setVSync(d.vsync);
    return ctx;
}

}  // namespace eng
