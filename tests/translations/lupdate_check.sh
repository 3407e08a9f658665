#!/usr/bin/env bash
# The English translation is complete and current: extracting the texts from
# the code again leaves translations/quorvel_en.ts as it is, with no text
# unfinished and none that the code no longer has.
set -euo pipefail
source=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cp "$source/translations/quorvel_en.ts" "$work/quorvel_en.ts"
bash "$source/scripts/update-translations" "$work/quorvel_en.ts"

status=0
for kind in unfinished vanished obsolete; do
  if grep -n "type=\"$kind\"" "$work/quorvel_en.ts" >"$work/$kind"; then
    echo "lupdate_check: $kind entries in the translation:" >&2
    grep -B3 "type=\"$kind\"" "$work/quorvel_en.ts" | grep '<source>' >&2 || true
    status=1
  fi
done
if ! diff -u "$source/translations/quorvel_en.ts" "$work/quorvel_en.ts" >&2; then
  echo "lupdate_check: translations/quorvel_en.ts is not current; run scripts/update-translations" >&2
  status=1
fi
[ "$status" = 0 ] && echo "lupdate_check: complete and current"
exit "$status"
