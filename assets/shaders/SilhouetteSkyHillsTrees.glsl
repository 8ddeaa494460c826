// A backdrop's sky and bands, the far ridge hills, the near trees (see include/silhouette_sky.glsl;
// written by scripts/make_backdrops.py).
#define RIDGE 0
#define RIDGE_NEAR 3
#include "include/silhouette_sky.glsl"
