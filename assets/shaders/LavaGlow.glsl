// The glow that spills over lava: strongest at the surface, fading upward and at the ends,
// breathing slowly. Added to what lies behind it.
#pragma blend additive
#include "include/world.glsl"
#ifdef FRAGMENT
uniform vec4 _Color;
void main() {
    vec4 c = v_color * _Color;
    float up = 1.0 - v_uv.y;
    float ends = smoothstep(0.0, 0.18, v_uv.x) * smoothstep(0.0, 0.18, 1.0 - v_uv.x);
    float pulse = 0.85 + 0.15 * sin(_Time * 1.7 + v_world.x * 0.9);
    float a = up * up * ends * pulse * c.a;
    fragColor = vec4(c.rgb * a, a);
}
#endif
