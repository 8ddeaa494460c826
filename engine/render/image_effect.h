// Components that work on a camera's picture after it has drawn. Put them on the camera's object.
#pragma once

#include "engine/core/component.h"
#include "engine/render/graphics.h"
#include "engine/render/render_texture.h"

namespace eng {

class Camera;
class Render;

// An image effect reads `source` (the camera's picture, or the previous effect's output) and
// writes `destination` (null: the screen). Enabled effects run in component order; a disabled
// or removed one drops out of the chain. When the camera clears depth only, the source starts
// as a copy of what is already on screen.
class ImageEffect : public Behaviour {
public:
    virtual void onRenderImage(RenderTexture& source, RenderTexture* destination) = 0;
    // The part of its source an effect reads (fractions of the picture), given the part that
    // holds what the camera drew (Graphics::contentArea). A camera drawn inside another clears
    // and draws only the union of its effects' parts; the whole picture unless an effect says less.
    virtual Rect readArea(Rect /*content*/) const { return {0, 0, 1, 1}; }

protected:
    // The drawing helpers; valid while the renderer runs (null in engines without one).
    Graphics* graphics() const;
    Render* render() const;
};

// Behaviours on a camera's object whose onPostRender runs after that camera has drawn its
// scene, before its image effects (immediate line drawing through Graphics::drawLines).
class CameraHook : public Behaviour {
public:
    virtual void onPreRender(Camera&) {}
    virtual void onPostRender(Camera&) {}

protected:
    Graphics* graphics() const;
};

}  // namespace eng
