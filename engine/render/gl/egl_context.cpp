// Headless OpenGL: Mesa's surfaceless EGL platform, no display and no surface; the renderer draws
// into its own framebuffers only.
#ifdef __EMSCRIPTEN__

#include "engine/render/gl/context.h"

namespace eng {

// The browser draws into its page's canvas only.
std::unique_ptr<GlContext> GlContext::createSurfaceless(std::string& error) {
    error = "drawing without a window is not available in the browser";
    return nullptr;
}

}  // namespace eng

#else

#include <epoxy/egl.h>

#include "engine/render/gl/context.h"

// Sanitizer builds: the address sanitizer of this toolchain misreads the dynamic TLS blocks of the
// GL driver libraries (loaded at run time) and its leak check then crashes at exit. Not tracking
// those blocks avoids that; run-time ASAN_OPTIONS still add to or override this default.
#if defined(__SANITIZE_ADDRESS__)
extern "C" const char* __asan_default_options() { return "intercept_tls_get_addr=0"; }
#endif

namespace eng {
namespace {

// One display for the whole process, never terminated: Mesa leaks at eglTerminate, and a
// display left initialised until exit costs nothing.
EGLDisplay sharedDisplay(std::string& error) {
    static EGLDisplay display = EGL_NO_DISPLAY;
    static bool tried = false;
    static std::string failure;
    if (!tried) {
        tried = true;
        if (epoxy_has_egl_extension(EGL_NO_DISPLAY, "EGL_MESA_platform_surfaceless"))
            display = eglGetPlatformDisplayEXT(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
        EGLint major = 0, minor = 0;
        if (display == EGL_NO_DISPLAY) {
            failure = "EGL: the surfaceless platform is not available";
        } else if (!eglInitialize(display, &major, &minor)) {
            failure = "EGL: eglInitialize failed (error " + std::to_string(eglGetError()) + ")";
            display = EGL_NO_DISPLAY;
        }
    }
    if (display == EGL_NO_DISPLAY) error = failure;
    return display;
}

class EglContext : public GlContext {
public:
    EGLDisplay display = EGL_NO_DISPLAY;
    EGLContext context = EGL_NO_CONTEXT;
    ~EglContext() override {
        if (context != EGL_NO_CONTEXT) {
            if (eglGetCurrentContext() == context) eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
            eglDestroyContext(display, context);
        }
    }
    bool makeCurrent() override {
        if (eglGetCurrentContext() == context) return true;
        return eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context) == EGL_TRUE;
    }
    void* nativeContext() const override { return context; }
};

}  // namespace

std::unique_ptr<GlContext> GlContext::createSurfaceless(std::string& error) {
    EGLDisplay display = sharedDisplay(error);
    if (display == EGL_NO_DISPLAY) return nullptr;
    if (!eglBindAPI(EGL_OPENGL_API)) {
        error = "EGL: OpenGL is not available";
        return nullptr;
    }
    // The surface type must be asked for explicitly: the default (window) matches nothing here.
    const EGLint configAttribs[] = {EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_RENDERABLE_TYPE, EGL_OPENGL_BIT,
                                    EGL_RED_SIZE, 8, EGL_GREEN_SIZE, 8, EGL_BLUE_SIZE, 8, EGL_ALPHA_SIZE, 8,
                                    EGL_NONE};
    EGLConfig config = nullptr;
    EGLint count = 0;
    if (!eglChooseConfig(display, configAttribs, &config, 1, &count) || count < 1) {
        error = "EGL: no usable configuration";
        return nullptr;
    }
    const EGLint contextAttribs[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 3,
                                     EGL_CONTEXT_OPENGL_PROFILE_MASK, EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT, EGL_NONE};
    auto ctx = std::make_unique<EglContext>();
    ctx->display = display;
    ctx->context = eglCreateContext(display, config, EGL_NO_CONTEXT, contextAttribs);
    if (ctx->context == EGL_NO_CONTEXT) {
        error = "EGL: cannot create an OpenGL 3.3 core context (error " + std::to_string(eglGetError()) + ")";
        return nullptr;
    }
    if (!ctx->makeCurrent()) {
        error = "EGL: cannot make the context current";
        return nullptr;
    }
    return ctx;
}

}  // namespace eng

#endif  // __EMSCRIPTEN__
