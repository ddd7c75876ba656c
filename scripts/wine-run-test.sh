#!/usr/bin/env bash
# Checks scripts/wine-run.sh under Wine with a small Windows program and a Wine that can be told
# to drop runs: a run that Wine did not start is started once more and named in one log line; a
# program that printed a failure runs once and fails. Needs the Wine set-up of windows-test.sh
# (WINEPREFIX and a running wineserver). Exits non-zero when any case goes wrong.
set -euo pipefail
cd "$(dirname "$0")/.."

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Stands in for a test program: prints its verdict on stdout first, as GoogleTest does.
cat >"$work/probe.c" <<'EOF'
#include <stdio.h>
#include <string.h>
int main(int argc, char** argv) {
  if (argc > 1 && strcmp(argv[1], "fail") == 0) {
    puts("probe.c(5): error: Expected equality of these values: 1 and 2\n[  FAILED  ] Probe.Fails");
    return 1;
  }
  puts("[  PASSED  ] Probe.Passes");
  return 0;
}
EOF
x86_64-w64-mingw32-gcc -o "$work/probe.exe" "$work/probe.c"

# Wine as the launcher sees it: counts its starts in $WORK/starts and, as $DROP says, exits 1
# without a word on its first start ("first") or on every start ("all"), like a Wine that did not
# start the program; otherwise hands over to the real Wine.
cat >"$work/wine" <<'EOF'
#!/usr/bin/env bash
echo start >>"$WORK/starts"
starts=$(wc -l <"$WORK/starts")
if [[ $DROP == all || ($DROP == first && $starts == 1) ]]; then exit 1; fi
real=/usr/lib/wine/wine64
[[ -x $real ]] || real=wine
exec "$real" "$@"
EOF
chmod +x "$work/wine"

failed=0
# check DROP PROGRAM-ARGUMENT EXPECTED-RESULT EXPECTED-STARTS EXPECTED-LOG-LINES
check() {
  local drop=$1 argument=$2 want="$3, $4 starts, $5 log lines" status=0
  : >"$work/starts"
  : >"$work/log"
  WORK=$work DROP=$drop VSF_WINE_RETRY_LOG=$work/log \
    scripts/wine-run.sh "$work/wine" "$work/probe.exe" "$argument" >"$work/out" 2>&1 || status=$?
  local result=passed got
  ((status == 0)) || result=failed
  got="$result, $(wc -l <"$work/starts") starts, $(wc -l <"$work/log") log lines"
  # The program's verdict must reach the output whenever Wine ran it, and the log line must name
  # the program and its argument.
  if [[ $got != "$want" ]] ||
    { [[ $drop != all ]] && ! grep -q "Probe" "$work/out"; } ||
    { [[ -s $work/log ]] && ! grep -q "probe.exe $argument\$" "$work/log"; }; then
    echo "wine-run test: Wine dropping '$drop' runs of probe.exe $argument: want $want, got $got"
    sed 's/^/  output: /' "$work/out"
    sed 's/^/  log: /' "$work/log"
    failed=1
  fi
}

check first pass passed 2 1
check none fail failed 1 0
check first fail failed 2 1
check all pass failed 2 1

if ((failed)); then
  exit 1
fi
echo "wine-run test: passed (a run Wine did not start is retried once and logged; a failure is not)"
