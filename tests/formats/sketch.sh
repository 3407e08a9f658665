#!/usr/bin/env bash
# The sketch that quorvel-segments writes for a whole design, as a user would
# use it: built for an Uno with the Arduino core (warnings are errors) and run
# on a simulated ATmega328P, every load it sends taken down with its
# simulated time. The sketch must start the chain as --format=spi does, so
# that the display comes on showing the first frame; then show every frame in
# turn, round and round, at the design's interval (within 5 % on average,
# 10 % each, and every frame within 5 % of an interval of its beat: no
# drift), with one load per digit register and nothing else; with one
# frame, send nothing after start-up. Its RAM must not grow with the frames.
# A matrix's sketch is checked the same way, its frames read as pictures.
# The flash counted for each sketch before it is written must be at least
# what avr-size says it takes, and not more than 512 bytes above.
# Usage: sketch.sh SKETCH-WRITER QUORVEL-SEGMENTS QUORVEL-BRIDGE-SIM FIRMWARE-MAKEFILE
set -uo pipefail
writer=$1 segments=$2 sim=$3 makefile=$4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

failed=0
passed=0
fail() {
  echo "FAIL: $name: $*"
  failed=$((failed + 1))
  ok=0
}

# What the display shows after the first N loads of a file of loads.
reading_after() {  # N, file
  head -n "$1" "$2" | "$segments" show --design="$design" - 2>&1
}

# The RAM (.data and .bss) of each multi-frame sketch built.
declare -A ram

# check NAME INTERVAL TEXT...: a design of those frames, its layout (JSON)
# on standard input.
check() {
  name=$1
  local interval=$2
  shift 2
  local texts=("$@")
  local frames=$#
  ok=1
  design=$work/$name.json
  {
    printf '{"format": "quorvel-display-design", "version": 2, "layout": %s,\n' "$(cat)"
    printf ' "frame-milliseconds": %d, "frames": [' "$interval"
    local i
    for i in "${!texts[@]}"; do
      printf '%s{"text": "%s"}' "$( ((i)) && echo ', ')" "${texts[i]}"
    done
    echo ']}'
  } >"$design"

  if ! "$writer" "$design" >"$work/$name.ino" 2>"$work/writer.log"; then
    fail "no sketch: $(cat "$work/writer.log")"
    return
  fi
  if ! make --silent --no-print-directory -f "$makefile" SKETCH="$work/$name.ino" BUILD_DIR="$work/build" \
        >"$work/make.log" 2>&1; then
    fail "the sketch does not build:"
    cat "$work/make.log" "$work/$name.ino"
    return
  fi
  local elf=$work/build/$name.elf
  flash_counted "$design" "$elf" || return

  # Long enough for the frames to go round twice, ending halfway between two
  # frames; one frame is watched for half a second.
  local until=$(( frames > 1 ? 2 * frames * interval + interval / 2 : 500 ))
  if ! "$sim" --times --until "$until" --loads "$work/timed" "$elf" 2>"$work/sim.log"; then
    fail "the simulator fails: $(cat "$work/sim.log")"
    return
  fi
  sed 's/^[0-9]*: //' "$work/timed" >"$work/loads"
  sed 's/: .*//' "$work/timed" >"$work/times"

  # Start-up: the first frame's, byte for byte, as --format=spi prints it.
  "$segments" --design="$design" -f spi 2>/dev/null >"$work/startup"
  local startup registers
  startup=$(wc -l <"$work/startup")
  registers=$(grep -c '^0[1-8] ' "$work/startup")
  if ! head -n "$startup" "$work/loads" | cmp -s - "$work/startup"; then
    fail "the start-up is not the first frame's --format=spi loads:"
    diff "$work/startup" <(head -n "$startup" "$work/loads")
    return
  fi

  # Then only digit registers, a load for one register on every driver.
  local words played
  words=$(awk '{ print NF / 2; exit }' "$work/startup")
  played=$(( $(wc -l <"$work/loads") - startup ))
  if [ "$played" != $(( frames > 1 ? 2 * frames * registers : 0 )) ]; then
    fail "$played loads after start-up in $until ms, not $(( frames > 1 ? 2 * frames * registers : 0 ))" \
         "(the frames twice round, $registers registers each)"
  fi
  local wrong
  wrong=$(tail -n +"$((startup + 1))" "$work/loads" | awk -v words="$words" -v registers="$registers" '
    NF != 2 * words { print; next }
    { for (i = 1; i < NF; i += 2)
        if ($i != $1 || $1 < "01" || $1 > sprintf("%02X", registers)) { print; next } }')
  [ -z "$wrong" ] || fail "loads after start-up that are not one digit register on every driver:"$'\n'"$wrong"

  # The frames in order, from the first at start-up, each read whole once its
  # last register is written.
  local round expected got text
  for ((round = 0; round <= (frames > 1 ? 2 * frames : 0); ++round)); do
    text=${texts[round % frames]}
    expected=$("$segments" --design="$design" -f spi -- "$text" | "$segments" show --design="$design" -)
    got=$(reading_after $((startup + round * registers)) "$work/loads")
    if [ "$got" != "$expected" ]; then
      fail "frame $round shows"$'\n'"$got"$'\n'"not '$text':"$'\n'"$expected"
      break
    fi
    # A display of digits reads as the text (a matrix's picture was compared above).
    grep -q '"matrix"' "$design" && continue
    local line=${got%%$'\n'*}
    line=${line%"${line##*[! ]}"}
    line=${line#"${line%%[! ]*}"}
    [ "$line" = "$text" ] || { fail "frame $round reads '$line', not '$text'"; break; }
  done

  if ((frames > 1)); then
    # When each frame is on: frame 0 at the end of start-up, then each when
    # its first load goes (simavr takes 100 us a byte, slower than a chip's
    # SPI, so a frame's loads take milliseconds there).
    local shown_at
    shown_at=$(awk -v startup="$startup" -v registers="$registers" \
                 'NR == startup || (NR > startup && (NR - startup) % registers == 1) { print }' "$work/times")
    local timing
    timing=$(awk -v interval="$((interval * 1000))" '
      NR == 1 {
        if ($1 > 20000) printf "start-up ends at %d us, not right after reset\n", $1
        first = $1
      }
      NR > 1 {
        gap = $1 - last
        late = $1 - first - (NR - 1) * interval
        if (gap < 0.9 * interval || gap > 1.1 * interval) printf "frame %d comes %d us after the one before\n", NR - 1, gap
        if (late < -0.05 * interval || late > 0.05 * interval)
          printf "the pace drifts: frame %d is %d us off the interval'"'"'s beat\n", NR - 1, late
      }
      { last = $1 }
      END {
        average = NR > 1 ? (last - first) / (NR - 1) : 0
        if (average < 0.95 * interval || average > 1.05 * interval)
          printf "the frames come every %.0f us on average, not %d\n", average, interval
      }' <<<"$shown_at")
    [ -z "$timing" ] || fail "$timing"
    ram[$name]=$(avr-size -A "$elf" | awk '$1 == ".data" || $1 == ".bss" { sum += $2 } END { print sum }')
  fi
  ((ok)) && passed=$((passed + 1))
}

# flash_counted DESIGN ELF [--times=...]: the writer's count of the sketch's
# flash against avr-size's text + data of the sketch built.
flash_counted() {
  local counted built
  counted=$("$writer" --flash "${@:3}" "$1") || { fail "no count of the flash: $counted"; return 1; }
  built=$(avr-size -A "$2" | awk '$1 == ".text" || $1 == ".data" { sum += $2 } END { print sum }')
  if ((counted < built || counted > built + 512)); then
    fail "counted $counted bytes of flash; avr-size says $built"
    return 1
  fi
}

# size_check NAME TIMES DRIVERS FRAMES: only the flash counted, for a sketch of
# FRAMES frames ("1", "2", ...) on DRIVERS drivers of 8 digits; TIMES is the
# design's interval or each frame's own ("10,20,30").
size_check() {
  name=$1
  local times=$2 drivers=$3 frames=$4 i
  ok=1
  design=$work/$name.json
  {
    printf '{"format": "quorvel-display-design", "version": 2, "layout": {"drivers": %d},\n' "$drivers"
    printf ' "frame-milliseconds": %d, "frames": [' "${times%%,*}"
    for ((i = 0; i < frames; ++i)); do
      printf '%s{"text": "%d"}' "$( ((i)) && echo ', ')" "$i"
    done
    echo ']}'
  } >"$design"
  local own=()
  [ "$times" = "${times%%,*}" ] || own=(--times="$times")
  "$writer" "${own[@]}" "$design" >"$work/$name.ino" 2>"$work/writer.log" || { fail "no sketch: $(cat "$work/writer.log")"; return; }
  if ! make --silent --no-print-directory -f "$makefile" SKETCH="$work/$name.ino" BUILD_DIR="$work/build" \
        >"$work/make.log" 2>&1; then
    fail "the sketch does not build:"
    cat "$work/make.log"
    return
  fi
  flash_counted "$design" "$work/build/$name.elf" "${own[@]}"
  ((ok)) && passed=$((passed + 1))
}

size_check one_driver 100 1 1
size_check long_chain 100 64 30
size_check long_chain_timed 20,30,40,50,60,70,80,90,100,110 64 10
size_check one_long_frame 100 64 1

check counting 100 1 12 123 1234 12345 <<'LAYOUT'
{"drivers": 2, "per-driver": 4, "chain": "right", "digits": "left"}
LAYOUT
check common_anode 50 -1.5 2.7. HELP <<'LAYOUT'
{"drivers": 2, "per-driver": 4, "common-anode": true, "align": "right", "intensity": 3}
LAYOUT
check one_frame 100 "12.5 HELP" <<'LAYOUT'
{"drivers": 1, "per-driver": 8, "decode": "auto", "wiring": "max7219"}
LAYOUT

check matrix 100 Hi Да "o k" <<'LAYOUT'
{"drivers": 4, "matrix": "generic", "rows": 2, "serpentine": true, "intensity": 2}
LAYOUT

# Frames in flash: RAM is the same for 5 frames of 4 registers a driver as for
# 3 of 8.
name=ram
if [ -n "${ram[counting]:-}" ] && [ -n "${ram[common_anode]:-}" ] && [ "${ram[counting]}" != "${ram[common_anode]}" ]; then
  fail "RAM grows with the frames: ${ram[counting]} bytes for counting, ${ram[common_anode]} for common_anode"
fi
echo "sketch format: $passed passed, $failed failed"
[ "$failed" = 0 ]
