// 2D lights carried by a body: like RadialLight, the vertex colour added onto the picture and
// fading to nothing at the rim of its square, but hollow at the centre, so the body carrying the
// light keeps its own colour and only what lies around it is lit.
#pragma blend additive
#include "include/standard.glsl"
#ifdef FRAGMENT
uniform vec4 _Color;
void main() {
    float d = length(v_uv - vec2(0.5)) * 2.0;
    float falloff = clamp(1.0 - d, 0.0, 1.0);
    falloff *= falloff * smoothstep(0.16, 0.32, d);
    fragColor = vec4(v_color.rgb * _Color.rgb * falloff, 0.0);
}
#endif
