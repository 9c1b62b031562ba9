#!/usr/bin/env bash
# Installs Quorrel with its installer's silent mode under Wine, checks what
# a user gets (the programs under Program Files, a Start-menu entry, an
# entry in the list of installed programs; both programs start and answer),
# then uninstalls it silently and checks that nothing it installed is left.
# Wine's prefix, server and X display are the caller's (scripts/windows).
#
# Usage: installer_under_wine.sh INSTALLER
set -euo pipefail
source "$(dirname "$0")/../driving.sh"

installer=$1
drive=$WINEPREFIX/drive_c
folder="$drive/Program Files/Quorrel"
menu="$drive/ProgramData/Microsoft/Windows/Start Menu/Programs/Quorrel"
key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Quorrel'

fail() {
    echo "installer_under_wine: $*" >&2
    exit 1
}

[ ! -e "$folder" ] || fail "Quorrel is installed already"
wine "$installer" /S
for file in quorrel.exe quorrel-cli.exe Qt6Core.dll platforms/qwindows.dll Uninstall.exe; do
    [ -f "$folder/$file" ] || fail "the installer left out $file"
done
[ -f "$menu/Quorrel.lnk" ] || fail "no Start-menu entry"
wine reg query "$key" /v DisplayName | grep -q Quorrel || fail "not in the list of installed programs"

version=$(wine "$folder/quorrel-cli.exe" --version)
[ "$version" = "quorrel-cli $(basename "$installer" | sed 's/^quorrel-\(.*\)-win64-setup.exe$/\1/')" ] ||
    fail "the installed quorrel-cli says '$version'"
rows=$(wine "$folder/quorrel-cli.exe" --format tsv 'a=1&名=值' '名=值&a=2' || true)
[ "$rows" = $'id\ttype\tvalue1\tvalue2\tstate\n1\ta\t1\t2\t×\n2\t名\t值\t值\t√' ] ||
    fail "the installed quorrel-cli printed '$rows'"
wine "$folder/quorrel.exe" &
quorrel=$!
window=$(timeout 60 xdotool search --sync --onlyvisible --name '^Quorrel$' | head -n 1) ||
    fail "the installed quorrel.exe shows no window"
# Qt takes keys only once it has seen the window activated.
xdotool windowactivate --sync "$window"
sleep 1
xdotool key alt+F4
ended() { ! kill -0 "$quorrel"; }
waitFor 20 ended || fail "the installed quorrel.exe did not close"
wait "$quorrel" || fail "the installed quorrel.exe did not end with status 0"

# The uninstaller copies itself to the temporary folder and runs from there,
# so it ends before its work does.
wine "$folder/Uninstall.exe" /S
gone() { [ ! -e "$folder" ] && [ ! -e "$menu" ]; }
waitFor 60 gone || fail "the uninstaller left: $(find "$folder" "$menu" 2>/dev/null | head -n 10)"
! wine reg query "$key" >/dev/null 2>&1 || fail "still in the list of installed programs"
echo "installer_under_wine: passed"
