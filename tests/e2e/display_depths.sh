#!/usr/bin/env bash
# The real editor starts, draws and takes input on displays of 16, 24 and 30 bits
# per pixel. SDL's software renderer cannot write a 30-bit window; there the
# editor draws through OpenGL instead, on the CPU where no GPU is.
#   tests/e2e/display_depths.sh BUILD_DIR
E2E_BUILD=$(cd "${1:?build dir}" && pwd)
source "$(dirname "$0")/common.bash"

# The pixel as "R G B", 8 bits each, whatever the display's depth.
pixel_channels() {
  import -window "$EDITOR_WIN" -crop "1x1+$1+$2" +repage -depth 8 txt:- 2>/dev/null |
    sed -n '2s/^[^(]*(\([0-9]*\),\([0-9]*\),\([0-9]*\).*/\1 \2 \3/p'
}
# True when each channel is within 8 of RRGGBB's: a 16-bit display keeps only 5 or 6 bits.
pixel_near() {
  local got want=($((16#${3:0:2})) $((16#${3:2:2})) $((16#${3:4:2}))) i
  read -ra got <<<"$(pixel_channels "$1" "$2")"
  [ ${#got[@]} -eq 3 ] || return 1
  for i in 0 1 2; do
    local d=$((got[i] - want[i]))
    [ ${d#-} -le 8 ] || return 1
  done
}

for depth in 16 24 30; do
  step "a display of $depth bits per pixel: the first frame"
  start_xvfb "$depth"
  (cd "$E2E_TMP" && exec "$E2E_BUILD/TALVEN" >"$E2E_TMP/editor.log" 2>&1) &
  EDITOR_PID=$!
  E2E_PIDS+=("$EDITOR_PID")
  wait_until 20 window_shown 'TALVEN MAP EDITOR' || fail "depth $depth: the editor window did not appear"
  EDITOR_WIN=$(window_of 'TALVEN MAP EDITOR')
  wait_until 10 pixel_near 10 10 363543 || fail "depth $depth: map view is $(pixel_channels 10 10)"
  pixel_near 1100 400 1e2028 || fail "depth $depth: tileset view is $(pixel_channels 1100 400)"

  step "a display of $depth bits per pixel: a click asks for a tileset"
  click_at 400 300
  wait_until 20 window_shown "Select a file please!" || fail "depth $depth: no picture chooser"
  xdotool windowfocus --sync "$(window_of "Select a file please!")" key Escape
  wait_until 10 window_gone "Select a file please!" || fail "depth $depth: the chooser did not close"
  editor_running || fail "depth $depth: the editor ended"

  kill "$EDITOR_PID" "$XVFB_PID"
  wait "$EDITOR_PID" "$XVFB_PID" 2>/dev/null || true
done
echo "PASS"
