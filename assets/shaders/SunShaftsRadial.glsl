// Sun shafts, step 2: a blur along the lines towards the sun.
#pragma blend opaque
#include "include/standard.glsl"
#ifdef FRAGMENT
uniform vec4 _SunPosition;
uniform float _BlurRadius;
void main() {
    vec2 step = (_SunPosition.xy - v_uv) * (_BlurRadius / 6.0) * 0.1;
    vec2 uv = v_uv;
    vec4 sum = vec4(0.0);
    for (int i = 0; i < 6; ++i) {
        sum += texture(_MainTex, uv);
        uv += step;
    }
    fragColor = sum / 6.0;
}
#endif
