#!/bin/sh
# report.sh SIM REPORT DIR: --report writes the CSV files and the drawing
# tool turns them into charts (PNG and SVG) and one page, all non-empty.
set -eu
sim="$1"
report="$2"
dir="$3"
rm -rf "$dir"
"$sim" --games 20000 --seed 2 --jobs 2 --report "$dir" > /dev/null
for f in summary.csv windows.csv convergence.csv sources.csv plays.csv; do
    [ -s "$dir/$f" ] || { echo "$f missing or empty"; exit 1; }
done
[ "$(grep -c . "$dir/windows.csv")" = 3 ] || { echo "windows.csv should hold two windows"; exit 1; }
[ "$(grep -c . "$dir/convergence.csv")" = 21 ] || { echo "convergence.csv should hold 20 points"; exit 1; }
"$report" "$dir"
for chart in convergence windows sources; do
    for ext in png svg; do
        [ -s "$dir/$chart.$ext" ] || { echo "$chart.$ext missing or empty"; exit 1; }
    done
    grep -q "src=\"$chart.png\"" "$dir/index.html" || { echo "index.html does not show $chart"; exit 1; }
done
head -c 8 "$dir/sources.png" | od -c | grep -q 'P   N   G' || { echo "sources.png is no PNG"; exit 1; }
grep -q '<svg' "$dir/sources.svg" || { echo "sources.svg is no SVG"; exit 1; }
# Each source goes by the name the player knows, on the chart and the page;
# the CSV keeps the figure's name beside it.
for file in sources.svg index.html; do
    grep -q 'Cash Shot' "$dir/$file" || { echo "$file names no award"; exit 1; }
    grep -q 'Line wins' "$dir/$file" || { echo "$file does not name the line wins"; exit 1; }
    if grep -Eq 'award_cash_shot|award_deep_water|feature_bonus_nudges' "$dir/$file"; then
        echo "$file shows identifiers"; exit 1
    fi
done
grep -q '^award_cash_shot,Cash Shot,' "$dir/sources.csv" || { echo "sources.csv lacks the names"; exit 1; }
# A damaged file is refused with its name and line.
sed -i '3s/.*/line,2/' "$dir/sources.csv"
if "$report" "$dir" 2> "$dir/error.txt"; then echo "a damaged file was drawn"; exit 1; fi
grep -q 'sources.csv line 3' "$dir/error.txt" || { cat "$dir/error.txt"; exit 1; }
