#!/usr/bin/env bash
# The command-line companion as a user runs it: each format, the errors and
# their exit codes, a pipe from the start-up loads into show, hostile input,
# and output that cannot be written.
# Usage: quorvel_segments.sh PATH/TO/quorvel-segments [sanitized]
set -uo pipefail
program=$1
# AddressSanitizer reserves terabytes of address space for its shadow, so a
# program built with it runs without the address-space limits below (the
# sanitizer watches its memory itself).
sanitized=${2:-}
limit() { [ -n "$sanitized" ] || echo "ulimit -v $1;"; }
failed=0
passed=0
check() {  # description expected-exit expected-output command...
  local what=$1 want_code=$2 want_out=$3
  shift 3
  local out code
  out=$("$@" 2>&1)
  code=$?
  if [ "$code" != "$want_code" ] || [[ "$out" != *"$want_out"* ]]; then
    echo "FAIL: $what: exit $code, output: $out"
    failed=$((failed + 1))
  else
    passed=$((passed + 1))
  fi
}
check "the README example" 0 "0x67, 0x0E, 0x4F, 0x37, 0x00, 0x5B, 0xED, 0x30" "$program" "12.5 HELP"
check "a C array of two drivers" 0 $'const uint8_t digits[2][4] = {\n    { 0x30, 0x6D, 0x79, 0x33 },\n    { 0x5B, 0x00, 0x00, 0x00 },\n};' \
  "$program" --format=c -d left --per-driver=4 12345
check "binary literals" 0 "0b00000000, 0b10110000" "$program" -f bin -n 2 1.
check "the start-up loads" 0 $'0F 00\n0B 01\n09 00\n0A 08\n01 00\n02 30\n0C 01' "$program" -f spi -n 2 1
check "an Arduino function" 0 "SPI.transfer(pgm_read_byte(&loads[load][i]));" "$program" -f arduino 1
check "an unknown character" 2 "'W' at position 3 has no seven-segment glyph" "$program" "HOW"
check "an unknown character blanked" 0 "0x00" "$program" -b "W"
check "a byte that is not UTF-8" 2 'byte 1 (\xE0) is not valid UTF-8' "$program" $'\xe0'
check "a text that starts with a minus" 0 "0x5B, 0x01" "$program" -n 2 -5
check "help" 0 "--per-driver=N" "$program" --help
check "a wrong option" 1 "unknown option '--colour'" "$program" --colour 1
check "no text" 1 "no TEXT given" "$program"

# What the firmware would send, pasted into show, reads back the text.
out=$("$program" -f spi -N 2 -n 4 --chain=right "-2.5 HELP" | "$program" show -n 4 --chain=right -)
if [ "$(head -n 1 <<<"$out")" != "-2.5 HELP" ]; then
  echo "FAIL: show did not read back the loads: $out"
  failed=$((failed + 1))
else
  passed=$((passed + 1))
fi

# A matrix: Cyrillic text on four FC-16 modules read back through show as
# the same picture as its bitmap; a bitmap read from a file and from a pipe.
"$program" --matrix=fc16 -N 4 -f pbm "Привет" >"${TMPDIR:-/tmp}/quorvel-e2e-$$.pbm"
picture=$(tail -n +3 "${TMPDIR:-/tmp}/quorvel-e2e-$$.pbm" | tr -d ' \n' | tr 01 .#)
shown=$("$program" --matrix=fc16 -N 4 -f spi "Привет" | "$program" show --matrix=fc16 - | tr -d '\n')
if [ -z "$picture" ] || [ "$picture" != "$shown" ]; then
  echo "FAIL: show did not read back the matrix's picture"
  failed=$((failed + 1))
else
  passed=$((passed + 1))
fi
check "a matrix from a bitmap file" 0 "0x00, 0x00" "$program" --matrix=fc16 --pixels="${TMPDIR:-/tmp}/quorvel-e2e-$$.pbm"
check "a matrix from a piped bitmap" 0 "0A 08" sh -c "'$program' --matrix=fc16 -f spi --pixels=- <'${TMPDIR:-/tmp}/quorvel-e2e-$$.pbm'"
for stdin in /dev/stdin /dev/fd/0 /proc/self/fd/0; do
  check "a bitmap piped to $stdin" 0 "0A 08" \
    sh -c "cat '${TMPDIR:-/tmp}/quorvel-e2e-$$.pbm' | '$program' --matrix=fc16 -f spi --pixels=$stdin"
done
check "a digit option on a matrix" 1 "--per-driver does not apply to a matrix display" "$program" --matrix=fc16 -n 4 1
check "a character the matrix font lacks" 2 "has no glyph in the matrix font" "$program" --matrix=fc16 "€"
rm -f "${TMPDIR:-/tmp}/quorvel-e2e-$$.pbm"

# What a hostile user gives: design files that are no files or hold too
# much, standard input that cannot be read, a huge bad line. Each is one
# short line and exit 1, at once (the timeout only catches a hang).
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkfifo "$tmp/fifo"
check "a FIFO as the design" 1 "is not a regular file" timeout 60 "$program" --design="$tmp/fifo"
check "help with a FIFO as the design" 0 "--per-driver=N" timeout 60 "$program" --design="$tmp/fifo" --help
check "a directory as the design" 1 "is not a regular file" "$program" --design="$tmp"
design='{"format": "quorvel-display-design", "version": 1, "layout": {"drivers": 1, "per-driver": 2}, '
printf '%s"x": 1e400, "frames": [{}]}' "$design" >"$tmp/range.json"
check "a number out of range in the design" 1 "cannot be used: a number is out of range at byte 100" \
  "$program" --design="$tmp/range.json"
check "a design through a pipe" 0 "0x6D, 0x30" "$program" --design=<(printf '%s"frames": [{"text": "12"}]}' "$design")
check "show with a directory as standard input" 1 "cannot read standard input: Is a directory" "$program" show - <.
check "a bitmap with a directory as standard input" 1 "cannot read standard input: Is a directory" \
  "$program" --matrix=fc16 --pixels=- <.
# Closed last, so that no file opened for the output takes descriptor 0.
for command in "show -" "--matrix=fc16 --pixels=-"; do
  # shellcheck disable=SC2086
  "$program" $command >"$tmp/out" 2>"$tmp/err" <&-
  code=$?
  if [ "$code" != 1 ] || [[ "$(<"$tmp/err")" != *"cannot read standard input: Bad file descriptor"* ]]; then
    echo "FAIL: $command with standard input closed: exit $code, output: $(<"$tmp/out") $(<"$tmp/err")"
    failed=$((failed + 1))
  else
    passed=$((passed + 1))
  fi
done
err=$({ printf 'zz'; head -c 10000000 /dev/zero | tr '\0' x; echo; } | "$program" show - 2>&1 >/dev/null)
if [ "${#err}" -ge 400 ] || [[ "$err" != *"load 1 is not bytes in hex: 'zzxxx"* ]]; then
  echo "FAIL: a 10 MB bad load: ${#err} bytes of message: ${err:0:200}"
  failed=$((failed + 1))
else
  passed=$((passed + 1))
fi
# Standard input without end is read no further than a limit, and the
# loads of show run as they are read: 20 MB of them (3.5 million loads,
# some 200 MB were they all kept) fit in 64 MB of address space.
check "a bitmap from /dev/zero" 1 "the bitmap '-' is larger than 16 MB" \
  sh -c "$(limit 262144) timeout 60 '$program' --matrix=fc16 --pixels=- </dev/zero"
check "loads from /dev/zero" 1 "load 1 is not bytes in hex: '\x00\x00" \
  sh -c "$(limit 65536) timeout 60 '$program' show - </dev/zero"
check "an endless load" 1 "load 1 is longer than any load" \
  sh -c "yes '00 ' | tr -d '\n' | ($(limit 65536) timeout 60 '$program' show -)"
check "20 MB of loads" 0 "quorvel-segments: note: driver 0 of the chain is shut down" \
  sh -c "yes '0C 00' | head -c 20000000 | ($(limit 65536) timeout 60 '$program' show -)"

# Output that cannot be written is a failure, not a success.
if [ -w /dev/full ]; then
  err=$("$program" 12 2>&1 >/dev/full)
  if [ $? != 1 ] || [ "$err" != "quorvel-segments: cannot write the output: No space left on device" ]; then
    echo "FAIL: writing to /dev/full: $err"
    failed=$((failed + 1))
  else
    passed=$((passed + 1))
  fi
fi
echo "quorvel-segments: $passed passed, $failed failed"
[ "$failed" = 0 ]
