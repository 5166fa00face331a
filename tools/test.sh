#!/bin/sh
# Installs what is missing, builds everything and runs every test: the full
# build (desktop, phone library with its JVM test, benchmarks, replay tool)
# and a second build of the engine and game tests with clang under
# AddressSanitizer and UBSan. Works as root with no display and no sound device.
set -e
here=$(cd "$(dirname "$0")/.." && pwd)
. "$here/tools/setup.sh"
velmora_install
jobs=$(nproc)

cmake -S "$here" -B "$here/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$here/build" -j"$jobs"
(cd "$here/build" && ctest --output-on-failure -j"$jobs")

# The sanitizer build is made with clang: it catches undefined behaviour GCC's
# misses (a null pointer plus an offset, among others).
CC=clang CXX=clang++ cmake -S "$here" -B "$here/build-san" -DCMAKE_BUILD_TYPE=Debug -DVELMORA_SANITIZE=ON \
      -DVELMORA_DESKTOP=OFF -DVELMORA_JNI=OFF -DVELMORA_BENCH=OFF >/dev/null
cmake --build "$here/build-san" -j"$jobs"
(cd "$here/build-san" && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
   ctest --output-on-failure -j"$jobs")
echo "velmora: every test passed"
