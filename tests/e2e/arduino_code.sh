#!/usr/bin/env bash
# The Arduino function that quorvel-segments writes, as a user would use it:
# pasted into a sketch, built for an Uno with the Arduino core, and run on a
# simulated ATmega328P. The SPI loads it sends, read back by show, must show
# the text.
# Usage: arduino_code.sh QUORVEL-SEGMENTS QUORVEL-BRIDGE-SIM FIRMWARE-MAKEFILE
set -uo pipefail
segments=$1 sim=$2 makefile=$3
work=$(mktemp -d)
trap 'kill "$sim_pid" 2>/dev/null; rm -rf "$work"' EXIT
sim_pid=

failed=0
passed=0
check_layout() {  # text, then the layout options
  local text=$1
  shift
  mkdir -p "$work/sketch"
  {
    echo '#include <Arduino.h>'
    "$segments" --format=arduino "$@" "$text"
    echo 'void setup() { max7219Start(); }'
    echo 'void loop() {}'
  } >"$work/sketch/display.ino"
  if ! make --silent --no-print-directory -f "$makefile" SKETCH="$work/sketch/display.ino" \
        BUILD_DIR="$work/build" >"$work/make.log" 2>&1; then
    echo "FAIL: the Arduino function for '$text' $* does not build:"
    cat "$work/make.log"
    failed=$((failed + 1))
    return
  fi
  local expected
  expected=$("$segments" --format=spi "$@" "$text" | wc -l)
  : >"$work/loads"
  "$sim" --loads "$work/loads" "$work/build/display.elf" 2>"$work/sim.log" &
  sim_pid=$!
  for _ in $(seq 1 100); do
    [ "$(wc -l <"$work/loads")" -ge "$expected" ] && break
    sleep 0.1
  done
  kill "$sim_pid" 2>/dev/null
  wait "$sim_pid" 2>/dev/null
  # show takes the layout but not what the loads themselves set.
  local show=()
  for option in "$@"; do
    case $option in --align=*|--intensity=*|--decode=*) ;; *) show+=("$option") ;; esac
  done
  local reading
  reading=$("$segments" show "${show[@]}" - <"$work/loads" | head -n 1)
  if [ "$(diff <("$segments" --format=spi "$@" "$text") "$work/loads")" != "" ]; then
    echo "FAIL: the sketch for '$text' $* sent other loads than --format=spi prints"
    failed=$((failed + 1))
  elif [ "$(sed 's/ *$//' <<<"$reading")" != "$text" ]; then
    echo "FAIL: the sketch for '$text' $* shows '$reading'"
    failed=$((failed + 1))
  else
    passed=$((passed + 1))
  fi
}
check_layout "12.5 HELP"
check_layout "-3.14 HELP" --drivers=2 --per-driver=6 --chain=right --digits=left
check_layout "8.8.8.8" --per-driver=4 --common-anode --intensity=15
echo "arduino code: $passed passed, $failed failed"
[ "$failed" = 0 ]
