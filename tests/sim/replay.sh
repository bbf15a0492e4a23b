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
    status=0
    "$sim" --replay "$1" >/dev/null 2>"$dir/err" || status=$?
    [ "$status" = 2 ] || { echo "not refused (status $status): $1"; cat "$dir/err"; exit 1; }
    grep -q "$2" "$dir/err" || { echo "wrong message for $1:"; cat "$dir/err"; exit 1; }
}
head -n 100 "$dir/run.replay" >"$dir/cut.replay"
refused "$dir/cut.replay" "line 101: the file is cut short"
sed '2s/2.03/1.99/' "$dir/run.replay" >"$dir/old.replay"
refused "$dir/old.replay" "line 2: the replay was made by version"
sed '50s/^/bogus /' "$dir/run.replay" >"$dir/bad.replay"
refused "$dir/bad.replay" "line 50: "
# Windows, controls, menu entries and files the game does not have.
for line in "click Nowhere start" "click Main nosuchbutton" "menu Main nosuchentry" "close Nowhere"; do
    { head -n 5 "$dir/run.replay"; echo "$line"; echo "end %"; } >"$dir/names.replay"
    refused "$dir/names.replay" "line 6: .* names a"
done
sed '4s/.*/file passwd root/' "$dir/run.replay" >"$dir/passwd.replay"
refused "$dir/passwd.replay" "line 4: the file \"passwd\" is not one of the game's state files"
sed '4s/.*/file game.dat abc/' "$dir/run.replay" >"$dir/abc.replay"
refused "$dir/abc.replay" "line 4: the game.dat it holds is damaged: its line 1"

# Exit while the banner shows saves nothing: the machine started again reads
# the files as they were, so two game.dat files give two states.
banner_exit() { # GAME.DAT-LINE OUT
    { head -n 3 "$dir/run.replay"; echo "$1"; sed -n 5p "$dir/run.replay"
      echo "menu Main exitgame"; echo "advance 5000"; echo "advance 5000"; echo "end %"; } >"$2"
    "$sim" --replay "$2" 2>"$dir/err" | grep '^digest:' || { cat "$dir/err"; exit 1; }
}
shipped=$(sed -n 4p "$dir/run.replay")
case "$shipped" in "file game.dat 100%0D%0A"*) ;; *) echo "line 4 is not the shipped game.dat"; exit 1;; esac
one=$(banner_exit "$shipped" "$dir/banner1.replay")
two=$(banner_exit "$(echo "$shipped" | sed 's/^file game.dat 100/file game.dat 321/')" "$dir/banner2.replay")
[ "$one" != "$two" ] || { echo "exit in the banner replaced game.dat: $one for both"; exit 1; }

# A changed input plays to another state, and the digest says so.
last=$(grep -n '^advance ' "$dir/run.replay" | tail -n 1 | cut -d: -f1)
sed "${last}s/.*/advance 7777/" "$dir/run.replay" >"$dir/changed.replay"
if "$sim" --replay "$dir/changed.replay" >/dev/null 2>"$dir/err"; then echo "a changed replay passed"; exit 1; fi
echo "replays: ok"
