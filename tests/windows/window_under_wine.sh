#!/usr/bin/env bash
# Drives quorrel.exe, run in place from the unpacked zip, under Wine in the X
# display $DISPLAY as a user would: for each case pastes both texts through
# the clipboard, presses 一键解析, copies every row out of the table and
# checks it against the rows of the Linux build's quorrel-cli for the same
# texts. The zip must hold all the program needs: no DLL path is set. Wine's
# prefix and server are the caller's (scripts/windows).
#
# The caller runs a window manager in that display.
#
# Usage: window_under_wine.sh ZIP LINUX_QUORREL_CLI OUTPUT_FOLDER
set -euo pipefail
source "$(dirname "$0")/../driving.sh"

zip=$1
reference=$2
output=$3
mkdir -p "$output"
work=$(mktemp -d)
started=()

cleanup() {
    stopStarted
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "window_under_wine: $*" >&2
    import -window root "$output/failure.png" 2>/dev/null || true
    echo "window_under_wine: screen at the failure: $output/failure.png" >&2
    exit 1
}

# The cases: a name, then the two texts, written by Python so that every
# character is exact.
python3 - "$work" <<'PYTHON'
import sys
work = sys.argv[1]
big = "".join(chr(0x4E00 + i % 20000) for i in range(340000))  # about 1 MB as GBK
cases = {
    "ascii": ("a=1&b=2&c=", "b=3&a=1&d=4"),
    "four-byte-characters": ("emoji=\U0001F600&kr=한국어&th=ภาษา&€=1", "kr=한국어&emoji=\U0001F601&€=1"),
    "backslash-second-byte": ("乗=刓&表=俓&x=匼&刓=1", "x=匼&乗=刓&表=僜"),
    "empty-key": ("=1&a=2&=3&=", "a=2&=1"),
    "one-megabyte-body": ("big=" + big + "&a=1&z=末", "a=1&z=末&big=" + big + "尾"),
}
for name, (first, second) in cases.items():
    for side, text in (("first", first), ("second", second)):
        with open(f"{work}/{name}.{side}", "w", encoding="utf-8", newline="") as f:
            f.write(text)
print("\n".join(cases), file=open(f"{work}/cases", "w"))
PYTHON

mkdir "$work/unpacked"
unzip -q "$zip" -d "$work/unpacked"
program=$(ls "$work"/unpacked/quorrel-*-win64/quorrel.exe)

wine "$program" &
quorrel=$!
started+=("$quorrel")
window=$(timeout 60 xdotool search --sync --onlyvisible --name '^Quorrel$' | head -n 1) ||
    fail "no window Quorrel within 60 s"
xdotool windowactivate --sync "$window"
sleep 1
# The client area's place on the screen, which the clicks are counted from.
info=$(xwininfo -id "$window")
left=$(sed -n 's/.*Absolute upper-left X: *//p' <<<"$info")
top=$(sed -n 's/.*Absolute upper-left Y: *//p' <<<"$info")

clipboardMatches() {
    cmp -s <(readSelection -selection clipboard) "$1"
}

# A fingerprint of what the window shows in the rectangle $1 (WxH+X+Y of
# the client area).
onScreen() {
    local size=${1%%+*} place=${1#*+}
    import -silent -window root -crop "$size+$((left + ${place%%+*}))+$((top + ${place#*+}))" rgb:- | md5sum
}

# Pastes file $1 into the input at ($2, $3) of the window, replacing its
# text, and waits until the input shows it: Wine reads the clipboard only
# when asked, so the next text must not be put there before.
pasteInto() {
    local area="500x16+10+$(($3 - 8))" before
    xclip -selection clipboard -i <"$1"
    waitFor 10 clipboardMatches "$1" || fail "the clipboard did not take $1"
    xdotool mousemove --sync $((left + $2)) $((top + $3)) click 1
    before=$(onScreen "$area")
    xdotool key ctrl+a
    xdotool key ctrl+v
    inputChanged() { [ "$(onScreen "$area")" != "$before" ]; }
    waitFor 10 inputChanged || fail "the input at ($2, $3) did not take $1"
}


while IFS= read -r name; do
    echo "window_under_wine: $name"
    status=0
    "$reference" --format tsv "@$work/$name.first" "@$work/$name.second" >"$work/$name.tsv" || status=$?
    [ "$status" -le 1 ] || fail "$name: the Linux quorrel-cli ended with status $status"
    tail -n +2 "$work/$name.tsv" >"$work/$name.expected"
    pasteInto "$work/$name.first" 300 288
    pasteInto "$work/$name.second" 300 320
    before=$(onScreen 600x240+0+0)
    xdotool mousemove --sync $((left + 400)) $((top + 352)) click 1
    tableChanged() { [ "$(onScreen 600x240+0+0)" != "$before" ]; }
    waitFor 30 tableChanged || fail "$name: the table did not change after the click on 一键解析"
    # A click on the first row selects it.
    xdotool mousemove --sync $((left + 30)) $((top + 28)) click 1
    sleep 0.5
    # Each row is copied in turn and must come out as the Linux build's.
    rows=$(wc -l <"$work/$name.expected")
    for ((row = 1; row <= rows; row++)); do
        sed -n "${row}p" "$work/$name.expected" | head -c -1 >"$work/row"
        xdotool key ctrl+c
        waitFor 20 clipboardMatches "$work/row" ||
            fail "$name: row $row copied as '$(readSelection -selection clipboard | cut -c1-200)', not '$(cut -c1-200 "$work/row")'"
        xdotool key Down
    done
    cp "$work/$name.expected" "$output/$name.rows"
    [ "$name" != backslash-second-byte ] || import -window "$window" "$output/window.png"
done <"$work/cases"

xdotool windowactivate --sync "$window"
xdotool key alt+F4
ended() { ! kill -0 "$quorrel"; }
waitFor 20 ended || fail "the window did not close"
status=0
wait "$quorrel" || status=$?
[ "$status" -eq 0 ] || fail "closing the window ended with status $status"
echo "window_under_wine: passed"
