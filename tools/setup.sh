#!/bin/sh
# Installs the Debian packages the game needs to build, run and be tested.
# Sourced by run.sh and test.sh; `sh tools/setup.sh` on its own installs too.
# As root it calls apt-get; otherwise through sudo when sudo is there, else it
# names what is missing and stops.

VELMORA_PACKAGES="build-essential cmake pkg-config \
libsdl2-dev libsdl2-mixer-dev libgles-dev libegl-dev libegl-mesa0 libgl1-mesa-dri \
libsqlite3-dev libstb-dev libpng-dev zlib1g-dev googletest libgtest-dev libbenchmark-dev \
openjdk-17-jdk-headless python3 xvfb xauth xdotool clang libclang-rt-14-dev \
python3-cairo pngquant fonts-dejavu-core chromium desktop-file-utils"

# The browser build and its test in headless Chromium; tools/test.sh skips
# them, saying so, where these cannot be installed. Every caller installs the
# list above first, so what they share with it (stb, Chromium) is there already.
VELMORA_WEB_PACKAGES="emscripten"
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
  echo "velmora: installing missing packages:$missing"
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
    velmora_install || exit 1
    velmora_install "$VELMORA_WEB_PACKAGES" || echo "velmora: no emscripten; the browser build will be skipped" >&2
    velmora_install "$VELMORA_BROWSER_PACKAGES" || echo "velmora: no Chromium driver or Selenium; the browser test will be skipped" >&2
    ;;
esac
