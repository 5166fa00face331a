#!/bin/sh
# Installs what is missing, builds the game and runs it: tools/run.sh [velmora options]
set -e
here=$(cd "$(dirname "$0")/.." && pwd)
. "$here/tools/setup.sh"
velmora_install "$VELMORA_RUN_PACKAGES" "what building and running the game needs (the tests' packages come with tools/test.sh)"
cmake -S "$here" -B "$here/build" -DCMAKE_BUILD_TYPE=Release -DVELMORA_TESTS=OFF -DVELMORA_BENCH=OFF \
      -DVELMORA_JNI=OFF >/dev/null
cmake --build "$here/build" --target velmora -j"$(nproc)"
exec "$here/build/velmora" "$@"
