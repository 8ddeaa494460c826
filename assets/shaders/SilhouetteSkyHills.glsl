// The far band with the sky behind it, its ridge hills (see include/silhouette_sky.glsl).
#define RIDGE 0
#include "include/silhouette_sky.glsl"
