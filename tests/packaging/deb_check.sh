#!/usr/bin/env bash
# Checks a built .deb as a packager would: lintian reports no error and no
# warning and every override in packaging/debian/lintian-overrides is still
# needed; and `man` finds and shows the manual pages the package installs.
#
# Usage: deb_check.sh PACKAGE.deb
set -euo pipefail

deb=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# Notes (I:) are shown too, so that the log tells everything lintian saw.
lintian --display-info --fail-on error,warning "$deb" | tee "$work/lintian.txt" || fail "lintian reports errors or warnings"
! grep -q "unused-override" "$work/lintian.txt" || fail "an override silences nothing: remove it"

dpkg-deb -x "$deb" "$work/root"
for page in quorvel quorvel-segments; do
  text=$(LC_ALL=C.UTF-8 MANPATH=$work/root/usr/share/man man "$page" 2>&1) || fail "man $page: $text"
  grep -q "^NAME" <<<"$text" || fail "man $page shows no page from the package"
done

echo "deb check: lintian clean, manual pages shown"
