#!/usr/bin/env bash
# The core's folders stand in one order, each using only those before it:
#
#   common  files  editor  display  max7219  matrix  design  preview  link  output  workbench
#
# (the README's "Layout" gives each folder's job). Fails, naming the line,
# when a file includes a folder that comes after its own, or one not in
# the order at all.
set -euo pipefail
core="${1:-$(dirname "$0")/../../core}"
order=(common files editor display max7219 matrix design preview link output workbench)

rank() {
    local i
    for i in "${!order[@]}"; do
        [[ ${order[$i]} == "$1" ]] && { echo "$i"; return; }
    done
    echo -1
}

wrong=0
while IFS= read -r -d '' file; do
    relative=${file#"$core"/}
    folder=${relative%%/*}
    own=$(rank "$folder")
    if ((own < 0)); then
        echo "$relative: the folder $folder is not in the order" >&2
        wrong=1
        continue
    fi
    while IFS=: read -r line used; do
        target=$(rank "$used")
        if ((target < 0 || target > own)); then
            echo "$relative:$line: $folder/ includes $used/, which does not come before it" >&2
            wrong=1
        fi
    done < <(grep -n -o '^#include "[a-z0-9_]*/' "$file" | sed 's/#include "//; s#/$##')
done < <(find "$core" -mindepth 2 \( -name '*.h' -o -name '*.cpp' -o -name '*.in' \) -print0)

if ((wrong)); then
    echo "core folder order: FAILED" >&2
    exit 1
fi
echo "core folder order: every include goes to an earlier folder (${order[*]})"
