# Sourced by the tools: a private Xvfb display, bounded waits, and clean-up on exit.
#
#   on_exit COMMAND...              runs COMMAND when the script ends, last registered first
#   start_private_display WxH       starts Xvfb (GLX) on a free display, exports DISPLAY, and
#                                   stops it on exit; fails if it is not up within 20 s
#   wait_until [--while PID] SECONDS DESCRIPTION COMMAND...
#                                   runs COMMAND every 0.1 s until it succeeds; fails naming
#                                   DESCRIPTION after SECONDS, or at once if PID has ended
#   process_ended PID               true once PID is gone (a command for wait_until)
#
# Messages go to stderr, prefixed with the calling tool's name.

_display_tool=${0##*/}
_exit_actions=()

_run_exit_actions() {
  local i
  for ((i = ${#_exit_actions[@]} - 1; i >= 0; i--)); do eval "${_exit_actions[i]}" || true; done
  _exit_actions=()
}

on_exit() {
  _exit_actions+=("$*")
  trap _run_exit_actions EXIT
  # The EXIT trap runs on these signals only if the script exits through a trap of its own.
  trap 'exit 130' INT
  trap 'exit 143' TERM
}

# Microseconds since the epoch; EPOCHREALTIME's decimal point follows the locale.
_now_us() { local t=${EPOCHREALTIME//[.,]/}; echo "$t"; }

wait_until() {
  local watched=
  if [[ $1 == --while ]]; then watched=$2; shift 2; fi
  local seconds=$1 description=$2; shift 2
  local deadline=$(($(_now_us) + seconds * 1000000))
  until "$@" >/dev/null 2>&1; do
    if [[ -n $watched ]] && ! kill -0 "$watched" 2>/dev/null; then
      echo "$_display_tool: process $watched ended while waiting for $description" >&2
      return 1
    fi
    if (($(_now_us) >= deadline)); then
      echo "$_display_tool: gave up after $seconds s waiting for $description" >&2
      return 1
    fi
    sleep 0.1
  done
}

process_ended() { ! kill -0 "$1" 2>/dev/null; }

_display_number_written() { [[ -s $_display_dir/number ]]; }

start_private_display() {
  local size=$1
  _display_dir=$(mktemp -d)
  on_exit stop_private_display
  # -displayfd: Xvfb picks a free display and writes its number once it accepts clients.
  Xvfb -displayfd 3 -screen 0 "${size}x24" +extension GLX -nolisten tcp -noreset \
    3>"$_display_dir/number" >"$_display_dir/log" 2>&1 &
  _display_pid=$!
  if ! wait_until --while "$_display_pid" 20 "Xvfb to start (${size})" _display_number_written; then
    sed 's/^/  Xvfb: /' "$_display_dir/log" >&2
    return 1
  fi
  export DISPLAY=:$(head -n1 "$_display_dir/number")
}

stop_private_display() {
  if [[ -n ${_display_pid:-} ]]; then
    kill "$_display_pid" 2>/dev/null && wait "$_display_pid" 2>/dev/null
    _display_pid=
  fi
  [[ -n ${_display_dir:-} ]] && rm -rf "$_display_dir"
  _display_dir=
  return 0
}
