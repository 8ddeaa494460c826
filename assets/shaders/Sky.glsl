// The sky of a backdrop above its far band's highest bump: "_Bottom" to "_Top", the gradient of
// that band (see SilhouetteSky) from its floor line "_Span".z to its top; "_Span" x..y is the part
// of the band's height this quad covers. Opaque, the first thing drawn where it lies.
#pragma blend opaque
#include "include/world.glsl"
#ifdef FRAGMENT
uniform vec4 _Span;
uniform vec4 _Top;
uniform vec4 _Bottom;
void main() {
    float y = mix(_Span.x, _Span.y, v_uv.y);
    fragColor = vec4(mix(_Bottom.rgb, _Top.rgb, smoothstep(_Span.z, 1.0, y)), 1.0);
}
#endif
