#!/usr/bin/env bash
# Takes quorrel-cli.exe alone out of the zip into an empty folder, as a user
# copies it into a tools folder or onto a CI runner, and runs it there under
# Wine with no DLL path set: it must import only DLLs that Windows has in its
# system folder, and start and compare with nothing beside it. Wine's prefix
# and server are the caller's (scripts/windows).
#
# Usage: cli_alone_under_wine.sh ZIP
set -euo pipefail

zip=$1
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT

fail() {
    echo "cli_alone_under_wine: $*" >&2
    exit 1
}

unzip -q -j "$zip" '*/quorrel-cli.exe' -d "$folder"
program=$folder/quorrel-cli.exe

system=$WINEPREFIX/drive_c/windows/system32
missing=()
while read -r dll; do
    [ -n "$(find "$system" -maxdepth 1 -iname "$dll" -print -quit)" ] || missing+=("$dll")
done < <(x86_64-w64-mingw32-objdump -p "$program" | sed -n 's/^\s*DLL Name: //p')
[ ${#missing[@]} -eq 0 ] || fail "quorrel-cli.exe imports DLLs that Windows does not have: ${missing[*]}"

cd "$folder"
version=$(wine quorrel-cli.exe --version 2>&1) || fail "quorrel-cli.exe alone did not start: $version"
[ "$version" = "quorrel-cli $(basename "$zip" | sed 's/^quorrel-\(.*\)-win64.zip$/\1/')" ] ||
    fail "quorrel-cli.exe alone says '$version'"
status=0
rows=$(wine quorrel-cli.exe --format tsv 'a=1&名=值' '名=值&a=2') || status=$?
[ "$status" -eq 1 ] || fail "a comparison with a difference ended with status $status, not 1"
[ "$rows" = $'id\ttype\tvalue1\tvalue2\tstate\n1\ta\t1\t2\t×\n2\t名\t值\t值\t√' ] ||
    fail "quorrel-cli.exe alone printed '$rows'"
echo "cli_alone_under_wine: passed"
