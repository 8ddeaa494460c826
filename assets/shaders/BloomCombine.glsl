// Bloom, last step: the picture plus the blurred bright parts times "_Intensity".
#pragma blend opaque
#include "include/standard.glsl"
#ifdef FRAGMENT
uniform sampler2D _Bloom;
uniform float _Intensity;
void main() {
    vec4 c = texture(_MainTex, v_uv);
    fragColor = vec4(c.rgb + texture(_Bloom, v_uv).rgb * _Intensity, c.a);
}
#endif
