# A private Xvfb for scripts: Xvfb picks a free display number itself and writes it
# to the descriptor given by -displayfd, so two scripts started at once never share
# a display. -noreset keeps the server from resetting when its last client leaves
# (a client that connects during a reset is dropped).
#   start_private_xvfb WIDTHxHEIGHT NUMBER_FILE [DEPTH]
# sets DISPLAY and XVFB_PID, or returns 1. DEPTH is the bits per pixel, 24 unless given.
start_private_xvfb() {
  local size=$1 number_file=$2 depth=${3:-24} n
  : >"$number_file"
  Xvfb -displayfd 3 -noreset -screen 0 "${size}x${depth}" -nolisten tcp 3>"$number_file" >/dev/null 2>&1 &
  XVFB_PID=$!
  for n in $(seq 200); do
    if grep -q . "$number_file" 2>/dev/null && [ "$(tail -c1 "$number_file" | od -An -c | tr -d ' ')" = '\n' ]; then
      export DISPLAY=":$(head -1 "$number_file")"
      return 0
    fi
    kill -0 "$XVFB_PID" 2>/dev/null || return 1
    sleep 0.05
  done
  return 1
}
