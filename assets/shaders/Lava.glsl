// Lava: the one bright, warm, moving surface. A wave runs along its top, the body glows from
// yellow at the surface to deep red, and slow bright cells drift through it, all in world space.
// "_Surface" 0 draws the body only (lava carried on below the map).
#pragma blend alpha
#include "include/world.glsl"
#ifdef FRAGMENT
uniform float _Surface;
void main() {
    vec4 e = edgePixels();
    vec2 w = v_world.xy;
    float t = _Time;
    float unitsPerPixel = max(fwidth(w.y), 1e-6);
    float depth = e.w * unitsPerPixel;  // world units below the top edge
    float wave = 0.07 + 0.05 * sin(w.x * 5.0 + t * 2.3) + 0.03 * sin(w.x * 11.0 - t * 3.7);
    float below = depth - wave * _Surface;
    if (below < 0.0) discard;
    float glowBand = exp(-below * 4.0) * _Surface;
    // Islands of dark crust drifting on the molten body, round and sparse: a look no ground has.
    vec2 q = w * vec2(1.4, 2.0) + vec2(t * 0.3, sin(w.x * 0.7 + t * 0.5) * 0.4);
    vec2 cell = floor(q);
    vec2 f = fract(q) - 0.5 + (vec2(hash12(cell), hash12(cell + 7.1)) - 0.5) * 0.35;
    float r = 0.12 + 0.16 * hash12(cell + 3.7);
    float crust = smoothstep(r, r - 0.06, length(f)) * step(0.45, hash12(cell + 1.3));
    float heat = clamp(1.0 - depth * 0.3, 0.0, 1.0);
    vec3 deep = vec3(0.8, 0.2, 0.04), hot = vec3(1.0, 0.66, 0.16), top = vec3(1.0, 0.95, 0.62);
    vec3 col = mix(deep, hot, heat);
    col = mix(col, col * 0.4, crust * 0.85);
    col = mix(col, top, glowBand * (0.75 + 0.25 * sin(w.x * 3.0 - t * 4.0)));
    // A thin dark crust line at the crest reads as a surface even in grey.
    col *= 1.0 - 0.45 * _Surface * (1.0 - smoothstep(0.0, 2.0 * unitsPerPixel, below));
    fragColor = vec4(col, 1.0);
}
#endif
