#!/bin/sh
# replay.sh SIM DIR: a recorded monkey run replays to the same state, and a
# damaged replay file is refused, naming its line.
set -eu
sim="$1"
dir="$2"
mkdir -p "$dir"
"$sim" --monkey --events 3000 --seed 11 --record "$dir/run.replay" >"$dir/run.out"
out=$("$sim" --replay "$dir/run.replay")
want=$(tail -n 1 "$dir/run.replay" | sed 's/^end //')
echo "$out" | grep -qx "digest: $want" || { echo "replay ended elsewhere: $out (recorded $want)"; exit 1; }

# Another seed, another state.
"$sim" --monkey --events 3000 --seed 12 --record "$dir/other.replay" >/dev/null
[ "$(tail -n 1 "$dir/other.replay")" != "end $want" ] || { echo "two seeds, one state"; exit 1; }

refused() { # FILE EXPECTED-TEXT
    if "$sim" --replay "$1" 2>"$dir/err"; then echo "accepted: $1"; exit 1; fi
    grep -q "$2" "$dir/err" || { echo "wrong message for $1:"; cat "$dir/err"; exit 1; }
}
head -n 100 "$dir/run.replay" >"$dir/cut.replay"
refused "$dir/cut.replay" "line 101: the file is cut short"
sed '2s/2.03/1.99/' "$dir/run.replay" >"$dir/old.replay"
refused "$dir/old.replay" "line 2: the replay was made by version"
sed '50s/^/bogus /' "$dir/run.replay" >"$dir/bad.replay"
refused "$dir/bad.replay" "line 50: "
# A changed input plays to another state, and the digest says so.
last=$(grep -n '^advance ' "$dir/run.replay" | tail -n 1 | cut -d: -f1)
sed "${last}s/.*/advance 7777/" "$dir/run.replay" >"$dir/changed.replay"
if "$sim" --replay "$dir/changed.replay" >/dev/null 2>"$dir/err"; then echo "a changed replay passed"; exit 1; fi
echo "replays: ok"
