#!/usr/bin/env bash
# The Windows leg: cross-builds with MinGW-w64 everything that needs neither the host SDK nor
# assimp nor a Linux-only library (the platform layer, the scene library, the host abstraction,
# the exporter, the settings and dialogs, the stand-in host model, and their tests) into
# build-windows, then runs the tests under Wine in a private, fresh Wine prefix. Exits non-zero
# when the build or any test fails; a test that Wine did not start at all is started once more
# (scripts/wine-run.sh) and named at the end.
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${WINDOWS_BUILD_DIR:-build-windows}

export WINEPREFIX="$PWD/$build_dir/wineprefix"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
export LC_ALL=C.UTF-8
unset DISPLAY

# The first Wine program starts wineserver, which would inherit the output pipe of whoever
# started it and keep CTest waiting: start it here, detached from our output, and stop it at the
# end whatever happens.
stop_wine() {
  wineserver -k >/dev/null 2>&1 || true
  wineserver -w >/dev/null 2>&1 || true
}
stop_wine
trap stop_wine EXIT
rm -rf "$WINEPREFIX"
mkdir -p "$WINEPREFIX"
wineserver -p </dev/null >/dev/null 2>&1
wine wineboot -i </dev/null >/dev/null 2>&1

# On a busy machine Wine now and then fails to start a program: scripts/wine-run.sh, the emulator
# of the Windows build, starts such a run once more. Check first that it does, and only that.
bash scripts/wine-run-test.sh

# Unoptimised and without debug information: the quickest to compile and link, and these tests
# check behaviour, not speed.
cmake -S . -B "$build_dir" -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/toolchain-mingw64.cmake" \
  -DCMAKE_BUILD_TYPE=Debug -DCMAKE_C_FLAGS_DEBUG=-O0 -DCMAKE_CXX_FLAGS_DEBUG=-O0 \
  -DVSF_BUILD_BENCH=OFF "$@"
cmake --build "$build_dir" -j2
# The retried runs are named in this log, shown after the tests whatever their result.
export VSF_WINE_RETRY_LOG="$PWD/$build_dir/wine-retries.log"
: >"$VSF_WINE_RETRY_LOG"
status=0
ctest --test-dir "$build_dir" --output-on-failure -j2 --timeout 120 || status=$?
cat "$VSF_WINE_RETRY_LOG"
exit "$status"
