// The far band with the sky behind it, its ridge towers (see include/silhouette_sky.glsl).
#define RIDGE 2
#include "include/silhouette_sky.glsl"
