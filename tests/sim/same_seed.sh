#!/bin/sh
# same_seed.sh SIM: two runs with one seed give the same figures, and they look sane.
set -eu
sim="$1"
a=$("$sim" --games 2000 --seed 7 | grep -v -e wall_seconds -e games_per_second -e virtual_per_wall)
b=$("$sim" --games 2000 --seed 7 | grep -v -e wall_seconds -e games_per_second -e virtual_per_wall)
[ "$a" = "$b" ] || { echo "same seed, different figures:"; echo "$a"; echo "$b"; exit 1; }
echo "$a"
value() { echo "$a" | sed -n "s/^$1: //p"; }
[ "$(value games)" = 2000 ] || { echo "wrong number of games"; exit 1; }
[ "$(value staked)" = 500.00 ] || { echo "wrong stake"; exit 1; }
awk -v p="$(value payout_percent)" -v h="$(value hit_rate)" \
    'BEGIN { exit !(p > 10 && p < 150 && h > 0 && h < 0.5) }' || { echo "figures out of range"; exit 1; }
c=$("$sim" --games 2000 --seed 8 | grep -e '^paid:')
[ "$c" != "$(echo "$a" | grep -e '^paid:')" ] || { echo "another seed played the same game"; exit 1; }
