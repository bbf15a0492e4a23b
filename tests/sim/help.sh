#!/bin/sh
# help.sh SIM: --help goes to standard output with status 0 and explains
# every figure a run prints. A family of figures is explained once, with
# NAME standing for the part of the figure's name that varies.
set -eu
sim="$1"
help=$("$sim" --help)
patterns=$(echo "$help" | sed -n 's/^  \([a-zA-Z_]*\) .*/\1/p' | sed 's/NAME/[A-Za-z_]*/g')
for figure in $("$sim" --games 10 --seed 1 | sed -n 's/^\([A-Za-z_]*\):.*/\1/p'); do
    found=no
    for p in $patterns; do
        if echo "$figure" | grep -Eq "^$p\$"; then found=yes; break; fi
    done
    [ "$found" = yes ] || { echo "--help does not explain $figure"; exit 1; }
done
echo "$help" | head -3
