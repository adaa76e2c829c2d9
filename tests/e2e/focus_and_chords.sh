#!/usr/bin/env bash
# Clicks and chords against the window's focus, in the real editor under Xvfb,
# first with no window manager, then under openbox (click to focus):
# - a click on the map made while another window holds the focus paints nothing,
#   neither where it was made nor where the pointer is when the focus returns;
# - Ctrl+S chords sent all at once (every key down, then every key up, with no
#   delay) each save the map, and none shifts it;
# - under openbox, the click that gives the editor the focus paints.
#   tests/e2e/focus_and_chords.sh BUILD_DIR [BURSTS]
E2E_BUILD=$(cd "${1:?build dir}" && pwd)
bursts=${2:-20}
source "$(dirname "$0")/common.bash"

work=$E2E_TMP/work
mkdir -p "$work"
make_tileset "$work/tiles.png"
map=$work/map.json
background=363543

# Another window to hold the focus, at the screen's left edge, where at most the
# empty left of the map view lies under it.
OTHER_WIN=""
OTHER_PID=""
start_other_window() {
  xev -geometry 50x50+0+300 -name 'OTHER WINDOW' >/dev/null 2>&1 &
  OTHER_PID=$!
  E2E_PIDS+=("$OTHER_PID")
  wait_until 10 window_shown 'OTHER WINDOW' || fail "the other window did not appear"
  OTHER_WIN=$(window_of 'OTHER WINDOW')
}

WM=""
# A window manager gives the focus through its own protocol; without one the
# test sets it.
give_focus() {  # WINDOW
  if [ -n "$WM" ]; then xdotool windowactivate --sync "$1"; else xdotool windowfocus --sync "$1"; fi
  wait_until 5 focus_is "$1" || fail "window $1 did not get the focus"
}
focus_is() { [ "$(xdotool getwindowfocus 2>/dev/null)" = "$1" ]; }

# A press and release on cell (COLUMN, ROW) that no window manager sees: the X
# server's own pointer (XTEST) without a window manager, an event sent to the
# window itself under one (a click there would give the editor the focus first).
click_without_focus() {  # COLUMN ROW
  xdotool mousemove --window "$EDITOR_WIN" "$(cell_x "$1")" "$(cell_y "$2")"
  if [ -n "$WM" ]; then
    xdotool mousedown --window "$EDITOR_WIN" 1 sleep 0.08 mouseup --window "$EDITOR_WIN" 1
  else
    xdotool mousedown 1 sleep 0.08 mouseup 1
  fi
}

# The editor with the tileset at tile size 20, tile 3 selected, one tile of it at
# cell (1, 1), and the map saved once to $map, so Ctrl+S saves there unasked.
prepare_editor() {
  start_editor
  click_at 400 300
  load_tileset_20 "$work/tiles.png"
  click_at "$(tile_x 3)" "$(tile_y 0)"
  click_at "$(cell_x 1)" "$(cell_y 1)"
  expect_cell 1 1 "${colours[3]}"
  rm -f "$map"
  chord ctrl+s
  choose_file "Select a destination" "$map"
  wait_until 10 test -s "$map" || fail "the first save wrote nothing"
  saved=$(cat "$map")
}

click_made_without_the_focus_paints_nothing() {
  step "$1: a click while another window holds the focus, the focus back a second later"
  start_other_window
  give_focus "$OTHER_WIN"
  click_without_focus 3 2
  xdotool mousemove --window "$EDITOR_WIN" "$(cell_x 11)" "$(cell_y 6)"
  sleep 1
  local frozen
  frozen=$(info_line)
  give_focus "$EDITOR_WIN"
  # The info line shows the pointer's new cell once an update step has run; the
  # click would have acted in the first one.
  info_line_moved() { [ "$(info_line)" != "$frozen" ]; }
  wait_until 10 info_line_moved || fail "$1: the editor ran no update step after the focus returned"
  pixel_is "$(cell_x 3)" "$(cell_y 2)" "$background" || fail "$1: the click without the focus painted its cell"
  pixel_is "$(cell_x 11)" "$(cell_y 6)" "$background" || fail "$1: the click without the focus painted where the pointer was"
  click_at "$(cell_x 7)" "$(cell_y 4)"
  expect_cell 7 4 "${colours[3]}"
}

chords_sent_at_once_save_and_never_shift() {
  step "$1: $bursts Ctrl+S chords sent at once, in both release orders"
  focus_editor
  local n
  for n in $(seq "$bursts"); do
    rm -f "$map"
    if [ $((n % 2)) = 1 ]; then
      xdotool key --delay 0 ctrl+s   # Ctrl down, S down, Ctrl up, S up
    else
      xdotool keydown --delay 0 ctrl keydown --delay 0 s keyup --delay 0 s keyup --delay 0 ctrl
    fi
    wait_until 5 test -s "$map" || fail "$1: burst $n saved nothing"
    [ "$(cat "$map")" = "$saved" ] || fail "$1: burst $n saved a changed map: $(cat "$map")"
  done
  expect_cell 1 1 "${colours[3]}"
  expect_cell 1 2 "$background"
}

focusing_click_paints() {
  step "$1: the click that gives the editor the focus paints"
  give_focus "$OTHER_WIN"
  xdotool mousemove --window "$EDITOR_WIN" "$(cell_x 9)" "$(cell_y 3)" mousedown 1 sleep 0.08 mouseup 1
  expect_cell 9 3 "${colours[3]}"
  focus_is "$EDITOR_WIN" || fail "$1: the click did not give the editor the focus"
}

stop_editor_and_other_window() {
  kill "$EDITOR_PID" "$OTHER_PID" 2>/dev/null || true
  wait "$EDITOR_PID" "$OTHER_PID" 2>/dev/null || true
}

start_xvfb

prepare_editor
chords_sent_at_once_save_and_never_shift "no window manager"
click_made_without_the_focus_paints_nothing "no window manager"
stop_editor_and_other_window

openbox --sm-disable >"$E2E_TMP/openbox.log" 2>&1 &
E2E_PIDS+=($!)
WM=openbox
wm_running() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
wait_until 10 wm_running || fail "openbox did not start"

prepare_editor
chords_sent_at_once_save_and_never_shift "openbox"
click_made_without_the_focus_paints_nothing "openbox"
focusing_click_paints "openbox"

echo "PASS: clicks and chords against the focus, with and without a window manager"
