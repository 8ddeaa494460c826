// Darker (and optionally blurred) corners, red and blue pulled apart towards the edges.
#pragma blend opaque
#include "include/standard.glsl"
#ifdef FRAGMENT
uniform sampler2D _BlurTex;
uniform float _Intensity;
uniform float _ChromaticAberration;
uniform float _Blur;
void main() {
    vec2 d = v_uv - vec2(0.5);
    float r2 = dot(d, d) * 2.0;  // 0 at the centre, 1 at the corners
    vec2 shift = d * (_ChromaticAberration * 0.02);
    vec4 c = texture(_MainTex, v_uv);
    c.r = texture(_MainTex, v_uv - shift).r;
    c.b = texture(_MainTex, v_uv + shift).b;
    c.rgb = mix(c.rgb, texture(_BlurTex, v_uv).rgb, clamp(_Blur * r2, 0.0, 1.0));
    c.rgb *= clamp(1.0 - _Intensity * r2, 0.0, 1.0);
    fragColor = c;
}
#endif
