#!/usr/bin/env bash
# Builds the two Debian packages with scripts/package and checks them: the
# files each holds, lintian (no error and no warning), what each depends on
# (quorrel-cli on no Qt library, quorrel on quorrel-cli of its version), and
# that quorrel-cli installed alone works: unpacked into a scratch root that
# holds only the packages its Depends field names, with theirs, it runs
# there as its own root, seeing none of this machine's other libraries.
#
# Usage: package_test.sh SOURCE_FOLDER BUILD_FOLDER
set -euo pipefail

source=$1
build=$2
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT

fail() {
    echo "package: $*" >&2
    exit 1
}

mapfile -t packages < <("$source/scripts/package" "$build" | tail -n 2)
cli=${packages[0]}
window=${packages[1]}
[[ $(basename "$cli") == quorrel-cli_*.deb && $(basename "$window") == quorrel_*.deb ]] ||
    fail "scripts/package printed '${packages[*]}', not quorrel-cli's package and quorrel's"
version=$(dpkg-deb -f "$window" Version)

# Regular files and links that PACKAGE holds.
files() {
    dpkg-deb -c "$1" | awk '$1 !~ /^d/ {print $6}' | LC_ALL=C sort
}

expectFiles() {
    local package=$1 expected=$2 held
    held=$(files "$package")
    [ "$held" = "$expected" ] || fail "$(basename "$package") holds:
$held
not:
$expected"
}

expectFiles "$cli" "$(cat <<'FILES'
./usr/bin/quorrel-cli
./usr/share/bash-completion/completions/quorrel-cli
./usr/share/doc/quorrel-cli/changelog.gz
./usr/share/doc/quorrel-cli/copyright
./usr/share/man/man1/quorrel-cli.1.gz
FILES
)"
expectFiles "$window" "$(cat <<'FILES'
./usr/bin/quorrel
./usr/share/applications/io.github.quorrel.Quorrel.desktop
./usr/share/doc/quorrel/changelog.gz
./usr/share/doc/quorrel/copyright
./usr/share/icons/hicolor/256x256/apps/quorrel.png
./usr/share/icons/hicolor/scalable/apps/quorrel.svg
./usr/share/man/man1/quorrel.1.gz
./usr/share/metainfo/io.github.quorrel.Quorrel.metainfo.xml
FILES
)"

lintian --fail-on error,warning "$cli" "$window" >&2 || fail "lintian found a warning or an error"

dpkg-deb -x "$window" "$root/window"
appstreamcli validate --no-net "$root/window/usr/share/metainfo/io.github.quorrel.Quorrel.metainfo.xml" >/dev/null ||
    fail "the AppStream data does not validate"

cliDepends=$(dpkg-deb -f "$cli" Depends)
! grep -qi 'qt' <<<"$cliDepends" || fail "quorrel-cli depends on Qt: $cliDepends"
[[ ", $(dpkg-deb -f "$window" Depends), " == *", quorrel-cli (= $version), "* ]] ||
    fail "quorrel does not depend on quorrel-cli (= $version): $(dpkg-deb -f "$window" Depends)"

# The packages that a Depends field on standard input names, one a line:
# of alternatives, the first installed here.
dependedOn() {
    sed 's/([^)]*)//g; s/:[a-z0-9]*//g' | tr ',' '\n' | while read -r item; do
        [ -n "$item" ] || continue
        local found=
        for name in ${item//|/ }; do
            if [ "$(dpkg-query -W -f='${db:Status-Status}' "$name" 2>/dev/null)" = installed ]; then
                found=$name
                break
            fi
        done
        [ -n "$found" ] || fail "none of '$item' is installed here"
        echo "$found"
    done
}

# A root with quorrel-cli and the files of what it depends on, as far down
# as that goes: what apt-get installs for it on a system that had nothing.
cliRoot=$root/cli
dpkg-deb -x "$cli" "$cliRoot"
declare -A copied=()
names=$(dependedOn <<<"$cliDepends")
queue=($names)
while [ ${#queue[@]} -gt 0 ]; do
    name=${queue[0]}
    queue=("${queue[@]:1}")
    [ -z "${copied[$name]:-}" ] || continue
    copied[$name]=1
    # Folders, and links to them as /lib is one here, come with the files in
    # them; a file that this machine left out, as slim images leave out
    # documentation, is none that a program needs.
    dpkg-query -L "$name" | while read -r path; do
        if [ ! -d "$path" ] && [ -e "$path" ]; then echo "${path#/}"; fi
    done | tar -C / --no-recursion -cf - -T - | tar -C "$cliRoot" -xf -
    names=$(dpkg-query -W -f='${Depends}, ${Pre-Depends}' "$name" | dependedOn)
    queue+=($names)
done
! find "$cliRoot" -name 'libQt*' | grep -q . || fail "quorrel-cli's root holds Qt: ${!copied[*]}"

inRoot() {
    env -i LANG=C.UTF-8 unshare --map-root-user --root="$cliRoot" /usr/bin/quorrel-cli "$@"
}
printed=$(inRoot --version 2>&1) || fail "quorrel-cli installed alone did not start: $printed"
[ "$printed" = "quorrel-cli $version" ] || fail "--version printed '$printed'"
status=0
rows=$(inRoot --format tsv 'a=1&b=2' 'a=1&b=3') || status=$?
[ "$status" -eq 1 ] || fail "a comparison with a difference ended with status $status, not 1"
[ "$rows" = $'id\ttype\tvalue1\tvalue2\tstate\n1\ta\t1\t1\t√\n2\tb\t2\t3\t×' ] || fail "the comparison printed:
$rows"
echo "package: $cli and $window passed"
