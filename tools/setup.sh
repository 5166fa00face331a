#!/bin/sh
# Installs the Debian packages the game needs, one list for each purpose.
# Sourced by run.sh and test.sh; `sh tools/setup.sh` on its own installs
# every list. As root it calls apt-get; otherwise through sudo when sudo is
# there, else it names what is missing and stops.
# A list is words separated by spaces: add a package where its reason is.

# Building and running the desktop game (tools/run.sh): compiler, CMake,
# SDL2 with SDL2_mixer, GLES/EGL with Mesa's drivers, SQLite, libpng, zlib
# and stb. The assets are committed, so nothing draws them here.
VELMORA_RUN_PACKAGES="build-essential cmake pkg-config \
libsdl2-dev libsdl2-mixer-dev libgles-dev libegl-dev libegl-mesa0 libgl1-mesa-dri \
libsqlite3-dev libpng-dev zlib1g-dev libstb-dev"

# What the tests add (tools/test.sh): GoogleTest and Google Benchmark, a JDK
# for the phone library's JVM test, clang and its sanitizer runtime, Xvfb
# and xdotool for the desktop tests, Chromium for the walkthrough pages, and
# what checks the Debian package (dpkg-dev's dpkg-shlibdeps with file,
# lintian, appstreamcli, desktop-file-validate, man), and strace, which
# kills a start of the replay tool at each file-changing call.
VELMORA_TEST_PACKAGES="googletest libgtest-dev libbenchmark-dev \
openjdk-17-jdk-headless python3 xvfb xauth xdotool clang libclang-rt-14-dev chromium \
dpkg-dev file lintian appstream desktop-file-utils man-db strace"

# The asset generator (tools/gen_assets.py) and the tests that rerun it
# and compare with assets/ (tools/test.sh): cairo, the fonts it letters
# with (DejaVu Sans Condensed is in the -extra package), sox and oggenc for
# the sounds, pngquant and zopfli for the small pictures; gen_overlay_font.py
# letters the overlay font from the same fonts.
VELMORA_ASSET_PACKAGES="python3-cairo pngquant zopfli fonts-dejavu-core fonts-dejavu-extra fonts-noto-cjk sox vorbis-tools"

# Everything the tests install, in the order they need it.
VELMORA_PACKAGES="$VELMORA_RUN_PACKAGES $VELMORA_TEST_PACKAGES $VELMORA_ASSET_PACKAGES"

# The browser build and its test in headless Chromium; tools/test.sh skips
# them, saying so, where these cannot be installed (brotli writes the served
# files' .br copies; without it only .gz ones are made). Every caller installs the
# lists above first, so what they share with them (stb, Chromium) is there.
VELMORA_WEB_PACKAGES="emscripten brotli"
VELMORA_BROWSER_PACKAGES="chromium-driver python3-selenium"

velmora_missing() {
  missing=""
  for p in ${1:-$VELMORA_PACKAGES}; do
    status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
    case "$status" in
      *"install ok installed"*) ;;
      *) missing="$missing $p" ;;
    esac
  done
  echo "$missing"
}

velmora_install() {
  missing=$(velmora_missing "${1:-$VELMORA_PACKAGES}")
  [ -z "$missing" ] && return 0
  echo "velmora: installing ${2:-missing packages}:$missing"
  if [ "$(id -u)" -eq 0 ]; then
    as_root=""
  elif command -v sudo >/dev/null 2>&1; then
    as_root="sudo"
  else
    echo "velmora: these Debian packages are missing:$missing" >&2
    echo "velmora: install them as root: apt-get install$missing" >&2
    return 1
  fi
  export DEBIAN_FRONTEND=noninteractive
  $as_root apt-get update -qq || return 1
  # shellcheck disable=SC2086
  $as_root apt-get install -y -qq --no-install-recommends $missing || {
    echo "velmora: could not install:$missing" >&2
    return 1
  }
}

# `sh tools/setup.sh` installs (the browser build's packages when it can);
# sourcing only defines the functions.
case "$0" in
  *setup.sh)
    velmora_install "$VELMORA_PACKAGES" "what building, testing and regenerating the assets need" || exit 1
    velmora_install "$VELMORA_WEB_PACKAGES" || echo "velmora: no emscripten; the browser build will be skipped" >&2
    velmora_install "$VELMORA_BROWSER_PACKAGES" || echo "velmora: no Chromium driver or Selenium; the browser test will be skipped" >&2
    ;;
esac
