#!/usr/bin/env bash
# Plays one scenario on both builds of a program and compares what they showed.
#
#   run_scenario.sh --prefix DIR --driver windows_driver.exe --program PROGRAM.exe
#                   --scenario FILE --runner LINUX_RUNNER --out DIR
#                   [--windows-only] [--dpi N] [--screen WxH] [--layout XKB] [--setup COMMANDS]
#                   [--check COMMANDS]
#
# --windows-only plays the scenario under Wine alone (what has no counterpart on Linux, e.g. a
# DPI); --dpi sets the Windows side's DPI (LogPixels, 96 by default); --screen the X server's
# size (1024x768); --layout the keyboard layout of both sides (with Num Lock on); --setup runs
# shell commands in each side's work folder before it starts, with SIDE (linux or windows),
# PROFILE (the host path of that side's profile of the program) and, on Windows, SYSTEM_DIR (the
# host path of the Windows folder) set; --check runs shell commands in each side's work folder
# after it ended, with the same variables, as one more check that passes when they succeed (e.g.
# a file left untouched).
#
# Both sides run on one private Xvfb, one after the other: the Linux runner first, then the
# Windows driver under Wine, in the Wine prefix DIR (made on first use and reused; one program
# at a time, under a lock). The Linux side needs a real X server rather than the toolkit's
# offscreen platform: only a real one gives the main window back its activation when a menu
# closes, which the menu bar's Alt+letter keys depend on. Both transcripts land in --out (windows.txt, linux.txt). Prints
# each side's checks and a closing "N passed, N failed" line over both sides and the comparison;
# exits non-zero when anything failed. Everything it starts is ended on the way out.
set -uo pipefail

while [ $# -gt 0 ]; do
    case "$1" in
    --prefix) prefix=$2 ;;
    --driver) driver=$2 ;;
    --program) program=$2 ;;
    --scenario) scenario=$2 ;;
    --runner) runner=$2 ;;
    --out) out=$2 ;;
    --windows-only) windows_only=1; shift; continue ;;
    --dpi) dpi=$2 ;;
    --screen) screen=$2 ;;
    --layout) layout=$2 ;;
    --setup) setup=$2 ;;
    --check) check=$2 ;;
    *) echo "unknown argument $1" >&2; exit 2 ;;
    esac
    shift 2
done
windows_only=${windows_only:-}
dpi=${dpi:-96}
screen=${screen:-1024x768}
layout=${layout:-}
setup=${setup:-}
check=${check:-}

# The sides run in folders of their own: every path is taken as absolute first.
required=(prefix driver program scenario out)
[ -z "$windows_only" ] && required+=(runner)
for var in "${required[@]}"; do
    if [ -z "${!var:-}" ]; then
        echo "missing --$var" >&2
        exit 2
    fi
    printf -v "$var" '%s' "$(realpath -m "${!var}")"
done

tmp=$(mktemp -d "${TMPDIR:-/tmp}/wine-scenario.XXXXXX")
xvfb_pid=""
locked=""
cleanup() {
    # Wine's processes are ended only by the run that holds the prefix.
    if [ -n "$locked" ]; then
        WINEPREFIX=$prefix timeout 30 wineserver -k >/dev/null 2>&1
    fi
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
    rm -rf "$tmp"
}
trap cleanup EXIT
trap 'exit 1' INT TERM

now() { date +%s.%N; }
seconds() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.1f", b - a }'; }

mkdir -p "$out" "$tmp/windows" "$tmp/linux/config"
passed=0
failed=0
# Adds a side's closing "N passed, N failed" to the totals; a side without one failed.
count() {
    local line
    line=$(grep -E '^[0-9]+ passed, [0-9]+ failed$' "$1" | tail -n 1)
    if [ -z "$line" ]; then
        failed=$((failed + 1))
        return
    fi
    passed=$((passed + $(echo "$line" | cut -d' ' -f1)))
    failed=$((failed + $(echo "$line" | cut -d' ' -f3)))
}

# ---- A private X server for both sides ------------------------------------------------------
Xvfb -displayfd 7 -screen 0 "${screen}x24" -nolisten tcp -noreset 7>"$tmp/display" \
    >"$tmp/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 1 300); do
    grep -q . "$tmp/display" 2>/dev/null && break
    kill -0 "$xvfb_pid" 2>/dev/null || break
    sleep 0.1
done
display=$(head -n 1 "$tmp/display" 2>/dev/null)
if [ -z "$display" ]; then
    echo "Xvfb did not start:"; cat "$tmp/xvfb.log"
    echo "$passed passed, $((failed + 1)) failed"
    exit 1
fi
export DISPLAY=":$display"
# Before any program connects: Wine takes the layout when it starts.
if [ -n "$layout" ]; then
    setxkbmap "$layout" && numlockx on
fi

# Runs --setup: run_setup FOLDER SIDE PROFILE [SYSTEM_DIR]
run_setup() {
    [ -z "$setup" ] && return 0
    if ! (cd "$1" && SIDE=$2 PROFILE=$3 SYSTEM_DIR=${4:-} bash -c "$setup") \
        >"$tmp/setup.log" 2>&1; then
        printf '%-9sFAIL the setup failed:\n' "$2:"; cat "$tmp/setup.log"
        failed=$((failed + 1))
    fi
}

# Runs --check: run_check FOLDER SIDE PROFILE [SYSTEM_DIR]
run_check() {
    [ -z "$check" ] && return 0
    if (cd "$1" && SIDE=$2 PROFILE=$3 SYSTEM_DIR=${4:-} bash -c "$check") >"$tmp/check.log" 2>&1
    then
        printf '%-9sok   the work folder passed the check\n' "$2:"
        passed=$((passed + 1))
    else
        printf '%-9sFAIL the work folder failed the check: %s\n' "$2:" "$check"
        cat "$tmp/check.log"
        failed=$((failed + 1))
    fi
}

# ---- Linux: the program on the stand-ins --------------------------------------------------
if [ -z "$windows_only" ]; then
    start=$(now)
    # The runner's profile is named after the runner, as a program's is after the program.
    run_setup "$tmp/linux" linux "$tmp/linux/config/$(basename "$runner").INI"
    (cd "$tmp/linux" && XDG_CONFIG_HOME="$tmp/linux/config" QT_QPA_PLATFORM=xcb \
        timeout 120 "$runner" "$scenario" "$out/linux.txt") >"$tmp/linux.log" 2>&1
    sed 's/^/linux:   /' "$tmp/linux.log"
    count "$tmp/linux.log"
    run_check "$tmp/linux" linux "$tmp/linux/config/$(basename "$runner").INI"
    echo "linux:   took $(seconds "$start" "$(now)") s"
fi

# ---- Windows: the real program under Wine ---------------------------------------------------
export WINEPREFIX=$prefix WINEDEBUG=-all WINEARCH=win64
# No Mono or Gecko installers, and no menu entries or file associations on the host.
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
# Wine links the prefix's user folders to the home folder's: keep them out of the real one.
export HOME=$prefix.home
mkdir -p "$HOME"

exec 9>"$prefix.lock"
flock 9
locked=1

if [ ! -e "$prefix/.ready" ]; then
    start=$(now)
    rm -rf "$prefix"
    timeout 300 wine wineboot --init >"$tmp/wineboot.log" 2>&1
    timeout 120 wineserver -w
    if [ ! -d "$prefix/drive_c/windows" ]; then
        echo "the Wine prefix could not be made:"; cat "$tmp/wineboot.log"
        echo "$passed passed, $((failed + 1)) failed"
        exit 1
    fi
    touch "$prefix/.ready"
    echo "windows: a fresh Wine prefix took $(seconds "$start" "$(now)") s"
fi
# What an earlier run left in the prefix: the converter's profile in the user's application-data
# folder (a folder in its place, from a run whose profile could not be written) and in the
# Windows folder, where earlier versions kept it.
appdata=$(echo "$prefix"/drive_c/users/*/AppData/Roaming)
rm -rf "$appdata/QOREN2.INI" "$prefix/drive_c/windows/QOREN2.INI"
# The DPI, for this run only: the next run sets its own.
timeout 60 wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f \
    >/dev/null 2>&1

# The driver reaches the host's files through drive Z:, the root folder.
winpath() { local p; p=$(realpath "$1"); echo "Z:${p//\//\\}"; }

start=$(now)
run_setup "$tmp/windows" windows "$appdata/QOREN2.INI" "$prefix/drive_c/windows"
(cd "$tmp/windows" && timeout 300 wine "$driver" "$(winpath "$scenario")" \
    "$(winpath "$program")" "$(winpath "$out")\\windows.txt") >"$tmp/windows.log" 2>&1
tr -d '\r' <"$tmp/windows.log" | sed 's/^/windows: /'
tr -d '\r' <"$tmp/windows.log" >"$tmp/windows.clean"
count "$tmp/windows.clean"
run_check "$tmp/windows" windows "$appdata/QOREN2.INI" "$prefix/drive_c/windows"
echo "windows: took $(seconds "$start" "$(now)") s"

# ---- The same texts on both -----------------------------------------------------------------
tr -d '\r' <"$out/windows.txt" >"$tmp/windows.txt" 2>/dev/null
if [ -n "$windows_only" ]; then
    :
elif diff -u --label linux "$out/linux.txt" --label windows "$tmp/windows.txt" >"$tmp/diff"; then
    echo "ok   both builds showed the same $(wc -l <"$tmp/windows.txt") texts"
    passed=$((passed + 1))
else
    echo "FAIL the builds showed different texts:"
    cat "$tmp/diff"
    failed=$((failed + 1))
fi
echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
