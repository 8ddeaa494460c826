// The vertex stage every built-in shader shares, and the fragment stage's inputs.
// Full-screen draws pass identity matrices; u_taps are the four-tap offsets in texture units.
#ifdef VERTEX
in vec3 a_position;
in vec2 a_uv;
in vec4 a_color;
uniform mat4 u_viewProj;
uniform mat4 u_model;
uniform vec2 u_taps[4];
out vec2 v_uv;
out vec2 v_tap[4];
out vec4 v_color;
void main() {
    v_uv = a_uv;
    for (int i = 0; i < 4; ++i) v_tap[i] = a_uv + u_taps[i];
    v_color = a_color;
    gl_Position = u_viewProj * u_model * vec4(a_position, 1.0);
}
#endif
#ifdef FRAGMENT
in vec2 v_uv;
in vec2 v_tap[4];
in vec4 v_color;
out vec4 fragColor;
uniform sampler2D _MainTex;
uniform vec4 _MainTex_TexelSize;
#endif
