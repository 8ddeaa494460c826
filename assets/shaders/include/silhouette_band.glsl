// A band of silhouettes at depth (hills, peaks, towers, tree tops), drawn in world x so that it
// never repeats visibly, over what the backdrop has drawn behind it. "_Shape": x height of the
// bumps as a share of the quad, y bumps per world unit, w the share of the quad below the lowest
// bump. The shaders "Silhouette<Style>" build it with their ridge.
#pragma blend alpha
#include "include/world.glsl"
#include "include/silhouette.glsl"
#ifdef FRAGMENT
uniform vec4 _Color;
uniform vec4 _Shape;
void main() {
    vec4 c = v_color * _Color;
    float top = _Shape.w + _Shape.x * ridge(v_world.x * _Shape.y);
    float px = max(fwidth(v_uv.y), 1e-6);
    float a = clamp((top - v_uv.y) / px, 0.0, 1.0) * c.a;
    if (a <= 0.0) discard;
    fragColor = vec4(c.rgb * mix(0.72, 1.0, smoothstep(_Shape.w - 0.1, top, v_uv.y)), a);
}
#endif
