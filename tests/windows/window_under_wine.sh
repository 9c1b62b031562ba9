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

zip=$1
reference=$2
output=$3
mkdir -p "$output"
work=$(mktemp -d)
started=()

cleanup() {
    local pid
    for pid in "${started[@]}"; do
        kill "$pid" 2>/dev/null || true
    done
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "window_under_wine: $*" >&2
    import -window root "$output/failure.png" 2>/dev/null || true
    echo "window_under_wine: screen at the failure: $output/failure.png" >&2
    exit 1
}

waitFor() {
    local tries=$(($1 * 10))
    shift
    until "$@" >/dev/null 2>&1; do
        tries=$((tries - 1))
        [ "$tries" -gt 0 ] || return 1
        sleep 0.1
    done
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
eval "$(xdotool getwindowgeometry --shell "$window")"
left=$X
top=$Y
import -window root -crop "${WIDTH}x$HEIGHT+$left+$top" "$output/window.png"

clipboardMatches() {
    cmp -s <(xclip -o -selection clipboard) "$1"
}

# Pastes file $1 into the input at ($2, $3) of the window, replacing its text.
pasteInto() {
    xclip -selection clipboard -i <"$1"
    waitFor 10 clipboardMatches "$1" || fail "the clipboard did not take $1"
    xdotool mousemove --sync $((left + $2)) $((top + $3)) click 1
    xdotool key ctrl+a
    xdotool key ctrl+v
}

tableOnScreen() {
    import -silent -window root -crop "616x264+$left+$top" rgb:- | md5sum
}

while IFS= read -r name; do
    echo "window_under_wine: $name"
    status=0
    "$reference" --format tsv "@$work/$name.first" "@$work/$name.second" >"$work/$name.tsv" || status=$?
    [ "$status" -le 1 ] || fail "$name: the Linux quorrel-cli ended with status $status"
    tail -n +2 "$work/$name.tsv" >"$work/$name.expected"
    pasteInto "$work/$name.first" 300 288
    pasteInto "$work/$name.second" 300 320
    before=$(tableOnScreen)
    xdotool mousemove --sync $((left + 400)) $((top + 352)) click 1
    tableChanged() { [ "$(tableOnScreen)" != "$before" ]; }
    waitFor 30 tableChanged || fail "$name: the table did not change after the click on 一键解析"
    # From 按钮3, Tab reaches the table; each row is copied in turn.
    xdotool key Tab
    xdotool key ctrl+Home
    : >"$work/$name.copied"
    rows=$(wc -l <"$work/$name.expected")
    for ((row = 1; row <= rows; row++)); do
        printf 'copied row %d\n' "$row" | xclip -selection clipboard -i
        xdotool key ctrl+c
        rowCopied() { [ "$(xclip -o -selection clipboard | head -c 11)" != "copied row " ]; }
        waitFor 10 rowCopied || fail "$name: row $row was not copied"
        { xclip -o -selection clipboard; echo; } >>"$work/$name.copied"
        xdotool key Down
    done
    cmp -s "$work/$name.expected" "$work/$name.copied" ||
        fail "$name: the rows differ from the Linux build's:
$(diff "$work/$name.expected" "$work/$name.copied" | cut -c1-200 | head -n 20)"
    cp "$work/$name.copied" "$output/$name.rows"
done <"$work/cases"

xdotool windowactivate --sync "$window" key alt+F4
waitFor 20 eval '! kill -0 "$quorrel"' || fail "the window did not close"
status=0
wait "$quorrel" || status=$?
[ "$status" -eq 0 ] || fail "closing the window ended with status $status"
echo "window_under_wine: passed"
