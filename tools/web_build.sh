#!/bin/sh
# Builds the browser version with Debian's emscripten into build-web/ (or the
# folder given); what is served is BUILD_DIR/site/ (tools/web_site.py lays it
# out): index.html, velmora.js, velmora.wasm, the data packs, the web app's
# manifest, icons and service worker (sw.js), the walkthrough and the
# other-games page, with .br and .gz copies of the text files, the wasm and
# the js. Offline: only what the emscripten package ships is used.
#
#   sh tools/web_build.sh [BUILD_DIR]
#   python3 -m http.server -d build-web/site -b 127.0.0.1 8000   # then open http://127.0.0.1:8000/
set -e
here=$(cd "$(dirname "$0")/.." && pwd)
out="${1:-$here/build-web}"
if ! command -v emcmake >/dev/null 2>&1; then
  echo "velmora: emscripten is not installed (apt-get install emscripten)" >&2
  exit 1
fi
# Debian's emscripten finds its JavaScript modules (acorn) where Debian's
# node keeps them; a node from elsewhere needs to be told.
export NODE_PATH="${NODE_PATH:+$NODE_PATH:}/usr/share/nodejs"
# The package's prebuilt system libraries are its cache, which it keeps frozen;
# a cache set elsewhere would be empty and could not be filled offline.
unset EM_CACHE
jobs="${VELMORA_WEB_JOBS:-$(nproc)}"
emcmake cmake -S "$here/platform/web" -B "$out" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$out" -j"$jobs"
echo "velmora: the browser build is in $out/site (serve that folder and open index.html)"
