// A soft round light that breathes: brightest at the centre, nothing at the rim, added to what
// lies behind it (the door's own light, seen from afar).
#pragma blend additive
#include "include/world.glsl"
#ifdef FRAGMENT
uniform vec4 _Color;
void main() {
    vec4 c = v_color * _Color;
    float d = length(v_uv - 0.5) * 2.0;
    float pulse = 0.8 + 0.2 * sin(_Time * 2.2);
    float a = pow(max(0.0, 1.0 - d), 2.0) * c.a * pulse;
    fragColor = vec4(c.rgb * a, a);
}
#endif
