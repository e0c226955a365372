#!/usr/bin/env bash
# Runs the orvane program: --version, a bad option, and full runs on an X
# server of its own (Xvfb) with text options set. Most runs end by SIGTERM
# once started; one ends by SIGTERM in the middle of its start-up, and one
# by SIGINT followed by a second SIGINT during its shut-down, which must
# change nothing. Every run must exit 0 and its debug log must show the
# start-up and shut-down lines in order (the mapping control thread's among
# them once start-up is over), each beginning with the time in
# microseconds, up to the last line. The runs turn the factory
# configuration into the working set and its backup. Exits 77 (skipped)
# when Xvfb is missing.
set -euo pipefail
orvane=$1
runtime=$2
# The sanitizers' settings of every test, also when the script is run by hand.
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
source "$root/tools/sanitizer-env"
work=$(mktemp -d)
server=
stop() {
  [[ -z "$server" ]] || { kill "$server" 2>/dev/null; wait "$server" 2>/dev/null || true; }
  rm -rf "$work"
}
trap stop EXIT
cd "$work"
fail() { echo "FAIL: $*"; exit 1; }
command -v Xvfb >/dev/null || { echo "SKIP: Xvfb is missing"; exit 77; }

# An X server of its own, as the Python tests start theirs: Xvfb picks a
# free display and writes its number to the pipe.
mkfifo display.fifo
Xvfb -displayfd 3 -screen 0 640x480x24 -nolisten tcp 3>display.fifo 2>/dev/null &
server=$!
read -r display <display.fifo || true
rm display.fifo
[[ -n "$display" ]] || fail "Xvfb did not start"
export DISPLAY=":$display"

output=$("$orvane" --version 2>/dev/null) || fail "--version exited non-zero"
[[ "$output" == "Veltrin oRv Application v2017.1.3" ]] || fail "--version printed '$output'"
[[ ! -e data ]] || fail "--version created ./data"

if "$orvane" --bogus 2>err.txt >/dev/null; then fail "--bogus exited 0"; fi
grep -q "^option parsing failed: " err.txt || fail "--bogus printed: $(cat err.txt)"

cp -r "$runtime/etc" etc
cat >session.sh <<SESSION
#!/usr/bin/env bash
# Usage: session.sh LOG HOW: one run logging to LOG, ended as HOW says:
#   term        SIGTERM once started (the run screen shows)
#   term-early  SIGTERM during start-up, as soon as ./data exists
#   int-twice   SIGINT once started, and again during the shut-down
log=\$1 how=\$2
# Lines reach the file at once (d_flush_log), so the waits below see them.
"$orvane" --d_logfile="\$log" --d_flush_log --d_window --comm_port_gps=/dev/null --comm_port_a=/dev/null &
pid=\$!
# Polls the condition for up to 60 s.
wait_for() {
  local give_up=\$((SECONDS + 60))
  until "\$@"; do
    ((SECONDS < give_up)) || return 1
    sleep 0.0125
  done
}
logged() { grep -qF "\$1" "\$log" 2>/dev/null; }
# Start-up is over once the splash screen hands over to the run screen.
started="Window: do_switch(0=Dashboard"
case \$how in
  term-early)
    # Looks without pausing: start-up goes on for a few milliseconds only.
    until [[ -d data ]] || ((SECONDS > 20)); do :; done
    kill -TERM \$pid ;;
  term)
    wait_for logged "\$started"
    kill -TERM \$pid ;;
  int-twice)
    wait_for logged "\$started"
    kill -INT \$pid
    wait_for logged "Requesting thread shutdown"
    kill -INT \$pid ;;
esac
wait \$pid
SESSION
chmod +x session.sh

expected=(
  "Starting oRv v2017.1.3"
  "Hardware platform = 0, version = -1"
  "SD Card Usage: %"
  "Received signal"
  "GTK main loop done."
  "Requesting thread shutdown"
  "Waiting for data processing thread..."
  "Waiting for mapping control thread..."
  "Mapping control thread done."
  "Data processing thread done."
  "Waiting for data comm thread..."
  "Data comm thread done."
  "Waiting for audio thread..."
  "Audio thread done."
  "Waiting for network thread..."
  "Network thread done."
  "Waiting for planter control thread..."
  "Planter control thread done."
  "Waiting for system log thread..."
  "System log thread done."
  "Waiting for logging thread..."
  "Logging thread done."
  "Closing log file..."
  "oRv application done."
)

# The log holds the expected lines in order, "Received signal" completed by
# the signal's number, "SD Card Usage" with the measured share, the last one
# last, and every line begins with the time.
# A run ended during start-up may end before the mapping control thread starts.
# The number of the first line that reads text after its time.
line_of() {
  grep -nxF -- "$2" <(sed -E 's/^-?[0-9]+: //' "$1") | cut -d: -f1 | head -1
}

check_log() {
  local log=$1 signal=$2 how=$3 line_number=0 found text
  for text in "${expected[@]}"; do
    [[ "$how" == term-early && "$text" == *"apping control thread"* ]] && continue
    [[ "$text" == "Received signal" ]] && text+=" $signal"
    if [[ "$text" == "SD Card Usage: %" ]]; then
      found=$(grep -nxE -- "SD Card Usage: [0-9]+%" <(sed -E 's/^-?[0-9]+: //' "$log") | cut -d: -f1 | head -1)
    else
      found=$(grep -nxF -- "$text" <(sed -E 's/^-?[0-9]+: //' "$log") | cut -d: -f1 | head -1)
    fi
    [[ -n "$found" ]] || fail "missing line '$text' in: $(cat "$log")"
    ((found > line_number)) || fail "line '$text' out of order in: $(cat "$log")"
    line_number=$found
  done
  ((line_number == $(wc -l <"$log"))) || fail "lines after '${expected[-1]}' in: $(cat "$log")"
  # The mapping thread closes once asked, before or after the wait begins.
  if [[ "$how" != term-early ]]; then
    local asked closed joined
    asked=$(line_of "$log" "Requesting thread shutdown")
    closed=$(line_of "$log" "Closing mapping control thread")
    joined=$(line_of "$log" "Mapping control thread done.")
    [[ -n "$closed" ]] && ((asked < closed && closed < joined)) ||
      fail "'Closing mapping control thread' not between the request and the join in: $(cat "$log")"
  fi
  local bad
  bad=$(grep -vcE '^[0-9]+: ' "$log" || true)
  ((bad == 0)) || fail "$bad lines without the time prefix in: $(cat "$log")"
}

# How each run ends, and the number of the signal that ends it. The early
# one comes first, while ./data does not exist yet.
runs=(term-early:15 term:15 int-twice:2 term:15)
for run in "${!runs[@]}"; do
  how=${runs[run]%:*}
  log="$work/log/debug-$run.txt"
  status=0
  ./session.sh "$log" "$how" || status=$?
  ((status == 0)) || fail "run $run ($how) exited with status $status; its log: $(cat "$log")"
  check_log "$log" "${runs[run]#*:}" "$how"
done

[[ -d data ]] || fail "the run did not create ./data"
[[ "$(head -2 config/config.txt)" == $'[Trelix Orvane Configuration]\nfile_format=1' ]] ||
  fail "no working configuration: $(ls -R . | head -40)"
backups=(config/backup/*.config)
[[ ${#backups[@]} == 1 && -f "${backups[0]}" ]] || fail "expected one backup set: $(ls config/backup)"
backup=${backups[0]%.config}
for suffix in .config .planter_config .cff_config; do
  [[ -f "$backup$suffix" ]] || fail "no backup $backup$suffix"
done
echo "${#runs[@]} runs passed"
