/*
 * Turns a sprite into four world-space corners, which give both its bounds and the quad queued for
 * a camera. Without a sprite the bounds shrink to the object's position and nothing is queued.
 */
#include "engine/render/sprite_renderer.h"

#include <algorithm>

#include "engine/core/object.h"
#include "engine/render/camera.h"
#include "engine/render/draw_list.h"

namespace eng {
namespace {

// The pivot lands on the local origin: a 2 x 1 sprite with pivot 0.5, 0.5 spans x -1..1 and y
// -0.5..0.5. Corners run counter-clockwise from the bottom left.
std::array<Vec3, 4> corners(const Sprite& s, const Mat4& m) {
    Vec2 size = s.size();
    float x0 = -s.pivot().x * size.x, y0 = -s.pivot().y * size.y;
    float x1 = x0 + size.x, y1 = y0 + size.y;
    return {m.transformPoint({x0, y0, 0}), m.transformPoint({x1, y0, 0}), m.transformPoint({x1, y1, 0}),
            m.transformPoint({x0, y1, 0})};
}

}  // namespace

Bounds SpriteRenderer::bounds() const {
    Sprite* s = sprite.get();
    Mat4 m = transform().localToWorld();
    if (!s) return {m.transformPoint({}), {}};
    auto c = corners(*s, m);
    Vec3 lo = c[0], hi = c[0];
    // Rotation or mirroring can make any corner the extreme one.
    for (const Vec3& p : c) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
    }
    return Bounds::fromMinMax(lo, hi);
}

void SpriteRenderer::collect(DrawList& list, const Camera& cam) {
    Sprite* s = sprite.get();
    MaterialRef mat = sharedMaterial();
    if (!s || !mat) return;
    Mat4 m = transform().localToWorld();
    auto c = corners(*s, m);
    // Entries 0 and 2 are opposite corners, so their midpoint is the quad's centre whatever the
    // pivot.
    Vec3 centre = (c[0] + c[2]) * 0.5f;
    list.begin(*this, cam.depthOf(centre), mat.get(), s->texture().get());
    // A negative scale turns the quad over; with face culling off it shows mirrored.
    list.quad(c, s->uv(), color.toRGBA8());
}

void SpriteRenderer::describe(TypeBuilder<SpriteRenderer>& t) {
    describeRenderer(t);
    t.field("sprite", &SpriteRenderer::sprite);
    t.field("color", &SpriteRenderer::color);
}

}  // namespace eng
