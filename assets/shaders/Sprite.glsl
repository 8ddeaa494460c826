// Sprites, particles and texts: the picture times the vertex colour times "_Color".
#pragma blend alpha
#include "include/standard.glsl"
#ifdef FRAGMENT
uniform vec4 _Color;
void main() { fragColor = texture(_MainTex, v_uv) * v_color * _Color; }
#endif
