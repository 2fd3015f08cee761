#!/bin/sh
# Memory of a headless autoplayed run, in KiB: the largest VmRSS sampled every 0.2 s from the
# third sample on (the art kit built, the run playing) and VmHWM, the peak of the whole process.
# Usage: bench/playing_rss.sh QUILLFEN WxH [FRAMES] [extra options...]
set -eu
bin=$1 size=$2 frames=${3:-20000}  # 3000 frames at 540x960 end before the third sample
[ $# -ge 3 ] && shift 3 || shift 2
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy "$bin" --headless --offline --autoplay --seed 5 \
  --frames "$frames" --size "$size" --data-dir "$dir" "$@" >/dev/null 2>&1 &
pid=$!
max=0 hwm=0 samples=0
while kill -0 "$pid" 2>/dev/null; do
  rss=$(awk '/^VmRSS/ {print $2}' "/proc/$pid/status" 2>/dev/null || echo 0)
  h=$(awk '/^VmHWM/ {print $2}' "/proc/$pid/status" 2>/dev/null || echo 0)
  [ -n "$h" ] && [ "$h" -gt "$hwm" ] && hwm=$h
  samples=$((samples + 1))
  [ -n "$rss" ] && [ "$samples" -gt 2 ] && [ "$rss" -gt "$max" ] && max=$rss
  sleep 0.2
done
wait "$pid" || true
echo "size=$size playingRssKiB=$max hwmKiB=$hwm"
