/*
 * Turns a camera's settings into pixel rectangles, matrices and conversions between world and
 * screen points. Position, rotation and projection settings come from viewSource(), which may be
 * another camera, while the pixel rectangle and its aspect ratio are this camera's own. A borrowed
 * view is therefore reshaped to the borrower's viewport. Attaching adds the camera to the Render
 * module and detaching removes it. An engine without that module still gets usable numbers from a
 * default screen size.
 */
#include "engine/render/camera.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/render/fields.h"
#include "engine/render/image_effect.h"
#include "engine/render/render.h"

namespace eng {

Render* Camera::render() const { return engine().module<Render>(); }

int Camera::screenWidth() const {
    Render* r = render();
    return r && r->width() > 0 ? r->width() : 1280;
}
int Camera::screenHeight() const {
    Render* r = render();
    return r && r->height() > 0 ? r->height() : 720;
}

// The edges are clamped, not the size, so a viewport partly off the screen is cut: x -0.25 with
// width 0.5 gives edges 0 and 0.25, a quarter of the screen wide.
Rect Camera::pixelRect() const {
    float w = static_cast<float>(screenWidth()), h = static_cast<float>(screenHeight());
    float x0 = std::clamp(viewport.x, 0.0f, 1.0f), y0 = std::clamp(viewport.y, 0.0f, 1.0f);
    float x1 = std::clamp(viewport.x + viewport.width, 0.0f, 1.0f);
    float y1 = std::clamp(viewport.y + viewport.height, 0.0f, 1.0f);
    return {std::round(x0 * w), std::round(y0 * h), std::round((x1 - x0) * w), std::round((y1 - y0) * h)};
}

float Camera::aspect() const {
    Rect r = pixelRect();
    // An empty rectangle yields 1, which keeps the projection free of a division by zero.
    return r.height > 0 ? r.width / r.height : 1.0f;
}

// The camera found is cached and used again until it disappears or its object goes inactive; only
// then is the name searched for again.
const Camera& Camera::viewSource() const {
    if (viewOf.empty()) return *this;
    Camera* src = viewSource_.get();
    if (!src || !src->object().activeInHierarchy()) {
        // Looked up at most once a frame while the named camera is missing.
        uint64_t frame = engine().time().frameCount();
        // viewLookupFrame_ starts at the largest value, so the first call does search. Several
        // calls per frame then cost one search.
        if (frame != viewLookupFrame_) {
            viewLookupFrame_ = frame;
            Object* o = engine().find(viewOf);
            src = o ? o->getComponent<Camera>() : nullptr;
            viewSource_ = src;
        } else {
            // The cached camera may exist but be inactive, so it is dropped here and the camera
            // falls back to its own view.
            src = nullptr;
        }
    }
    // One step only: a camera that itself borrows a view (or names itself) lends its own.
    if (!src || src == this) return *this;
    return *src;
}

Mat4 Camera::viewMatrix() const {
    const Transform& t = viewSource().transform();
    // The camera looks along its +z; OpenGL's eye looks along -z, hence the flip.
    Mat4 flip;
    // Element 10 is the z scale of the column-major matrix. Scale is passed as 1, so a scaled
    // camera object does not stretch the picture.
    flip.m[10] = -1.0f;
    return flip * Mat4::trs(t.position(), t.rotation(), {1, 1, 1}).inverse();
}

Mat4 Camera::projectionMatrix() const {
    const Camera& v = viewSource();
    // The limits keep the depth range above zero for both projections: nearClip 5 with farClip 2
    // gives planes at 5 and 5.001.
    float n = v.nearClip > 1e-4f ? v.nearClip : 1e-4f;
    float f = v.farClip > n + 1e-3f ? v.farClip : n + 1e-3f;
    if (v.projection == Projection::Orthographic) {
        // These are half sizes: orthographicSize 5 at an aspect of 2 shows 10 units of height and
        // 20 of width.
        float h = v.orthographicSize, w = v.orthographicSize * aspect();
        return Mat4::ortho(-w, w, -h, h, n, f);
    }
    return Mat4::perspective(v.fieldOfView, aspect(), n, f);
}

// The result is signed: points behind the camera give a negative distance.
float Camera::depthOf(Vec3 world) const {
    const Transform& t = viewSource().transform();
    return Vec3::dot(world - t.position(), t.forward());
}

// Only clip x, y and w are worked out, because the returned z is the distance from depthOf(), not
// a depth-buffer value. x / w runs from -1 to 1 across the viewport, so 0 lands in its middle.
Vec3 Camera::worldToScreenPoint(Vec3 world) const {
    Mat4 vp = viewProjection();
    const float* m = vp.m;
    float x = m[0] * world.x + m[4] * world.y + m[8] * world.z + m[12];
    float y = m[1] * world.x + m[5] * world.y + m[9] * world.z + m[13];
    float w = m[3] * world.x + m[7] * world.y + m[11] * world.z + m[15];
    if (std::fabs(w) < 1e-20f) w = 1e-20f;
    Rect r = pixelRect();
    return {r.x + (x / w * 0.5f + 0.5f) * r.width, r.y + (y / w * 0.5f + 0.5f) * r.height, depthOf(world)};
}

Vec3 Camera::screenToWorldPoint(Vec3 screen) const {
    Rect r = pixelRect();
    float nx = r.width > 0 ? (screen.x - r.x) / r.width * 2.0f - 1.0f : 0.0f;
    float ny = r.height > 0 ? (screen.y - r.y) / r.height * 2.0f - 1.0f : 0.0f;
    const Camera& v = viewSource();
    // In perspective the visible height grows with distance: 60 degrees at z 10 gives tan(30°) *
    // 10, about 5.77 units above the axis. At z 0 every screen point maps to the camera's
    // position. Orthographic size ignores z.
    float halfH = v.projection == Projection::Orthographic ? v.orthographicSize
                                                            : std::tan(v.fieldOfView * kDeg2Rad * 0.5f) * screen.z;
    float halfW = halfH * aspect();
    const Transform& t = v.transform();
    return t.position() + t.right() * (nx * halfW) + t.up() * (ny * halfH) + t.forward() * screen.z;
}

std::vector<ImageEffect*> Camera::imageEffects() const {
    std::vector<ImageEffect*> out;
    for (ImageEffect* e : object().getComponents<ImageEffect>())
        if (e->isActiveAndEnabled()) out.push_back(e);
    return out;
}

// Render is handed a raw pointer to this camera, so onDetaching() has to take it back.
void Camera::onAttached() {
    if (Render* r = render()) r->addCamera(this);
}
void Camera::onDetaching() {
    if (Render* r = render()) r->removeCamera(this);
}

void Camera::describe(TypeBuilder<Camera>& t) {
    t.field("projection", std::function<bool(Camera&, const Json&, LoadContext&)>(
                              [](Camera& c, const Json& j, LoadContext&) {
                                  int v = 0;
                                  // The index of the name is cast to the enum, so this list must
                                  // keep the order of Projection. A value that does not match
                                  // leaves the camera unchanged.
                                  if (!loadEnumByName(v, j, {"Perspective", "Orthographic"})) return false;
                                  c.projection = static_cast<Projection>(v);
                                  return true;
                              }));
    // A boolean spelling of the same setting; it writes the same member as "projection".
    t.field("orthographic", std::function<bool(Camera&, const Json&, LoadContext&)>(
                                [](Camera& c, const Json& j, LoadContext&) {
                                    if (!j.is_boolean()) return false;
                                    c.projection = j.get<bool>() ? Projection::Orthographic : Projection::Perspective;
                                    return true;
                                }));
    t.field("fieldOfView", &Camera::fieldOfView);
    t.field("orthographicSize", &Camera::orthographicSize);
    t.field("nearClip", &Camera::nearClip);
    t.field("farClip", &Camera::farClip);
    t.field("depth", &Camera::depth);
    t.field("clearFlags", std::function<bool(Camera&, const Json&, LoadContext&)>(
                              [](Camera& c, const Json& j, LoadContext&) {
                                  int v = 0;
                                  // As with the projection, the order of the names must follow
                                  // CameraClear.
                                  if (!loadEnumByName(v, j, {"SolidColor", "DepthOnly", "Nothing"})) return false;
                                  c.clearFlags = static_cast<CameraClear>(v);
                                  return true;
                              }));
    t.field("backgroundColor", &Camera::backgroundColor);
    t.field("cullingMask", &Camera::cullingMask);
    t.field("viewOf", &Camera::viewOf);
    t.field("drawInto", &Camera::drawInto);
    t.field("viewport", std::function<bool(Camera&, const Json&, LoadContext&)>(
                            [](Camera& c, const Json& j, LoadContext&) {
                                if (!j.is_array() || j.size() != 4) return false;
                                // Numbers are gathered here first, so a bad element leaves the old
                                // viewport whole. The order is x, y, width, height: [0.5, 0, 0.5,
                                // 1] is the right half of the screen.
                                float v[4];
                                for (int i = 0; i < 4; ++i) {
                                    double d;
                                    if (!readNumber(j[i], d)) return false;
                                    v[i] = static_cast<float>(d);
                                }
                                c.viewport = {v[0], v[1], v[2], v[3]};
                                return true;
                            }));
}

}  // namespace eng
