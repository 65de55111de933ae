#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# End-to-end test of the designer's window in a real X server (Xvfb), driven with xdotool:
# a palette hint before any click, the rubber band drawn while it is dragged (1x and 3x), place
# a button from the palette, drag it, edit its height (a bad number refused) and its
# ButtonShape in the property grid, bind an event
# on the Events page, save with Ctrl+S through the path prompt, and check the saved text; the
# form on screen is then `render`'s picture of the saved file pixel for pixel, also after a
# test of the form (F9, a click that fires the event, Escape); an idle window uses no CPU;
# select all, an alignment, the structure panel, an order change and the glyph editor, saved;
# closing with unsaved changes asks.
#
#   designer_window_test.sh ZARNBUTTON XPROBE
#
# Widgets are found through the window's layout report (ZARN_DESIGNER_LAYOUT, see
# hosts/designer/LayoutReport.h): a line "NAME X Y W H" per named widget.
set -euo pipefail

zarnbutton=$1
xprobe=$2
form=
screen=1280x1024x24
source "$(dirname "$0")/x-session.sh"

layout=$work/layout
saved=$work/designed.dfm

# Waits until the layout report names the widget; sets x and y to its centre.
widget() { # name
    local found=
    for _ in $(seq 200); do
        found=$(awk -v n="$1" '$1 == n { print int($2 + $4 / 2), int($3 + $5 / 2) }' \
            "$layout" 2>/dev/null | head -n1)
        [ -n "$found" ] && break
        sleep 0.05
    done
    [ -n "$found" ] || fail "the window shows no widget $1"
    x=${found% *}
    y=${found#* }
}
click_widget() { # name
    widget "$1"
    xdotool mousemove --window "$window" "$x" "$y" click 1
}
gone_widget() { # name
    for _ in $(seq 200); do
        awk -v n="$1" '$1 == n { found = 1 } END { exit !found }' "$layout" || return 0
        sleep 0.05
    done
    fail "the widget $1 is still shown"
}
expect_title() { # title
    local seen=
    for _ in $(seq 200); do
        seen=$(xdotool getwindowname "$window")
        [ "$seen" = "$1" ] && return 0
        sleep 0.05
    done
    fail "the title is '$seen', expected '$1'"
}
# Where a form pixel is on the window.
form_origin() {
    widget form
    read -r form_x form_y form_w form_h < <(awk '$1 == "form" { print $2, $3, $4, $5 }' "$layout")
}
# The form on screen against `render`'s picture of the saved file.
expect_rendered() { # what
    "$zarnbutton" render "$saved" -o "$work/rendered.png" >/dev/null
    local result=
    for _ in $(seq 100); do
        result=$("$xprobe" compare "$window" "$form_x" "$form_y" "$work/rendered.png") && return 0
        sleep 0.05
    done
    fail "$1: the form on screen is not the rendered file: $result"
}

# The settings (recent files, grid size) of the test's own.
XDG_CONFIG_HOME=$work/config ZARN_DESIGNER_LAYOUT=$layout "$zarnbutton" design \
    >"$work/events" 2>"$work/host.err" &
host_pid=$!
window=$(timeout 20 xdotool search --sync --name '^untitled - ZarnButton designer$' | head -n1) ||
    fail "the designer's window did not appear"
form_origin

# --- Before any click, hovering a palette button shows its hint (the pointer is warped here,
# which X reports without raw device motion).
widget palette:TKvZarnButton
xdotool mousemove --window "$window" "$x" "$y"
widget hint:TKvZarnButton

# --- The rubber band shows while it is dragged, at 1x and at 3x: white, black inside it.
band_shown() { # zoom
    local zoom=$1 left=$((form_x + 20 * $1)) top=$((form_y + 20 * $1))
    xdotool mousemove --window "$window" "$left" "$top" mousedown 1
    for step in 1 2 3 4 5 6; do
        xdotool mousemove --window "$window" $((left + step * 10 * zoom)) $((top + step * 6 * zoom))
        sleep 0.02
    done
    expect_colour $((left + 20 * zoom)) "$top" FFFFFF "the band's edge at ${zoom}x"
    expect_colour $((left + 20 * zoom)) $((top + 1)) 000000 "the band's inner edge at ${zoom}x"
    xdotool mouseup 1
}
band_shown 1
click_widget menu:View
click_widget item:Zoom_3x
gone_widget item:Zoom_3x
form_origin
band_shown 3
click_widget menu:View
click_widget item:Zoom_1x
gone_widget item:Zoom_1x
form_origin

# --- Place: the class on the palette, then a click at (18, 18): snapped to (16, 16).
click_widget palette:TKvZarnButton
xdotool mousemove --window "$window" $((form_x + 18)) $((form_y + 18)) click 1
widget value:ButtonShape
expect_title "untitled* - ZarnButton designer"

# --- Drag by (61, 27) from inside the button: its corner to (77, 43), snapped to (80, 40).
xdotool mousemove --window "$window" $((form_x + 40)) $((form_y + 40)) mousedown 1
for step in 1 2 3 4 5 6 7 8 9 10 11; do
    xdotool mousemove --window "$window" $((form_x + 40 + step * 61 / 11)) \
        $((form_y + 40 + step * 27 / 11))
    sleep 0.02
done
xdotool mouseup 1

# --- The property grid: a number typed in (a bad one is refused, the old value kept), ButtonShape
# from its list, the top click event by a double click.
type_into() { # field text
    click_widget "$1"
    widget "active:$1"
    xdotool type --window "$window" "$2"
    xdotool key --window "$window" Return
    gone_widget "active:$1"
}
type_into value:Height 57
type_into value:Height 6x
click_widget value:ButtonShape
click_widget choice:shDiamond
gone_widget choice:shDiamond
click_widget tab:Events
widget property:OnBtnTopClick
xdotool mousemove --window "$window" "$x" "$y" click --repeat 2 --delay 60 1
click_widget tab:Properties

# --- Save: Ctrl+S asks for a path, Enter saves; the title loses its mark.
xdotool key --window "$window" ctrl+s
widget active:prompt:path
xdotool key --window "$window" ctrl+a
xdotool type --window "$window" "$saved"
xdotool key --window "$window" Return
expect_title "designed.dfm - ZarnButton designer"
# Form files end their lines with CR LF.
[ "$(grep -c $'\r$' "$saved")" -eq "$(wc -l <"$saved")" ] || fail "a saved line does not end in CR LF"
cat >"$work/expected.dfm" <<'TEXT'
object Form1: TForm1
  Left = 0
  Top = 0
  Caption = 'Form1'
  ClientHeight = 240
  ClientWidth = 320
  Color = clBtnFace
  Font.Charset = DEFAULT_CHARSET
  Font.Color = clWindowText
  Font.Height = -11
  Font.Name = 'MS Sans Serif'
  Font.Style = []
  OldCreateOrder = False
  PixelsPerInch = 96
  TextHeight = 13
  object KvZarnButton1: TKvZarnButton
    Left = 80
    Top = 40
    Width = 73
    Height = 57
    ButtonShape = shDiamond
    Caption = 'CLRTB'
    ColorOptions.ColorHigh = clBtnHighlight
    ColorOptions.ColorLow = clBtnShadow
    ColorOptions.ButtonPressed = clBtnHighlight
    ColorOptions.ButtonPointed = clSilver
    ColorOptions.ButtonFace = clBtnFace
    ButtonStyle = stFlat
    OnBtnTopClick = KvZarnButton1BtnTopClick
  end
end
TEXT
tr -d '\r' <"$saved" | diff -u "$work/expected.dfm" - || fail "the saved form's text"

# --- Without the selection's handles and the grid dots, the form is what `render` draws.
xdotool key --window "$window" Escape
click_widget menu:View
click_widget item:Grid_dots
expect_rendered "after saving"

# --- Idle: the window waits for events. The CPU time is the host's own over all its threads.
cpu_ns() { cat /proc/"$host_pid"/task/*/schedstat | awk '{ ns += $1 } END { printf "%.0f\n", ns }'; }
sleep 0.3
before=$(cpu_ns)
sleep 0.5
idle_us=$((($(cpu_ns) - before) / 1000))
echo "idle: $idle_us us of CPU in 0.5 s"
[ "$idle_us" -le 2000 ] || fail "the idle designer used $idle_us us of CPU in 0.5 s"

# --- Test the form: a click on the top region fires its event; Escape gives the form back.
locate top diamond flat 73 57 T $((form_x + 80)) $((form_y + 40))
xdotool key --window "$window" F9
expect_title "designed.dfm - ZarnButton designer (testing)"
xdotool mousemove --window "$window" "$top_x" "$top_y" click 1
for _ in $(seq 200); do
    grep -q . "$work/events" && break
    sleep 0.05
done
[ "$(cat "$work/events")" = "KvZarnButton1BtnTopClick KvZarnButton1" ] ||
    fail "the test's click printed '$(cat "$work/events")'"
widget "tab:Event_log"
xdotool mousemove --window "$window" $((form_x + 300)) $((form_y + 230))
xdotool key --window "$window" Escape
expect_title "designed.dfm - ZarnButton designer"
expect_rendered "after the test"

# --- The tools: a second button, Ctrl+A and Edit > Align > Tops, the structure panel's click
# and Edit > Send to Back, the glyph editor on a double click; Ctrl+S saves them.
click_widget palette:TKvZarnButton
xdotool mousemove --window "$window" $((form_x + 202)) $((form_y + 150)) click 1
widget node:KvZarnButton2
xdotool key --window "$window" ctrl+a
click_widget menu:Edit
click_widget item:Align
click_widget item:Tops
gone_widget item:Tops
click_widget node:KvZarnButton2
click_widget menu:Edit
click_widget item:Send_to_Back
gone_widget item:Send_to_Back
# The structure panel lists the form's controls bottom first.
[ "$(awk '$1 ~ /^node:KvZarn/ { printf "%s ", $1 }' "$layout")" = \
    "node:KvZarnButton2 node:KvZarnButton1 " ] || fail "the structure panel's order after Send to Back"
xdotool mousemove --window "$window" $((form_x + 116)) $((form_y + 68)) click --repeat 2 --delay 60 1
click_widget glyph:Top:letter
widget active:glyph:Top:letter
xdotool key --window "$window" ctrl+a
xdotool type --window "$window" Q
xdotool key --window "$window" Return
click_widget glyphs:OK
gone_widget glyph:preview
xdotool key --window "$window" ctrl+s
expect_title "designed.dfm - ZarnButton designer"
tr -d '\r' <"$saved" | awk '
    /^  object / { name = $2 }
    name == "KvZarnButton2:" && $1 == "Top" { top2 = $3 }
    name == "KvZarnButton1:" && $1 == "Caption" { caption = $3 }
    END { print top2, caption }' >"$work/tools"
[ "$(cat "$work/tools")" = "40 'CLRQB'" ] ||
    fail "the tools saved '$(cat "$work/tools")', expected the tops aligned at 40 and the caption 'CLRQB'"

# --- Unsaved changes: Ctrl+W asks; Discard closes.
xdotool mousemove --window "$window" $((form_x + 100)) $((form_y + 60)) click 1
xdotool key --window "$window" Right
expect_title "designed.dfm* - ZarnButton designer"
xdotool key --window "$window" ctrl+w
widget button:Discard
kill -0 "$host_pid" 2>/dev/null || fail "Ctrl+W closed the window without asking"
click_widget button:Discard
wait_host "Discard"
[ "$status" -eq 0 ] || fail "the designer ended with status $status"
grep -q "Left = 80" "$saved" || fail "the discarded change reached the file"
[ -s "$work/host.err" ] && fail "the designer wrote to its error output"

echo "designer window end-to-end: all checks passed"
