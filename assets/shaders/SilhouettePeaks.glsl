// A silhouette band whose ridge is peaks (see include/silhouette_band.glsl).
#define RIDGE 1
#include "include/silhouette_band.glsl"
