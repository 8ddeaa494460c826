// The farthest band of a backdrop with the sky behind its ridge: the first thing a level's camera
// draws, so it is drawn opaque (no blending, no discard: the software renderer then neither reads
// the picture nor keeps the clear under it). "_Shape" as for the silhouette bands, over the whole
// band; "_Span" x..y is the part of the band's height this quad covers (the sky above the highest
// bump is a quad of its own, "Sky", which needs no ridge). "_Bottom" to "_Top" is the sky's
// gradient from the band's floor line to its top. The shaders "SilhouetteSky<Style>" build it
// with their ridge.
#pragma blend opaque
#include "include/world.glsl"
#include "include/silhouette.glsl"
#ifdef FRAGMENT
uniform vec4 _Color;
uniform vec4 _Shape;
uniform vec4 _Span;
uniform vec4 _Top;
uniform vec4 _Bottom;
void main() {
    vec4 c = v_color * _Color;
    float y = mix(_Span.x, _Span.y, v_uv.y);
    float top = _Shape.w + _Shape.x * ridge(v_world.x * _Shape.y);
    float px = max(fwidth(y), 1e-6);
    float a = clamp((top - y) / px, 0.0, 1.0) * c.a;
    vec3 col = c.rgb * mix(0.72, 1.0, smoothstep(_Shape.w - 0.1, top, y));
    vec3 sky = mix(_Bottom.rgb, _Top.rgb, smoothstep(_Shape.w, 1.0, y));
    fragColor = vec4(mix(sky, col, a), 1.0);
}
#endif
