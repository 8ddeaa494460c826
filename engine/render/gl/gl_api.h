// The OpenGL functions the renderer calls: OpenGL 3.3 core through libepoxy on the desktop, and
// OpenGL ES 3.0 (WebGL 2) in the browser. The renderer keeps to what both offer.
#pragma once

#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif

namespace eng::gl {

// The first line of every shader stage: GLSL 3.30 core, or GLSL ES 3.00 with the precisions that
// GLSL 3.30 has throughout.
inline const char* shaderPreamble() {
#ifdef __EMSCRIPTEN__
    return "#version 300 es\nprecision highp float;\nprecision highp int;\n";
#else
    return "#version 330 core\n";
#endif
}

}  // namespace eng::gl
