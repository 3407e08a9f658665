#!/bin/bash
# quorvel-bridge-sim's command line: --help, and the link to its
# pseudo-terminal (--pty-link), which must be gone however the simulator
# ends, so that no program takes a dead link for a port.
#
# Usage: bridge_sim_command_line.sh QUORVEL-BRIDGE-SIM FIRMWARE.elf
set -u
sim=$(readlink -f "$1") firmware=$(readlink -f "$2")
work=$(mktemp -d)
sim_pid=
trap '[ -n "$sim_pid" ] && kill "$sim_pid" 2>/dev/null; rm -rf "$work"' EXIT
cd "$work" || exit 1
ulimit -c 0
failures=0

fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# Waits up to 10 s for a condition.
wait_for() {
  for _ in $(seq 100); do
    eval "$1" && return 0
    sleep 0.1
  done
  return 1
}

# Waits for the simulator to end, killing it if it is still running in
# 10 s; its exit status.
sim_running() {
  local pid comm state
  read -r pid comm state _ 2>/dev/null <"/proc/$sim_pid/stat" && [ "$state" != Z ]
}
wait_sim() {
  wait_for '! sim_running' || kill -KILL "$sim_pid"
  wait "$sim_pid" 2>/dev/null
  local status=$?
  sim_pid=
  return "$status"
}

# --help: the usage on standard output, and success.
if help=$("$sim" --help 2>"$work/help.err"); then
  grep -q '^usage: quorvel-bridge-sim ' <<<"$help" || fail "--help prints no usage: $help"
  grep -q -- '--pty-link PATH' <<<"$help" || fail "--help does not describe --pty-link: $help"
  [ -s "$work/help.err" ] && fail "--help writes to standard error: $(cat "$work/help.err")"
else
  fail "--help exits with status $?"
fi
# A mistake still fails, with the usage on standard error.
"$sim" --no-such-option "$firmware" >"$work/wrong.out" 2>"$work/wrong.err" && fail "an unknown option succeeds"
grep -q '^usage: ' "$work/wrong.err" || fail "an unknown option prints no usage"

# Ended by a signal: the link goes; SIGTERM, SIGINT and SIGHUP are the
# ordinary ending (status 0), any other leaves the status that signal gives.
for signal in TERM INT HUP QUIT PIPE USR1 ALRM SEGV; do
  link=$work/bridge-$signal
  "$sim" --pty-link "$link" --loads /dev/null "$firmware" 2>"$work/sim.log" &
  sim_pid=$!
  if ! wait_for '[ -L "$link" ]'; then
    fail "SIG$signal: no link made"; cat "$work/sim.log" >&2
    continue
  fi
  kill -s "$signal" "$sim_pid"
  wait_sim
  status=$?
  case $signal in
    TERM | INT | HUP) expected=0 ;;
    *) expected=$((128 + $(kill -l "$signal"))) ;;
  esac
  [ "$status" = "$expected" ] || fail "SIG$signal: exit status $status, not $expected"
  [ -L "$link" ] && fail "SIG$signal: the link $link is left behind"
done

# The reader of the loads gone (`quorvel-bridge-sim FW | head -1`): the next
# load ends the simulator, and the link with it.
link=$work/bridge-pipe
mkfifo "$work/loads"
"$sim" --pty-link "$link" "$firmware" >"$work/loads" 2>"$work/sim.log" &
sim_pid=$!
exec 3<"$work/loads"
exec 3<&-
if wait_for '[ -L "$link" ]'; then
  # A load of two drivers (display test off), as in docs/bridge-protocol.md.
  (printf '\xA5\x4C\x02\x04\x0F\x00\x0F\x00\xB8\xDF' >"$link")
  wait_for '! [ -L "$link" ]' || fail "a closed output: the link $link is left behind"
else
  fail "a closed output: no link made"; cat "$work/sim.log" >&2
fi
wait_sim
status=$?
[ "$status" = $((128 + $(kill -l PIPE))) ] || fail "a closed output: exit status $status"

[ "$failures" = 0 ] && echo "quorvel-bridge-sim: --help and the link's removal work"
exit $((failures > 0))
