// Sun shafts, step 1: bright parts above "_Threshold" near the sun, at the target's size.
#pragma blend opaque
#include "include/standard.glsl"
#ifdef FRAGMENT
uniform vec4 _Threshold;
uniform vec4 _SunPosition;  // xy in texture units
uniform float _MaxRadius;
void main() {
    vec3 c = texture(_MainTex, v_uv).rgb;
    float bright = dot(max(c - _Threshold.rgb, vec3(0.0)), vec3(1.0));
    float dist = length(v_uv - _SunPosition.xy);
    float falloff = clamp(1.0 - dist / max(_MaxRadius, 1e-4), 0.0, 1.0);
    fragColor = vec4(vec3(bright * falloff), 1.0);
}
#endif
