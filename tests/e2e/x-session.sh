# SPDX-License-Identifier: MIT
# Shared by the window end-to-end tests (sourced, not run): a private Xvfb, the host under
# test, and the checks that read the screen back. The sourcing script sets zarnbutton, xprobe
# and form first (and screen, WIDTHxHEIGHTxDEPTH, for a screen other than 640x480x24). Exit 77
# (skipped) only when Xvfb is not installed.

if ! command -v Xvfb >/dev/null; then
    echo "Xvfb is not installed: test skipped"
    exit 77
fi
command -v xdotool >/dev/null || { echo "FAIL: xdotool is not installed"; exit 1; }

# The form: Zarn1 (ellipse, flat) at (10, 10) 140 x 100 and Zarn2 (diamond, raised) at
# (160, 10) 130 x 130, no letters, face yellow, pointed fill lime, the pressed fill always
# silver; the form 300 x 150, navy.
readonly FACE=FFFF00 POINTED=00FF00 PRESSED=C0C0C0 FORM_COLOUR=000080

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
Xvfb -displayfd 3 -screen 0 "${screen:-640x480x24}" -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    kill -0 "$xvfb_pid" 2>/dev/null || { cat "$work/xvfb.log"; fail "Xvfb did not start"; }
    sleep 0.1
done
[ -s "$work/display" ] || fail "Xvfb named no display"
export DISPLAY=":$(head -n1 "$work/display")"
unset WAYLAND_DISPLAY

# Starts `zarnbutton show FORM` and waits for its window: sets host_pid and window.
start_host() { # [form]
    "$zarnbutton" show "${1:-$form}" >"$work/events" 2>"$work/host.err" &
    host_pid=$!
    window=$(timeout 20 xdotool search --sync --name '^ZarnButton e2e$' | head -n1) ||
        fail "the window did not appear"
}

# Waits for the host to end by itself: sets status.
wait_host() { # what
    for _ in $(seq 200); do
        kill -0 "$host_pid" 2>/dev/null || break
        sleep 0.05
    done
    kill -0 "$host_pid" 2>/dev/null && fail "$1: the host is still running"
    status=0
    wait "$host_pid" || status=$?
    host_pid=
}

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

colour() { "$xprobe" pixel "$window" "$1" "$2"; }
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
pointer() { xdotool mousemove --window "$window" "$1" "$2"; }
