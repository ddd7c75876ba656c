#!/usr/bin/env bash
# Exports the embedded demo scene with the given vsfexport and compares the file with the golden
# copy, the banner's version and build time stamp and the temporary folder's path masked: the proof that a
# change left the demo export byte for byte as it was. --update rewrites the golden copy instead
# (after a change that is meant to alter the export; say why in the commit).
# usage: bash scripts/demo-golden.sh [--update] VSFEXPORT [GOLDEN]
set -euo pipefail
update=0
if [ "${1:-}" = "--update" ]; then
  update=1
  shift
fi
vsfexport=${1:?usage: demo-golden.sh [--update] VSFEXPORT [GOLDEN]}
golden=${2:-$(cd "$(dirname "$0")/.." && pwd)/tests/tools/vsfexport/demo.golden.vsf}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$vsfexport" -o "$work/demo.vsf" --no-progress >/dev/null
# The banner, "#print "Vistrel SceneApi oo <version>  (built <time stamp>)"", loses its version
# and time stamp; the images' paths name the temporary folder.
LC_ALL=C sed -e 's/^\(#print "Vistrel SceneApi oo \)[^ ]*  (built [^)]*)"$/\1<version>  (built <time>)"/' \
  -e "s|$work|@WORK@|g" "$work/demo.vsf" >"$work/masked.vsf"

if [ "$update" = 1 ]; then
  cp "$work/masked.vsf" "$golden"
  echo "demo-golden: wrote $golden"
  exit 0
fi
if cmp -s "$work/masked.vsf" "$golden"; then
  echo "demo-golden: the demo export matches $golden"
else
  echo "demo-golden: the demo export differs from $golden:" >&2
  cmp "$work/masked.vsf" "$golden" >&2 || true
  exit 1
fi
