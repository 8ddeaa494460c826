// Average of the four taps of a four-tap draw: one step of a box-like blur.
#pragma blend opaque
#include "include/standard.glsl"
#ifdef FRAGMENT
void main() {
    fragColor = 0.25 * (texture(_MainTex, v_tap[0]) + texture(_MainTex, v_tap[1]) +
                        texture(_MainTex, v_tap[2]) + texture(_MainTex, v_tap[3]));
}
#endif
