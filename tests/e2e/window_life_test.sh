#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# End-to-end test of what the window host costs and how its window lives and ends, in a real
# X server (Xvfb): one window made, few threads, little memory, a pointer storm at little CPU
# per move with the final look on screen at once, no CPU while idle, resizing, placement, the
# close keys and a window destroyed by another client.
#
#   window_life_test.sh ZARNBUTTON XPROBE FORM --rss-mb N --us-per-move N --latency-ms N
#
# FORM is tests/data/hosts/two-buttons.dfm (see x-session.sh). The figures are printed.
set -euo pipefail

zarnbutton=$1
xprobe=$2
form=$3
shift 3
rss_mb= us_per_move= latency_ms=
while [ $# -gt 0 ]; do
    case $1 in
    --rss-mb) rss_mb=$2 ;;
    --us-per-move) us_per_move=$2 ;;
    --latency-ms) latency_ms=$2 ;;
    *) echo "unknown option $1"; exit 2 ;;
    esac
    shift 2
done
source "$(dirname "$0")/x-session.sh"

readonly MAX_THREADS=4 STORM_MOVES=1000 STORM_GAP_US=250

locate top ellipse flat 140 100 T 10 10
locate centre ellipse flat 140 100 C 10 10
locate d_right diamond raised 130 130 R 160 10
locate d_bottom diamond raised 130 130 B 160 10

# The CPU time the host has used, in nanoseconds, over all its threads.
cpu_ns() { cat /proc/"$host_pid"/task/*/schedstat | awk '{ ns += $1 } END { printf "%.0f\n", ns }'; }
no_errors() { # what
    [ -s "$work/host.err" ] && fail "$1: the host wrote to its error output"
    return 0
}

# --- Start-up: one window, few threads, little memory.
"$xprobe" created >"$work/created" &
watch_pid=$!
for _ in $(seq 100); do
    grep -q ready "$work/created" 2>/dev/null && break
    sleep 0.05
done
start_host
expect_colour "$top_x" "$top_y" $FACE "first paint"
sleep 0.3
kill "$watch_pid"
wait "$watch_pid" 2>/dev/null || true
created=$(grep -c '^0x' "$work/created" || true)
[ "$created" -eq 1 ] || fail "$created windows were made, expected one"
[ "$(($(grep '^0x' "$work/created")))" -eq "$window" ] || fail "the window made is not the one shown"
threads=$(awk '/^Threads:/ { print $2 }' /proc/"$host_pid"/status)
rss_kb=$(awk '/^VmRSS:/ { print $2 }' /proc/"$host_pid"/status)
echo "threads: $threads, resident: $((rss_kb / 1024)) MB"
[ "$threads" -le $MAX_THREADS ] || fail "$threads threads, at most $MAX_THREADS expected"
[ "$rss_kb" -le $((rss_mb * 1024)) ] || fail "$((rss_kb / 1024)) MB resident, at most $rss_mb MB expected"

# --- A storm of pointer moves over the diamond's regions, the last one onto the ellipse's top.
before=$(cpu_ns)
latency=$("$xprobe" storm "$window" $STORM_MOVES $STORM_GAP_US "$d_right_x" "$d_right_y" \
    "$d_bottom_x" "$d_bottom_y" "$top_x" "$top_y" $POINTED) || fail "the storm's final look"
sleep 0.2
spent=$(($(cpu_ns) - before))
per_move=$((spent / STORM_MOVES / 1000))
echo "storm: $STORM_MOVES moves, ${per_move} us of CPU per move, final look after $latency ms"
[ "$per_move" -le "$us_per_move" ] || fail "${per_move} us per move, at most $us_per_move expected"
awk -v l="$latency" -v m="$latency_ms" 'BEGIN { exit !(l <= m) }' ||
    fail "the final look came $latency ms after the last move, at most $latency_ms expected"
expect_colour "$d_right_x" "$d_right_y" $FACE "the diamond after the storm left it"

# --- Idle: waiting for events costs nothing.
before=$(cpu_ns)
sleep 0.5
idle_us=$((($(cpu_ns) - before) / 1000))
echo "idle: $idle_us us of CPU in 0.5 s"
[ "$idle_us" -le 2000 ] || fail "the idle host used $idle_us us of CPU in 0.5 s"

# --- Resizing: the client area follows the window, what no control covers in the form's colour.
xdotool mousemove 630 470
expect_colour "$top_x" "$top_y" $FACE "after the pointer left"
xdotool windowsize "$window" 420 230
expect_colour 410 220 $FORM_COLOUR "the area a larger window uncovered"
expect_colour 305 145 $FORM_COLOUR "the old size's corner"
expect_colour "$d_right_x" "$d_right_y" $FACE "the diamond in the larger window"
xdotool windowsize "$window" 200 120
expect_colour "$centre_x" "$centre_y" $FACE "the ellipse in the smaller window"
xdotool windowsize "$window" 400 200
expect_colour "$d_bottom_x" "$d_bottom_y" $FACE "the diamond uncovered again"
expect_colour 390 190 $FORM_COLOUR "the area uncovered again"
pointer "$d_right_x" "$d_right_y"
expect_colour "$d_right_x" "$d_right_y" $POINTED "hover after resizing"
kill -TERM "$host_pid"
wait_host "SIGTERM"
[ "$status" -eq 0 ] || fail "the host ended with status $status on SIGTERM"
no_errors "SIGTERM"

# --- The close keys, and a window destroyed by another client: a quiet end, status 0.
for key in ctrl+w ctrl+q; do
    start_host
    expect_colour "$top_x" "$top_y" $FACE "first paint before $key"
    xdotool windowfocus --sync "$window" key "$key"
    wait_host "$key"
    [ "$status" -eq 0 ] || fail "the host ended with status $status on $key"
    no_errors "$key"
done
start_host
expect_colour "$top_x" "$top_y" $FACE "first paint before the window is destroyed"
xdotool windowclose "$window"
wait_host "a destroyed window"
[ "$status" -eq 0 ] || fail "the host ended with status $status when its window was destroyed"
no_errors "a destroyed window"

# --- Placement: the form's Left and Top, kept on the 640 x 480 screen for a 300 x 150 window.
while read -r left top want_x want_y; do
    awk -v l="$left" -v t="$top" '
        !done_l && /^  Left = / { $0 = "  Left = " l; done_l = 1 }
        !done_t && /^  Top = / { $0 = "  Top = " t; done_t = 1 }
        { print }' "$form" >"$work/placed.dfm"
    start_host "$work/placed.dfm"
    position=$(xdotool getwindowgeometry "$window" | awk '/Position:/ { print $2 }')
    [ "$position" = "$want_x,$want_y" ] ||
        fail "Left $left, Top $top: the window is at $position, expected $want_x,$want_y"
    kill -TERM "$host_pid"
    wait_host "SIGTERM after placement"
done <<'CASES'
100 60 100 60
5000 -300 340 0
-40 400 0 330
CASES

echo "window life end-to-end: all checks passed"
