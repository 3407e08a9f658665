#!/usr/bin/env bash
# The core path in WebAssembly beside the native one, in one run: the same
# program (bench/display_bench.cpp), built by the desktop build and by
# emscripten (web/CMakeLists.txt), run in turn so that both see the same
# machine. Prints each figure's median over the runs, both ways, and their
# ratio against the target of at most 4 times native.
#
# Usage: bash bench/web_core_path.sh [RUNS]   (default 7; after bash scripts/build
#        and bash scripts/web --build)
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-7}
native=build/bench/display_bench
wasm=build/web-wasm/display_bench.js
for program in "$native" "$wasm"; do
  [ -e "$program" ] || { echo "web_core_path: $program is missing: bash scripts/build, then bash scripts/web --build" >&2; exit 1; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for _ in $(seq 1 "$runs"); do
  "$native" >>"$work/native"
  node "$wasm" >>"$work/wasm"
done

median() { sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
printf '%-28s %10s %10s %7s %s\n' figure native_us wasm_us ratio "target ≤ 4"
for figure in display_path_us matrix_path_64_modules_us display_text_us display_image_us display_loads_us display_chain_us display_reading_us; do
  n=$(awk -v k="$figure" '$1 == k { print $2 }' "$work/native" | median)
  w=$(awk -v k="$figure" '$1 == k { print $2 }' "$work/wasm" | median)
  awk -v f="$figure" -v n="$n" -v w="$w" 'BEGIN { r = w / n; printf "%-28s %10.1f %10.1f %7.2f %s\n", f, n, w, r, (r <= 4 ? "met" : "missed") }'
done
