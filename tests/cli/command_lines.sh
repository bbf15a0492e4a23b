#!/bin/sh
# command_lines.sh GAME SIM REPORT: the three programs keep one convention.
# --help and --version answer on standard output with status 0; a mistake
# says what was wrong on standard error and ends with status 2, and nothing
# goes to standard output. Runs with no display.
set -u
game="$1"
sim="$2"
report="$3"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM

failures=0
# check PROGRAM STATUS STREAM TEXT ARGS...: the program run with ARGS ends
# with STATUS and TEXT is in STREAM (out or err); the other stream is empty
# on a mistake.
check() {
    program=$1 status=$2 stream=$3 text=$4
    shift 4
    case $program in
    game) bin=$game ;;
    sim) bin=$sim ;;
    report) bin=$report ;;
    esac
    timeout 60 "$bin" "$@" > "$dir/out" 2> "$dir/err" < /dev/null
    got=$?
    what="$program $*"
    if [ "$got" != "$status" ]; then
        echo "FAIL $what: status $got, not $status"; sed 's/^/  | /' "$dir/err" | head -5
        failures=$((failures + 1)); return
    fi
    if ! grep -qF -- "$text" "$dir/$stream"; then
        echo "FAIL $what: \"$text\" not on standard $stream"; sed 's/^/  | /' "$dir/$stream" | head -5
        failures=$((failures + 1)); return
    fi
    if [ "$status" = 2 ] && [ -s "$dir/out" ]; then
        echo "FAIL $what: a mistake printed on standard output"; failures=$((failures + 1)); return
    fi
    if [ "$status" = 2 ] && ! grep -q "^$(basename "$bin"): " "$dir/err"; then
        echo "FAIL $what: the error does not start with the program's name"; failures=$((failures + 1))
    fi
}

for p in game sim report; do
    check $p 0 out "--help" --help
    check $p 0 out "--help" -h
    check $p 0 out "2.03" --version
    check $p 0 out "2.03" -v
    check $p 2 err "no-such-option" --no-such-option
done
check game 0 out "--screenshot" --help
check game 0 out "--data-dir" --help --no-such-option

# The game: stray arguments, options without the one they need, bad values.
check game 2 err "unexpected argument \"stray\"" stray
check game 2 err "--window goes with --screenshot" --window main
check game 2 err "--zoom goes with --screenshot" --zoom 200
check game 2 err "--fast goes with --replay" --fast
check game 2 err "--replay goes with" --replay x.replay --record y.replay
check game 2 err "--seed takes a whole number" --seed twelve
check game 2 err "--data-dir needs a folder" --data-dir ""
check game 2 err "--zoom takes a whole per cent" --screenshot "$dir/x.png" --zoom 1000
check game 2 err "--measure-idle takes whole seconds" --measure-idle 0
check game 2 err "measure one thing at a time" --measure-idle 5 --measure-startup
check game 2 err "--record needs a file" --record ""
check game 2 err "Missing value" --data-dir

# The simulator.
check sim 2 err "unexpected argument \"stray\"" stray
check sim 2 err "--games takes a whole number" --games many
check sim 2 err "--games takes a whole number" --games -5
check sim 2 err "--seed takes a whole number" --seed 1x
check sim 2 err "--games needs a value" --games
check sim 2 err "--jobs takes a number of threads" --jobs 0
check sim 2 err "--player takes plain, cautious or greedy" --player reckless
check sim 2 err "--collect-at takes pounds" --collect-at 16
check sim 2 err "--report takes a folder" --report ""
check sim 2 err "--events goes with --monkey" --events 10
check sim 2 err "unknown option --player with --monkey" --monkey --player plain
check sim 2 err "--events takes a whole number" --monkey --events ten
check sim 2 err "unexpected argument \"stray\"" --monkey --events 1 stray
check sim 2 err "--replay needs a file" --replay
check sim 2 err "--replay FILE goes alone" --replay x.replay --games 5
check sim 2 err "--monkey and --replay go one at a time" --monkey --replay x.replay
check sim 0 out "games: 1" --games 1 --seed 3

# The report: one folder, nothing else.
check report 2 err "which folder" 
check report 2 err "one folder at a time" "$dir" "$dir"
check report 2 err "unknown option --help-me" --help-me
check report 1 err "summary.csv" "$dir/nothing-here"
check report 1 err "summary.csv" -- "$dir/nothing-here"

[ "$failures" = 0 ] || { echo "$failures failed"; exit 1; }
echo "all command lines answered as they should"
