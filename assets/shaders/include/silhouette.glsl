// The ridge of a backdrop's silhouette band, in bumps along world x, as a share of the bumps'
// height. The style is chosen when the shader is built (RIDGE 0 hills, 1 peaks, 2 towers, 3 tree
// tops), not by a uniform: the software renderer works out both sides of every branch, so a
// choice made per pixel would cost all four ridges. Needs "world.glsl" first (hash12).
#ifdef FRAGMENT
// A smooth wave between -1 and 1 of period 1, without a sine (each pixel of a band works it out
// a few times, and a sine costs the software renderer dearly).
float wave(float x) {
    float t = abs(fract(x) - 0.5) * 2.0;
    return (t * t * (3.0 - 2.0 * t)) * 2.0 - 1.0;
}
// The four ridges, each worked out only where a shader's choice below names it.
float ridgeHills(float x) { return 0.5 + 0.3 * wave(x * 0.16) + 0.15 * wave(x * 0.37 + 0.27) + 0.05 * wave(x * 0.81); }
float ridgePeaks(float x) {
    float a = abs(fract(x * 0.5) - 0.5) * 2.0, b = abs(fract(x * 1.31 + 0.3) - 0.5) * 2.0;
    return 1.0 - 0.65 * a - 0.3 * b;
}
float ridgeTowers(float x) {
    float c = floor(x * 1.5);
    return 0.25 + 0.75 * hash12(vec2(c, 3.0)) * step(0.25, hash12(vec2(c, 9.0)));
}
// Round tree tops over a low rolling line.
float ridgeTrees(float x) {
    float c = floor(x * 2.0), f = fract(x * 2.0) - 0.5;
    float crown = (0.55 + 0.4 * hash12(vec2(c, 5.0))) * (1.0 - f * f * 4.0);
    return max(0.35 + 0.12 * wave(x * 0.11), crown);
}
float ridge(float x) {
#if RIDGE == 0
    return ridgeHills(x);
#elif RIDGE == 1
    return ridgePeaks(x);
#elif RIDGE == 2
    return ridgeTowers(x);
#else
    return ridgeTrees(x);
#endif
}
#ifdef RIDGE_NEAR
// The ridge of the near band drawn in the same pass (see silhouette_sky.glsl), by RIDGE_NEAR.
float ridgeNear(float x) {
#if RIDGE_NEAR == 0
    return ridgeHills(x);
#elif RIDGE_NEAR == 1
    return ridgePeaks(x);
#elif RIDGE_NEAR == 2
    return ridgeTowers(x);
#else
    return ridgeTrees(x);
#endif
}
#endif
#endif
