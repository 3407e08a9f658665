#!/usr/bin/env bash
# The MicroPython function that quorvel-segments writes, run as a board runs
# it: under CPython, with a stand-in machine module that records the bytes
# of each LOAD/CS pulse, called directly and as each call its comment shows.
# It must send the --format=spi loads byte for byte, write nothing while
# LOAD/CS is high, and show must read what it sends as it reads those.
# Usage: micropython.sh PATH/TO/quorvel-segments
set -euo pipefail
segments=$1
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

    def write(self, data):
        if bus.open is None:
            bus.faults.append("bytes written with LOAD/CS high: " + bytes(data).hex(" ").upper())
        else:
            bus.open += bytes(data)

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
echo "micropython format: $passed passed, $failed failed"
[ "$failed" = 0 ]
