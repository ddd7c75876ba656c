#!/usr/bin/env bash
# Exports every model file of Debian's assimp-testmodels with vsfexport, each under a memory and a
# time cap, two at a time. Each file must either export, with vsfdump reading the result, or fail
# with exit code 2 and one line; a crash, a hang, running out of memory or any other exit code
# fails the test. Model files: those whose extension assimp lists, and those without one (its
# format-detection samples). Prints the counts and the slowest files.
#
# usage: assimp_corpus_test.sh VSFEXPORT VSFDUMP MODELS_FOLDER
set -euo pipefail
vsfexport=$1 vsfdump=$2 models=$3
memory_cap_kb=${CORPUS_MEMORY_CAP_KB:-4000000}
time_cap_s=${CORPUS_TIME_CAP_S:-120}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# assimp's extensions ("*.3ds;*.dae;...") as a lower-case list, one a line.
assimp listext | tr ';' '\n' | sed -n 's/^\*\.//p' | tr 'A-Z' 'a-z' >"$work/extensions"
find "$models" -type f | sort | while IFS= read -r file; do
  name=$(basename "$file")
  lower=$(printf '%s' "$name" | tr 'A-Z' 'a-z')
  if [[ $name != *.* ]] || grep -qxF "${lower##*.}" "$work/extensions" ||
     grep -qxF "${lower#*.}" "$work/extensions"; then
    printf '%s\n' "$file"
  fi
done >"$work/files"

# One file: "<verdict> <seconds> <file>" on standard output, details of a failure on stderr.
export_one() {
  local file=$1 n=$2 work=$3
  local out="$work/$n.vsf" err="$work/$n.err" code start end seconds
  start=$(date +%s.%N)
  set +e
  (ulimit -v "$memory_cap_kb"; exec timeout -s KILL "$time_cap_s" "$vsfexport" "$file" -o "$out" \
     --no-progress --textures "$work/$n-textures") 2>"$err" >/dev/null
  code=$?
  set -e
  end=$(date +%s.%N)
  seconds=$(awk -v a="$start" -v b="$end" 'BEGIN { printf "%.3f", b - a }')
  if [ "$code" -eq 0 ]; then
    if "$vsfdump" --stats "$out" >/dev/null 2>"$work/$n.dump"; then
      echo "exported $seconds $file"
    else
      echo "unreadable $seconds $file"
      echo "$file: vsfdump cannot read the result: $(head -c 300 "$work/$n.dump")" >&2
    fi
  elif [ "$code" -eq 2 ] && [ "$(wc -l <"$err")" -eq 1 ] && grep -q '^vsfexport: ' "$err"; then
    echo "refused $seconds $file"
  else
    echo "failed $seconds $file"
    echo "$file: exit code $code: $(head -c 300 "$err")" >&2
  fi
  rm -rf "$out" "$work/$n-textures"
}
export -f export_one
export vsfexport vsfdump memory_cap_kb time_cap_s

# "<number> <file>" per line, whole lines to each job (names may hold spaces).
nl -ba -w1 -s' ' "$work/files" |
  xargs -d '\n' -P 2 -n 1 bash -c 'export_one "${1#* }" "${1%% *}" "$0"' "$work" >"$work/results"

total=$(wc -l <"$work/files")
exported=$(grep -c '^exported ' "$work/results" || true)
refused=$(grep -c '^refused ' "$work/results" || true)
echo "corpus: $total model files; $exported exported and read back, $refused refused in one line"
echo "slowest:"
# awk reads all of sort's output: with head, sort could die of SIGPIPE and fail the pipeline.
sort -k2 -gr "$work/results" | awk 'NR <= 3 {printf "  %.2f s  %s\n", $2, $3}'
if grep -v -e '^exported ' -e '^refused ' "$work/results"; then
  echo "corpus: the files above crashed, hung, ran out of memory or gave a bad result"
  exit 1
fi
if [ "$((exported + refused))" -ne "$total" ]; then
  echo "corpus: $((total - exported - refused)) files gave no verdict"
  exit 1
fi
