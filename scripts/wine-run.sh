#!/usr/bin/env bash
# Runs a Windows program under Wine; the Windows build's cross-compiling emulator, so every test
# and every test listing goes through it:
#   wine-run.sh WINE PROGRAM [ARGUMENTS...]
#
# On a busy machine Wine now and then fails to start a program at all: it exits non-zero before
# the program prints a thing. Such a run alone is tried once more, and one line naming the
# program and its arguments goes to $VSF_WINE_RETRY_LOG (or to stderr when that is unset), so that
# a flake stays visible. Our test programs print on stdout first thing, so any output means the
# program started, and its result stands: a test that printed a failure fails, never retried.
set -uo pipefail

wine=$1
shift
out=$(mktemp)
trap 'rm -f "$out"' EXIT

# Streams the program's stdout as it comes (CTest shows it for a test that times out) and keeps a
# copy to tell whether it printed anything. Wine's own complaints go to stderr, untouched.
run() {
  "$wine" "$@" | tee "$out"
  return "${PIPESTATUS[0]}"
}

run "$@"
status=$?
if ((status != 0)) && [[ ! -s $out ]]; then
  line="wine-run: retried, as Wine did not start it (exit $status, no output): ${1##*/} ${*:2}"
  echo "$line" >>"${VSF_WINE_RETRY_LOG:-/dev/stderr}"
  run "$@"
  status=$?
fi
exit "$status"
