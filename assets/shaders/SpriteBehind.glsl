// Sprites of a backdrop: the picture times the vertex colour times "_Color", drawn behind
// everything already in the picture.
#pragma blend behind
#include "include/standard.glsl"
#ifdef FRAGMENT
uniform vec4 _Color;
void main() {
    vec4 c = texture(_MainTex, v_uv) * v_color * _Color;
    fragColor = vec4(c.rgb * c.a, c.a);
}
#endif
