#!/bin/sh
# help.sh SIM: --help goes to standard output with status 0 and explains
# every figure a run prints.
set -eu
sim="$1"
help=$("$sim" --help)
for figure in $("$sim" --games 10 --seed 1 | sed -n 's/^\([a-z_]*\):.*/\1/p'); do
    echo "$help" | grep -q "^  $figure " || { echo "--help does not explain $figure"; exit 1; }
done
echo "$help" | head -3
