# Sourced by the test scripts that watch the real program from outside.

fail() { echo "FAIL: $*" >&2; exit 1; }

# wait_for DESCRIPTION COMMAND...: another process, so polled, bounded.
wait_for() {
    local what=$1 deadline=$((SECONDS + 30))
    shift
    until "$@"; do
        [ $SECONDS -lt $deadline ] || fail "timed out waiting for $what"
        sleep 0.05
    done
}
