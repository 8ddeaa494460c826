// The far band with the sky behind it, its ridge tree tops (see include/silhouette_sky.glsl).
#define RIDGE 3
#include "include/silhouette_sky.glsl"
