#!/usr/bin/env bash
# An edit of a design is one method of the workbench and one line in each
# front end's adapter, under the same name (README, "Where new things go"):
#
#   core/workbench/workbench.h        Outcome TypeText(…)      (CamelCase)
#   ui/display/DisplayDocument.h      void typeText(…)         (camelCase)
#   web/binding/core_binding.cpp      .function("typeText", …)
#
# Each list stands between a line `// ---- edits` and the next `// ----`.
# Fails, naming the edit and the list it is missing from, when the three
# drift apart. An adapter may leave out an edit named in `skip` below, and
# say why there.
set -euo pipefail
root="${1:-$(dirname "$0")/../..}"

declare -A skip=(
    # The page sets the layout's settings by name, through the one parser
    # of their values (setSetting); a function over the layout has no JSON form.
    [web:editLayout]=1
    # The window's controls hold typed values, which they put into the
    # layout with editLayout; text is the page's and the command line's.
    [window:setSetting]=1
)

# The lines between `// ---- edits` and the next `// ----` of a file.
block() {
    awk '/\/\/ ---- edits/ { inside = 1; next } inside && /\/\/ ----/ { exit } inside' "$1"
}

first_lower() { sed -E 's/^(.)/\L\1/'; }

workbench=$(block "$root/core/workbench/workbench.h" |
    grep -oE '^\s*(Outcome|SettingOutcome|void)\s+[A-Z][A-Za-z]*\(' | sed -E 's/^\s*(Outcome|SettingOutcome|void)\s+//; s/\($//' | first_lower | sort -u || true)
window=$(block "$root/ui/display/DisplayDocument.h" |
    grep -oE '^\s*void\s+[a-z][A-Za-z]*\(' | sed -E 's/^\s*void\s+//; s/\($//' | sort -u || true)
web=$(block "$root/web/binding/core_binding.cpp" | grep -oE '\.function\("[a-zA-Z]+"' | sed -E 's/\.function\("//; s/"$//' | sort -u || true)

if [[ -z $workbench ]]; then
    echo "core/workbench/workbench.h: no edits found between '// ---- edits' and the next '// ----'" >&2
    exit 1
fi

wrong=0
check() {  # check NAME FILE LIST
    local name=$1 file=$2 list=$3 edit
    [[ -n $list ]] || { echo "$file: no edits found between '// ---- edits' and the next '// ----'" >&2; wrong=1; return; }
    for edit in $workbench; do
        if ! grep -qx "$edit" <<<"$list" && [[ -z ${skip[$name:$edit]:-} ]]; then
            echo "$file: lacks the workbench's edit $edit" >&2
            wrong=1
        fi
    done
    for edit in $list; do
        if ! grep -qx "$edit" <<<"$workbench"; then
            echo "$file: $edit is no edit of the workbench (core/workbench/workbench.h)" >&2
            wrong=1
        fi
    done
}
check window ui/display/DisplayDocument.h "$window"
check web web/binding/core_binding.cpp "$web"

if ((wrong)); then
    echo "The edits of the workbench, the display window and the web page differ (README, \"Where new things go\")." >&2
    exit 1
fi
echo "edit lists: $(wc -w <<<"$workbench") edits, the same in the window and the page"
