// A band of silhouettes at depth (hills, peaks, towers, tree tops), drawn in world x so that it
// never repeats visibly, behind everything already in the picture. "_Shape": x height of the
// bumps as a share of the quad, y bumps per world unit, z style (0 hills, 1 peaks, 2 towers,
// 3 tree tops), w the share of the quad below the lowest bump.
#pragma blend behind
#include "include/world.glsl"
#ifdef FRAGMENT
uniform vec4 _Color;
uniform vec4 _Shape;
// A band with "_Sky" 1 draws the sky's gradient from "_Bottom" to "_Top" above its ridge itself,
// so the sky costs no pass of its own. (Every material of this shader sets "_Sky": the value of a
// uniform a material leaves out stays from the last draw.)
uniform float _Sky;
uniform vec4 _Top;
uniform vec4 _Bottom;
// A smooth wave between -1 and 1 of period 1, without a sine (each pixel of a band works it out
// a few times, and a sine costs the software renderer dearly).
float wave(float x) {
    float t = abs(fract(x) - 0.5) * 2.0;
    return (t * t * (3.0 - 2.0 * t)) * 2.0 - 1.0;
}
float ridge(float x, float style) {
    if (style < 0.5) return 0.5 + 0.3 * wave(x * 0.16) + 0.15 * wave(x * 0.37 + 0.27) + 0.05 * wave(x * 0.81);
    if (style < 1.5) {
        float a = abs(fract(x * 0.5) - 0.5) * 2.0, b = abs(fract(x * 1.31 + 0.3) - 0.5) * 2.0;
        return 1.0 - 0.65 * a - 0.3 * b;
    }
    if (style < 2.5) {
        float c = floor(x * 1.5);
        return 0.25 + 0.75 * hash12(vec2(c, 3.0)) * step(0.25, hash12(vec2(c, 9.0)));
    }
    // Round tree tops over a low rolling line.
    float c = floor(x * 2.0), f = fract(x * 2.0) - 0.5;
    float crown = (0.55 + 0.4 * hash12(vec2(c, 5.0))) * (1.0 - f * f * 4.0);
    return max(0.35 + 0.12 * wave(x * 0.11), crown);
}
void main() {
    vec4 c = v_color * _Color;
    float top = _Shape.w + _Shape.x * ridge(v_world.x * _Shape.y, _Shape.z);
    float px = max(fwidth(v_uv.y), 1e-6);
    float a = clamp((top - v_uv.y) / px, 0.0, 1.0) * c.a;
    vec3 col = c.rgb * mix(0.72, 1.0, smoothstep(_Shape.w - 0.1, top, v_uv.y));
    if (_Sky > 0.5) {
        vec3 sky = mix(_Bottom.rgb, _Top.rgb, smoothstep(_Shape.w, 1.0, v_uv.y));
        fragColor = vec4(mix(sky, col, a), 1.0);
        return;
    }
    if (a <= 0.0) discard;
    fragColor = vec4(col * a, a);
}
#endif
