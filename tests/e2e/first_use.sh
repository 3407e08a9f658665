#!/usr/bin/env bash
# A user's first use of the real program, on a real X server (run it with
# tests/e2e/with_xvfb.sh): start it in an empty directory, click the top bar of the digit,
# copy the HEX code through the clipboard, move the window, leave with
# "Выход", and start again where the window was left.
#
# Usage: with_xvfb.sh first_use.sh PATH/TO/quorvel
set -euo pipefail

program=$(realpath "$1")
work=$(mktemp -d)
pid=
cleanup() {
  [ -n "$pid" ] && kill "$pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
cd "$work"
[ "$(id -u)" = 0 ] && export QTWEBENGINE_DISABLE_SANDBOX=1

fail() { echo "FAIL: $*" >&2; exit 1; }

start() {
  "$program" 2>"$work/stderr.log" &
  pid=$!
  wid=
  for _ in $(seq 1 200); do
    wid=$(xdotool search --onlyvisible --name '^Quorvel$' 2>/dev/null | head -n 1) || true
    [ -n "$wid" ] && break
    kill -0 "$pid" 2>/dev/null || fail "the program ended before its window appeared: $(cat "$work/stderr.log")"
    sleep 0.1
  done
  [ -n "$wid" ] || fail "no window 'Quorvel' appeared"
  sleep 0.3
}

# Clicks at a point of the window's client area.
click() {
  xdotool mousemove --window "$wid" "$1" "$2" click 1
  sleep 0.2
}

leave() {
  click 61 409  # "Выход"
  for _ in $(seq 1 100); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  kill -0 "$pid" 2>/dev/null && fail "the program still runs after 'Выход'"
  local code=0
  wait "$pid" || code=$?
  [ "$code" = 0 ] || fail "the program ended with exit code $code: $(cat "$work/stderr.log")"
  pid=
}

window_position() {
  xdotool getwindowgeometry "$wid" | awk '/Position:/ { print $2 }'
}

# First start: no positions file, so the window opens at 100,100.
start
[ "$(window_position)" = "100,100" ] || fail "first start at $(window_position), not 100,100"

click 88 64                    # the top bar, segment A
click 80 352                   # the HEX field
xdotool key ctrl+a ctrl+c
sleep 0.3
copied=$(xclip -selection clipboard -o 2>/dev/null || true)
[ "$copied" = "40" ] || fail "the HEX field copied '$copied', not '40'"

xdotool windowmove "$wid" 321 234
sleep 0.3
leave

grep -qx '\[Form1\]' installation.ini || fail "installation.ini has no [Form1]: $(cat installation.ini)"
grep -qx '\[Form2\]' installation.ini || fail "installation.ini has no [Form2]: $(cat installation.ini)"
grep -qx 'Left=321' installation.ini || fail "the moved window was not saved: $(cat installation.ini)"

# Second start: the window reopens where it was left.
start
[ "$(window_position)" = "321,234" ] || fail "second start at $(window_position), not 321,234"
leave

echo "first use: 1 passed, 0 failed"
