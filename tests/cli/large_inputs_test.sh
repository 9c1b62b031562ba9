#!/usr/bin/env bash
# quorrel-cli with inputs at and just past 2147483647 bytes, the longest
# parameter string it compares. Needs about 9 GB of memory, 4 GB of room in
# the temporary folder and a few minutes, so it is labelled large_memory and
# left out of scripts/test; run it by hand with
#   ctest --test-dir build --label-regex large_memory --output-on-failure
#
# Usage: large_inputs_test.sh QUORREL_CLI
set -euo pipefail

cli=$1
longest=2147483647
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
    echo "large_inputs: $*" >&2
    exit 1
}

# Runs quorrel-cli with standard input from $input and checks its status and
# standard error.
expect() {
    local status=$1 message=$2
    shift 2
    local actual=0
    "$cli" "$@" <"$input" >"$work/out" 2>"$work/err" || actual=$?
    [ "$actual" -eq "$status" ] || fail "quorrel-cli $* ended with $actual, not $status: $(cat "$work/err")"
    [ "$(cat "$work/err")" = "$message" ] || fail "quorrel-cli $* said '$(cat "$work/err")', not '$message'"
}

# Bytes "x" repeated, as many as $1.
xs() {
    head -c "$1" /dev/zero | tr '\0' x
}

echo "large_inputs: standard input one byte past the longest"
input=$work/past
{ printf 'a='; xs $((longest - 1)); } >"$input"
expect 2 "quorrel-cli: the first input is longer than $longest bytes, the most that can be compared" --quiet @- a=1

echo "large_inputs: UTF-8 that is short enough as read but not once converted"
# U+0080 takes 2 bytes in UTF-8 and 4 in GB18030.
input=$work/grows
{ printf 'a='; xs $(((longest + 1) / 2)) | sed 's/xx/\xC2\x80/g'; } >"$input"
expect 2 "quorrel-cli: a parameter string or filter text is longer than $longest bytes" --quiet @- a=1

echo "large_inputs: the longest, with a line ending to drop, is compared whole"
input=/dev/null
{ printf 'a='; xs $((longest - 2)); printf '\n'; } >"$work/longest"
rm -f "$work/past" "$work/grows"
expect 1 "" --format tsv "@$work/longest" a=y
# The header, "1<TAB>a<TAB>", the value, "<TAB>y<TAB>×<LF>".
[ "$(wc -c <"$work/out")" -eq $((28 + 4 + longest - 2 + 6)) ] \
    || fail "the row of the longest input is $(wc -c <"$work/out") bytes"
[ "$(tail -c 7 "$work/out" | od -An -tx1 | tr -d ' \n')" = 78097909c3970a ] \
    || fail "the row of the longest input ends in $(tail -c 7 "$work/out" | od -An -tx1)"

echo "large_inputs: passed"
