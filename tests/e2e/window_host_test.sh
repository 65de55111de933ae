#!/usr/bin/env bash
# End-to-end test of the window host: a real X server (Xvfb), real pointer input through it
# (xdotool), and the window's pixels read back from the server (xpixel).
#
#   window_host_test.sh ZARNBUTTON XPIXEL FORM
#
# FORM is tests/data/hosts/two-buttons.dfm: Zarn1 (ellipse, flat) at (10, 10) 140 x 100 and
# Zarn2 (diamond, raised) at (160, 10) 130 x 130, no letters, face yellow, pointed fill lime;
# the pressed fill is always silver. Exit 77 (skipped) only when Xvfb is not installed.
set -euo pipefail

zarnbutton=$1
xpixel=$2
form=$3

if ! command -v Xvfb >/dev/null; then
    echo "Xvfb is not installed: test skipped"
    exit 77
fi
command -v xdotool >/dev/null || { echo "FAIL: xdotool is not installed"; exit 1; }

readonly FACE=FFFF00 POINTED=00FF00 PRESSED=C0C0C0

work=$(mktemp -d)
xvfb_pid=
host_pid=
cleanup() {
    [ -n "$host_pid" ] && kill "$host_pid" 2>/dev/null && wait "$host_pid" 2>/dev/null
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*"
    echo "--- events printed:"; cat "$work/events" 2>/dev/null || true
    echo "--- host stderr:"; cat "$work/host.err" 2>/dev/null || true
    exit 1
}

# Xvfb picks a free display itself and writes its number to fd 3.
Xvfb -displayfd 3 -screen 0 640x480x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    kill -0 "$xvfb_pid" 2>/dev/null || { cat "$work/xvfb.log"; fail "Xvfb did not start"; }
    sleep 0.1
done
[ -s "$work/display" ] || fail "Xvfb named no display"
export DISPLAY=":$(head -n1 "$work/display")"
unset WAYLAND_DISPLAY

# An interior point of each region, from the regions command: the pixel nearest the region's
# middle whose neighbours two pixels either way belong to the same region.
region_point() { # shape style width height letter left top
    "$zarnbutton" regions --shape "$1" --style "$2" --width "$3" --height "$4" --art |
        awk -v c="$5" -v ox="$6" -v oy="$7" '
            { row[NR - 1] = $0 }
            END {
                n = 0
                for (y = 2; y < NR - 2; y++)
                    for (x = 3; x <= length(row[y]) - 2; x++) {
                        ok = 1
                        for (dy = -2; dy <= 2 && ok; dy++)
                            for (dx = -2; dx <= 2 && ok; dx++)
                                if (substr(row[y + dy], x + dx, 1) != c) ok = 0
                        if (ok) { px[n] = x - 1; py[n] = y; sx += x - 1; sy += y; n++ }
                    }
                if (n == 0) exit 1
                mx = sx / n; my = sy / n; best = -1
                for (i = 0; i < n; i++) {
                    d = (px[i] - mx) ^ 2 + (py[i] - my) ^ 2
                    if (best < 0 || d < best) { best = d; bx = px[i]; by = py[i] }
                }
                print bx + ox, by + oy
            }'
}
locate() { # name shape style width height letter left top: sets name_x and name_y
    local name=$1 found
    shift
    found=$(region_point "$@") || fail "no interior point of region $5 of the $1 $2 $3 x $4"
    printf -v "${name}_x" '%s' "${found% *}"
    printf -v "${name}_y" '%s' "${found#* }"
}
locate top ellipse flat 140 100 T 10 10
locate left ellipse flat 140 100 L 10 10
locate right ellipse flat 140 100 R 10 10
locate bottom ellipse flat 140 100 B 10 10
locate centre ellipse flat 140 100 C 10 10
locate d_right diamond raised 130 130 R 160 10
locate d_bottom diamond raised 130 130 B 160 10

# SDL under the sanitizers reports leaks inside the system's libraries; leak checking is off for
# the windowed process only.
ASAN_OPTIONS=detect_leaks=0 "$zarnbutton" show "$form" >"$work/events" 2>"$work/host.err" &
host_pid=$!
window=$(timeout 20 xdotool search --sync --name '^ZarnButton e2e$' | head -n1) ||
    fail "the window did not appear"

colour() { "$xpixel" "$window" "$1" "$2"; }
# Waits until the pixel shows the colour; the host paints asynchronously to our input.
expect_colour() { # x y colour what
    local seen=
    for _ in $(seq 200); do
        seen=$(colour "$1" "$2") || true
        [ "$seen" = "$3" ] && return 0
        sleep 0.05
    done
    fail "$4: pixel ($1, $2) is $seen, expected $3"
}
expect_lines() { # count
    for _ in $(seq 200); do
        [ "$(wc -l <"$work/events")" -ge "$1" ] && return 0
        sleep 0.05
    done
    fail "expected $1 event lines"
}
pointer() { xdotool mousemove --window "$window" "$1" "$2"; }

expect_colour "$top_x" "$top_y" $FACE "first paint"
# Let the window's first exposure pass before input, so that its repaint cannot wipe a look.
sleep 0.5
expect_colour "$top_x" "$top_y" $FACE "after exposure"

pointer "$top_x" "$top_y"
expect_colour "$top_x" "$top_y" $POINTED "hover on top"
expect_colour "$centre_x" "$centre_y" $FACE "centre while top is pointed"
xdotool mousedown 1
expect_colour "$top_x" "$top_y" $PRESSED "left press on top"
xdotool mouseup 1
expect_colour "$top_x" "$top_y" $POINTED "release on top"
expect_lines 1

pointer "$centre_x" "$centre_y"
expect_colour "$centre_x" "$centre_y" $POINTED "hover on centre"
expect_colour "$top_x" "$top_y" $FACE "top after the pointer moved on"
xdotool mousedown 2
expect_colour "$centre_x" "$centre_y" $PRESSED "middle press on centre"
xdotool mouseup 2
expect_colour "$centre_x" "$centre_y" $POINTED "middle release on centre"
expect_lines 2
# The right button presses nothing and fires nothing.
xdotool mousedown 3
sleep 0.2
expect_colour "$centre_x" "$centre_y" $POINTED "right press on centre"
xdotool mouseup 3

# Pressed on the left, released on the right: the left region's event, the left region pointed.
pointer "$left_x" "$left_y"
expect_colour "$left_x" "$left_y" $POINTED "hover on left"
xdotool mousedown 1
expect_colour "$left_x" "$left_y" $PRESSED "press on left"
pointer "$right_x" "$right_y"
xdotool mouseup 1
expect_lines 3
expect_colour "$left_x" "$left_y" $POINTED "left after a release on right"

# Leaving the window repaints the face plain.
xdotool mousemove 630 470
expect_colour "$left_x" "$left_y" $FACE "after leaving the window"

# A double click fires the event at each release.
pointer "$bottom_x" "$bottom_y"
expect_colour "$bottom_x" "$bottom_y" $POINTED "hover on bottom"
xdotool click --repeat 2 --delay 80 1
expect_lines 5

# The second button: its own sender name; its bottom region has no handler.
pointer "$d_bottom_x" "$d_bottom_y"
expect_colour "$d_bottom_x" "$d_bottom_y" $POINTED "hover on the diamond's bottom"
xdotool click 1
expect_colour "$d_bottom_x" "$d_bottom_y" $POINTED "release on the diamond's bottom"
pointer "$d_right_x" "$d_right_y"
expect_colour "$d_right_x" "$d_right_y" $POINTED "hover on the diamond's right"
xdotool click 1
expect_lines 6

kill -TERM "$host_pid"
status=0
wait "$host_pid" || status=$?
host_pid=
[ "$status" -eq 0 ] || fail "the host ended with status $status on SIGTERM"

expected="ZarnTopClick Zarn1
ZarnCenterClick Zarn1
ZarnLeftClick Zarn1
ZarnBottomClick Zarn1
ZarnBottomClick Zarn1
ZarnRightClick Zarn2"
actual=$(cat "$work/events")
if [ "$actual" != "$expected" ]; then
    fail "event lines differ; expected:
$expected"
fi
echo "window host end-to-end: all checks passed"
