// A silhouette band whose ridge is hills (see include/silhouette_band.glsl).
#define RIDGE 0
#include "include/silhouette_band.glsl"
