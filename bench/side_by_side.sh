#!/bin/sh
# The same benchmarks of two builds run at the same time, each pinned to a core of its own, so
# that the machine's load falls on both alike; five repetitions each, the medians printed.
# Usage: bench/side_by_side.sh BEFORE_BENCH AFTER_BENCH FILTER [BEFORE_CORE AFTER_CORE]
# (a build's bench binary is build/<dir>/quillfen_bench; FILTER as --benchmark_filter takes it).
set -eu
before=$1 after=$2 filter=$3 cb=${4:-0} ca=${5:-1}
out=$(mktemp -d)
run() {
  SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy taskset -c "$2" "$1" --benchmark_filter="$filter" \
    --benchmark_repetitions=5 --benchmark_report_aggregates_only=true >"$3" 2>&1 || true
}
run "$before" "$cb" "$out/before" &
run "$after" "$ca" "$out/after" &
wait
for side in before after; do
  echo "== $side ($(eval echo \$$side))"
  grep -E '_median|ERROR|error' "$out/$side" || echo "(no result: $(tail -1 "$out/$side"))"
done
rm -rf "$out"
