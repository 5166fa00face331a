#!/bin/sh
# Installs what is missing, builds everything and runs every test: the full
# build (desktop, phone library with its JVM test, benchmarks, replay tool),
# the Debian package built and checked, and a second build of the engine and
# game tests with clang under AddressSanitizer and UBSan; then the browser
# build with emscripten, played end to end in headless Chromium. Works as root with no display and no sound
# device.
#
# `sh tools/test.sh --long` also kills the saving process 10,000 times instead
# of 200, storms every stage with a million events instead of 100,000, and
# fuzzes the replay script parser for five minutes (VELMORA_FUZZ_SECONDS).
set -e
here=$(cd "$(dirname "$0")/.." && pwd)
long=0
[ "${1:-}" = "--long" ] && long=1
if [ "$long" -eq 1 ]; then
  export VELMORA_CRASH_KILLS="${VELMORA_CRASH_KILLS:-10000}"
  export VELMORA_STORM_EVENTS="${VELMORA_STORM_EVENTS:-1000000}"
fi
. "$here/tools/setup.sh"
velmora_install "$VELMORA_PACKAGES" "what building, testing and regenerating the assets need"
jobs=$(nproc)

# Every part switched on by name: tools/run.sh builds in the same folder
# with the tests off, and the cache would keep that.
cmake -S "$here" -B "$here/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELMORA_TESTS=ON -DVELMORA_BENCH=ON \
      -DVELMORA_JNI=ON -DVELMORA_DESKTOP=ON >/dev/null
cmake --build "$here/build" -j"$jobs"
(cd "$here/build" && ctest --output-on-failure -j"$jobs")

# The Debian package, built as the README says (a build for /usr, then
# cpack -G DEB) and checked: lintian, the menu entry, the metadata, the
# manual pages, and the unpacked programs playing stage 1 from its data.
sh "$here/tests/packaging/package_test.sh" "$here" "$here/build-deb"

# The sanitizer build is made with clang: it catches undefined behaviour GCC's
# misses (a null pointer plus an offset, among others).
# It also replays the fuzzer's corpus through the parser once.
CC=clang CXX=clang++ cmake -S "$here" -B "$here/build-san" -DCMAKE_BUILD_TYPE=Debug -DVELMORA_SANITIZE=ON \
      -DVELMORA_FUZZ=ON -DVELMORA_DESKTOP=OFF -DVELMORA_JNI=OFF -DVELMORA_BENCH=OFF >/dev/null
cmake --build "$here/build-san" -j"$jobs"
(cd "$here/build-san" && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
   ctest --output-on-failure -j"$jobs")
# The browser build: skipped, saying so, only where emscripten (or, for its
# test, Chromium) cannot be installed.
if velmora_install "$VELMORA_WEB_PACKAGES" && command -v emcmake >/dev/null 2>&1; then
  sh "$here/tools/web_build.sh" "$here/build-web"
  if velmora_install "$VELMORA_BROWSER_PACKAGES"; then
    /usr/bin/python3 "$here/tests/platform/web/web_e2e.py" "$here/build-web" "$here/build-web/shots" || {
      rc=$?
      [ "$rc" -eq 77 ] || exit "$rc"
    }
  else
    echo "velmora: SKIPPED the browser test: chromium, chromium-driver and python3-selenium could not be installed"
  fi
else
  echo "velmora: SKIPPED the browser build: emscripten could not be installed"
fi
if [ "$long" -eq 1 ]; then
  "$here/tools/fuzz.sh" "${VELMORA_FUZZ_SECONDS:-300}"
fi
echo "velmora: every test passed"
