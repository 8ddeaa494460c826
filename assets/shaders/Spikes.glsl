// Spikes: a row of pale points with a dark edge on a dark base, half a unit apart in world space.
// "_Direction" is where the points face: (0, 1) up, (0, -1) down, (-1, 0) left, (1, 0) right.
#pragma blend alpha
#include "include/world.glsl"
#ifdef FRAGMENT
uniform vec4 _Direction;
void main() {
    vec2 d = _Direction.xy;
    // along: the position along the row in world units; height: 0 at the base, 1 at the tips.
    bool vertical = abs(d.y) > 0.5;
    float along = vertical ? v_world.x : v_world.y;
    float height = vertical ? (d.y > 0.0 ? v_uv.y : 1.0 - v_uv.y) : (d.x > 0.0 ? v_uv.x : 1.0 - v_uv.x);
    float pxAlong = max(vertical ? fwidth(v_world.x) : fwidth(v_world.y), 1e-6);
    float pxHeight = max(vertical ? fwidth(v_uv.y) : fwidth(v_uv.x), 1e-6);
    float period = 0.5;
    float u = fract(along / period) - 0.5;           // -0.5 .. 0.5 across one point
    float halfWidth = 0.5 * (1.0 - height);          // the point narrows to its tip
    float inside = (halfWidth - abs(u)) * period;    // world units inside the point's flank
    // Distance to the flank in pixels, roughly (the flank slopes, so scale by its steepness).
    float flankPx = inside / pxAlong * 0.7;
    float basePx = height / pxHeight;
    if (flankPx < -0.5 && basePx > 4.0) discard;
    vec3 pale = vec3(0.93, 0.91, 0.95), dark = vec3(0.16, 0.11, 0.2);
    float shade = 0.82 + 0.18 * step(0.0, u);       // the lit and the shaded flank
    vec3 col = pale * shade;
    float edge = 1.0 - smoothstep(1.0, 2.2, flankPx);
    col = mix(col, dark, edge);
    // The base strip the points stand on.
    col = mix(col, dark, 1.0 - smoothstep(3.0, 4.0, basePx));
    fragColor = vec4(col, 1.0);
}
#endif
