# Sourced by the package tests: fault counting and the start check of both programs.

faults=0
# Reports one fault; the test fails at its end when there was any.
fault() {
    echo "FAULT: $*"
    faults=$((faults + 1))
}

# Starts QOREN2 and Rivomat, each with `<launch> <program>` in the background and its output in
# <logs>/<program>.log; three seconds later each must still be running. Leaves their pids in
# `pids`, for the caller to end.
both_still_running() {
    local launch=$1 logs=$2 program i=0
    pids=()
    for program in QOREN2 Rivomat; do
        "$launch" "$program" >"$logs/$program.log" 2>&1 &
        pids+=($!)
    done
    sleep 3
    for program in QOREN2 Rivomat; do
        if kill -0 "${pids[i]}" 2>/dev/null; then
            echo "$program is running after 3 s"
        else
            fault "$program ended within 3 s: $(head -c 2000 "$logs/$program.log")"
        fi
        i=$((i + 1))
    done
}
