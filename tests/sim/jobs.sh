#!/bin/sh
# jobs.sh SIM: the figures of a seed do not depend on the number of threads,
# the shares of the return add up to the return, and the window figures
# hold together.
set -eu
sim="$1"
figures() { "$sim" --games 20000 --seed 5 --jobs "$1" | grep -v -e wall_seconds -e games_per_second -e virtual_per_wall -e '^jobs:'; }
a=$(figures 1)
b=$(figures 2)
[ "$a" = "$b" ] || { echo "one thread and two threads differ:"; echo "$a" > /tmp/jobs1.$$; echo "$b" | diff /tmp/jobs1.$$ - || true; rm -f /tmp/jobs1.$$; exit 1; }
value() { echo "$a" | sed -n "s/^$1: //p"; }
[ "$(value games)" = 20000 ] || { echo "wrong number of games"; exit 1; }
[ "$(value return_windows)" = 2 ] || { echo "two windows expected"; exit 1; }
echo "$a" | awk -F': ' '
    /^return_from_/ { sum += $2; n++ }
    /^return_percent:/ { ret = $2 }
    /^return_ci95_low:/ { low = $2 }
    /^return_ci95_high:/ { high = $2 }
    /^window_return_lowest:/ { wl = $2 }
    /^window_return_median:/ { wm = $2 }
    /^window_return_highest:/ { wh = $2 }
    /^longest_losing_run:/ { run = $2 }
    END {
        d = sum - ret; if (d < 0) d = -d
        if (n < 10 || d > 0.0001 * (n + 1)) { printf "shares add up to %.4f, the return is %.4f\n", sum, ret; exit 1 }
        if (!(low <= ret && ret <= high && low < high)) { print "the return is outside its interval"; exit 1 }
        if (!(wl <= wm && wm <= wh && wl < wh)) { print "window figures out of order"; exit 1 }
        if (!(wl <= ret && ret <= wh)) { print "the return is outside its windows"; exit 1 }
        if (!(run > 10 && run < 20000)) { print "implausible losing run"; exit 1 }
    }'
# Every award on the board is played somewhere in these games.
for award in cash_shot fast_cash cash_stoppa super_repeater cash_ladder shots deep_water money_belt \
             super_money_belt cash_dash jackpot_dash all_or_nothing seven_spinner pick_a_win win_streak \
             win_spins reel_skill lets_spin; do
    played=$(value "award_${award}_played")
    [ -n "$played" ] && [ "$played" -gt 0 ] || { echo "award $award never played"; exit 1; }
done
echo "$a" | grep -e return_ -e window_
