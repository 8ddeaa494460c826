#!/usr/bin/env bash
# Builds the libraries of the web edition for WebAssembly with Debian's Emscripten, from Debian's
# own source packages: Box2D, SDL2 (static), FreeType and SDL2_ttf, libogg, libvorbis, libsndfile,
# and the sources of Dear ImGui (compiled by the game's own build). The sources come through
# `apt-get source` with an apt list of this script's own under build/web/deps/apt (deb-src lines for
# bookworm from the mirror the machine already uses); the machine's apt configuration is not
# touched. Every package is pinned to a version and its .dsc to a SHA-256 (the .dsc carries the
# checksums of the tarballs, which dpkg-source checks as it unpacks).
#
#   scripts/web-deps.sh          fetch, check and build what is missing (kept under build/web/deps)
#   scripts/web-deps.sh --clean  start over
# Builds honour JOBS (default 4); wrap the call in `slot` on a shared machine.
set -euo pipefail
source "$(dirname "$0")/web-env.sh"

if [ "${1:-}" = "--clean" ]; then rm -rf "$WEB_DEPS"; fi
JOBS="${JOBS:-4}"

# name=version  sha256 of the .dsc
PINS=(
  "box2d=2.4.1-3"
  "libsdl2=2.26.5+dfsg-1"
  "freetype=2.12.1+dfsg-5+deb12u4"
  "libsdl2-ttf=2.20.1+dfsg-2"
  "libogg=1.3.5-3"
  "libvorbis=1.3.7-1"
  "libsndfile=1.2.0-1+deb12u1"
  "imgui=1.86+ds-1"
)
declare -A DSC_SHA256=(
  [box2d]=d9937a4737cc75489094d5dece12f44de3f880191ab56381899a47a1de9fad6d
  [libsdl2]=95b9a18130d98164e7856eca8ac1a2eb65d822ac4872ef8862ceed2cb1662136
  [freetype]=eead829b4bc79107e8e79c4da006110dffe264f9d48b3ba02f76cf7e84b64389
  [libsdl2-ttf]=46a54b380c3a81ddda5a62d31204621411276cafdebd97011b4ad2c0f085e64b
  [libogg]=dd0bac7c6961f95290250f82940aba93582edc3924372afc8fd310af5db995a0
  [libvorbis]=b25d27beb9162607c95cf58aa2b764d110bd1a1568d3926a96c523320b49171f
  [libsndfile]=74686b038b925f4b238d0a37e36671e5b924fe1678083037494923140403fa8e
  [imgui]=a8023a69501688316566ecd615fe98ecc53b11d305205a6636593f7066bdb7c3
)

web_install_emscripten
web_seed_cache

APT="$WEB_DEPS/apt"
SRC="$WEB_DEPS/src"
BLD="$WEB_DEPS/build"
mkdir -p "$APT/lists/partial" "$APT/cache/archives/partial" "$SRC" "$BLD" "$WEB_PREFIX"

# The Debian mirror the machine uses (deb822 or one-line lists), else Debian's own.
mirror=""
for f in /etc/apt/sources.list.d/*.sources; do
  [ -f "$f" ] || continue
  mirror=$(awk '/^URIs:/ {for (i = 2; i <= NF; i++) if ($i ~ /\/debian\/?$/) {print $i; exit}}' "$f")
  [ -n "$mirror" ] && break
done
if [ -z "$mirror" ] && [ -f /etc/apt/sources.list ]; then
  mirror=$(awk '$1 == "deb" {for (i = 2; i <= NF; i++) if ($i ~ /\/debian\/?$/) {print $i; exit}}' /etc/apt/sources.list)
fi
mirror="${mirror:-http://deb.debian.org/debian}"
echo "deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] $mirror bookworm main" > "$APT/sources.list"
APT_OPTS=(-o "Dir::Etc::sourcelist=$APT/sources.list" -o "Dir::Etc::sourceparts=-"
          -o "Dir::State::Lists=$APT/lists" -o "Dir::Cache=$APT/cache" -o "APT::Get::List-Cleanup=0"
          -o "Debug::NoLocking=1")

fetch() {  # fetch NAME=VERSION: the unpacked source tree in $SRC/NAME
  local pin="$1" name="${1%%=*}" version="${1#*=}"
  local tree="$SRC/$name"
  if [ -f "$tree/.checked" ]; then return; fi
  if [ ! -f "$APT/.updated" ]; then
    apt-get "${APT_OPTS[@]}" update -qq
    touch "$APT/.updated"
  fi
  local dl="$SRC/$name.dl"
  rm -rf "$dl" "$tree"
  mkdir -p "$dl"
  (cd "$dl" && apt-get "${APT_OPTS[@]}" source --download-only -qq "$pin")
  local dsc
  dsc=$(ls "$dl"/*.dsc)
  local sum
  sum=$(sha256sum "$dsc" | cut -d' ' -f1)
  if [ "$sum" != "${DSC_SHA256[$name]}" ]; then
    echo "web-deps: $(basename "$dsc") has SHA-256 $sum, expected ${DSC_SHA256[$name]}" >&2
    exit 1
  fi
  # dpkg-source checks the tarballs against the .dsc and applies Debian's patches.
  (cd "$dl" && dpkg-source --no-copy -x "$(basename "$dsc")" tree >/dev/null)
  mv "$dl/tree" "$tree"
  rm -rf "$dl"
  echo "$version" > "$tree/.checked"
  echo "web-deps: $name $version fetched and checked"
}

cmake_build() {  # cmake_build NAME SOURCE-DIR [cmake options...]
  local name="$1" dir="$2"
  shift 2
  if [ -f "$BLD/$name.done" ]; then return; fi
  rm -rf "$BLD/$name"
  emcmake cmake -S "$dir" -B "$BLD/$name" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$WEB_PREFIX" -DCMAKE_FIND_ROOT_PATH="$WEB_PREFIX" -DCMAKE_PREFIX_PATH="$WEB_PREFIX" \
    -DBUILD_SHARED_LIBS=OFF -DCMAKE_POLICY_DEFAULT_CMP0077=NEW "$@" > "$BLD/$name.log" 2>&1 \
    || { tail -40 "$BLD/$name.log"; echo "web-deps: configuring $name failed" >&2; exit 1; }
  cmake --build "$BLD/$name" -j"$JOBS" >> "$BLD/$name.log" 2>&1 \
    || { tail -40 "$BLD/$name.log"; echo "web-deps: building $name failed" >&2; exit 1; }
  cmake --install "$BLD/$name" >> "$BLD/$name.log" 2>&1 \
    || { tail -40 "$BLD/$name.log"; echo "web-deps: installing $name failed" >&2; exit 1; }
  touch "$BLD/$name.done"
  echo "web-deps: $name built"
}

for pin in "${PINS[@]}"; do fetch "$pin"; done

cmake_build box2d "$SRC/box2d" -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_DOCS=OFF
cmake_build sdl2 "$SRC/libsdl2" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL2_DISABLE_SDL2MAIN=ON
cmake_build freetype "$SRC/freetype" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
  -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
cmake_build sdl2_ttf "$SRC/libsdl2-ttf" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF
# CMake's type-size checks read the compiled test program, which Emscripten turns into JavaScript:
# the sizes of wasm32 are given here instead.
TYPE_SIZES=(-DINT16_SIZE=2 -DUINT16_SIZE=2 -DU_INT16_SIZE=2 -DINT32_SIZE=4 -DUINT32_SIZE=4 -DU_INT32_SIZE=4
            -DINT64_SIZE=8 -DSHORT_SIZE=2 -DINT_SIZE=4 -DLONG_SIZE=4 -DLONG_LONG_SIZE=8)
cmake_build ogg "$SRC/libogg" -DINSTALL_DOCS=OFF -DBUILD_TESTING=OFF "${TYPE_SIZES[@]}"
cmake_build vorbis "$SRC/libvorbis"
cmake_build sndfile "$SRC/libsndfile" -DENABLE_EXTERNAL_LIBS=OFF -DENABLE_MPEG=OFF -DBUILD_PROGRAMS=OFF \
  -DBUILD_EXAMPLES=OFF -DBUILD_TESTING=OFF -DENABLE_CPACK=OFF -DENABLE_PACKAGE_CONFIG=ON -DINSTALL_MANPAGES=OFF
# nlohmann-json is header only: Debian's own headers serve.
rm -rf "$WEB_PREFIX/include/json"
mkdir -p "$WEB_PREFIX/include/json"
cp -r /usr/include/nlohmann "$WEB_PREFIX/include/json/nlohmann"
# Dear ImGui has no build of its own: the game's web build compiles these sources.
rm -rf "$WEB_PREFIX/src/imgui"
mkdir -p "$WEB_PREFIX/src"
cp -r "$SRC/imgui" "$WEB_PREFIX/src/imgui"
echo "web-deps: ready in $WEB_PREFIX"
