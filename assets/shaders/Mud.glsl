// Mud: brown, slow ground with bubbles that swell and pop on its top and a wavy dark crust;
// it slows the hero and does not hurt, so it keeps the ground's outline.
#pragma blend alpha
#include "include/world.glsl"
#ifdef FRAGMENT
uniform vec4 _Color;
void main() {
    vec3 base = (v_color * _Color).rgb;
    vec4 e = edgePixels();
    vec2 w = v_world.xy;
    vec2 q = w * 3.0;
    vec2 cell = floor(q);
    float life = fract(_Time * 0.35 + hash12(cell));
    float r = 0.12 + 0.22 * life;
    float bubble = smoothstep(r, r - 0.08, length(fract(q) - 0.5)) * step(0.5, hash12(cell + 3.3));
    vec3 col = base * (0.85 + 0.2 * bubble * (1.0 - life));
    float depth = e.w * fwidth(w.y);
    col *= mix(1.0, 0.8, smoothstep(0.0, 1.5, depth));
    float edge = min(min(e.x, e.y), min(e.z, e.w));
    col = mix(col, base * 0.35, 1.0 - smoothstep(1.5, 2.5, edge));
    fragColor = vec4(col, v_color.a * _Color.a);
}
#endif
