#!/usr/bin/env bash
# The road of a user, start to end, in the real editor under Xvfb through the
# desktop's file choosers: load a tileset and set its tile size, select a block,
# stamp it, fill, erase, G, W, Q, save, reset, load again, open the saved map,
# save it elsewhere, open a bad file, and ask for a tileset again.
#   tests/e2e/road.sh BUILD_DIR [SHOTS_DIR]
# With SHOTS_DIR, screenshots of the way are kept there (the README's come from here).
E2E_BUILD=$(cd "${1:?build dir}" && pwd)
E2E_SHOTS=${2:-}
source "$(dirname "$0")/common.bash"
[ -n "$E2E_SHOTS" ] && mkdir -p "$E2E_SHOTS"

work=$E2E_TMP/work
mkdir -p "$work"
make_tileset "$work/tiles.png"
printf '{"data":[[1,2],[3' >"$work/bad.json"   # cut short: not JSON

load_tileset_with_tile_size_20() {  # [screenshot name]
  load_tileset_20 "$work/tiles.png" "${1:-tile-size-dialog}"
}

start_xvfb
start_editor

step "load a tileset, tile size 20 x 20"
click_at 400 300
load_tileset_with_tile_size_20

step "select the 2 x 2 block of ids 5, 6, 9, 10 and stamp it at cell (1, 1)"
drag "$(tile_x 1)" "$(tile_y 1)" "$(tile_x 2)" "$(tile_y 2)"
click_at "$(cell_x 1)" "$(cell_y 1)"
expect_cell 1 1 "${colours[5]}"
expect_cell 2 1 "${colours[6]}"
expect_cell 1 2 "${colours[9]}"
expect_cell 2 2 "${colours[10]}"

step "select tile 3 and Alt-fill the empty region"
click_at "$(tile_x 3)" "$(tile_y 0)"
focus_editor
xdotool keydown alt sleep 0.06
click_at "$(cell_x 10)" "$(cell_y 5)"
xdotool keyup alt sleep 0.06
expect_cell 10 5 "${colours[3]}"
expect_cell 0 0 "${colours[3]}"
expect_cell 15 8 "${colours[3]}"
expect_cell 1 1 "${colours[5]}"

step "erase cell (0, 0); G; W grows the map by a row; Q trims it back"
click_at "$(cell_x 0)" "$(cell_y 0)" 3
expect_cell 0 0 363543
keys g w
expect_pixel "$(cell_x 1)" $((260 + 20 + 10)) "${colours[5]}"   # drawn 10 pixels higher in a 16 x 10 map
keys q
expect_cell 1 1 "${colours[5]}"
[ -n "$E2E_SHOTS" ] && shot "$E2E_SHOTS/painted-map.png"

step "Ctrl+S asks for a destination and writes the map"
expected='{"data":[[0'
for c in $(seq 15); do expected+=",3"; done
expected+="],[3,5,6"
for c in $(seq 13); do expected+=",3"; done
expected+="],[3,9,10"
for c in $(seq 13); do expected+=",3"; done
expected+="]"
for r in $(seq 6); do
  expected+=",[3"
  for c in $(seq 15); do expected+=",3"; done
  expected+="]"
done
expected+='],"tileset":"tiles.png"}'
chord ctrl+s
choose_file "Select a destination" "$work/map1.json"
wait_until 10 test -s "$work/map1.json" || fail "map1.json was not written"
[ "$(cat "$work/map1.json")" = "$expected" ] || fail "map1.json holds $(cat "$work/map1.json")"
[ "$(tail -c 1 "$work/map1.json" | od -An -c | tr -d ' ')" = "}" ] || fail "map1.json ends with a line break"

step "Alt+R gives a fresh editor"
chord alt+r
expect_pixel 10 10 363543
expect_pixel "$(tile_x 0)" "$(tile_y 0)" 1e2028
wait_until 5 area_has_colour 300 355 360 20 b4a895 || fail "no load prompt after the reset"

step "load the tileset again and open the saved map"
click_at 400 300
load_tileset_with_tile_size_20
chord ctrl+o
choose_file "Select a file please!" "$work/map1.json"
expect_cell 1 1 "${colours[5]}"
expect_cell 2 2 "${colours[10]}"
expect_cell 0 0 363543
expect_cell 15 8 "${colours[3]}"
wait_until 5 area_has_colour 700 698 572 14 b4a895 || fail "no status line after opening the map"

step "Ctrl+Shift+S writes the same map to a second path"
chord ctrl+shift+s
choose_file "Select a destination" "$work/map2.json"
wait_until 10 test -s "$work/map2.json" || fail "map2.json was not written"
cmp -s "$work/map1.json" "$work/map2.json" || fail "map2.json differs from map1.json"

step "a bad file leaves the editor running and its map unchanged, and says so"
status_before=$(status_line)
chord ctrl+o
choose_file "Select a file please!" "$work/bad.json"
sleep 0.3
editor_running || fail "the editor exited on a bad file"
expect_cell 1 1 "${colours[5]}"
expect_cell 15 8 "${colours[3]}"
status_changed() { [ "$(status_line)" != "$status_before" ]; }
wait_until 5 status_changed || fail "the status line did not change for the bad file"
area_has_colour 700 698 572 14 b4a895 || fail "no status line about the bad file"

step "Ctrl+T asks for a tileset again; the tile-size dialog shows over the painted map"
chord ctrl+t
load_tileset_with_tile_size_20 editor
expect_cell 1 1 "${colours[5]}"

echo "PASS: the road from tileset to saved and reopened map"
