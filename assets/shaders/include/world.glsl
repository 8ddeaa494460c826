// The vertex stage of the shaders that draw in world space: like the standard one, and it hands
// the fragment stage the world position (patterns that stay put while the camera moves).
#ifdef VERTEX
in vec3 a_position;
in vec2 a_uv;
in vec4 a_color;
uniform mat4 u_viewProj;
uniform mat4 u_model;
out vec2 v_uv;
out vec4 v_color;
out vec3 v_world;
void main() {
    v_uv = a_uv;
    v_color = a_color;
    vec4 world = u_model * vec4(a_position, 1.0);
    v_world = world.xyz;
    gl_Position = u_viewProj * world;
}
#endif
#ifdef FRAGMENT
in vec2 v_uv;
in vec4 v_color;
in vec3 v_world;
out vec4 fragColor;
uniform float _Time;
float hash12(vec2 p) {
    vec3 p3 = fract(vec3(p.xyx) * 0.1031);
    p3 += dot(p3, p3.yzx + 33.33);
    return fract((p3.x + p3.y) * p3.z);
}
// Distance in pixels from the quad's four edges: x left, y bottom, z right, w top.
vec4 edgePixels() {
    vec2 px = max(fwidth(v_uv), vec2(1e-6));
    return vec4(v_uv.x / px.x, v_uv.y / px.y, (1.0 - v_uv.x) / px.x, (1.0 - v_uv.y) / px.y);
}
#endif
