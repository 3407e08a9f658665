#!/usr/bin/env bash
# Installs the build into a scratch prefix, another than the one it was
# configured with, and checks what a desktop gets: valid desktop entry and
# metainfo, the icons, manual pages that man shows, and a menu entry that
# starts the program, through its launcher, in the user's own state
# directory, with the help document found there and the positions saved
# there. Run on an X server (tests/e2e/with_xvfb.sh).
#
# Usage: with_xvfb.sh install_tree.sh BUILD_DIR APP_ID
set -euo pipefail

build=$(realpath "$1")
id=$2
source "$(dirname "$0")/../e2e/program_session.sh"
program_workdir

prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" >/dev/null

desktop-file-validate "$prefix/share/applications/$id.desktop" || fail "desktop entry"
appstreamcli validate --no-net "$prefix/share/metainfo/$id.metainfo.xml" >/dev/null || fail "metainfo"
for icon in scalable/apps/$id.svg 48x48/apps/$id.png 256x256/apps/$id.png; do
  [ -s "$prefix/share/icons/hicolor/$icon" ] || fail "missing icon $icon"
done
[ -s "$prefix/share/quorvel/indexquorvel.html" ] || fail "missing help document"
[ -s "$prefix/share/quorvel/indexquorvel.en.html" ] || fail "missing English help document"
grep -q "^Icon=$id\$" "$prefix/share/applications/$id.desktop" || fail "desktop entry names another icon"
launcher=$(sed -n 's/^Exec=//p' "$prefix/share/applications/$id.desktop" | head -n 1)
# The entry's action opens the display window through the same launcher.
grep -qxF "Exec=$prefix/libexec/quorvel/quorvel-launcher --display" "$prefix/share/applications/$id.desktop" ||
  fail "the desktop entry has no action that starts the launcher with --display"
[ "$launcher" = "$prefix/libexec/quorvel/quorvel-launcher" ] ||
  fail "the desktop entry starts '$launcher', not the launcher installed under $prefix"
[ -s "$prefix/share/doc/quorvel/copyright" ] || fail "missing copyright file"
gzip -t "$prefix/share/doc/quorvel/changelog.gz" || fail "changelog.gz is not gzip"

# The manual pages, as `man` finds and shows them: no formatter warnings,
# the usual sections, the exit codes, and for quorvel the paths installed.
for page in quorvel quorvel-segments; do
  text=$(LC_ALL=C.UTF-8 MANPATH=$prefix/share/man MANWIDTH=200 man --warnings -E UTF-8 "$page" 2>"$work/man.err") ||
    fail "man $page: $(cat "$work/man.err")"
  [ ! -s "$work/man.err" ] || fail "man $page warns: $(cat "$work/man.err")"
  for heading in NAME SYNOPSIS DESCRIPTION OPTIONS FILES "SEE ALSO"; do
    grep -q "^$heading\$" <<<"$text" || fail "man $page has no $heading section"
  done
  grep -qi "exit status" <<<"$text" || fail "man $page does not give the exit codes"
done
quorvel_page=$(LC_ALL=C.UTF-8 MANPATH=$prefix/share/man MANWIDTH=200 man quorvel)
grep -qF "$prefix/libexec/quorvel/quorvel-launcher" <<<"$quorvel_page" || fail "man quorvel names another launcher"
grep -qF "$prefix/share/quorvel/indexquorvel.html" <<<"$quorvel_page" || fail "man quorvel names another help document"

# Starts the desktop entry's command as the menu would, and leaves with "Выход".
launch_and_leave() {
  program_start "$launcher"
  program_leave
}

export HOME=$work/home
mkdir -p "$HOME"

XDG_STATE_HOME=$work/state launch_and_leave
state=$work/state/quorvel
[ -f "$state/installation.ini" ] || fail "no positions saved in $state"
for document in indexquorvel.html indexquorvel.en.html; do
  cmp -s "$state/$document" "$prefix/share/quorvel/$document" || fail "$document not found in $state"
done

unset XDG_STATE_HOME
launch_and_leave
[ -f "$HOME/.local/state/quorvel/installation.ini" ] || fail "no positions saved under ~/.local/state"
[ ! -e "$work/installation.ini" ] || fail "the launcher wrote into the directory it was started from"

# The entry's action, and the display's own entry: the launcher hands
# --display [FILE] on to the program, whose display window, called TITLE,
# opens alone as the main window; closing it (Ctrl+W) ends the program.
launch_display_and_leave() {
  local title=$1
  shift
  program_title=$title program_start "$launcher" --display "$@"
  program_close
}
launch_display_and_leave 'Индикатор целиком'
printf '{"format": "quorvel-display-design", "version": 1, "layout": {"drivers": 2}, "frames": [{"text": "HELLO"}]}' \
  >"$work/clock.json"
launch_display_and_leave '^clock[.]json' "$work/clock.json"
grep -qF "File1=$work/clock.json" "$HOME/.local/state/quorvel/installation.ini" || fail "the opened design is not among the recent ones"
[ "$(grep -c '^Exec=' "$prefix/share/applications/$id.display.desktop")" = 1 ] || fail "no desktop entry of the display's own"
grep -qxF "Exec=$prefix/libexec/quorvel/quorvel-launcher --display" "$prefix/share/applications/$id.display.desktop" ||
  fail "the display's desktop entry does not start the launcher with --display"
desktop-file-validate "$prefix/share/applications/$id.display.desktop" || fail "the display's desktop entry"

# The English interface, as installation.ini keeps it: the installed program
# carries its translation.
printf '[Interface]\nLanguage=en\n' >>"$HOME/.local/state/quorvel/installation.ini"
launch_display_and_leave 'Whole Display'
grep -q '^Language=en' "$HOME/.local/state/quorvel/installation.ini" || fail "the language was not kept"

# A file where the state directory should be: the launcher failed silently
# (exit 1, a line on stderr no menu shows). The program now shows why, and
# the file stays.
mkdir -p "$work/blocked"
echo mine >"$work/blocked/quorvel"
XDG_STATE_HOME=$work/blocked program_start "$prefix/libexec/quorvel/quorvel-launcher"
grep -q "Quorvel cannot use its folder $work/blocked/quorvel: .*File exists" "$program_stderr" ||
  fail "the launcher's message does not say why: $(cat "$program_stderr")"
xdotool windowfocus --sync "$program_window" key Return
code=0
wait "$program_pid" || code=$?
program_pid=
[ "$code" = 1 ] || fail "with its folder blocked the program ended with exit code $code, not 1"
[ "$(cat "$work/blocked/quorvel")" = mine ] || fail "the file in the way was changed"

echo "install tree: 1 passed, 0 failed"
