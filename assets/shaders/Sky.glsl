// The sky behind a level: a gradient from "_Bottom" to "_Top" over the quad's height, drawn
// behind everything already in the picture. The colour is worked out per corner, so each pixel
// costs no more than a flat fill (the sky covers the whole picture).
#pragma blend behind
#ifdef VERTEX
in vec3 a_position;
in vec2 a_uv;
in vec4 a_color;
uniform mat4 u_viewProj;
uniform mat4 u_model;
uniform vec4 _Top;
uniform vec4 _Bottom;
out vec4 v_color;
void main() {
    v_color = vec4(mix(_Bottom.rgb, _Top.rgb, a_uv.y), 1.0);
    gl_Position = u_viewProj * u_model * vec4(a_position, 1.0);
}
#endif
#ifdef FRAGMENT
in vec4 v_color;
out vec4 fragColor;
void main() { fragColor = v_color; }
#endif
