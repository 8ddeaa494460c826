// Copy of a picture (scaled with bilinear filtering).
#pragma blend opaque
#include "include/standard.glsl"
#ifdef FRAGMENT
void main() { fragColor = texture(_MainTex, v_uv); }
#endif
