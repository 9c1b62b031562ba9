#!/usr/bin/env bash
# quorrel-cli when memory runs out: an input larger than the address space it
# may use ends the program with status 2 and one line that says so.
#
# Usage: out_of_memory_test.sh QUORREL_CLI
set -euo pipefail

cli=$1
# AddressSanitizer reserves far more address space than the limit allows.
if [[ "$(ldd "$cli")" == *libasan* ]]; then
    echo "out_of_memory: skipped, quorrel-cli runs under AddressSanitizer"
    exit 77
fi
# 150 MB of address space: enough to start, not for a 300 MB input.
ulimit -v 150000

status=0
err=$(head -c 300000000 /dev/zero | tr '\0' x | "$cli" --quiet @- a=1 2>&1 >/dev/null) || status=$?
if [ "$status" -ne 2 ] || [ "$err" != "quorrel-cli: out of memory" ]; then
    echo "out_of_memory: quorrel-cli ended with $status and said '$err'" >&2
    exit 1
fi
