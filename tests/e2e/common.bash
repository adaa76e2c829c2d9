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
