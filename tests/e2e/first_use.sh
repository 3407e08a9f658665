#!/usr/bin/env bash
# A user's first use of the real program, on a real X server (run it with
# tests/e2e/with_xvfb.sh): start it in an empty directory, click the top bar of the digit,
# copy the HEX code through the clipboard, move the window, leave with
# "Выход", and start again where the window was left.
#
# Usage: with_xvfb.sh first_use.sh PATH/TO/quorvel
set -euo pipefail

program=$(realpath "$1")
source "$(dirname "$0")/program_session.sh"
program_workdir
[ "$(id -u)" = 0 ] && export QTWEBENGINE_DISABLE_SANDBOX=1

window_position() {
  xdotool getwindowgeometry "$program_window" | awk '/Position:/ { print $2 }'
}

# First start: no positions file, so the window opens at 100,100.
program_start "$program"
[ "$(window_position)" = "100,100" ] || fail "first start at $(window_position), not 100,100"

program_click 88 64      # the top bar, segment A
program_click 80 352     # the HEX field
xdotool key ctrl+a ctrl+c
sleep 0.3
copied=$(xclip -selection clipboard -o 2>/dev/null || true)
[ "$copied" = "40" ] || fail "the HEX field copied '$copied', not '40'"

xdotool windowmove "$program_window" 321 234
sleep 0.3
program_leave

grep -qx '\[Form1\]' installation.ini || fail "installation.ini has no [Form1]: $(cat installation.ini)"
grep -qx '\[Form2\]' installation.ini || fail "installation.ini has no [Form2]: $(cat installation.ini)"
grep -qx 'Left=321' installation.ini || fail "the moved window was not saved: $(cat installation.ini)"

# Second start: the window reopens where it was left.
program_start "$program"
[ "$(window_position)" = "321,234" ] || fail "second start at $(window_position), not 321,234"
program_leave

echo "first use: 1 passed, 0 failed"
