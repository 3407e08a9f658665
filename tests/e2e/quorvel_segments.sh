#!/usr/bin/env bash
# The command-line companion as a user runs it: output, exit codes, help.
# Usage: quorvel_segments.sh PATH/TO/quorvel-segments
set -uo pipefail
program=$1
failed=0
check() {  # description expected-exit expected-output command...
  local what=$1 want_code=$2 want_out=$3
  shift 3
  local out code
  out=$("$@" 2>&1)
  code=$?
  if [ "$code" != "$want_code" ] || [[ "$out" != *"$want_out"* ]]; then
    echo "FAIL: $what: exit $code, output: $out"
    failed=$((failed + 1))
  fi
}
check "the README example" 0 "0x67, 0x0E, 0x4F, 0x37, 0x00, 0x5B, 0xED, 0x30" "$program" "12.5 HELP"
check "a C array, leftmost first" 0 "const uint8_t digits[2] = { 0x30, 0x6D };" "$program" --format=c -d left 12
check "an unknown character" 2 "'W' at position 3 has no seven-segment glyph" "$program" "HOW"
check "an unknown character blanked" 0 "0x00" "$program" -b "W"
check "help" 0 "--per-driver=N" "$program" --help
check "a wrong option" 1 "unknown option '--colour'" "$program" --colour 1
check "no text" 1 "no TEXT given" "$program"
[ "$failed" = 0 ] && echo "quorvel-segments: 1 passed, 0 failed"
exit "$failed"
