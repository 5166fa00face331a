#!/bin/sh
# Installs the build into a fresh prefix and starts the installed program
# from another folder under Xvfb: it must find its assets beside itself.
# The desktop entry must pass desktop-file-validate; the manual page and the
# metadata are installed too (the package test checks them closely).
# usage: install_test.sh BUILD_DIR WORKDIR
set -u
build=$1
work=$2
rm -rf "$work"
mkdir -p "$work/elsewhere"
fail() { echo "FAIL: $*"; cat "$work/log" 2>/dev/null; exit 1; }
cmake --install "$build" --prefix "$work/prefix" >"$work/install.log" || { cat "$work/install.log"; fail "install"; }
p=$work/prefix
for f in bin/velmora bin/velmora-replay share/velmora/titlebg.png share/velmora/overlay/overlay.fnt \
         share/velmora/moregames/index.html share/applications/com.quorvane.velmora.desktop \
         share/metainfo/com.quorvane.velmora.metainfo.xml share/man/man6/velmora.6.gz \
         share/velmora/screenshots/title.png \
         share/icons/hicolor/16x16/apps/velmora.png share/icons/hicolor/256x256/apps/velmora.png \
         share/icons/hicolor/512x512/apps/velmora.png; do
  [ -e "$p/$f" ] || fail "not installed: $f"
done
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$p/share/applications/com.quorvane.velmora.desktop" || fail "desktop entry rejected"
else
  fail "desktop-file-validate is missing (desktop-file-utils)"
fi
cd "$work/elsewhere" || exit 1
SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 xvfb-run -a "$p/bin/velmora" --frames 30 --verbose \
  --store "$work/save.db" --shot "$work/shot.png" >"$work/log" 2>&1 || fail "the installed program failed"
grep -q "assets $p/share/velmora," "$work/log" || fail "assets not found beside the program"
[ -s "$work/shot.png" ] || fail "no picture"
grep -q "placeholder" "$work/log" && fail "pictures missing"
echo "install: ok"
