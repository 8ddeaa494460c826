// "_Color" wherever the picture's alpha reaches "_Cutoff"; nothing elsewhere.
#pragma blend opaque
#include "include/standard.glsl"
#ifdef FRAGMENT
uniform vec4 _Color;
uniform float _Cutoff;
void main() {
    if (texture(_MainTex, v_uv).a < _Cutoff) discard;
    fragColor = _Color;
}
#endif
