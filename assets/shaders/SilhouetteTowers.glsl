// A silhouette band whose ridge is towers (see include/silhouette_band.glsl).
#define RIDGE 2
#include "include/silhouette_band.glsl"
