// Glass: a pale pane the cat can neither climb nor jump from, with a bright rim and slanted
// gleams that slide past as the camera moves (laid in world space).
#pragma blend alpha
#include "include/world.glsl"
#ifdef FRAGMENT
uniform vec4 _Color;
void main() {
    vec3 tint = (v_color * _Color).rgb;
    vec4 e = edgePixels();
    vec2 w = v_world.xy;
    float streak = fract((w.x + w.y * 0.6) * 0.35);
    float gleam = smoothstep(0.0, 0.04, streak) * smoothstep(0.16, 0.08, streak);
    float thin = smoothstep(0.3, 0.32, streak) * smoothstep(0.36, 0.34, streak);
    vec3 col = tint * 0.75 + vec3(0.1) + vec3(0.25) * gleam + vec3(0.12) * thin;
    float edge = min(min(e.x, e.y), min(e.z, e.w));
    col = mix(col, vec3(0.95, 0.98, 1.0), 1.0 - smoothstep(2.0, 3.0, edge));
    float a = mix(0.62, 1.0, max(gleam * 0.5, 1.0 - smoothstep(2.0, 3.0, edge)));
    fragColor = vec4(col, a * v_color.a * _Color.a);
}
#endif
