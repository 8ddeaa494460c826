/*
 * Gives the effects materials made on first use, and a blur that goes back and forth between two
 * pool pictures of one size.
 */
#include "engine/render/post/post_util.h"

#include <algorithm>

namespace eng::post {

bool ensure(Render* r, MaterialRef& m, const char* shader) {
    if (m) return m->shader() && m->shader()->isSupported();
    if (!r) return false;
    ShaderRef s = r->shader(shader);
    if (!s || !s->isSupported()) return false;
    m = Material::create(s);
    return true;
}

RenderTexture* blur(Render& r, RenderTexture* a, Material& fourTap, int iterations, float spacing) {
    RenderTexture* b = r.pool().acquire(a->width(), a->height());
    for (int i = 0; i < std::clamp(iterations, 1, 8); ++i) {
        // The taps move outwards by pass: 0.5, 1.5, then 2.5 times spacing.
        float s = (static_cast<float>(i) + 0.5f) * spacing;
        r.graphics().blitMultiTap(*a, b, fourTap, {Vec2{-s, -s}, Vec2{s, -s}, Vec2{s, s}, Vec2{-s, s}});
        std::swap(a, b);
    }
    // After the last swap a holds the result; b may be the caller's own picture, which is given up
    // here.
    r.pool().release(b);
    return a;
}

}  // namespace eng::post
