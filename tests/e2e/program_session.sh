# Driving the real program on an X server: a private Xvfb, starting the
# program and waiting for its window, and leaving it by «Выход». Sourced by
# the end-to-end tests (through with_xvfb.sh) and by bench/run, so that a
# fix here reaches every caller.
#
#   xvfb_start            starts a private Xvfb and exports DISPLAY
#   xvfb_stop             ends it (callers put it in their EXIT trap)
#   program_workdir       makes a scratch directory $work and enters it; on
#                         exit a program still running ends and $work goes
#   program_start CMD...  starts CMD in the background and waits for its
#                         window, named by the regular expression
#                         $program_title ('^Quorvel$', the editor, unless
#                         set): sets program_pid, program_window
#   program_click X Y     clicks at a point of the window's client area
#   window_wait NAME      waits for a visible window whose name matches NAME
#                         (a regular expression) and prints its id
#   program_leave         clicks «Выход» and checks that it ends with code 0
#   program_close         closes its window by Ctrl+W (the display window as
#                         the main one) and checks that it ends with code 0
#   program_kill          ends a program that is still running (for traps)

fail() { echo "FAIL: $*" >&2; exit 1; }

program_pid=
program_window=
program_stderr=
xvfb_pid=
xvfb_work=

# Xvfb picks a free display itself (-displayfd), so parallel or
# back-to-back runs never race for a number.
xvfb_start() {
  xvfb_work=$(mktemp -d)
  exec 3>"$xvfb_work/display"
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp >"$xvfb_work/xvfb.log" 2>&1 &
  xvfb_pid=$!
  exec 3>&-
  for _ in $(seq 1 100); do
    [ -s "$xvfb_work/display" ] && break
    kill -0 "$xvfb_pid" 2>/dev/null || fail "Xvfb did not start: $(cat "$xvfb_work/xvfb.log")"
    sleep 0.1
  done
  [ -s "$xvfb_work/display" ] || fail "Xvfb gave no display"
  DISPLAY=:$(head -n 1 "$xvfb_work/display")
  export DISPLAY
}

xvfb_stop() {
  if [ -n "$xvfb_pid" ]; then
    kill "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
    xvfb_pid=
  fi
  [ -n "$xvfb_work" ] && rm -rf "$xvfb_work"
  xvfb_work=
}

program_workdir() {
  work=$(mktemp -d)
  trap 'program_kill; rm -rf "$work"' EXIT
  cd "$work"
}

program_start() {
  program_stderr=$(mktemp)
  "$@" 2>"$program_stderr" &
  program_pid=$!
  program_window=
  for _ in $(seq 1 200); do
    program_window=$(xdotool search --onlyvisible --name "${program_title:-^Quorvel\$}" 2>/dev/null | head -n 1) || true
    [ -n "$program_window" ] && break
    kill -0 "$program_pid" 2>/dev/null ||
      fail "the program ended before its window appeared: $(cat "$program_stderr")"
    sleep 0.1
  done
  [ -n "$program_window" ] || fail "no window '${program_title:-Quorvel}' appeared"
  sleep 0.3
}

window_wait() {
  local id=
  for _ in $(seq 1 100); do
    id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1) || true
    [ -n "$id" ] && break
    sleep 0.1
  done
  echo "$id"
}

program_click() {
  xdotool mousemove --window "$program_window" "$1" "$2" click 1
  sleep 0.2
}

program_leave() {
  # «Выход»; once more if the first click came before the window took input.
  program_end_by xdotool mousemove --window "$program_window" 61 409 click 1
}

program_close() {
  program_end_by xdotool windowfocus --sync "$program_window" key ctrl+w
}

# Does what should end the program (up to three times, in case it came
# before the window took input) and checks that it ended with code 0.
program_end_by() {
  for _ in 1 2 3; do
    "$@"
    for _ in $(seq 1 50); do
      kill -0 "$program_pid" 2>/dev/null || break
      sleep 0.1
    done
    kill -0 "$program_pid" 2>/dev/null || break
  done
  kill -0 "$program_pid" 2>/dev/null && fail "the program still runs after $*"
  local code=0
  wait "$program_pid" || code=$?
  program_pid=
  [ "$code" = 0 ] || fail "the program ended with exit code $code: $(cat "$program_stderr")"
  rm -f "$program_stderr"
}

program_kill() {
  [ -n "$program_pid" ] && kill "$program_pid" 2>/dev/null || true
  [ -n "$program_stderr" ] && rm -f "$program_stderr"
  return 0
}
