// The OpenGL context the renderer draws with: an SDL2 window, or EGL with no surface at all.
#pragma once

#include <memory>
#include <string>

namespace eng {

struct DisplaySettings;

class GlContext {
public:
    virtual ~GlContext() = default;
    virtual bool makeCurrent() = 0;
    // Shows the default framebuffer (windowed only).
    virtual void swap() {}
    virtual bool hasWindow() const { return false; }
    // The window's drawing size in pixels; false when there is no window.
    virtual bool drawableSize(int& /*w*/, int& /*h*/) const { return false; }
    virtual void setSize(int /*w*/, int /*h*/) {}
    virtual void setFullscreen(bool /*on*/) {}
    virtual void setVSync(bool /*on*/) {}
    virtual void* window() const { return nullptr; }
    virtual void* nativeContext() const { return nullptr; }

    static std::unique_ptr<GlContext> createWindow(const DisplaySettings& d, const std::string& title, std::string& error);
    static std::unique_ptr<GlContext> createSurfaceless(std::string& error);
};

}  // namespace eng
