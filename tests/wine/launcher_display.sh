#!/bin/sh
# The X display on which the install launcher's Wine tests show its window.
#   launcher_display.sh start <state folder> <Wine prefix>
#     starts Xvfb on a free display, writes its number into <state folder>/display and "ok" (or the
#     reason why there is no display) into <state folder>/status, and puts Wine's symbol font into
#     the prefix (the window frames that Wine draws need it);
#   launcher_display.sh stop <state folder> <Wine prefix>
#     lets the prefix's Wine server end, then ends that Xvfb.
set -u
command=$1 state=$2 prefix=$3
mkdir -p "$state"

status() { printf '%s' "$1" > "$state/status"; echo "launcher display: $1"; }

if [ "$command" = stop ]; then
  WINEPREFIX="$prefix" timeout 60 wineserver -w 2>/dev/null
  if [ -s "$state/xvfb.pid" ]; then
    kill "$(cat "$state/xvfb.pid")" 2>/dev/null
    rm -f "$state/xvfb.pid"
  fi
  exit 0
fi

rm -f "$state/display" "$state/status"
if ! command -v Xvfb >/dev/null 2>&1; then
  status "Xvfb is not installed (package xvfb)"
  exit 0
fi
if [ ! -f "$prefix/system.reg" ]; then
  status "the Wine prefix is not ready"
  exit 0
fi
# A Wine server started without a display must not serve the window tests.
WINEPREFIX="$prefix" timeout 60 wineserver -w 2>/dev/null
setsid Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$state/display" </dev/null >"$state/xvfb.log" 2>&1 &
echo $! > "$state/xvfb.pid"
for _ in $(seq 1 100); do
  [ -s "$state/display" ] && break
  sleep 0.1
done
if [ ! -s "$state/display" ]; then
  status "Xvfb did not start: $(cat "$state/xvfb.log")"
  exit 0
fi
for font in /usr/share/wine/fonts/marlett.ttf; do
  [ -f "$font" ] && mkdir -p "$prefix/drive_c/windows/Fonts" && cp -f "$font" "$prefix/drive_c/windows/Fonts/"
done
status ok
