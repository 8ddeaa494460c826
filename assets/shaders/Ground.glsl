// Solid ground: the tint with a lighter lip on a surface to stand on, a dark outline and a
// quiet brick pattern laid in world space. "_Shade" darkens walls below floors;
// "_Lip" 0 leaves the lip out (a top covered by more ground).
#pragma blend alpha
#include "include/world.glsl"
#ifdef FRAGMENT
uniform vec4 _Color;
uniform float _Shade;
uniform float _Lip;
void main() {
    vec3 tint = (v_color * _Color).rgb;
    // Never as bright or as warm as lava: a touch of grey and a cap on the value.
    float grey = dot(tint, vec3(0.299, 0.587, 0.114));
    vec3 base = (mix(vec3(grey), tint, 0.85) + 0.05) * _Shade;
    vec4 e = edgePixels();
    // Bricks: rows half a unit high, each row shifted half a brick.
    vec2 w = v_world.xy;
    float row = floor(w.y * 2.0);
    vec2 b = vec2(fract(w.x + 0.5 * mod(row, 2.0)), fract(w.y * 2.0));
    vec2 wpx = max(fwidth(w) * vec2(1.0, 2.0), vec2(1e-6));
    vec2 m = min(b, 1.0 - b) / wpx;
    float mortar = 1.0 - smoothstep(0.4, 1.4, min(m.x, m.y));
    float speck = hash12(vec2(floor(w.x + 0.5 * mod(row, 2.0)), row));
    vec3 col = base * (0.94 + 0.08 * speck) * (1.0 - 0.16 * mortar);
    // The lip: about seven pixels of a lighter band on the top.
    float lip = _Lip * (1.0 - step(7.0, e.w));
    col = mix(col, min(base * 1.45 + 0.1, vec3(1.0)), lip);
    // The outline: strong along a top with its lip, light elsewhere, since a side may be the seam
    // between two boxes of one mass of ground.
    float edge = min(min(e.x, e.y), min(e.z, e.w));
    float outline = 1.0 - smoothstep(1.0, 2.0, edge);
    col = mix(col, base * 0.38, outline * mix(0.35, 1.0, _Lip * step(e.w, 2.0)));
    fragColor = vec4(col, 1.0) * vec4(1.0, 1.0, 1.0, v_color.a * _Color.a);
}
#endif
