// Bloom, step 1: the parts brighter than "_Threshold", at the (smaller) target's size.
#pragma blend opaque
#include "include/standard.glsl"
#ifdef FRAGMENT
uniform float _Threshold;
void main() {
    vec3 c = texture(_MainTex, v_uv).rgb;
    fragColor = vec4(max(c - vec3(_Threshold), vec3(0.0)), 1.0);
}
#endif
