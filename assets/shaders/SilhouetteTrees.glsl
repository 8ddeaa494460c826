// A silhouette band whose ridge is tree tops (see include/silhouette_band.glsl).
#define RIDGE 3
#include "include/silhouette_band.glsl"
