#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# End-to-end test of the window host's looks and clicks: a real X server (Xvfb), real pointer
# input through it (xdotool), and the window's pixels read back from the server (xprobe).
#
#   window_host_test.sh ZARNBUTTON XPROBE FORM
#
# FORM is tests/data/hosts/two-buttons.dfm (see x-session.sh).
set -euo pipefail

zarnbutton=$1
xprobe=$2
form=$3
source "$(dirname "$0")/x-session.sh"

locate top ellipse flat 140 100 T 10 10
locate left ellipse flat 140 100 L 10 10
locate right ellipse flat 140 100 R 10 10
locate bottom ellipse flat 140 100 B 10 10
locate centre ellipse flat 140 100 C 10 10
locate d_right diamond raised 130 130 R 160 10
locate d_bottom diamond raised 130 130 B 160 10

expect_lines() { # count
    for _ in $(seq 200); do
        [ "$(wc -l <"$work/events")" -ge "$1" ] && return 0
        sleep 0.05
    done
    fail "expected $1 event lines"
}

start_host
expect_colour "$top_x" "$top_y" $FACE "first paint"
# Let the window's first exposure pass before input.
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
