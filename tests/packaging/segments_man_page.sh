#!/usr/bin/env bash
# The manual page of quorvel-segments, as help2man built it: each example
# is a block of its own lines (not one paragraph run together), the exit
# status has its own section, and FILES names the files the program reads.
# Usage: segments_man_page.sh PATH/TO/quorvel-segments.1.gz
set -uo pipefail
page=$(zcat "$1") || { echo "FAIL: cannot read $1"; exit 1; }
failed=0
fail() { echo "FAIL: $*"; failed=1; }

section() {  # the roff of one section, to the next .SH
  awk -v want="$1" '/^\.SH /{on = ($0 == want)} on' <<<"$page"
}
grep -qx '\.SH "EXIT STATUS"' <<<"$page" || fail 'no .SH "EXIT STATUS"'
exit_status=$(section '.SH "EXIT STATUS"')
for code in 0 1 2; do
  grep -qx "\.B $code" <<<"$exit_status" || fail "EXIT STATUS does not give exit code $code"
done
examples=$(section '.SH EXAMPLES')
[ -n "$examples" ] || fail "no EXAMPLES section"
grep -qi 'exit status' <<<"$examples" && fail "the exit status is under EXAMPLES"
# Every line of EXAMPLES that runs the program stands in a no-fill block,
# where each line stays a line: between .nf and .fi, never in a filled .IP.
awk '/^\.nf$/{nf = 1} /^\.fi$/{nf = 0} /quorvel\\?-segments/ && !nf {print "  " $0; bad = 1} END {exit bad}' \
  <<<"$examples" || fail "examples outside a .nf block (they run together)"
blocks=$(grep -c '^\.nf$' <<<"$examples")
[ "$blocks" -ge 5 ] || fail "EXAMPLES has $blocks examples; --help alone gives five"
# Every option the parser takes is in the page, as --help lists it.
grep -q '\\-\\-flash' <<<"$page" || fail "the options do not list --flash"
files=$(section '.SH FILES')
for option in design pixels; do
  grep -q "\\\\-\\\\-$option" <<<"$files" || fail "FILES does not name --$option"
done
[ "$failed" = 0 ] && echo "the manual page of quorvel-segments: fine"
exit "$failed"
