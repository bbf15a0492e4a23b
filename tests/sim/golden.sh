#!/bin/sh
# golden.sh SIM PLAYER FILE: the machine's figures for three fixed seeds of
# 100,000 games each, played by PLAYER, must match FILE line for line (the
# timing lines left out). A change to what the machine pays fails here; whoever
# changes the pay on purpose regenerates the file in a commit that says why:
#     TB_GOLDEN_UPDATE=1 tests/sim/golden.sh build/src/sim/tumblebrass-sim plain tests/sim/golden/plain.txt
set -eu
sim="$1"
player="$2"
file="$3"
figures() {
    for seed in 1 2 3; do
        "$sim" --games 100000 --seed "$seed" --player "$player" --jobs 1 |
            grep -v -e '^wall_seconds:' -e '^games_per_second:' -e '^virtual_per_wall:' -e '^jobs:'
    done
}
if [ "${TB_GOLDEN_UPDATE:-}" = 1 ]; then
    figures > "$file"
    echo "wrote $file"
    exit 0
fi
[ -f "$file" ] || { echo "no golden figures in $file"; exit 1; }
out=$(mktemp)
trap 'rm -f "$out"' EXIT
figures > "$out"
if ! diff -u "$file" "$out"; then
    echo "The figures of the $player player differ from $file (lines marked - are the golden ones)."
    echo "If the pay changed on purpose, regenerate the file with TB_GOLDEN_UPDATE=1 and say why in the commit."
    exit 1
fi
echo "the $player player's figures match $file"
