# Sourced by the tests that drive a program from outside.

# Runs the command every 0.1 s until it succeeds; fails after $1 seconds.
waitFor() {
    local tries=$(($1 * 10))
    shift
    until "$@" >/dev/null 2>&1; do
        tries=$((tries - 1))
        [ "$tries" -gt 0 ] || return 1
        sleep 0.1
    done
}

# Prints what the X selection holds: xclip -o with the arguments given. xclip
# waits for ever for an owner that stops answering (one that gives up a
# transfer in pieces under load does), so a read gives up after 15 s and
# fails, to be tried again.
readSelection() {
    timeout 15 xclip -o "$@"
}

# Ends the processes whose ids the test put in the array `started`: each is
# sent SIGTERM, then waited for.
stopStarted() {
    local pid
    for pid in "${started[@]}"; do
        kill "$pid" 2>/dev/null || true
    done
    for pid in "${started[@]}"; do
        wait "$pid" 2>/dev/null || true
    done
}
