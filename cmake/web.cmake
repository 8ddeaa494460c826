# The web edition (scripts/build-web.sh, configured with `emcmake cmake`): the libraries come from
# GAME_WEB_PREFIX, built from Debian's source packages by scripts/web-deps.sh; drawing is WebGL 2,
# sound Emscripten's own OpenAL, HTTP the browser's fetch. The targets below stand in for the
# desktop's pkg-config and libcurl targets, under the same names, so the layers link them alike.
set(GAME_WEB_PREFIX "" CACHE PATH "Where scripts/web-deps.sh installed the web edition's libraries")
if(NOT GAME_WEB_PREFIX OR NOT EXISTS "${GAME_WEB_PREFIX}/lib/libbox2d.a")
  message(FATAL_ERROR "GAME_WEB_PREFIX must name the folder that scripts/web-deps.sh filled (build/web/deps/prefix)")
endif()
list(APPEND CMAKE_FIND_ROOT_PATH "${GAME_WEB_PREFIX}")
list(APPEND CMAKE_PREFIX_PATH "${GAME_WEB_PREFIX}")
set(ENV{PKG_CONFIG_LIBDIR} "${GAME_WEB_PREFIX}/lib/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")

# The game's assets are packed into the build's data file at this path.
set(GAME_ASSETS_DIR "/assets")

# Emscripten's libc++ 13 has coroutines under std::experimental only (cmake/web-include).
include_directories(BEFORE SYSTEM "${CMAKE_SOURCE_DIR}/cmake/web-include")

# The engine reports failures as exceptions, caught at its boundaries.
add_compile_options(-fexceptions)
# clang's notes on the two points above, and on typeid of a dereferenced pointer, which is meant.
add_compile_options(-Wno-deprecated-experimental-coroutine -Wno-potentially-evaluated-expression)
add_link_options(-fexceptions)

# WebGL 2 through the OpenGL ES 3.0 headers.
add_library(PkgConfig::EPOXY INTERFACE IMPORTED)
set_target_properties(PkgConfig::EPOXY PROPERTIES
  INTERFACE_LINK_OPTIONS "-sMIN_WEBGL_VERSION=2;-sMAX_WEBGL_VERSION=2")

# Emscripten's own OpenAL (on Web Audio).
add_library(PkgConfig::OPENAL INTERFACE IMPORTED)
set_target_properties(PkgConfig::OPENAL PROPERTIES INTERFACE_LINK_LIBRARIES "openal")

# libsndfile, libvorbisfile and what they need, linked statically.
add_library(PkgConfig::SNDFILE INTERFACE IMPORTED)
set_target_properties(PkgConfig::SNDFILE PROPERTIES
  INTERFACE_INCLUDE_DIRECTORIES "${GAME_WEB_PREFIX}/include"
  INTERFACE_LINK_LIBRARIES "${GAME_WEB_PREFIX}/lib/libsndfile.a")
add_library(PkgConfig::VORBISFILE INTERFACE IMPORTED)
set_target_properties(PkgConfig::VORBISFILE PROPERTIES
  INTERFACE_INCLUDE_DIRECTORIES "${GAME_WEB_PREFIX}/include"
  INTERFACE_LINK_LIBRARIES
  "${GAME_WEB_PREFIX}/lib/libvorbisfile.a;${GAME_WEB_PREFIX}/lib/libvorbis.a;${GAME_WEB_PREFIX}/lib/libogg.a")

# The browser's fetch in place of libcurl.
add_library(CURL::libcurl INTERFACE IMPORTED)
set_target_properties(CURL::libcurl PROPERTIES INTERFACE_LINK_OPTIONS "-sFETCH=1")

# stb's image reader and writer (Debian's headers), compiled here.
find_path(GAME_STB_INCLUDE stb_image.h PATHS /usr/include/stb NO_CMAKE_FIND_ROOT_PATH REQUIRED)
set(GAME_STB_SOURCE "${CMAKE_BINARY_DIR}/web/stb_image_impl.c")
file(WRITE "${GAME_STB_SOURCE}.in"
  "#define STB_IMAGE_IMPLEMENTATION\n#define STB_IMAGE_WRITE_IMPLEMENTATION\n"
  "#include <stb_image.h>\n#include <stb_image_write.h>\n")
configure_file("${GAME_STB_SOURCE}.in" "${GAME_STB_SOURCE}" COPYONLY)
add_library(web_stb STATIC "${GAME_STB_SOURCE}")
target_include_directories(web_stb SYSTEM PUBLIC "${GAME_STB_INCLUDE}")
add_library(PkgConfig::STB ALIAS web_stb)

# Dear ImGui from its Debian source package, with its OpenGL ES 3 backend.
set(GAME_IMGUI_DIR "${GAME_WEB_PREFIX}/src/imgui")
add_library(web_imgui STATIC
  "${GAME_IMGUI_DIR}/imgui.cpp" "${GAME_IMGUI_DIR}/imgui_draw.cpp" "${GAME_IMGUI_DIR}/imgui_tables.cpp"
  "${GAME_IMGUI_DIR}/imgui_widgets.cpp" "${GAME_IMGUI_DIR}/imgui_demo.cpp"
  "${GAME_IMGUI_DIR}/backends/imgui_impl_opengl3.cpp")
target_include_directories(web_imgui SYSTEM PUBLIC "${GAME_IMGUI_DIR}")
target_compile_options(web_imgui PRIVATE -w)
add_library(PkgConfig::IMGUI ALIAS web_imgui)

# nlohmann-json, header only: Debian's headers, copied into the prefix by scripts/web-deps.sh.
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
set_target_properties(nlohmann_json::nlohmann_json PROPERTIES
  INTERFACE_INCLUDE_DIRECTORIES "${GAME_WEB_PREFIX}/include/json")

# The desktop's names for the static SDL libraries.
# (Emscripten's sysroot has an SDL2 config of its own that asks for its downloadable port: ours
# is named outright.)
set(SDL2_DIR "${GAME_WEB_PREFIX}/lib/cmake/SDL2" CACHE PATH "SDL2 built by scripts/web-deps.sh" FORCE)
set(SDL2_ttf_DIR "${GAME_WEB_PREFIX}/lib/cmake/SDL2_ttf" CACHE PATH "SDL2_ttf built by scripts/web-deps.sh" FORCE)
find_package(SDL2 REQUIRED CONFIG)
find_package(SDL2_ttf REQUIRED CONFIG)
if(NOT TARGET SDL2::SDL2)
  add_library(SDL2::SDL2 INTERFACE IMPORTED)
  set_target_properties(SDL2::SDL2 PROPERTIES INTERFACE_LINK_LIBRARIES SDL2::SDL2-static)
endif()
if(NOT TARGET SDL2_ttf::SDL2_ttf)
  add_library(SDL2_ttf::SDL2_ttf INTERFACE IMPORTED)
  set_target_properties(SDL2_ttf::SDL2_ttf PROPERTIES INTERFACE_LINK_LIBRARIES SDL2_ttf::SDL2_ttf-static)
endif()
