#!/bin/sh
# Fuzzes the replay script parser with libFuzzer for SECONDS (default 60).
# Builds with clang into build-fuzz; inputs that reach new code are kept in
# build-fuzz/corpus, and an input that breaks the parser is saved under
# build-fuzz/finds/ (copy it to tests/fuzz/corpus/ once it is fixed).
set -eu
seconds=${1:-60}
case $seconds in
  '' | *[!0-9]*) echo "usage: tools/fuzz.sh [SECONDS]" >&2; exit 2 ;;
esac
here=$(cd "$(dirname "$0")/.." && pwd)
build=$here/build-fuzz
if ! command -v clang++ >/dev/null 2>&1; then
  echo "fuzz.sh: clang++ is missing (apt-get install clang libclang-rt-14-dev)" >&2
  exit 1
fi

cmake -S "$here" -B "$build" -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
      -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELMORA_FUZZ=ON \
      -DVELMORA_DESKTOP=OFF -DVELMORA_JNI=OFF -DVELMORA_BENCH=OFF >/dev/null
cmake --build "$build" -j3 --target replay_parser_fuzz
mkdir -p "$build/corpus" "$build/finds"
# The first folder collects new inputs; the others only seed the run.
"$build/tests/fuzz/replay_parser_fuzz" -max_total_time="$seconds" -max_len=4096 -timeout=10 \
  -dict="$here/tests/fuzz/replay_parser.dict" -artifact_prefix="$build/finds/" -print_final_stats=1 \
  "$build/corpus" "$here/tests/fuzz/corpus" "$here/tests/solutions"
