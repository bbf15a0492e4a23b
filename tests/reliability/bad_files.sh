#!/bin/sh
# bad_files.sh GAME [--quick] [--list] [NAME-PATTERN...]: the desktop game
# started on hostile data folders. Each case makes a folder (damaged,
# oversized and special state files, odd values, read-only files, stale
# temporaries, a folder that is a file...), starts the game on it with no
# display, waits until it is up (hscore.dat read, or a refused file told),
# sends SIGTERM and checks that:
#   - it ends within a bound, with the status the case expects (0 when it
#     played, 1 when it refused to start) and no crash or sanitizer report;
#   - it told what the case expects on standard error (a refused file by
#     name and line) and nothing else about the files;
#   - the files it saved are in the game's own form and were replaced, and
#     everything else in the case's folders is as it was, byte for byte:
#     only the lock file and the shipped files seeding a first run may
#     appear, and only stale temporaries of the game's own may go.
# --quick runs every tenth case (the control first) for ctest; --list prints
# the cases; --keep leaves the cases' folders and standard errors behind.
# Patterns are shell patterns of case names. The cases about permissions
# run as the user nobody when run as root, who would bypass them; they are
# skipped when nobody may not run the game.
# shellcheck disable=SC2016 # the cases' setups are shell text, expanded when each is made
set -u
game=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
shift
quick=no
list=no
keep=no
patterns=
for a in "$@"; do
    case $a in
    --quick) quick=yes ;;
    --list) list=yes ;;
    --keep) keep=yes ;;
    *) patterns="$patterns $a" ;;
    esac
done
here=$(cd "$(dirname "$0")" && pwd)
good_game=$here/../../data/game.dat
good_hscore=$here/../../data/hscore.dat
work=$(mktemp -d "${TMPDIR:-/tmp}/bad_files.XXXXXX")
chmod 755 "$work"
work=$(cd "$work" && pwd -P)
mkdir "$work/logs"
if [ $keep = no ]; then
    trap 'chmod -R u+rwx "$work" 2>/dev/null; rm -rf "$work"' EXIT
else
    echo "the cases are kept in $work"
fi
export QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy
unset DISPLAY WAYLAND_DISPLAY

up_bound=300  # tenths of a second until the game must be up
end_bound=200 # tenths of a second from SIGTERM until it must have ended

# The permission cases as an ordinary user: the superuser reads and writes
# any file whatever its mode.
as_user=
if [ "$(id -u)" = 0 ] && command -v setpriv > /dev/null && id nobody > /dev/null 2>&1; then
    as_user="setpriv --reuid=$(id -u nobody) --regid=$(id -g nobody) --clear-groups"
    { $as_user "$game" --version && $as_user test -x "$work"; } > /dev/null 2>&1 || as_user=
fi

# --- Making files -----------------------------------------------------------
# Run inside the case's folder, whose data folder is ./data.

# game.dat or hscore.dat as shipped, with line N replaced by TEXT (CRLF ends).
with_line() { # FILE N TEXT
    src=$good_game
    [ "$1" = hscore.dat ] && src=$good_hscore
    awk -v n="$2" -v v="$3" 'BEGIN { ORS = "\r\n" } { sub(/\r$/, "") } NR == n { $0 = v } { print }' \
        "$src" > "data/$1"
}
shipped() { # FILE...
    for f in "$@"; do
        case $f in
        game.dat) cp "$good_game" data/game.dat ;;
        hscore.dat) cp "$good_hscore" data/hscore.dat ;;
        esac
    done
}
good_of() { # FILE: the shipped one
    if [ "$1" = hscore.dat ]; then echo "$good_hscore"; else echo "$good_game"; fi
}
repeat() { # COUNT TEXT: TEXT COUNT times, no line end
    awk -v n="$1" -v t="$2" 'BEGIN { for (i = 0; i < n; i++) printf "%s", t }'
}
socket_at() { # PATH: a listening socket left behind
    perl -MIO::Socket::UNIX -e 'IO::Socket::UNIX->new(Type => SOCK_STREAM(), Local => $ARGV[0], Listen => 1) or exit 1' "$1"
}

# --- The cases ----------------------------------------------------------------
# case NAME STATUS TOLD SAVED SETUP
#   STATUS  the exit status: 0 played and ended, 1 refused to start
#   TOLD    texts that standard error must hold, separated by '|'; "" for none
#   SAVED   the files that must have been saved ("" for none); every other
#           file must be left as it was
#   SETUP   shell commands run in the case's folder; they may set `data` (the
#           data folder, ./data when unset), `gone` (files the game is to
#           remove: stale temporaries), `user` (run as nobody) and `after`
#           (commands run once the game has ended)
cases=$work/cases
: > "$cases"
case_() {
    printf '%s\037%s\037%s\037%s\037%s\n' "$1" "$2" "$3" "$4" "$5" >> "$cases"
}
both="game.dat hscore.dat"

case_ control 0 "" "$both" 'shipped game.dat hscore.dat'
case_ first-run 0 "" "$both" ':'
case_ only-game.dat 0 "" "$both" 'shipped game.dat'
case_ only-hscore.dat 0 "" "$both" 'shipped hscore.dat'

# Whole files, for game.dat alone, hscore.dat alone and both.
for f in game.dat hscore.dat both; do
    # names: the files made bad; first: the one read first; rest: the one left good.
    case $f in
    both) names=$both first=game.dat rest= ;;
    game.dat) names=$f first=$f rest=hscore.dat ;;
    hscore.dat) names=$f first=$f rest=game.dat ;;
    esac
    # mk COMMAND: the setup that makes the bad file(s) with COMMAND's output, the other shipped.
    mk() { printf '%s' "shipped game.dat hscore.dat; for n in $names; do $1 > data/\$n; done"; }
    case_ "$f-empty" 1 "$first in |Line 1: the file ends before this value" "" "$(mk ': ')"
    case_ "$f-blank-lines" 1 "$first in |Line 1: \"\" is not a number" "" "$(mk "printf '\\r\\n\\r\\n\\r\\n'")"
    case_ "$f-binary" 1 "$first in |is damaged.|Line 1:" "" "$(mk 'head -c 3000 /bin/sh')"
    case_ "$f-nul-bytes" 1 "$first in |is damaged.|Line 1:" "" "$(mk 'head -c 200 /dev/zero')"
    case_ "$f-nul-in-value" 1 "$first in |is damaged.|Line 1:" "" "$(mk "printf '1\\0000\\r\\n'")"
    case_ "$f-lone-cr" 1 "$first in |Line 1: \"\" is not a number" "" "$(mk "printf '\\r'")"
    case_ "$f-oversized-16k+1" 1 "cannot read $first in |16385 bytes long, far more than the game ever writes" "" "$(mk 'repeat 16385 0')"
    case_ "$f-oversized-1MB" 1 "cannot read $first in |1048576 bytes long" "" "$(mk 'head -c 1048576 /dev/urandom')"
    case_ "$f-cut-short" 1 "$first in |the file ends before this value" "" \
        "$(mk "head -c 30 \"\$(good_of \$n)\"")"
    case_ "$f-extra-value" 1 "$first in |there is more in the file after its last value" "" \
        "$(mk "{ cat \"\$(good_of \$n)\"; printf '7\\r\\n'; }")"
    case_ "$f-lf-only" 0 "" "$both" \
        "$(mk "tr -d '\\r' < \"\$(good_of \$n)\"")"
    case_ "$f-cr-only" 0 "" "$both" \
        "$(mk "tr -d '\\n' < \"\$(good_of \$n)\"")"
    case_ "$f-bom" 1 "$first in |Line 1: |\" is not a number" "" \
        "$(mk "{ printf '\\357\\273\\277'; cat \"\$(good_of \$n)\"; }")"
    case_ "$f-utf16" 1 "$first in |Line 1: |is not a number" "" \
        "$(mk "iconv -f latin1 -t utf-16 \"\$(good_of \$n)\"")"
    # Special files at the name.
    case_ "$f-fifo" 1 "cannot read $first in |not a regular file" "" "shipped $both; for n in $names; do rm data/\$n; mkfifo data/\$n; done"
    case_ "$f-socket" 1 "cannot read $first in |not a regular file" "" "shipped $both; for n in $names; do rm data/\$n; socket_at data/\$n; done"
    case_ "$f-directory" 1 "cannot read $first in |it is a folder, not a file" "" "shipped $both; for n in $names; do rm data/\$n; mkdir data/\$n; echo mine > data/\$n/keep; done"
    case_ "$f-link-to-nothing" 1 "cannot read $first in |which does not exist" "" "shipped $both; for n in $names; do ln -sf ../outside/nothing data/\$n; done"
    case_ "$f-link-loop" 1 "cannot read $first in |loop" "" "shipped $both; for n in $names; do rm data/\$n; ln -s \$n.b data/\$n; ln -s \$n data/\$n.b; done"
    case_ "$f-link-to-dev-zero" 1 "cannot read $first in |not a regular file" "" "shipped $both; for n in $names; do ln -sf /dev/zero data/\$n; done"
    case_ "$f-link-to-a-dir" 1 "cannot read $first in |it is a folder, not a file" "" "shipped $both; for n in $names; do ln -sfn ../outside data/\$n; done"
    case_ "$f-link-outside" 0 "" "$both" "shipped $both; for n in $names; do mv data/\$n outside/\$n; ln -s ../outside/\$n data/\$n; done"
    case_ "$f-link-chain-outside" 0 "" "$both" "shipped $both; for n in $names; do mv data/\$n outside/\$n; ln -s \$n.1 data/\$n; ln -s ../outside/\$n data/\$n.1; done"
    case_ "$f-read-only-0444" 0 "$first in |the file is read-only" "$rest" \
        "shipped $both; for n in $names; do chmod 444 data/\$n; done"
    case_ "$f-mode-0000-as-user" 1 "cannot read $first in |Permission denied" "" \
        "user=yes; shipped $both; for n in $names; do chmod 000 data/\$n; done"
    case_ "$f-read-only-0444-as-user" 0 "$first in |the file is read-only" "$rest" \
        "user=yes; shipped $both; for n in $names; do chmod 444 data/\$n; done"
done

# One value of game.dat at a time: money (lines 1 to 9), whole numbers (10
# to 13 and 16) and words (14 and 15).
while IFS='|' read -r name line value status told; do
    case_ "game.dat-$name" "$status" "$told" "$([ "$status" = 0 ] && echo "$both")" \
        "shipped hscore.dat; with_line game.dat $line '$value'"
done << 'EOF'
money-negative|1|-12.5|0|
money-large|2|99999999|0|
money-9.3E+16|3|9.3E+16|0|
money-3.4E+38|4|3.4E+38|0|
money-1E+39|4|1E+39|1|game.dat in |Line 4: "1E+39" is too large for this value
money-1E-400|5|1E-400|1|game.dat in |Line 5: "1E-400" is a number too small to keep
money-1E-45|5|1E-45|0|
money-NaN|6|NaN|1|game.dat in |Line 6: "NaN" is not a number
money-Inf|7|Inf|1|game.dat in |Line 7: "Inf" is not a number
money-minus-Infinity|8|-Infinity|1|game.dat in |Line 8: "-Infinity" is not a number
money-1.#INF|9|1.#INF|1|game.dat in |Line 9: "1.#INF" is not a number
money-hex|1|0x10|1|game.dat in |Line 1: "0x10" is not a number
money-decimal-comma|1|100,25|1|game.dat in |Line 1: this line holds more than one value
money-quoted|2|"80"|1|game.dat in |Line 2: "80" is not a number
money-empty|3||1|game.dat in |Line 3:
money-blanks|3|   |1|game.dat in |Line 3:
money-two-points|4|1.2.3|1|game.dat in |Line 4: "1.2.3" is not a number
money-E-only|4|E|1|game.dat in |Line 4: "E" is not a number
money-9999999.5|1|9999999.5|0|
money-half-pence|2|80.125|0|
money-long-digits|1|00000000000000000000000000000000000000000000000000000100|0|
money-huge-exponent|1|1E+99999999999999999999|1|game.dat in |Line 1: "1E+99999999999999999999" is too large
reel-stop-0|10|0|0|
reel-stop-99|11|99|0|
reel-stop-32768|12|32768|1|game.dat in |Line 12: "32768" is outside the whole numbers
reel-stop-minus-32769|12|-32769|1|game.dat in |Line 12: "-32769" is outside the whole numbers
reel-stop-fraction|10|1.5|0|
spin-mode-7|13|7|0|
spin-mode-negative|13|-1|0|
spin-mode-text|13|fast|1|game.dat in |Line 13: "fast" is not a number
sound-unquoted|14|on|0|
sound-unknown|14|"loud"|0|
sound-unbalanced-quote|14|"on|1|game.dat in |Line 14: unexpected text after the value
logo-unbalanced-quote|15|"yes|1|game.dat in |Line 15: a quoted text has no closing quote
colour-unbalanced-quote|16|"1|1|game.dat in |Line 16: a quoted text has no closing quote
sound-long|14|"oooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooon"|0|
logo-empty|15|""|0|
colour-0|16|0|0|
colour-7|16|7|0|
colour-40000|16|40000|1|game.dat in |Line 16: "40000" is outside the whole numbers
colour-text|16|red|1|game.dat in |Line 16: "red" is not a number
EOF

# One value of hscore.dat at a time: scores (lines 1 to 10), names (11 to 20).
while IFS='|' read -r name line value status told; do
    case_ "hscore.dat-$name" "$status" "$told" "$([ "$status" = 0 ] && echo "$both")" \
        "shipped game.dat; with_line hscore.dat $line '$value'"
done << 'EOF'
score-negative|10|-5|0|
score-zero|1|0|0|
score-32767|1|32767|0|
score-32768|1|32768|1|hscore.dat in |Line 1: "32768" is outside the whole numbers
score-fraction|2|50.5|0|
score-NaN|3|NaN|1|hscore.dat in |Line 3: "NaN" is not a number
score-9.3E+16|4|9.3E+16|1|hscore.dat in |Line 4: "9.3E+16" is outside the whole numbers
score-1E-400|5|1E-400|1|hscore.dat in |Line 5: "1E-400" is a number too small to keep
score-name|6|"Len"|1|hscore.dat in |Line 6: "Len" is not a number
score-out-of-order|9|60|0|
name-empty|11|""|0|
name-unquoted|12|Lucky Len|0|
name-unquoted-comma|13|Len, Lucky|1|hscore.dat in |Line 13: this line holds more than one value
name-unbalanced-quote|20|"Len|1|hscore.dat in |Line 20: a quoted text has no closing quote
name-quote-inside|14|"Le"n"|1|hscore.dat in |Line 14: unexpected text after the value
name-control-bytes|15|"Le	n"|0|
name-high-bytes|16|"Lénny £"|0|
name-number|17|42|0|
EOF
for n in 41 255 5000; do
    case_ "hscore.dat-name-$n-long" 0 "" "$both" "shipped game.dat; with_line hscore.dat 18 \"\\\"\$(repeat $n L)\\\"\""
done
case_ hscore.dat-name-over-16k 1 "cannot read hscore.dat in |17214 bytes long" "" \
    "shipped game.dat; with_line hscore.dat 19 \"\\\"\$(repeat 17000 L)\\\"\""
case_ hscore.dat-name-across-lines 1 "hscore.dat in |Line" "" \
    "shipped game.dat; { head -c 100 $good_hscore; printf '\"Len\\r\\nLucky\"\\r\\n'; } > data/hscore.dat"

# Stale temporaries, and the player's files that only look like them.
for f in game.dat hscore.dat; do
    case_ "$f-stale-temporary" 0 "" "$both" \
        "shipped game.dat hscore.dat; printf 'half' > data/.$f.tumblebrass-tmp-ABCDEF; gone=data/.$f.tumblebrass-tmp-ABCDEF"
    case_ "$f-stale-temporary-beside-link-target" 0 "" "$both" \
        "shipped game.dat hscore.dat; mv data/$f outside/$f; ln -s ../outside/$f data/$f; printf 'half' > outside/.$f.tumblebrass-tmp-Xy12Z9; gone=outside/.$f.tumblebrass-tmp-Xy12Z9"
    case_ "$f-temporary-a-save-holds" 0 "" "$both" \
        "shipped game.dat hscore.dat; printf 'half' > data/.$f.tumblebrass-tmp-Held01; exec 9< data/.$f.tumblebrass-tmp-Held01; flock 9; after='exec 9<&-'"
    for look in "$f.backup" "$f.old123" "$f.mybest" "$f.XXXXXX" "$f~" ".$f.tumblebrass-tmp-ABC" \
        ".$f.tumblebrass-tmp-ABCDEFG" ".$f.tumblebrass-tmp-AB_DEF" "$f.tumblebrass-tmp-ABCDEF"; do
        case_ "$f-player-file-$look" 0 "" "$both" "shipped game.dat hscore.dat; printf 'mine' > 'data/$look'"
    done
    case_ "$f-temporary-named-directory" 0 "" "$both" \
        "shipped game.dat hscore.dat; mkdir data/.$f.tumblebrass-tmp-ABCDEF; echo mine > data/.$f.tumblebrass-tmp-ABCDEF/keep"
    case_ "$f-temporary-named-link" 0 "" "$both" \
        "shipped game.dat hscore.dat; echo mine > outside/mine; ln -s ../outside/mine data/.$f.tumblebrass-tmp-ABCDEF"
done

# The data folder itself.
case_ folder-is-a-file 1 "cannot create game.dat in" "" 'data=$PWD/datafile; echo mine > datafile'
case_ folder-does-not-exist 0 "" "$both" 'rmdir data; data=$PWD/new'
case_ folder-nested-path 0 "" "$both" 'rmdir data; data=$PWD/a/b/c/d'
case_ folder-under-a-file 1 "cannot create game.dat in" "" 'echo mine > afile; data=$PWD/afile/sub'
case_ folder-is-a-link 0 "" "$both" 'rmdir data; mkdir outside/real; cp '"$good_game $good_hscore"' outside/real/; ln -s outside/real data; data=$PWD/data'
case_ folder-link-to-nothing 1 "cannot create game.dat in" "" 'rmdir data; ln -s outside/nothing data'
# Held by another copy: it says so before its signals are its own, and
# SIGTERM ends it as it ends any program (status 128 + 15).
case_ folder-held-by-another-copy 143 "Tumblebrass is already running with its files in" "" \
    'shipped game.dat hscore.dat; exec 9> data/.tumblebrass.lock; flock 9; after="exec 9>&-"'
case_ folder-with-lock-file-left 0 "" "$both" 'shipped game.dat hscore.dat; echo 12345 > data/.tumblebrass.lock'
case_ folder-full-of-other-files 0 "" "$both" \
    'shipped game.dat hscore.dat; for i in $(seq 1 300); do echo $i > data/other$i; done'
case_ folder-read-only-as-user 1 "could not save game.dat|could not save hscore.dat|may not write in the folder" "" \
    'user=yes; shipped game.dat hscore.dat; chmod 555 data'
case_ folder-write-only-as-user 0 "" "$both" \
    'user=yes; shipped game.dat hscore.dat; chmod 300 data'

# --- Running them -------------------------------------------------------------

# Every entry under the case's folder with its type, mode, inode (a file
# replaced by one with the same bytes shows), link target and,
# for a regular file, its checksum; the lock file left out.
snapshot() { # DIR
    find "$1" -printf '%p %y %m %i %l\n' | grep -v '/\.tumblebrass\.lock '
    find "$1" -type f ! -name .tumblebrass.lock -exec sha256sum {} +
}

failures=0
runs=0
# A case's faults are gathered in `why`; report() prints them once.
fail() {
    why="$why${why:+; }$*"
    bad=yes
}
report() {
    if [ $bad = no ]; then
        echo "ok   $name (status $got)"
        return
    fi
    echo "FAIL $name: $why"
    [ -n "${changes:-}" ] && printf '%s\n' "$changes" | head -6 | sed 's/^/  ~ /'
    grep -v 'XDG_RUNTIME_DIR\|propagateSizeHints' "$err" | head -8 | sed 's/^/  | /'
    failures=$((failures + 1))
}

number=0
sep=$(printf '\037')
while IFS=$sep read -r name status told saved setup; do
    number=$((number + 1))
    if [ -n "$patterns" ]; then
        match=no
        for p in $patterns; do
            # shellcheck disable=SC2254
            case $name in $p) match=yes ;; esac
        done
        [ $match = yes ] || continue
    elif [ $quick = yes ] && [ $((number % 10)) != 1 ]; then
        continue
    fi
    if [ $list = yes ]; then
        echo "$name"
        continue
    fi
    dir=$work/$number
    err=$work/logs/$number.err
    : > "$err"
    bad=no why='' changes='' got=''
    mkdir -p "$dir/data" "$dir/outside"
    data=$dir/data gone='' user='' after=''
    cd "$dir" || exit 1
    if ! eval "$setup"; then
        fail "the case could not be made"
        report
        continue
    fi
    cd "$work" || exit 1
    run=
    if [ -n "$user" ]; then
        if [ -z "$as_user" ] && [ "$(id -u)" = 0 ]; then
            echo "skip $name: needs an ordinary user (setpriv, and nobody able to run the game)"
            continue
        fi
        run="$as_user env HOME=$dir"
        chown -R -h nobody "$dir" 2> /dev/null
    fi
    runs=$((runs + 1))
    # The files as they were, and what reading them will show: their access
    # time set back, the inodes of those that may be saved.
    before=$(snapshot "$dir")
    made=
    d=$data
    while [ ! -e "$d" ] && [ ! -L "$d" ]; do
        made="$made $d"
        d=$(dirname "$d")
    done
    existed=
    for f in game.dat hscore.dat; do
        [ -e "$data/$f" ] || [ -L "$data/$f" ] && existed="$existed $f"
        [ -f "$data/$f" ] && [ -r "$data/$f" ] && touch -a -d 2001-01-01 "$data/$f" 2> /dev/null
    done
    hscore_inode=$(stat -L -c %i "$data/hscore.dat" 2> /dev/null)
    game_inode=$(stat -L -c %i "$data/game.dat" 2> /dev/null)

    # shellcheck disable=SC2086
    $run "$game" --data-dir "$data" > /dev/null 2> "$err" < /dev/null &
    pid=$!
    # Up: hscore.dat read (its access time moves, or the file is made), or a
    # refused file told, or the game already gone.
    waited=0
    while [ $waited -lt $up_bound ] && kill -0 $pid 2> /dev/null; do
        grep -q '^Tumblebrass: Tumblebrass\|already running' "$err" && break
        if [ -f "$data/hscore.dat" ] && { [ -z "$hscore_inode" ] ||
            [ "$(stat -L -c %X "$data/hscore.dat" 2> /dev/null)" != "$(date -d 2001-01-01 +%s)" ]; }; then
            break
        fi
        sleep 0.1
        waited=$((waited + 1))
    done
    if [ $waited -ge $up_bound ]; then
        kill -9 $pid 2> /dev/null
        wait $pid 2> /dev/null
        [ -n "$after" ] && eval "$after"
        fail "not up after $((up_bound / 10)) s"
        report
        continue
    fi
    kill -TERM $pid 2> /dev/null
    waited=0
    while [ $waited -lt $end_bound ] && kill -0 $pid 2> /dev/null; do
        sleep 0.1
        waited=$((waited + 1))
    done
    if kill -0 $pid 2> /dev/null; then
        kill -9 $pid 2> /dev/null
        wait $pid 2> /dev/null
        [ -n "$after" ] && eval "$after"
        fail "still running $((end_bound / 10)) s after SIGTERM (killed)"
        report
        continue
    fi
    wait $pid
    got=$?
    [ -n "$user" ] && chown -R -h root "$dir" 2> /dev/null

    [ -n "$after" ] && eval "$after"
    if [ $got -gt 128 ] && [ "$got" != "$status" ]; then
        fail "died of signal $((got - 128))"
    fi
    if grep -q 'Sanitizer\|runtime error:' "$err"; then
        fail "a sanitizer report"
    fi
    [ "$got" = "$status" ] || { fail "status $got, not $status"; }
    # What was told: every text expected, and nothing at all when none is.
    if [ -z "$told" ]; then
        if grep -q '^Tumblebrass: ' "$err"; then fail "told something"; fi
    else
        rest=$told
        while [ -n "$rest" ]; do
            text=${rest%%|*}
            [ "$text" = "$rest" ] && rest= || rest=${rest#*|}
            [ -z "$text" ] && continue
            grep -qF -- "$text" "$err" || { fail "\"$text\" not told"; }
        done
    fi
    # What was saved: replaced (a new inode), in the game's own form.
    allowed=
    for f in $saved; do
        target=$(readlink -f "$data/$f")
        allowed="$allowed $target"
        inode=$game_inode
        [ "$f" = hscore.dat ] && inode=$hscore_inode
        lines=16
        [ "$f" = hscore.dat ] && lines=20
        if [ ! -f "$target" ]; then
            fail "$f not saved"; continue
        fi
        if [ -n "$inode" ] && [ "$(stat -c %i "$target")" = "$inode" ]; then
            fail "$f not saved (the same file)"
        fi
        if [ "$(tr -cd '\n' < "$target" | wc -c)" != $lines ] ||
            [ "$(tr -cd '\r' < "$target" | wc -c)" != $lines ] || [ "$(tail -c 2 "$target" | od -An -c | tr -d ' ')" != '\r\n' ]; then
            fail "$f saved in another form"
        fi
    done
    # A first run's folders and files may appear, stale temporaries of the game's own go.
    for d in $made; do allowed="$allowed $d"; done
    for f in game.dat hscore.dat; do
        case " $existed " in *" $f "*) ;; *) allowed="$allowed $data/$f" ;; esac
    done
    for g in $gone; do
        [ -e "$dir/$g" ] && { fail "the stale temporary $g was left"; }
        allowed="$allowed $dir/$g"
    done
    keep() { # drops the lines of the allowed paths
        awk -v allowed="$allowed" 'BEGIN { n = split(allowed, a, " "); for (i = 1; i <= n; i++) skip[a[i]] = 1 }
            { p = ($1 ~ /^[0-9a-f]+$/ && length($1) == 64) ? $2 : $1; if (!(p in skip)) print }'
    }
    after=$(snapshot "$dir")
    changes=$(printf '%s\n' "$before" | keep | sort > "$dir/.before"
        printf '%s\n' "$after" | keep | sort | diff "$dir/.before" - | grep '^[<>]')
    [ -z "$changes" ] || fail "files changed that should not have"
    report
done < "$cases"

[ $list = yes ] && exit 0
echo "$runs start-ups, $failures failed"
[ "$failures" = 0 ]
