// A backdrop's sky and bands, the far ridge peaks, the near hills (see include/silhouette_sky.glsl;
// written by scripts/make_backdrops.py).
#define RIDGE 1
#define RIDGE_NEAR 0
#include "include/silhouette_sky.glsl"
