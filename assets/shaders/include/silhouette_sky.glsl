// The backdrop's bands in one opaque pass, the first thing a level's camera draws (no blending,
// no discard: the software renderer then neither reads the picture nor keeps the clear under it;
// a picture-wide layer costs it about a millisecond, so the bands share one): the sky's gradient,
// the far band's ridge in front of it and the near band's in front of both.
// The quad is the far band: "_Shape" x height of its bumps as a share of the quad, y bumps per
// world unit, w the share of the quad below the lowest bump; "_Bottom" to "_Top" the sky from the
// band's floor line to its top. The near band lies "_NearBand".x nearer than the quad, its bottom
// "_NearBand".y above the quad's, "_NearBand".z high (the quad "_NearBand".w high); "_NearShape"
// is its "_Shape" and
// "_NearColor" its colour. The vertex stage finds, for each corner, the point of the near band's
// plane on the same line of sight (from the camera's centre, read from the view-projection), so
// the near band moves at its own depth's rate. The shaders "SilhouetteSky<Far><Near>" build it
// with their two ridges (RIDGE, RIDGE_NEAR).
#pragma blend opaque
#ifdef VERTEX
in vec3 a_position;
in vec2 a_uv;
in vec4 a_color;
uniform mat4 u_viewProj;
uniform mat4 u_model;
uniform vec4 _NearBand;
out vec2 v_uv;
out vec4 v_color;
out vec3 v_world;
out vec2 v_near;
void main() {
    v_uv = a_uv;
    v_color = a_color;
    vec4 world = u_model * vec4(a_position, 1.0);
    v_world = world.xyz;
    gl_Position = u_viewProj * world;
    // The camera's centre is the point the projection sends to x = y = w = 0 (none for an
    // orthographic camera, whose lines of sight are parallel).
    mat4 m = u_viewProj;
    mat3 rows = mat3(vec3(m[0][0], m[0][1], m[0][3]), vec3(m[1][0], m[1][1], m[1][3]), vec3(m[2][0], m[2][1], m[2][3]));
    vec2 n = world.xy;
    if (abs(determinant(rows)) > 1e-9) {
        vec3 c = inverse(rows) * -vec3(m[3][0], m[3][1], m[3][3]);
        float t = (world.z + _NearBand.x - c.z) / (world.z - c.z);
        n = c.xy + t * (world.xy - c.xy);
    }
    // Sprites come batched in world space, so the quad's bottom is found from the corner's own
    // height up the quad ("_NearBand".w units high).
    float bottom = world.y - a_uv.y * _NearBand.w;
    v_near = vec2(n.x, (n.y - (bottom + _NearBand.y)) / _NearBand.z);
}
#endif
#ifdef FRAGMENT
#include "include/world.glsl"
#include "include/silhouette.glsl"
in vec2 v_near;
uniform vec4 _Color;
uniform vec4 _Shape;
uniform vec4 _Top;
uniform vec4 _Bottom;
uniform vec4 _NearShape;
uniform vec4 _NearColor;
void main() {
    vec4 c = v_color * _Color;
    float y = v_uv.y;
    float top = _Shape.w + _Shape.x * ridge(v_world.x * _Shape.y);
    float a = clamp((top - y) / max(fwidth(y), 1e-6), 0.0, 1.0) * c.a;
    vec3 far = c.rgb * mix(0.72, 1.0, smoothstep(_Shape.w - 0.1, top, y));
    vec3 sky = mix(_Bottom.rgb, _Top.rgb, smoothstep(_Shape.w, 1.0, y));
    vec3 col = mix(sky, far, a);
    float yn = v_near.y;
    float topN = _NearShape.w + _NearShape.x * ridgeNear(v_near.x * _NearShape.y);
    float aN = clamp((topN - yn) / max(fwidth(yn), 1e-6), 0.0, 1.0) * step(0.0, yn) * _NearColor.a;
    vec3 near = _NearColor.rgb * mix(0.72, 1.0, smoothstep(_NearShape.w - 0.1, topN, yn));
    fragColor = vec4(mix(col, near, aN), 1.0);
}
#endif
