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

# Each player gambles as --help says: one that "never gambles" makes no
# higher/lower call in a run, any other does; --collect-at makes any gamble.
players=$(echo "$help" | sed -n '/^  --player P/,/^  --jobs/p' | sed '$d' | tr -s ' \n' '  ')
calls() { "$sim" --games 1000 --seed 1 "$@" | sed -n 's/^calls: //p'; }
for p in plain cautious greedy; do
    says=$(echo "$players" | sed "s/.* $p[^:]*: \([^;]*\).*/\1/")
    made=$(calls --player "$p")
    case "$says" in
    *"never gambles"*) [ "$made" = 0 ] || { echo "$p: --help says it never gambles; it made $made calls"; exit 1; } ;;
    *) [ "$made" != 0 ] || { echo "$p: --help says it gambles ($says); it made no call"; exit 1; } ;;
    esac
done
[ "$(calls --player plain --collect-at 3)" != 0 ] || { echo "--collect-at 3: no call"; exit 1; }
echo "players gamble as described"
