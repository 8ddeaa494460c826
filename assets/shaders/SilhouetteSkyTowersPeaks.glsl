// A backdrop's sky and bands, the far ridge towers, the near peaks (see include/silhouette_sky.glsl;
// written by scripts/make_backdrops.py).
#define RIDGE 2
#define RIDGE_NEAR 1
#include "include/silhouette_sky.glsl"
