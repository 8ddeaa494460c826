# Shared by scripts/web-deps.sh and scripts/build-web.sh (sourced, not run): where the web build's
# pieces live, and Emscripten's cache. Debian's Emscripten ships its system libraries prebuilt in a
# read-only cache; the build works on a writable copy of it under build/web, so whatever is not
# prebuilt there is built once into the copy and never into the system's folder.
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
WEB="$ROOT/build/web"
WEB_DEPS="$WEB/deps"
WEB_PREFIX="$WEB_DEPS/prefix"
export EM_CACHE="$WEB/em-cache"
export EM_FROZEN_CACHE=""

web_need_root() {
  if [ "$(id -u)" -ne 0 ]; then echo sudo; fi
}

web_install_emscripten() {
  local missing=()
  for p in emscripten dpkg-dev cmake ninja-build python3 libstb-dev nlohmann-json3-dev fonts-dejavu-core; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    $(web_need_root) apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $(web_need_root) apt-get install -y -qq --no-install-recommends "${missing[@]}"
  fi
}

web_seed_cache() {
  if [ ! -f "$EM_CACHE/sysroot_install.stamp" ]; then
    echo "Copying Emscripten's prebuilt cache to $EM_CACHE"
    rm -rf "$EM_CACHE"
    mkdir -p "$(dirname "$EM_CACHE")"
    cp -a /usr/share/emscripten/cache "$EM_CACHE.tmp"
    mv "$EM_CACHE.tmp" "$EM_CACHE"
  fi
}

# Emscripten's JavaScript tools need Debian's node modules (node-acorn and others), which a node
# from elsewhere does not look for.
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"
