// Meshes and lines: the vertex colour times "_Color" (times "_MainTex" when set, white otherwise).
#pragma blend alpha
#include "include/standard.glsl"
#ifdef FRAGMENT
uniform vec4 _Color;
void main() { fragColor = v_color * _Color * texture(_MainTex, v_uv); }
#endif
