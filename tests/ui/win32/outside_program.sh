# Sourced by the scripts that start the test build under Wine and drive it
# from another process, once wine_prefix.sh's desktop runs. They set `script`
# (their name, for failures), `program` (the test build) and `drive` (the
# driver) first.

fail() {
    echo "$script: $*" >&2
    exit 1
}
drive() { wine "$drive" "$@" </dev/null; }

title='岚舟 v5.0'
# Where the test build writes its power requests.
record="$WINEPREFIX/drive_c/power-requests.log"

# The program started, until its main window shows.
start_program() {
    export LANZHOU_POWER_RECORD='C:\power-requests.log'
    wine_runner_start start /wait /unix "$program"
    drive wait "$title" 30 || fail "the main window did not come"
}
