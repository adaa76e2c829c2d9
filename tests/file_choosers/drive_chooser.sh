#!/usr/bin/env bash
# Answers a GTK file chooser on the X display in $DISPLAY (Xvfb, no window manager needed).
#   drive_chooser.sh TITLE PATH     types PATH into the chooser's location field and accepts
#   drive_chooser.sh TITLE --cancel closes the chooser with Escape
# TITLE is the window title as a regular expression (anchor it: "^Select a destination$").
# Exits 0 once the chooser window is no longer visible, 1 when it never showed or never closed.
set -u
title=$1
answer=$2

window=$(timeout 20 xdotool search --sync --onlyvisible --name "$title" 2>/dev/null | head -n 1)
[ -n "$window" ] || { echo "drive_chooser: no window named '$title'" >&2; exit 1; }
xdotool windowfocus --sync "$window"

wait_until_closed() {
  for _ in $(seq 1 30); do
    xdotool search --onlyvisible --name "$title" >/dev/null 2>&1 || return 0
    sleep 0.1
  done
  return 1
}

if [ "$answer" = "--cancel" ]; then
  xdotool key Escape
  wait_until_closed && exit 0
  echo "drive_chooser: '$title' did not close on Escape" >&2
  exit 1
fi

# Ctrl+L opens the location field (the open chooser starts without it), Ctrl+A selects what it
# holds. Typing "/" straight into the file list instead can swallow the next character.
xdotool key ctrl+l
xdotool key ctrl+a
xdotool type --delay 30 "$answer"
# The field's completion list may pop up while typing; a Return given while it shows only closes
# it. Let it settle, and press Return again if the chooser is still there. A second Return also
# answers the "replace the existing file?" question of the save chooser with "Replace".
sleep 0.5
for _ in 1 2 3; do
  xdotool key Return
  wait_until_closed && exit 0
done
echo "drive_chooser: '$title' did not close after Return" >&2
exit 1
