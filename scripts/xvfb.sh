# Sourced by the scripts: a probe for a display that answers, and virtual displays (Xvfb).

# True when DISPLAY names an X server that answers within five seconds.
display_answers() {
  [ -n "${DISPLAY:-}" ] && timeout 5 xdpyinfo >/dev/null 2>&1
}

# Starts Xvfb and exports DISPLAY. The server picks a free display number itself (-displayfd), so
# runs started at the same moment never race for one. The caller stops it with stop_virtual_display.
start_virtual_display() {
  local numberFile n=""
  numberFile="$(mktemp)"
  # -noreset: by default the server resets when its last client leaves and drops a client that
  # connects during the reset; a test that closes its only connection and opens a new one (as the
  # graphics library does between windows) then fails to open the display on a busy machine.
  Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp -noreset 3>"$numberFile" >/dev/null 2>&1 &
  XVFB_PID=$!
  # The number is written once the server accepts clients; a minute leaves room on a loaded machine.
  for _ in $(seq 1 1200); do
    if read -r n <"$numberFile"; then
      break
    fi
    n=""
    kill -0 "$XVFB_PID" 2>/dev/null || break
    sleep 0.05
  done
  rm -f "$numberFile"
  if [ -z "$n" ]; then
    echo "Xvfb did not start" >&2
    stop_virtual_display
    return 1
  fi
  # Handed over only once a client can connect.
  for _ in $(seq 1 100); do
    if timeout 5 xdpyinfo -display ":${n}" >/dev/null 2>&1; then
      export DISPLAY=":${n}"
      return 0
    fi
    kill -0 "$XVFB_PID" 2>/dev/null || break
    sleep 0.1
  done
  echo "Xvfb on :${n} does not answer" >&2
  stop_virtual_display
  return 1
}

stop_virtual_display() {
  if [ -n "${XVFB_PID:-}" ]; then
    kill "$XVFB_PID" 2>/dev/null || true
    wait "$XVFB_PID" 2>/dev/null || true
    XVFB_PID=""
  fi
}

# Keeps a DISPLAY that answers; otherwise starts a virtual one and says so.
ensure_display() {
  display_answers && return 0
  local wanted="${DISPLAY:-}"
  start_virtual_display || return 1
  if [ -z "$wanted" ]; then
    echo "No display found: the game runs on the virtual display $DISPLAY (Xvfb)."
  else
    echo "The display $wanted does not answer: the game runs on the virtual display $DISPLAY (Xvfb)."
  fi
}
