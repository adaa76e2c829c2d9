# Shared steps of the end-to-end tests: an Xvfb of their own, the real editor,
# xdotool input, and pixels read from screenshots. Sourced by the tests.
set -euo pipefail

E2E_BUILD=${E2E_BUILD:?}
E2E_TMP=$(mktemp -d /tmp/talven-e2e.XXXXXX)
E2E_PIDS=()
export NO_AT_BRIDGE=1
export GDK_BACKEND=x11
export HOME=$E2E_TMP/home   # the chooser's recent files stay out of the real home
export GSETTINGS_BACKEND=memory
mkdir -p "$HOME"

e2e_cleanup() {
  local pid
  for pid in "${E2E_PIDS[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${E2E_PIDS[@]}"; do wait "$pid" 2>/dev/null || true; done
  rm -rf "$E2E_TMP"
}
trap e2e_cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  if [ -n "${E2E_SHOTS:-}" ] && [ -n "${DISPLAY:-}" ]; then
    timeout 10 import -window root "$E2E_SHOTS/failure.png" 2>/dev/null || true
  fi
  [ -f "$E2E_TMP/editor.log" ] && sed 's/^/editor: /' "$E2E_TMP/editor.log" | tail -20 >&2
  exit 1
}
step() { echo "-- $*"; }

# Waits until a command succeeds, at most $1 seconds.
wait_until() {
  local seconds=$1; shift
  local deadline=$((SECONDS + seconds))
  until "$@"; do
    [ $SECONDS -ge $deadline ] && return 1
    sleep 0.05
  done
}

source "$(dirname "${BASH_SOURCE[0]}")/../support/xvfb.bash"

start_xvfb() {  # [DEPTH]
  start_private_xvfb 1400x800 "$E2E_TMP/display" "${1:-24}" || fail "Xvfb did not start"
  E2E_PIDS+=("$XVFB_PID")
}

window_of() { xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -1; }
window_shown() { [ -n "$(window_of "$1")" ]; }
window_gone() { [ -z "$(window_of "$1")" ]; }

EDITOR_WIN=""
start_editor() {
  (cd "$E2E_TMP" && exec "$E2E_BUILD/TALVEN" "$@" >"$E2E_TMP/editor.log" 2>&1) &
  E2E_PIDS+=($!)
  EDITOR_PID=$!
  wait_until 20 window_shown 'TALVEN MAP EDITOR' || fail "the editor window did not appear"
  EDITOR_WIN=$(window_of 'TALVEN MAP EDITOR')
  wait_until 10 pixel_is 10 10 363543 || fail "the first frame was not drawn"
}

editor_running() { kill -0 "$EDITOR_PID" 2>/dev/null; }

focus_editor() { xdotool windowfocus --sync "$EDITOR_WIN" 2>/dev/null || true; }

# Pixels of the editor window, as RRGGBB in lower case.
shot() { import -window "$EDITOR_WIN" "$1" 2>/dev/null; }
pixel() {
  import -window "$EDITOR_WIN" -crop "1x1+$1+$2" +repage png:- 2>/dev/null |
    convert png:- -format '%[hex:p{0,0}]' info: 2>/dev/null | cut -c1-6 | tr 'A-F' 'a-f'
}
pixel_is() { [ "$(pixel "$1" "$2")" = "$3" ]; }
expect_pixel() {
  wait_until "${4:-10}" pixel_is "$1" "$2" "$3" || fail "pixel ($1, $2) is $(pixel "$1" "$2"), expected $3"
}
# True when some pixel of the rectangle x y w h has the colour.
area_has_colour() {
  local pixels
  pixels=$(import -window "$EDITOR_WIN" -crop "$3x$4+$1+$2" +repage -depth 8 txt:- 2>/dev/null) || return 1
  grep -qi "#$5" <<<"$pixels"
}

# A fingerprint of the status line's pixels.
status_line() { import -window "$EDITOR_WIN" -crop 572x14+700+698 +repage txt:- 2>/dev/null | md5sum; }
# A fingerprint of the info line's pixels: it shows the pointer's cell as of the
# editor's latest update step.
info_line() { import -window "$EDITOR_WIN" -crop 960x14+0+698 +repage txt:- 2>/dev/null | md5sum; }

# A click as a person makes it: press, a short hold, release. A window manager
# focuses the window that is clicked; Xvfb has none, so the test does.
click_at() {
  focus_editor
  xdotool mousemove --window "$EDITOR_WIN" "$1" "$2" mousedown "${3:-1}" sleep 0.08 mouseup "${3:-1}" sleep 0.08
}
drag() {
  focus_editor
  xdotool mousemove --window "$EDITOR_WIN" "$1" "$2" mousedown 1 sleep 0.08 \
    mousemove --window "$EDITOR_WIN" $(( ($1 + $3) / 2 )) $(( ($2 + $4) / 2 )) sleep 0.08 \
    mousemove --window "$EDITOR_WIN" "$3" "$4" sleep 0.08 mouseup 1 sleep 0.08
}
# Keys to the editor, each held long enough for one frame to see it.
keys() {
  focus_editor
  local k
  for k in "$@"; do xdotool keydown "$k" sleep 0.06 keyup "$k" sleep 0.06; done
}
chord() {  # chord ctrl+shift+s
  focus_editor
  local parts
  IFS=+ read -ra parts <<<"$1"
  xdotool keydown "${parts[@]}" sleep 0.08 keyup $(printf '%s\n' "${parts[@]}" | tac) sleep 0.06
}

# Answers the desktop's file chooser titled $1 with the absolute path $2.
choose_file() {
  local title=$1 path=$2 chooser
  wait_until 20 window_shown "$title" || fail "no file chooser titled '$title'"
  chooser=$(window_of "$title")
  xdotool windowfocus --sync "$chooser"
  xdotool key ctrl+l sleep 0.2 key ctrl+a
  xdotool type --delay 30 "$path"
  # A Return given while the location's completion list shows only closes the list.
  local tries
  for tries in 1 2 3 4 5; do
    xdotool sleep 0.5 key Return
    if wait_until 2 window_gone "$title"; then
      # A window manager gives the focus back to the editor; Xvfb has none.
      focus_editor
      return 0
    fi
    xdotool windowfocus --sync "$chooser" 2>/dev/null || true
  done
  fail "the chooser '$title' did not close"
}

# A tileset of 4 x 4 tiles of 20 x 20 pixels, one colour each; id k is column k % 4, row k / 4.
colours=(c0392b 27ae60 2980b9 f1c40f 8e44ad 16a085 d35400 7f8c8d e84393 00cec9 fd79a8 6c5ce7 fab1a0 55efc4 ffeaa7 a29bfe)
make_tileset() {  # PATH.png
  local dir rows=() tiles r c
  dir=$(dirname "$1")
  for r in 0 1 2 3; do
    tiles=()
    for c in 0 1 2 3; do tiles+=("xc:#${colours[$((r * 4 + c))]}"); done
    convert -size 20x20 "${tiles[@]}" +append "$dir/row$r.png"
    rows+=("$dir/row$r.png")
  done
  convert "${rows[@]}" -append PNG32:"$1"
}

# Where things are in the 1280 x 720 window with 20 x 20 tiles: the 16 x 9 map is
# 320 x 180 pixels centred in the 960 x 720 map view; the 80-pixel-wide picture is
# shown 304 pixels wide (3.8 x) at (968, 8).
cell_x() { echo $((320 + 20 * $1 + 10)); }
cell_y() { echo $((270 + 20 * $1 + 10)); }
tile_x() { echo $((968 + 76 * $1 + 38)); }
tile_y() { echo $((8 + 76 * $1 + 38)); }
expect_cell() { expect_pixel "$(cell_x "$1")" "$(cell_y "$2")" "$3"; }

# Answers the picture chooser with the tileset PICTURE and sets the tile size to
# 20 x 20 in the dialog; with SHOT, keeps a screenshot of the dialog under that name.
load_tileset_20() {  # PICTURE [SHOT]
  choose_file "Select a file please!" "$1"
  expect_pixel 500 275 363543                 # the dialog's panel
  keys Up Up Up Up Right Right Right Right    # 16 -> 20 on both sliders
  [ -n "${E2E_SHOTS:-}" ] && [ -n "${2:-}" ] && shot "$E2E_SHOTS/$2.png"
  click_at 640 424                            # OK
  expect_pixel "$(tile_x 0)" "$(tile_y 0)" "${colours[0]}"
}
