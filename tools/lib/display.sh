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

# start_two_monitor_display PRIMARY_WxH SECOND_WxH
#   starts the X.Org server with its dummy driver on a free display (GLX on the software
#   rasteriser) with two monitors, the second left of the primary, exports DISPLAY and stops it
#   on exit. Xvfb gives Wine only one monitor; RandR outputs on this server give it two.
#   Wine then puts the primary at 0,0 and the second at -SECOND_W,0.
start_two_monitor_display() {
  local primary=$1 second=$2
  _display_dir=$(mktemp -d)
  on_exit stop_private_display
  local width=${primary%x*} height=${primary#*x} second_width=${second%x*} second_height=${second#*x}
  local size modelines=
  for size in "$primary" "$second"; do
    # gtf names its modes WxH_60.00; the screen and xrandr use WxH.
    modelines+=$(gtf "${size%x*}" "${size#*x}" 60 | sed -n "s/^ *Modeline \"[^\"]*\"/  Modeline \"$size\"/p")$'\n'
  done
  cat >"$_display_dir/xorg.conf" <<CONF
Section "Device"
  Identifier "dummy"
  Driver "dummy"
  VideoRam 256000
EndSection
Section "Monitor"
  Identifier "monitor"
  HorizSync 5.0-1000.0
  VertRefresh 5.0-200.0
$modelines
EndSection
Section "Screen"
  Identifier "screen"
  Device "dummy"
  Monitor "monitor"
  DefaultDepth 24
  SubSection "Display"
    Depth 24
    Modes "$primary"
    Virtual $((width + second_width)) $((height > second_height ? height : second_height))
  EndSubSection
EndSection
CONF
  Xorg -displayfd 3 -config "$_display_dir/xorg.conf" -noreset -nolisten tcp \
    -logfile "$_display_dir/xorg.log" 3>"$_display_dir/number" >"$_display_dir/log" 2>&1 &
  _display_pid=$!
  if ! wait_until --while "$_display_pid" 20 "the X.Org dummy server to start" _display_number_written; then
    sed 's/^/  Xorg: /' "$_display_dir/log" "$_display_dir/xorg.log" >&2 2>/dev/null
    return 1
  fi
  export DISPLAY=:$(head -n1 "$_display_dir/number")
  xrandr --output DUMMY0 --mode "$primary" --primary >/dev/null
  xrandr --addmode DUMMY1 "$second" &&
    xrandr --output DUMMY1 --mode "$second" --left-of DUMMY0 >/dev/null &&
    xrandr >/dev/null  # the full query makes the server probe its outputs; Wine sees both only then
}
