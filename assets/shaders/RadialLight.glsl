// 2D lights: the vertex colour added onto the picture, fading from the light's centre (texture
// coordinate (0.5, 0.5)) to nothing at the rim of its square. The light's alpha plays no part.
#pragma blend additive
#include "include/standard.glsl"
#ifdef FRAGMENT
uniform vec4 _Color;
void main() {
    float d = length(v_uv - vec2(0.5)) * 2.0;
    float falloff = clamp(1.0 - d, 0.0, 1.0);
    falloff *= falloff;
    fragColor = vec4(v_color.rgb * _Color.rgb * falloff, 0.0);
}
#endif
