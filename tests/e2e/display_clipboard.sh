#!/usr/bin/env bash
# The display window as a user reaches it: the program started with
# --display (the window alone, as the main one), a text typed, the C tab
# chosen (Alt+4) and its code copied (Ctrl+Shift+C). The clipboard must hold
# what quorvel-segments prints for the same display. Closing the window ends
# the program.
#
# Usage: with_xvfb.sh display_clipboard.sh PATH/TO/quorvel PATH/TO/quorvel-segments
set -euo pipefail

program=$(realpath "$1")
segments=$(realpath "$2")
source "$(dirname "$0")/program_session.sh"
program_workdir
[ "$(id -u)" = 0 ] && export QTWEBENGINE_DISABLE_SANDBOX=1

program_title='Индикатор целиком' program_start "$program" --display
display=$program_window
[ -z "$(xdotool search --onlyvisible --name '^Quorvel$' 2>/dev/null)" ] || fail "--display showed the editor too"
xdotool windowfocus --sync "$display"
sleep 0.3

text="12.5 HELP"
expected=$("$segments" --drivers=1 --format=c "$text")
copied=
# Once more if the first keys came before the window took input.
for _ in 1 2 3; do
  xdotool key --clearmodifiers ctrl+a BackSpace
  xdotool type --delay 20 "$text"
  xdotool key alt+4 ctrl+shift+c
  sleep 0.3
  copied=$(xclip -selection clipboard -o 2>/dev/null || true)
  [ "$copied" = "$expected" ] && break
done
[ "$copied" = "$expected" ] || fail "the window's C code is not the command line's:
--- copied
$copied
--- quorvel-segments --drivers=1 --format=c \"$text\"
$expected"
# The typing undone, nothing is left to save: the window closes at once,
# and the program ends.
xdotool windowfocus --sync "$display" key ctrl+z
sleep 0.3
program_close
echo "display window to clipboard: 1 passed, 0 failed"
