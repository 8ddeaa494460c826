// The sky behind a level: a gradient from "_Bottom" to "_Top" over the quad's height, drawn
// behind everything already in the picture.
#pragma blend behind
#include "include/world.glsl"
#ifdef FRAGMENT
uniform vec4 _Top;
uniform vec4 _Bottom;
void main() {
    float h = smoothstep(0.25, 0.75, v_uv.y);
    vec3 col = mix(_Bottom.rgb, _Top.rgb, h);
    // A little grain so the gradient shows no bands.
    col += (hash12(gl_FragCoord.xy) - 0.5) / 255.0;
    fragColor = vec4(col, 1.0);
}
#endif
