#!/bin/sh
# Builds the Debian package as the README says (cpack -G DEB from a build for
# /usr) and checks it as Debian would: lintian finds no error or warning, the
# menu entry, metadata and manual pages validate, and the programs unpacked
# from it start headless and play stage 1 from the unpacked data.
# usage: package_test.sh SOURCE_DIR BUILD_DIR
set -u
src=$(cd "$1" && pwd)
build=$2
fail() { echo "package: FAIL: $*"; exit 1; }

cmake -S "$src" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_INSTALL_PREFIX=/usr \
      -DVELMORA_TESTS=OFF -DVELMORA_BENCH=OFF -DVELMORA_JNI=OFF >/dev/null || fail "configure"
cmake --build "$build" -j"$(nproc)" >"$build/build.log" 2>&1 || { tail -30 "$build/build.log"; fail "build"; }
rm -f "$build"/velmora_*.deb
(cd "$build" && cpack -G DEB >cpack.log 2>&1) || { cat "$build/cpack.log"; fail "cpack"; }

# The one version: project() in CMakeLists.txt, the file name, the control
# file, both programs and the metadata's newest release.
version=$(sed -n 's/^project(Velmora VERSION \([0-9.]*\) .*/\1/p' "$src/CMakeLists.txt")
[ -n "$version" ] || fail "no version in CMakeLists.txt's project()"
deb=$build/velmora_${version}_$(dpkg --print-architecture).deb
[ -f "$deb" ] || fail "no $deb (made: $(ls "$build"/*.deb 2>/dev/null))"
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "control file version"
[ "$(dpkg-deb -f "$deb" Section)" = "games" ] || fail "section"
dpkg-deb -f "$deb" Depends | grep -q "libsdl2-2.0-0" || fail "dependencies not found by dpkg-shlibdeps"
dpkg-deb -f "$deb" Depends | grep -q "libsdl2-mixer-2.0-0" || fail "the sound mixer, opened at run time, is not a dependency"
dpkg-deb -f "$deb" Recommends | grep -q "libgl1-mesa-dri" || fail "Mesa's GL driver is not recommended"

lintian --fail-on error,warning "$deb" >"$build/lintian.log" 2>&1
rc=$?
grep -v "running with root privileges" "$build/lintian.log"
[ "$rc" -eq 0 ] || fail "lintian reports errors or warnings"

x=$(mktemp -d)
trap 'rm -rf "$x"' EXIT
dpkg-deb -x "$deb" "$x" || fail "dpkg-deb -x"
for f in usr/games/velmora usr/games/velmora-replay usr/share/velmora/titlebg.png \
         usr/share/velmora/screenshots/title.png usr/share/velmora/screenshots/stage.png \
         usr/share/velmora/screenshots/result.png usr/share/man/man6/velmora.6.gz \
         usr/share/man/man6/velmora-replay.6.gz usr/share/doc/velmora/copyright usr/share/doc/velmora/changelog.gz; do
  [ -e "$x/$f" ] || fail "not in the package: /$f"
done

# Each icon is the size its folder says (the width and height in the PNG header).
for n in 16 32 48 64 128 256 512; do
  png=$x/usr/share/icons/hicolor/${n}x$n/apps/velmora.png
  [ -f "$png" ] || fail "no ${n}x$n icon"
  size=$(od -An -tu1 -j16 -N8 "$png" | tr -s ' ' | sed 's/^ //')
  [ "$size" = "0 0 $((n / 256)) $((n % 256)) 0 0 $((n / 256)) $((n % 256))" ] || fail "${n}x$n icon is $size"
done

desktop=$(ls "$x"/usr/share/applications/*.desktop) || fail "no menu entry"
id=$(basename "$desktop" .desktop)
desktop-file-validate "$desktop" || fail "desktop-file-validate"
metainfo=$x/usr/share/metainfo/$id.metainfo.xml
[ -f "$metainfo" ] || fail "no metadata named after the menu entry ($id)"
appstreamcli validate --no-net "$metainfo" || fail "appstreamcli validate"
grep -q "<id>$id</id>" "$metainfo" || fail "the metadata's id is not $id"
grep -q "<release version=\"$version\"" "$metainfo" || fail "the metadata's newest release is not $version"

for page in velmora velmora-replay; do
  warnings=$(MANWIDTH=80 man --warnings -l "$x/usr/share/man/man6/$page.6.gz" 2>&1 >"$x/$page.txt")
  [ -z "$warnings" ] || fail "man $page: $warnings"
  grep -q "$version" "$x/$page.txt" || fail "man $page does not name $version"
done

# The menu entry's program is the packaged one, and starts headless.
exec=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$desktop")
[ -x "$x/usr/games/$exec" ] || fail "Exec=$exec is not in /usr/games"
[ "$("$x/usr/games/$exec" --version)" = "velmora $version" ] || fail "velmora --version"
[ "$("$x/usr/games/velmora-replay" --version)" = "velmora-replay $version" ] || fail "velmora-replay --version"

# The game itself from the unpacked tree, under Xvfb: it finds the data beside it.
if command -v xvfb-run >/dev/null 2>&1; then
  (cd "$x" && SDL_AUDIODRIVER=dummy xvfb-run -a "$x/usr/games/velmora" --frames 30 --verbose --store "$x/save.db" \
      >"$x/game.log" 2>&1) || { cat "$x/game.log"; fail "the unpacked game under Xvfb"; }
  grep -q "assets $x/usr/share/velmora," "$x/game.log" || { cat "$x/game.log"; fail "the unpacked game's data"; }
fi

# Stage 1's solution from the unpacked data; the unpacked tool looks for its
# data beside itself, which a missing picture shows by its path.
"$x/usr/games/velmora-replay" --stage 1 "$src/tests/solutions/stage01.txt" >"$x/replay.log" 2>"$x/replay.err" \
  || { cat "$x/replay.err"; fail "the unpacked replay of stage 1"; }
grep -q "clear stage=1" "$x/replay.log" || fail "stage 1 not cleared from the unpacked data"
[ -s "$x/replay.err" ] && { cat "$x/replay.err"; fail "the unpacked replay complained"; }
rm "$x/usr/share/velmora/d1_bg.png"
"$x/usr/games/velmora-replay" --stage 1 "$src/tests/solutions/stage01.txt" >/dev/null 2>"$x/replay.err"
grep -q "cannot load picture $x/usr/share/velmora/d1_bg.png" "$x/replay.err" \
  || { cat "$x/replay.err"; fail "the unpacked replay does not read the unpacked data"; }
echo "package: ok ($(basename "$deb"), $(dpkg-deb -f "$deb" Installed-Size) kB installed)"
