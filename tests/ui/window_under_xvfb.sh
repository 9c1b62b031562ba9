#!/usr/bin/env bash
# Drives the built program in a real X server under a window manager, from
# outside, as a user would: checks the window's frame size and place, that
# Qt's own command-line options change nothing, that it cannot be maximised,
# made full screen or resized, that a move by the user is kept, the focus at
# start and after minimising, a parse of typed and pasted texts read back
# through the clipboard, the tooltip over a value shown cut off, texts with
# and without a leading U+FEFF pasted from either selection and copied out,
# editing and parsing a 10 MB body, two whole requests pasted and parsed
# with "整个请求" on and a HAR file of two entries dragged in from another
# program, and closing through the window manager with status 0. Then starts
# it with "--recordings" to compare two recordings in the window "比较记录"
# by keys, with "只看差异" and a recording dragged onto a side. Then makes
# a request for memory fail in a second run and checks the error box and
# status 255. Screenshots go to the output folder. The program's settings
# live in a folder of the test's own.
#
# Usage: window_under_xvfb.sh PROGRAM ALLOCATION_FAILURE_SHIM DRAG_SOURCE OUTPUT_FOLDER
set -euo pipefail
source "$(dirname "$0")/../driving.sh"

program=$1
shim=$2
dragSource=$3
output=$4
screenWidth=1280
screenHeight=1024

mkdir -p "$output"
work=$(mktemp -d)
started=()
export XDG_CONFIG_HOME=$work/config

cleanup() {
    stopStarted
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 1' INT TERM

# Reports the failure with a screenshot of the whole screen.
fail() {
    echo "window_under_xvfb: $*" >&2
    if [ -n "${DISPLAY:-}" ]; then
        import -window root "$output/failure.png" 2>/dev/null || true
        echo "window_under_xvfb: screen at the failure: $output/failure.png" >&2
    fi
    exit 1
}

processEnded() {
    ! kill -0 "$1" 2>/dev/null
}

# Waits up to 10 s for process $1 to end and sets status to its exit
# status. (Not in a subshell: only this shell can wait for its children.)
waitForExit() {
    waitFor 10 processEnded "$1" || fail "process $1 did not end"
    status=0
    wait "$1" || status=$?
}

# Prints the id of the visible window named exactly $1, waiting for it.
findWindow() {
    timeout 20 xdotool search --sync --onlyvisible --name "^$1\$" | head -n 1
}

# Sets left, top, width and height to the outer rectangle of window $1,
# frame included.
readFrame() {
    local info extents
    info=$(xwininfo -id "$1")
    extents=$(xprop -id "$1" _NET_FRAME_EXTENTS | sed -n 's/.*= //p' | tr -d ' ')
    [ -n "$extents" ] || return 1
    IFS=, read -r frameLeft frameRight frameTop frameBottom <<<"$extents"
    clientLeft=$(sed -n 's/.*Absolute upper-left X: *//p' <<<"$info")
    clientTop=$(sed -n 's/.*Absolute upper-left Y: *//p' <<<"$info")
    left=$((clientLeft - frameLeft))
    top=$((clientTop - frameTop))
    width=$(($(sed -n 's/.*Width: *//p' <<<"$info") + frameLeft + frameRight))
    height=$(($(sed -n 's/.*Height: *//p' <<<"$info") + frameTop + frameBottom))
}

frameIsCentred() {
    readFrame "$1" || return 1
    [ "$width" -eq 618 ] && [ "$height" -eq 398 ] \
        && [ "$left" -eq $(((screenWidth - 618) / 2)) ] \
        && [ "$top" -eq $(((screenHeight - 398) / 2)) ]
}

frameIsUnchanged() {
    local before="$left $top $width $height"
    readFrame "$1" && [ "$left $top $width $height" = "$before" ]
}

clipboardIs() {
    [ "$(readSelection -selection clipboard)" = "$1" ]
}

# Pastes $1 into the focused input through the clipboard, as users bring in
# their texts. (Typing characters that have no key on the keyboard map
# through xdotool loses some of them when the machine is busy.)
paste() {
    printf '%s' "$1" | xclip -selection clipboard -i
    waitFor 5 clipboardIs "$1" || fail "the clipboard did not take '$1'"
    xdotool key ctrl+v
}

# Copies the selected table row and checks it. The clipboard is emptied
# first, so that a copy that does not happen is seen.
expectCopiedRow() {
    printf 'none' | xclip -selection clipboard -i
    waitFor 5 clipboardIs none || fail "the clipboard did not take 'none'"
    xdotool key ctrl+c
    waitFor 5 clipboardIs "$1" || fail "copied row is '$(readSelection -selection clipboard)', not '$1'"
}

# A fingerprint of what the table of the last window read shows.
tableOnScreen() {
    import -silent -window root -crop "616x264+$clientLeft+$clientTop" rgb:- | md5sum
}

tableChangedFrom() {
    [ "$(tableOnScreen)" != "$1" ]
}

# Clicks 按钮3 of the last window read and waits until the table has been
# painted anew. The window manager holds a click back until it has seen it,
# so keys sent before then would overtake it.
clickParse() {
    local before
    before=$(tableOnScreen)
    xdotool mousemove --sync $((clientLeft + 400)) $((clientTop + 352)) click 1
    waitFor 10 tableChangedFrom "$before" || fail "the table did not change after the click on 按钮3"
}

# Drags file $1 from the drag source, a program of its own, to the point
# $2,$3 of the screen and drops it there; the drop must take it as a copy.
# The source stands in the bottom left corner, clear of the windows, and
# ends once the drop is over.
dragFile() {
    local dragger dragWindow sourceInfo sourceLeft sourceTop step
    "$dragSource" "$1" >"$work/drag.out" &
    dragger=$!
    started+=("$dragger")
    dragWindow=$(findWindow 'file drag source') || fail "no drag source window"
    xdotool windowmove --sync "$dragWindow" 20 860
    sleep 1
    sourceInfo=$(xwininfo -id "$dragWindow")
    sourceLeft=$(sed -n 's/.*Absolute upper-left X: *//p' <<<"$sourceInfo")
    sourceTop=$(sed -n 's/.*Absolute upper-left Y: *//p' <<<"$sourceInfo")
    # Pressed on the source, the pointer carries the file in steps over to
    # the target and lets go there.
    xdotool mousemove --sync $((sourceLeft + 60)) $((sourceTop + 60)) mousedown 1
    for step in 1 2 3 4 5 6 7 8 9 10; do
        xdotool mousemove --sync $((sourceLeft + 60 + ($2 - sourceLeft - 60) * step / 10)) \
            $((sourceTop + 60 + ($3 - sourceTop - 60) * step / 10))
        sleep 0.1
    done
    xdotool mousemove --sync $(($2 + 2)) "$3"
    sleep 0.3
    xdotool mouseup 1
    waitFor 10 test -s "$work/drag.out" || fail "the drag of $1 did not end"
    [ "$(cat "$work/drag.out")" = copy ] || fail "the drop took $1 as '$(cat "$work/drag.out")', not as a copy"
    kill "$dragger"
    wait "$dragger" || true
}

# The server picks a free display and writes its number to descriptor 3.
Xvfb -displayfd 3 -screen 0 "${screenWidth}x${screenHeight}x24" -nolisten tcp \
    3>"$work/display" 2>"$work/xvfb.log" &
started+=($!)
waitFor 10 test -s "$work/display" || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
export DISPLAY=":$(cat "$work/display")"

openbox --sm-disable >"$work/openbox.log" 2>&1 &
started+=($!)
waitFor 10 sh -c 'xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"' \
    || fail "openbox did not start"

echo "window_under_xvfb: start, type, parse, copy rows, close"
"$program" -qwindowtitle Renamed -reverse &
quorrel=$!
started+=("$quorrel")
window=$(findWindow Quorrel) || fail "no window Quorrel"
waitFor 10 frameIsCentred "$window" \
    || fail "frame at $left,$top size ${width}x$height, not centred at 618x398"

# A double click on the title bar and a resize request change nothing.
xdotool mousemove --sync $((left + 100)) $((top + frameTop / 2)) click --repeat 2 --delay 100 1
xdotool windowsize "$window" 900 700
sleep 1
frameIsUnchanged "$window" || fail "frame became $left,$top ${width}x$height"
wmctrl -i -r "$window" -b add,fullscreen
sleep 1
frameIsUnchanged "$window" || fail "a full-screen request made the frame $left,$top ${width}x$height"

# A move by the user stays: the window is centred only once.
xdotool windowmove --sync "$window" 40 30
sleep 1
readFrame "$window"
[ "$left" -ne $(((screenWidth - 618) / 2)) ] || fail "the window went back to the centre after a move"

# The focus starts in the table: one Tab reaches 编辑框1. After minimising
# and restoring, typing goes on where it was.
xdotool windowactivate --sync "$window"
xdotool key Tab
xdotool type --delay 30 'a=1&b=2&'
paste '名=值'
xdotool windowminimize --sync "$window"
xdotool windowactivate --sync "$window"
# The window manager has activated the window; Qt gives the focus back to
# 编辑框1 only once it has handled that, and a key that comes first reaches
# no input. (On a busy machine the "&" below was lost so.)
sleep 1
xdotool type --delay 30 '&c=1'
xdotool key Tab Tab
xdotool type --delay 30 'a=1&b=3&'
paste '名=值'
clickParse

# From 按钮3, Tab wraps round to the table; Down selects the second row.
xdotool key Tab Down
expectCopiedRow $'2\tb\t2\t3\t×'
import -window root -crop "618x398+$left+$top" "$output/window.png"
xdotool key Up
expectCopiedRow $'1\ta\t1\t1\t√'
xdotool key Down Down
expectCopiedRow $'3\t名\t值\t值\t√'
xdotool key Down
expectCopiedRow $'4\tc\t1\t\t×'

echo "window_under_xvfb: the primary selection"
primaryIs() {
    [ "$(readSelection -selection primary)" = "$1" ]
}
printf 'q=7' | xclip -selection primary -i
waitFor 5 primaryIs 'q=7' || fail "the primary selection did not take 'q=7'"
# 按钮2 empties 编辑框2, a middle click pastes the primary selection into
# it, and what is selected there becomes the primary selection.
xdotool mousemove --sync $((clientLeft + 580)) $((clientTop + 320)) click 1
xdotool mousemove --sync $((clientLeft + 300)) $((clientTop + 320)) click 2
xdotool key shift+Left
waitFor 5 primaryIs '7' || fail "the primary selection is '$(readSelection -selection primary)', not '7'"

echo "window_under_xvfb: a tooltip over a cut-off value"
# The visible window of the program whose window type is a tooltip.
toolTipWindow() {
    local id
    for id in $(xdotool search --onlyvisible --class '^quorrel$'); do
        if xprop -id "$id" _NET_WM_WINDOW_TYPE | grep -q _NET_WM_WINDOW_TYPE_TOOLTIP; then
            echo "$id"
            return 0
        fi
    done
    return 1
}
# 编辑框1 gets one item whose value of 20,000 characters shows cut off in
# the first row; a rest of the pointer on it brings up the tooltip, which
# shows its first 1,000 characters in lines and so stays on the screen.
xdotool mousemove --sync $((clientLeft + 300)) $((clientTop + 288)) click 1
xdotool key ctrl+a
paste "sig=$(printf 'Zm9v%.0s' $(seq 5000))"
clickParse
xdotool mousemove --sync $((clientLeft + 260)) $((clientTop + 28))
waitFor 10 toolTipWindow || fail "no tooltip over the cut-off value"
info=$(xwininfo -id "$(toolTipWindow)")
tipLeft=$(sed -n 's/.*Absolute upper-left X: *//p' <<<"$info")
tipTop=$(sed -n 's/.*Absolute upper-left Y: *//p' <<<"$info")
tipWidth=$(sed -n 's/.*Width: *//p' <<<"$info")
tipHeight=$(sed -n 's/.*Height: *//p' <<<"$info")
[ "$tipWidth" -le "$screenWidth" ] && [ "$tipHeight" -le 400 ] \
    || fail "the tooltip is ${tipWidth}x$tipHeight, larger than its 1,000 characters need"
# The window and the tooltip together.
readFrame "$window"
right=$((tipLeft + tipWidth > left + width ? tipLeft + tipWidth : left + width))
bottom=$((tipTop + tipHeight > top + height ? tipTop + tipHeight : top + height))
import -window root -crop "$((right - left))x$((bottom - top))+$left+$top" "$output/tooltip.png"
noToolTip() {
    ! toolTipWindow
}
xdotool mousemove --sync $((clientLeft + 300)) $((clientTop + 200))
waitFor 10 noToolTip || fail "the tooltip stayed after the pointer left the value"

echo "window_under_xvfb: texts with and without a leading U+FEFF pasted and copied out"
# Whether selection $1 offers as target $2 exactly the bytes of file $3.
selectionHolds() {
    [ "$(readSelection -selection "$1" -t "$2" | md5sum)" = "$(md5sum <"$3")" ]
}
# Each case: its name, the selection and the target xclip offers the text
# under, and the text as a Python expression. Offered as UTF8_STRING alone,
# as xclip does by default, the program reads the text from the X server
# itself, since Qt drops a leading U+FEFF of it; offered as
# "text/plain;charset=utf-8", as browsers and GTK programs do, it comes
# through Qt. The 6 MB text comes in pieces (INCR). Ctrl+V pastes the
# clipboard, a middle click the primary selection.
cases=(
    "bom-clipboard clipboard UTF8_STRING '\ufeffa=1&b=2'"
    "bom-primary primary UTF8_STRING '\ufeffq=7'"
    "bom-charset clipboard text/plain;charset=utf-8 '\ufeffc=3'"
    "no-bom clipboard UTF8_STRING 'a=1&名=值'"
    "bom-large clipboard UTF8_STRING '\ufeff'+'f='+'值'*2000000"
)
# From 按钮3, which the last parse left with the focus, to 编辑框1 by keys,
# which cannot overtake one another.
xdotool key Tab Tab
for case in "${cases[@]}"; do
    read -r name selection target text <<<"$case"
    python3 -c "import sys; sys.stdout.buffer.write(($text).encode())" >"$work/pasted"
    xdotool key ctrl+a Delete
    xclip -selection "$selection" -t "$target" -i <"$work/pasted"
    waitFor 20 selectionHolds "$selection" "$target" "$work/pasted" \
        || fail "$name: the $selection selection did not take the text"
    # Copied out again, the clipboard offers the text both as UTF8_STRING and
    # as "text/plain;charset=utf-8", which xclip never does.
    if [ "$selection" = primary ]; then
        xdotool mousemove --sync $((clientLeft + 300)) $((clientTop + 288)) click 2
        # The window manager may hand the click on after keys sent later.
        for _ in 1 2 3 4 5; do
            xdotool key ctrl+a ctrl+c
            waitFor 2 selectionHolds clipboard UTF8_STRING "$work/pasted" && break
        done
    else
        xdotool key ctrl+v ctrl+a ctrl+c
    fi
    for copied in UTF8_STRING 'text/plain;charset=utf-8'; do
        waitFor 10 selectionHolds clipboard "$copied" "$work/pasted" \
            || fail "$name: copied out as $copied: $(readSelection -selection clipboard -t "$copied" | head -c 16 | od -An -tx1)..."
    done
done

echo "window_under_xvfb: a 10 MB body pasted, edited and parsed"
items=400000
python3 -c "print('&'.join('f%07d=%016x' % (i, i * 2654435761) for i in range($items)), end='')" >"$work/body.txt"
xclip -selection clipboard -i <"$work/body.txt"
bodyIsOnClipboard() {
    [ "$(readSelection -selection clipboard | md5sum)" = "$(md5sum <"$work/body.txt")" ]
}
waitFor 20 bodyIsOnClipboard || fail "the clipboard did not take the 10 MB body"
xdotool mousemove --sync $((clientLeft + 300)) $((clientTop + 288)) click 1
xdotool key ctrl+a ctrl+v
xdotool type --delay 30 '&x=1'
xdotool mousemove --sync $((clientLeft + 580)) $((clientTop + 320)) click 1
clickParse
xdotool key Tab ctrl+End
expectCopiedRow "$((items + 1))"$'\tx\t1\t\t×'

echo "window_under_xvfb: two whole requests pasted and parsed"
# Clicks "整个请求" of the last window read.
clickRequestBox() {
    xdotool mousemove --sync $((clientLeft + 110)) $((clientTop + 356)) click 1
}
clickRequestBox
xdotool mousemove --sync $((clientLeft + 300)) $((clientTop + 288)) click 1
xdotool key ctrl+a
paste $'POST /p?a=1&b=2 HTTP/1.1\r\nHost: h\r\nContent-Type: application/x-www-form-urlencoded\r\n\r\nx=1'
xdotool mousemove --sync $((clientLeft + 300)) $((clientTop + 320)) click 1
xdotool key ctrl+a
# As a paste on Windows gives it, with LF alone.
secondRequest=$'POST /p?a=1&b=3 HTTP/1.1\nHost: h\nContent-Type: application/x-www-form-urlencoded\n\nx=2'
paste "$secondRequest"
clickParse
# From the last row up: the section titles are passed by.
xdotool key Tab ctrl+End
expectCopiedRow $'1\tcontent-type\tapplication/x-www-form-urlencoded\tapplication/x-www-form-urlencoded\t√'
xdotool key Up
expectCopiedRow $'1\tx\t1\t2\t×'
xdotool key Up
expectCopiedRow $'2\tb\t2\t3\t×'
import -window root -crop "618x398+$left+$top" "$output/requests.png"

echo "window_under_xvfb: a HAR file of two entries dropped from another program"
# Its second entry is the second request, so every row pairs equal values.
cat >"$work/two.har" <<'HAR'
{"log": {"version": "1.2", "creator": {"name": "browser", "version": "1"}, "entries": [
 {"request": {"method": "GET", "url": "https://h/other", "httpVersion": "HTTP/1.1",
  "headers": [{"name": "Host", "value": "h"}], "queryString": [], "cookies": []}, "response": {}},
 {"request": {"method": "POST", "url": "https://h/p?a=1&b=3", "httpVersion": "HTTP/1.1",
  "headers": [{"name": "Host", "value": "h"}, {"name": "Content-Type", "value": "application/x-www-form-urlencoded"}],
  "queryString": [], "cookies": [], "postData": {"mimeType": "application/x-www-form-urlencoded", "text": "x=2"}},
  "response": {}}]}}
HAR
dragFile "$work/two.har" $((clientLeft + 300)) $((clientTop + 288))
chooser=$(findWindow 选择请求) || fail "no list of the HAR file's requests"
xdotool windowactivate --sync "$chooser" key Down Return
xdotool windowactivate --sync "$window"
clickParse
xdotool key Tab ctrl+End
expectCopiedRow $'1\tcontent-type\tapplication/x-www-form-urlencoded\tapplication/x-www-form-urlencoded\t√'
xdotool key Up
expectCopiedRow $'1\tx\t2\t2\t√'
xdotool key Up
expectCopiedRow $'2\tb\t3\t3\t√'
# The second run starts with the box as this one leaves it.
clickRequestBox

xdotool key alt+F4
waitForExit "$quorrel"
[ "$status" -eq 0 ] || fail "closing the window ended with status $status"

echo "window_under_xvfb: two recordings compared pair by pair"
fixtures=$(dirname "$0")/fixtures
"$program" --recordings "$fixtures/flow_first.har" "$fixtures/flow_second.chlsj" &
quorrel=$!
started+=("$quorrel")
recordings=$(findWindow 比较记录) || fail "no window 比较记录 from --recordings"
xdotool windowactivate --sync "$recordings"
waitFor 10 readFrame "$recordings" || fail "no frame round 比较记录"
# Ctrl+C in the list of pairs copies the number of the current pair; there
# is one only once the recordings have been read and paired.
copiedOnceRead() {
    xdotool key ctrl+c
    clipboardIs "$1"
}
printf 'none' | xclip -selection clipboard -i
waitFor 5 clipboardIs none || fail "the clipboard did not take 'none'"
waitFor 20 copiedOnceRead 1 || fail "the list of pairs did not come with pair 1 chosen"
# Tab walks from the list to the table of the chosen pair and back.
xdotool key Tab ctrl+End
expectCopiedRow $'3\tpath\t/a\t/a\t√'
xdotool key shift+Tab Down
expectCopiedRow 2
xdotool key Tab ctrl+End
expectCopiedRow $'1\tcontent-type\tapplication/x-www-form-urlencoded\tapplication/x-www-form-urlencoded\t√'
xdotool key Up
expectCopiedRow $'2\tpassword\tone\ttwo\t×'
import -window root -crop "${width}x$height+$left+$top" "$output/recordings.png"
# "只看差异", after the table, hides the equal pair 1 of the list and the
# equal rows of the pair. The table shows a pair's rows once the events
# of the key that chose it are handled: a copy read back in between sees to
# that. Shown anew, it makes its first row current when the focus comes in,
# and Space selects that.
xdotool key Tab space shift+Tab shift+Tab ctrl+Home
expectCopiedRow 2
xdotool key Tab space
expectCopiedRow $'2\tpassword\tone\ttwo\t×'
xdotool key shift+Tab Down
expectCopiedRow 3
xdotool key Tab space
expectCopiedRow $'3\tpath\t/users/42\t/users/7\t×'
# With the box off again, the first recording dropped on the second side
# pairs with itself: pair 3 is equal from end to end.
xdotool key Tab space
dragFile "$fixtures/flow_first.har" $((left + width * 3 / 4)) $((clientTop + 30))
xdotool windowactivate --sync "$recordings"
xdotool key shift+Tab shift+Tab
waitFor 20 copiedOnceRead 1 || fail "the dropped recording did not come with pair 1 chosen"
# Ctrl+End goes to the last column of the last pair, its differences.
xdotool key ctrl+End
expectCopiedRow 0
xdotool key Home
expectCopiedRow 3
xdotool key Tab ctrl+End
expectCopiedRow $'1\tq\t%E4%B8%AD\t%E4%B8%AD\t√'

xdotool key alt+F4
window=$(findWindow Quorrel) || fail "no window Quorrel beside 比较记录"
xdotool windowactivate --sync "$window" key alt+F4
waitForExit "$quorrel"
[ "$status" -eq 0 ] || fail "closing both windows ended with status $status"

echo "window_under_xvfb: a failed request for memory"
LD_PRELOAD=$shim "$program" &
quorrel=$!
started+=("$quorrel")
window=$(findWindow Quorrel) || fail "no window Quorrel under the shim"
waitFor 10 frameIsCentred "$window" || fail "window under the shim not in place"
xdotool windowactivate --sync "$window"
xdotool key Tab
# 600 empty items make the lists and the table grow past 16 KiB.
xdotool type --delay 1 "$(printf '&%.0s' $(seq 600))"
kill -USR1 "$quorrel"
xdotool mousemove --sync $((clientLeft + 400)) $((clientTop + 352)) click 1
box=$(findWindow 错误) || fail "no error box"
readFrame "$box" && import -window root -crop "${width}x$height+$left+$top" "$output/fatal_error.png"
xdotool windowactivate --sync "$box" key Return
waitForExit "$quorrel"
[ "$status" -eq 255 ] || fail "the error box ended the program with status $status, not 255"

echo "window_under_xvfb: passed"
