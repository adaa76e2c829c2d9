#!/usr/bin/env bash
# The real editor under an Xvfb of its own, driven as a person drives it: CPU and
# resident memory of its process on the first screen, with the tile-size dialog
# open, idle with a tileset and a 1024 x 1024 map opened through the desktop's
# chooser, and while painting at zoom 1, then at zooms 1.5 and 2 (turned with the
# wheel) with their cost against zoom 1's in the same run; and the renderer it chose.
#   bench/live_editor.sh BUILD_DIR [SECONDS_PER_SAMPLE] [SAMPLES]
# With E2E_SHOTS=DIR set, a screenshot of the painted map is kept there.
# CPU is the process's user + system time (all its threads) from /proc/PID/stat
# over each sample, as a percentage of one core; each state prints min / median.
E2E_BUILD=$(cd "${1:?build dir}" && pwd)
sample_seconds=${2:-5}
samples=${3:-3}
source "$(dirname "$0")/../tests/e2e/common.bash"

ticks_per_second=$(getconf CLK_TCK)

process_ticks() {  # user + system clock ticks of the editor, all threads
  awk '{ print $14 + $15 }' "/proc/$EDITOR_PID/stat"
}
resident_mb() { awk '/^VmRSS:/ { printf "%.0f", $2 / 1024 }' "/proc/$EDITOR_PID/status"; }
now() { date +%s.%N; }

# One sample: the percentage of one core the editor used over $sample_seconds,
# while the command given (if any) runs in the background.
cpu_sample() {
  local t0 c0 t1 c1 driver=""
  if [ $# -gt 0 ]; then "$@" & driver=$!; fi
  sleep 0.5
  t0=$(now); c0=$(process_ticks)
  sleep "$sample_seconds"
  t1=$(now); c1=$(process_ticks)
  [ -n "$driver" ] && { kill "$driver" 2>/dev/null; wait "$driver" 2>/dev/null; }
  awk -v c="$((c1 - c0))" -v hz="$ticks_per_second" -v t0="$t0" -v t1="$t1" \
    'BEGIN { printf "%.1f", 100 * c / hz / (t1 - t0) }'
}

# Prints "STATE: cpu min X % median Y % | resident Z MB | goal"; the median is
# left in $last_median.
last_median=""
measure() {
  local state=$1 goal=$2; shift 2
  local values=() k
  focus_editor
  for k in $(seq "$samples"); do values+=("$(cpu_sample "$@")"); done
  local sorted min median
  sorted=$(printf '%s\n' "${values[@]}" | sort -g)
  min=$(head -1 <<<"$sorted")
  median=$(sed -n "$(( (samples + 1) / 2 ))p" <<<"$sorted")
  last_median=$median
  printf '%-28s cpu min %5s %%  median %5s %%  (samples: %s)  resident %s MB   GOAL: %s\n' \
    "$state:" "$min" "$median" "${values[*]}" "$(resident_mb)" "$goal"
}

# Strokes across the map with the left button held, moving 6 pixels every 10 ms
# as a hand does: every frame reaches a new cell or two.
paint_strokes() {
  local y x moves
  while true; do
    for y in 200 280 360 440 520; do
      moves=()
      for x in $(seq 60 6 900); do moves+=(mousemove --window "$EDITOR_WIN" "$x" "$((y + x / 20))" sleep 0.01); done
      xdotool mousemove --window "$EDITOR_WIN" 60 "$y" mousedown 1 "${moves[@]}" mouseup 1
    done
  done
}

work=$E2E_TMP/work
mkdir -p "$work"
# A tileset of 8 x 8 tiles of 16 x 16 pixels and a 1024 x 1024 map using all of them.
convert -seed 7 -size 128x128 plasma:fractal PNG32:"$work/tiles.png" 2>/dev/null ||
  convert -size 128x128 gradient:red-blue PNG32:"$work/tiles.png"
awk 'BEGIN {
  n = 1024; printf "{\"data\":["
  for (r = 0; r < n; r++) {
    printf "%s[", (r ? "," : "")
    for (c = 0; c < n; c++) printf "%s%d", (c ? "," : ""), (r * 7 + c * 3) % 64
    printf "]"
  }
  printf "],\"tileset\":\"tiles.png\"}"
}' >"$work/map.json"

start_xvfb
start_editor
# The renderer, told from outside by what the process has mapped once its first
# frame is drawn and before any file chooser (the desktop's chooser may load
# OpenGL libraries of its own): an OpenGL driver only where it renders with OpenGL.
maps=/proc/$EDITOR_PID/maps
if grep -q 'swrast_dri\|libLLVM\|libgallium' "$maps"; then renderer="OpenGL on a software rasteriser (Mesa)"
elif grep -q '_dri\.so\|libGLX_\|libnvidia-glcore' "$maps"; then renderer="OpenGL (GPU driver)"
else renderer="SDL's software renderer (no OpenGL driver loaded)"; fi
sleep 1
measure "first screen, idle" "under 5 % of one core"

click_at 400 300
choose_file "Select a file please!" "$work/tiles.png"
expect_pixel 500 275 363543   # the tile-size dialog's panel
measure "tile-size dialog, idle" "under 5 % of one core (the frame kept whole)"
dialog_closed() { pixel_is 10 10 363543; }   # no dimmed backdrop
for try in 1 2 3; do
  sleep 0.5
  click_at 640 424            # OK: 16 x 16
  wait_until 3 dialog_closed && break
done
dialog_closed || fail "the tile-size dialog did not close"
chord ctrl+o
choose_file "Select a file please!" "$work/map.json"
wait_until 20 area_has_colour 700 698 572 14 b4a895 || fail "no status line after opening the map"
sleep 1
measure "1024 x 1024 map, idle" "under 10 % of one core; resident no higher than before (about 150 MB)"
map_area() { import -window "$EDITOR_WIN" -crop 960x600+0+0 +repage txt:- 2>/dev/null | md5sum; }
click_at 1025 27   # tile 1 of the tileset: strokes paint it over the map's tiles
before_painting=$(map_area)
measure "1024 x 1024 map, painting" "under 15 % of one core" paint_strokes
painting_at_zoom_1=$last_median
[ "$(map_area)" != "$before_painting" ] || echo "WARNING: the strokes did not change the map view"
if [ -n "${E2E_SHOTS:-}" ]; then shot "$E2E_SHOTS/live-painted.png"; fi

# The wheel over the map view, one unit at a time (the editor takes one wheel event
# per update step): 5 units zoom in by 0.5.
zoom_in_by_half() {
  local before
  before=$(map_area)
  xdotool mousemove --window "$EDITOR_WIN" 480 360 click --repeat 5 --delay 150 4
  sleep 0.5
  [ "$(map_area)" != "$before" ] || echo "WARNING: the wheel did not change the map view"
}
for zoom in 1.5 2; do
  zoom_in_by_half
  measure "painting at zoom $zoom" "under 10 % of one core and at most 1.5 x painting at zoom 1" paint_strokes
  awk -v z="$zoom" -v now="$last_median" -v base="$painting_at_zoom_1" \
    'BEGIN { printf "%-28s %.2f x painting at zoom 1 (medians %s %% and %s %%)\n", "zoom " z " against 1:", now / base, now, base }'
  if [ -n "${E2E_SHOTS:-}" ]; then shot "$E2E_SHOTS/live-painted-zoom-$zoom.png"; fi
done

echo "renderer in use: $renderer"
