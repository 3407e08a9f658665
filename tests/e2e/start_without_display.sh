#!/usr/bin/env bash
# The program started where no window can be opened: --help and --version
# still answer and exit 0, and a start says in one line that there is no
# display, and exits 1, instead of Qt's message about its platform plugin.
# Usage: start_without_display.sh PATH/TO/quorvel
set -uo pipefail
program=$1
failed=0
passed=0
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1

# check DESCRIPTION EXIT STDOUT STDERR ARGS...: exactly that output, with no
# display of any kind in the environment.
check() {
  local what=$1 want_code=$2 want_out=$3 want_err=$4
  shift 4
  local code
  env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program" "$@" >"$work/out" 2>"$work/err"
  code=$?
  if [ "$code" != "$want_code" ] || [ "$(cat "$work/out")" != "$want_out" ] || [ "$(cat "$work/err")" != "$want_err" ]; then
    echo "FAIL: $what: exit $code (not $want_code)"
    echo "  stdout: $(cat "$work/out")"
    echo "  stderr: $(cat "$work/err")"
    failed=$((failed + 1))
  else
    passed=$((passed + 1))
  fi
}

version=$(sed -n 's/^project(quorvel VERSION \([0-9.]*\).*/\1/Ip' "$(dirname "$0")/../../CMakeLists.txt")
check "--version" 0 "quorvel $version" "" --version
check "--version after --display" 0 "quorvel $version" "" --display design.json --version
no_display="quorvel: no display to open a window on (DISPLAY is not set)"
check "a start" 1 "" "$no_display"
check "a start with a design" 1 "" "$no_display" --display design.json

# --help: the usage, its options, and nothing on the error output.
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program" --help >"$work/out" 2>"$work/err"
code=$?
if [ "$code" != 0 ] || [ -s "$work/err" ] || ! head -n 1 "$work/out" | grep -qx 'Usage: quorvel \[--display \[FILE\]\]' ||
   ! grep -q -- '--version' "$work/out"; then
  echo "FAIL: --help: exit $code"; cat "$work/out" "$work/err"
  failed=$((failed + 1))
else
  passed=$((passed + 1))
fi
# Nothing was left behind: no settings file, no window was tried.
if [ -n "$(ls -A "$work" | grep -v '^out$\|^err$')" ]; then
  echo "FAIL: files left: $(ls -A "$work")"
  failed=$((failed + 1))
fi

echo "$passed passed, $failed failed"
[ "$failed" = 0 ]
