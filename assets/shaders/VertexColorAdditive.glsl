// Vertex colours added onto the picture; alpha plays no part.
#pragma blend additive
#include "include/standard.glsl"
#ifdef FRAGMENT
uniform vec4 _Color;
void main() { fragColor = vec4((v_color * _Color * texture(_MainTex, v_uv)).rgb, 0.0); }
#endif
