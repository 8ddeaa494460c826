// The far band with the sky behind it, its ridge peaks (see include/silhouette_sky.glsl).
#define RIDGE 1
#include "include/silhouette_sky.glsl"
