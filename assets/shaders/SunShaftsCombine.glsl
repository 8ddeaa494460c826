// Sun shafts, last step: the shafts in "_SunColor" times "_Intensity" added to the picture.
#pragma blend opaque
#include "include/standard.glsl"
#ifdef FRAGMENT
uniform sampler2D _Shafts;
uniform vec4 _SunColor;
uniform float _Intensity;
void main() {
    vec4 c = texture(_MainTex, v_uv);
    vec3 s = texture(_Shafts, v_uv).rgb * _SunColor.rgb * _Intensity;
    fragColor = vec4(c.rgb + s, c.a);
}
#endif
