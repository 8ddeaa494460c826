// A zone that kills at a touch: bold diagonal warning bands in its colour, sliding along and
// flickering, with a dark edge. In grey the bands alone tell it from any ground.
#pragma blend alpha
#include "include/world.glsl"
#ifdef FRAGMENT
uniform vec4 _Color;
void main() {
    vec4 c = v_color * _Color;
    vec4 e = edgePixels();
    vec2 w = v_world.xy;
    float s = fract((w.x + w.y) * 2.5 - _Time * 0.9);
    float px = max(fwidth((w.x + w.y) * 2.5), 1e-6);
    float band = smoothstep(0.5 - px, 0.5 + px, s) * (1.0 - smoothstep(1.0 - px, 1.0, s));
    float flicker = 0.9 + 0.1 * sin(_Time * 11.0 + w.x * 3.0) * sin(_Time * 7.3);
    vec3 col = mix(c.rgb * 0.25, min(c.rgb * 1.15 + 0.2, vec3(1.0)), band) * flicker;
    float edge = min(min(e.x, e.y), min(e.z, e.w));
    col = mix(col, vec3(0.05), 1.0 - smoothstep(1.0, 2.0, edge));
    fragColor = vec4(col, max(c.a, 0.85));
}
#endif
