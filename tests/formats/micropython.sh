#!/usr/bin/env bash
# The MicroPython code that quorvel-segments writes, run as a board runs it:
# under CPython, with a stand-in machine module that records the bytes of
# each LOAD/CS pulse.
# A TEXT's function, called directly and as each call its comment shows,
# must send the --format=spi loads byte for byte, write nothing while
# LOAD/CS is high, and show must read what it sends as it reads those.
# A design's main.py, run as pasted with the Pico's bus and with the ESP32's,
# on a stand-in clock, must start the chain as --format=spi does, then show
# every frame's digit registers in turn, each when its time is due.
# Usage: micropython.sh PATH/TO/quorvel-segments PATH/TO/sketch_writer
set -euo pipefail
segments=$1 writer=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The parts of MicroPython's machine module the code and its comment use. A
# load is the bytes written between a falling and a rising edge of an
# output pin; bytes written while no pin is low go to no load.
cat >"$work/machine.py" <<'PYTHON'
class _Bus:
    def __init__(self):
        self.loads = []
        self.open = None
        self.faults = []
        self.buses = []      # (id, sck, mosi) of each SPI made
        self.selects = set() # the pins whose pulses made loads
        self.times = []      # when each load was latched, by the clock
        self.clock = None    # a fake clock, when one runs: each write takes its time


bus = _Bus()


class Pin:
    IN = 0
    OUT = 1
    OPEN_DRAIN = 2
    PULL_UP = 1
    PULL_DOWN = 2

    def __init__(self, id, mode=-1, pull=-1, *, value=None):
        self.id = id
        self.mode = mode
        self.level = 0 if value is None else int(bool(value))

    def value(self, level=None):
        if level is None:
            return self.level
        level = int(bool(level))
        if self.mode == Pin.OUT and level != self.level:
            if level == 0:
                bus.open = bytearray()
            elif bus.open is not None:
                bus.loads.append(bytes(bus.open))
                bus.selects.add(self.id)
                bus.times.append(bus.clock.now if bus.clock else None)
                bus.open = None
        self.level = level

    __call__ = value

    def on(self):
        self.value(1)

    def off(self):
        self.value(0)

    high = on
    low = off


class SPI:
    MSB = 0
    LSB = 1

    def __init__(self, id, baudrate=1000000, *, polarity=0, phase=0, bits=8, firstbit=MSB,
                 sck=None, mosi=None, miso=None):
        # The drivers take DIN on the rising edge of CLK, MSB first, at
        # up to 10 MHz.
        if (polarity, phase, bits, firstbit) != (0, 0, 8, SPI.MSB):
            bus.faults.append("SPI(%r) is not mode 0, 8 bits, MSB first" % id)
        if not 0 < baudrate <= 10000000:
            bus.faults.append("SPI(%r) at %r Hz, beyond the drivers' 10 MHz" % (id, baudrate))
        bus.buses.append((id, sck and sck.id, mosi and mosi.id))

    def write(self, data):
        if bus.open is None:
            bus.faults.append("bytes written with LOAD/CS high: " + bytes(data).hex(" ").upper())
        else:
            bus.open += bytes(data)
        if bus.clock:
            bus.clock.spend(data)

    def write_readinto(self, data, into):
        self.write(data)
PYTHON

# Runs the code: once called directly, with machine out of reach (the code
# must not need it), then each call its comment shows (the lines indented
# under a '#'). Prints each run's loads as hex lines into OUT.1, OUT.2, ...
cat >"$work/run.py" <<'PYTHON'
import re
import sys

import machine

code_file, out = sys.argv[1], sys.argv[2]
with open(code_file) as f:
    source = f.read()
try:
    code = compile(source, code_file, "exec")
except SyntaxError as error:
    sys.exit("does not compile as Python: %s" % error)

calls, call = [], []
for line in source.splitlines() + [""]:
    match = re.match(r"#     (\S.*)$", line)
    if match:
        call.append(match.group(1))
    elif call:
        calls.append("\n".join(call))
        call = []
if len(calls) < 2 or not all("max7219_start(" in c for c in calls):
    sys.exit("the comment shows no call of max7219_start for each board; its calls:\n" + "\n--\n".join(calls))


def run(what, call):
    machine.bus.__init__()
    names = {}
    try:
        exec(code, names)
        call(names)
    except Exception as error:
        sys.exit("%s: %s: %s" % (what, type(error).__name__, error))
    if machine.bus.open is not None:
        machine.bus.faults.append("LOAD/CS left low: the last load is never latched")
    faults = machine.bus.faults
    if faults:
        sys.exit("%s: %s%s" % (what, faults[0], " (and %d more)" % (len(faults) - 1) if len(faults) > 1 else ""))
    return "".join(load.hex(" ").upper() + "\n" for load in machine.bus.loads)


def direct(names):
    sys.modules["machine"] = None  # an import of machine fails
    try:
        names["max7219_start"](machine.SPI(1), machine.Pin(9, machine.Pin.OUT, value=1))
    finally:
        sys.modules["machine"] = machine


runs = [run("max7219_start(spi, cs)", direct)]
runs += [run("the comment's call\n" + c, lambda names, c=c: exec(c, names)) for c in calls]
for i, loads in enumerate(runs, 1):
    with open("%s.%d" % (out, i), "w") as f:
        f.write(loads)
PYTHON

# Runs a whole program (main.py) for a board, the Pico's line as written or
# the ESP32's in its place, with a stand-in time module whose clock only
# sleeps move (and each SPI write, a quarter millisecond a load and 8 us a
# byte, as a slow board would take), starting 150 ms before ticks_ms() wraps
# round. It stops the program once the clock has run UNTIL ms. Then checks:
# the bus and LOAD/CS of the board's line; start-up, the --format=spi loads
# of the first frame; with one frame, nothing after it and the program ended
# by itself; with more, each frame's digit-register loads in turn, round and
# round, frame k's coming when the clock reaches the sum of the times before
# it (counted from the end of start-up, within the whole millisecond
# ticks_ms() counts and the 2 ms its loads take).
# Usage: play.py MAIN.PY BOARD UNTIL STARTUP FRAMES TIMES
#   STARTUP: the --format=spi loads, one a line; FRAMES: each frame's digit
#   loads, one a line, a blank line after each; TIMES: "100,100,250".
cat >"$work/play.py" <<'PYTHON'
import sys
import types

import machine

code_file, board, until, startup_file, frames_file, times = sys.argv[1:]
until = int(until)
times = [int(t) for t in times.split(",")]
with open(startup_file) as f:
    startup = [bytes.fromhex(line) for line in f.read().splitlines() if line.strip()]
with open(frames_file) as f:
    frames = [[bytes.fromhex(line) for line in block.splitlines()] for block in f.read().strip().split("\n\n")]
with open(code_file) as f:
    lines = f.read().splitlines()

boards = {
    # the board line's mark, then its bus: (id, SCK, MOSI), and LOAD/CS
    "pico": ("spi, cs = ", "# Raspberry Pi Pico", (0, 18, 19), 17),
    "esp32": ("# spi, cs = ", "# ESP32", (2, 18, 23), 5),
}
found = {}
for name, (start, mark, _, _) in boards.items():
    at = [i for i, line in enumerate(lines) if line.startswith(start) and mark in line]
    if len(at) != 1:
        sys.exit("%d lines set up the bus for %s, not one" % (len(at), name))
    found[name] = at[0]
if board == "esp32":
    lines[found["pico"]] = "# " + lines[found["pico"]]
    lines[found["esp32"]] = lines[found["esp32"]][2:]
try:
    code = compile("\n".join(lines) + "\n", code_file, "exec")
except SyntaxError as error:
    sys.exit("does not compile as Python: %s" % error)

PERIOD = 1 << 30  # MicroPython's ticks run modulo 2**30


class Stop(BaseException):
    """The clock has run as long as the test watches."""


class Clock:
    def __init__(self):
        self.start = self.now = PERIOD - 150.0

    def spend(self, data):
        self.now += 0.25 + 0.008 * len(data)

    def sleep(self, ms):
        if ms < 0:
            machine.bus.faults.append("sleep_ms(%r)" % ms)
        self.now += ms
        self.check()

    def check(self):
        if self.now - self.start > until:
            raise Stop


clock = Clock()
fake = types.ModuleType("time")


def ticks_ms():
    clock.now += 0.01  # reading the clock takes a little time, so polling ends
    clock.check()
    return int(clock.now) % PERIOD


fake.ticks_ms = ticks_ms
fake.ticks_add = lambda ticks, delta: (ticks + delta) % PERIOD
fake.ticks_diff = lambda a, b: ((a - b + PERIOD // 2) % PERIOD) - PERIOD // 2
fake.sleep_ms = clock.sleep
fake.sleep = lambda seconds: clock.sleep(seconds * 1000)
fake.sleep_us = lambda us: clock.sleep(us / 1000)
sys.modules["time"] = fake
machine.bus.clock = clock

ended = True
try:
    exec(code, {"__name__": "__main__"})
except Stop:
    ended = False
except Exception as error:
    sys.exit("%s: %s" % (type(error).__name__, error))

bus = machine.bus
faults = list(bus.faults)
_, _, spi, select = boards[board]
if bus.buses != [spi]:
    faults.append("the SPI buses made: %r, not %r" % (bus.buses, [spi]))
if bus.loads and bus.selects != {select}:
    faults.append("LOAD/CS on %r, not pin %r" % (sorted(bus.selects), select))
if bus.open is not None:
    faults.append("LOAD/CS left low")
loads, stamps = bus.loads, [t - clock.start for t in bus.times]
if loads[: len(startup)] != startup:
    faults.append("start-up sent\n%s\nnot the --format=spi loads\n%s" % (
        "\n".join(l.hex(" ") for l in loads[: len(startup)]), "\n".join(l.hex(" ") for l in startup)))
played, stamps = loads[len(startup):], stamps[len(startup):]
if len(frames) == 1:
    if played:
        faults.append("%d loads after start-up of one frame" % len(played))
    if not ended:
        faults.append("the program of one frame still runs after %d ms" % until)
else:
    registers = len(frames[0])
    begun = bus.times[len(startup) - 1] - clock.start  # frame 0's time begins as start-up ends
    due, k = begun, 0
    while played and not faults:
        shown = (k + 1) % len(frames)
        due += times[k % len(frames)]
        k += 1
        got, at = played[:registers], stamps[0]
        played, stamps = played[registers:], stamps[registers:]
        if got != frames[shown]:
            faults.append("the %d. frame shown after start-up is not frame %d:\n%s" % (
                k, shown, "\n".join(l.hex(" ") for l in got)))
        elif not -1 <= at - due < 2:  # ticks_ms() counts whole milliseconds
            faults.append("frame %d (the %d. shown) comes at %.2f ms, not at %d: the sum of the times before it"
                          % (shown, k, at, due))
    rounds = 2 * len(frames)
    if not faults and k != rounds:
        faults.append("%d frames shown after start-up in %d ms, not %d" % (k, until, rounds))
if faults:
    sys.exit("\n".join(faults))
PYTHON

# The options of a design that show takes: the layout, not what the loads set.
show_options() {
  show=()
  local value=0 skip=0 option
  for option in "$@"; do
    if ((value)); then show+=("$option"); value=0; continue; fi
    if ((skip)); then skip=0; continue; fi
    case $option in
      -[Nndcwo] | --drivers | --per-driver | --digits | --chain | --wiring | --order) show+=("$option"); value=1 ;;
      -[Nndcwo]?* | --drivers=* | --per-driver=* | --digits=* | --chain=* | --wiring=* | --order=* | --common-anode)
        show+=("$option") ;;
      -[aif] | --align | --decode | --intensity | --format) skip=1 ;;
    esac
  done
}

failed=0
passed=0
fail() {
  echo "FAIL: '$text'${options:+ $options}: $*"
  failed=$((failed + 1))
}

# Each design: its text, then its options.
while IFS='|' read -r text options; do
  [ -n "$text" ] || continue
  read -ra args <<<"$options"
  show_options "${args[@]}"
  rm -f "$work"/code.py "$work"/sent.*
  if ! "$segments" --format=micropython "${args[@]}" -- "$text" >"$work/code.py" 2>"$work/segments.log" ||
     ! "$segments" --format=spi "${args[@]}" -- "$text" >"$work/spi" 2>>"$work/segments.log"; then
    fail "quorvel-segments refuses the design: $(cat "$work/segments.log")"
    continue
  fi
  if ! PYTHONPATH=$work python3 -B "$work/run.py" "$work/code.py" "$work/sent" 2>"$work/python.log"; then
    fail "the MicroPython code does not run: $(cat "$work/python.log")"
    cat "$work/code.py"
    continue
  fi
  if ! expected=$("$segments" show "${show[@]}" - <"$work/spi" 2>&1); then
    fail "show refuses the --format=spi loads: $expected"
    continue
  fi
  ok=1
  for sent in "$work"/sent.*; do
    if ! cmp -s "$work/spi" "$sent"; then
      fail "run ${sent##*.} sent other loads than --format=spi prints:"
      diff "$work/spi" "$sent" || true
      ok=0
    elif [ "$("$segments" show "${show[@]}" - <"$sent" 2>&1)" != "$expected" ]; then
      fail "show reads run ${sent##*.} otherwise than the --format=spi loads"
      ok=0
    fi
  done
  # The text, with the blank digits of its alignment around it.
  reading=$(head -n 1 <<<"$expected")
  trimmed=${reading%"${reading##*[! ]}"}
  trimmed=${trimmed#"${trimmed%%[! ]*}"}
  if [ "$trimmed" != "$text" ]; then
    fail "the loads show '$reading'"
    ok=0
  fi
  ((ok)) && passed=$((passed + 1))
done <<'DESIGNS'
12.5 HELP|
-1.5 HELP 42|--drivers=3 --per-driver=4 --chain=right --digits=left
8.8.8.8. -12.5|--common-anode -N 2
-3.14 HELLo|--decode=auto
12.34|--wiring=gfedcba --digits=left --per-driver=4
-3.14|--intensity=3 -n 5 --align=right
DESIGNS

# play NAME TIMES TEXT...: the program of a design of those frames (its
# layout, JSON, on standard input), run for each board. TIMES is the
# design's interval ("100"), or each frame's own time ("100,250,40"), which
# the sketch writer gives the frames.
play() {
  local name=$1 times=$2
  shift 2
  local texts=("$@") i board
  text=$name options=
  local design=$work/$name.json
  local interval=${times%%,*}
  {
    printf '{"format": "quorvel-display-design", "version": 2, "layout": %s,\n' "$(cat)"
    printf ' "frame-milliseconds": %d, "frames": [' "$interval"
    for i in "${!texts[@]}"; do
      printf '%s{"text": "%s"}' "$( ((i)) && echo ', ')" "${texts[i]}"
    done
    echo ']}'
  } >"$design"
  if [ "$times" = "$interval" ]; then
    "$segments" --design="$design" --format=micropython >"$work/main.py" 2>"$work/segments.log"
  else
    "$writer" --format=micropython --times="$times" "$design" >"$work/main.py" 2>"$work/segments.log"
  fi || { fail "no program for the design: $(cat "$work/segments.log")"; return; }
  if ! "$segments" --design="$design" --format=spi >"$work/spi" 2>>"$work/segments.log"; then
    fail "quorvel-segments refuses the design: $(cat "$work/segments.log")"
    return
  fi
  : >"$work/frames"
  local every=
  for i in "${!texts[@]}"; do
    "$segments" --design="$design" --format=spi -- "${texts[i]}" | grep '^0[1-8] ' >>"$work/frames"
    echo >>"$work/frames"
    every+=${every:+,}$interval
  done
  [ "$times" = "$interval" ] && times=$every
  local round=$(( $(tr , + <<<"$times") ))
  # The frames twice round, ending halfway through the next.
  local until=$(( $# > 1 ? 2 * round + interval / 2 : 500 ))
  for board in pico esp32; do
    if ! PYTHONPATH=$work python3 -B "$work/play.py" "$work/main.py" "$board" "$until" "$work/spi" \
           "$work/frames" "$times" 2>"$work/python.log"; then
      fail "main.py on the $board: $(cat "$work/python.log")"
      return
    fi
  done
  passed=$((passed + 1))
}

play counting 100 1 12 123 1234 12345 <<'LAYOUT'
{"drivers": 2, "per-driver": 4, "chain": "right", "digits": "left"}
LAYOUT
play one_frame 100 "12.5 HELP" <<'LAYOUT'
{"drivers": 1, "per-driver": 8, "decode": "auto", "wiring": "max7219"}
LAYOUT
play matrix 70 Hi Да "o k" <<'LAYOUT'
{"drivers": 4, "matrix": "generic", "rows": 2, "serpentine": true, "intensity": 2}
LAYOUT
play own_times 250,40,1000,90 -1.5 2.7. HELP 42 <<'LAYOUT'
{"drivers": 2, "per-driver": 4, "common-anode": true, "align": "right", "intensity": 3}
LAYOUT
echo "micropython format: $passed passed, $failed failed"
[ "$failed" = 0 ]
