// The picture in grey: R = G = B = luminance (+ "_RampOffset").
#pragma blend opaque
#include "include/standard.glsl"
#ifdef FRAGMENT
uniform float _RampOffset;
void main() {
    vec4 c = texture(_MainTex, v_uv);
    float y = clamp(dot(c.rgb, vec3(0.299, 0.587, 0.114)) + _RampOffset, 0.0, 1.0);
    fragColor = vec4(y, y, y, c.a);
}
#endif
