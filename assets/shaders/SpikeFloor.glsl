// A floor that hurts only the liquid cat: a still cross-hatch of thin pale lines on the tile's
// own colour, darkened, laid in world space, inside a dark outline. Neither ground (bricks), nor
// spikes (points), nor lava (bright, warm, moving), nor a kill zone (broad sliding bands): the
// lines are pale and the ground between them dark, so the hatch reads without colour too.
#pragma blend alpha
#include "include/world.glsl"
#ifdef FRAGMENT
uniform vec4 _Color;
// Coverage of a line of `width` (in the same units as t, one line per unit of t).
float lines(float t, float width) {
    float d = abs(fract(t) - 0.5) * 2.0;  // 0 on a line, 1 halfway between two
    float px = max(fwidth(t), 1e-6) * 2.0;
    return 1.0 - smoothstep(width - px, width + px, d);
}
void main() {
    vec3 tint = (v_color * _Color).rgb;
    vec3 pale = vec3(0.93, 0.91, 0.95), dark = min(tint, vec3(0.75)) * 0.55;
    // Two sets of lines at 45 degrees, a quarter of a unit apart.
    float a = lines((v_world.x + v_world.y) * 4.0 + 0.5, 0.22);
    float b = lines((v_world.x - v_world.y) * 4.0 + 0.5, 0.22);
    vec3 col = mix(dark, pale, max(a, b));
    vec4 e = edgePixels();
    float edge = min(min(e.x, e.y), min(e.z, e.w));
    col = mix(vec3(0.1, 0.07, 0.12), col, smoothstep(1.5, 3.0, edge));
    fragColor = vec4(col, 1.0);
}
#endif
