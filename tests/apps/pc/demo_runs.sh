#!/usr/bin/env bash
# The pc program's demo runs as processes: two at once both pass, each on a temporary folder of
# its own that is gone when it ends, and a run stopped by SIGINT or SIGTERM removes its folder
# (storage, certificates and keys) before it exits; a run with --snapshot-at ends at its line.
# Usage: demo_runs.sh PATH_TO_PC
set -uo pipefail
pc="$1"
work=$(mktemp -d)
trap 'rm -rf "${work}"' EXIT
# The runs make their folders here, where nothing else does.
export TMPDIR="${work}/tmp"
mkdir -p "${TMPDIR}"
fail() {
  echo "demo_runs: $*"
  exit 1
}
left() { ls -A "${TMPDIR}"; }

# The end of a run's log, and the step its player waited for when it stopped (the program's last
# line names the sight it waited for).
show() {
  echo "demo_runs: the last lines of ${1}:"
  tail -n 30 "${1}"
  echo "demo_runs: the step it waited for: $(grep -E '^pc: (failed: |stopped after )' "${1}" | tail -n 1)"
}

# Two whole demos side by side, each to its own end: its road is bounded on its player's clock,
# which slows with the client on a loaded machine, so no wall-clock guess stands here (ctest's
# timeout is the only one). Each must have played its road to the end, the login included.
"${pc}" --demo >"${work}/a.log" 2>&1 &
a=$!
"${pc}" --demo >"${work}/b.log" 2>&1 &
b=$!
wait "${a}" || { show "${work}/a.log"; fail "the first of two demos at once failed"; }
wait "${b}" || { show "${work}/b.log"; fail "the second of two demos at once failed"; }
for run in a b; do
  # The program's last line (the leak checker of a sanitizer build may add its notes after it).
  [ "$(grep "^pc: " "${work}/${run}.log" | tail -n 1)" = "pc: ok" ] ||
    { show "${work}/${run}.log"; fail "demo ${run} did not end ok"; }
  grep -q "^pc:   login: done" "${work}/${run}.log" || { show "${work}/${run}.log"; fail "demo ${run} did not log in"; }
  grep -q "^pc:   profile card: shown" "${work}/${run}.log" ||
    { show "${work}/${run}.log"; fail "demo ${run} did not play its road to the end"; }
done
[ -z "$(left)" ] || fail "the demos left $(left) behind"

for sig in INT TERM; do
  # A log of its own for each run, made here before it starts: the forked shell opens (and
  # empties) the run's log only once it is scheduled, so on a loaded machine a log shared with the
  # run before could still show that run's "demo world up" to the wait below.
  log="${work}/s-${sig}.log"
  : >"${log}"
  "${pc}" --demo >"${log}" 2>&1 &
  p=$!
  # Until the run says its world is up (its folder then holds the demo's certificates and key), or
  # it has ended; ctest's timeout bounds a run that does neither.
  ended=""
  until grep -q "^pc: demo world up" "${log}"; do
    kill -0 "${p}" 2>/dev/null || { ended="it was gone at a check"; break; }
    sleep 0.05
  done
  if ! grep -q "^pc: demo world up" "${log}"; then
    show "${log}"
    echo "demo_runs: the SIG${sig} run; the wait for its start ended as ${ended:-its line came}"
    # Whether it ended (and how) or is still there, and what its folder holds.
    if kill -0 "${p}" 2>/dev/null; then
      echo "demo_runs: the run is still there; it is stopped"
      kill -s TERM "${p}"
      wait "${p}"
    else
      wait "${p}"
      echo "demo_runs: the run ended with status $?"
    fi
    find "${TMPDIR}" | head -n 20
    fail "the SIG${sig} run did not start"
  fi
  [ -n "$(find "${TMPDIR}" -name 'server.key')" ] || { show "${log}"; fail "no server key in the run's folder"; }
  kill -s "${sig}" "${p}"
  wait "${p}"
  status=$?
  signo=$(kill -l "${sig}")
  [ "${status}" -eq $((128 + signo)) ] || { show "${log}"; fail "SIG${sig}: exit ${status}"; }
  grep "^pc: " "${log}" | tail -n 1 | grep -q "^pc: failed: stopped by SIG${sig}" ||
    { show "${log}"; fail "SIG${sig}: the last line does not say so"; }
  [ -z "$(left)" ] || fail "SIG${sig} left $(left) behind"
done

# A picture asked for at a line ends the run there, ok, whether the line comes as the run starts
# or in the lobby; in the lobby the picture is written right after the line.
for moment in "demo world up" "lobby: the game menu is shown"; do
  log="${work}/p.log"
  "${pc}" --demo --snapshot-at "${moment}" --snapshot "${work}/p.png" >"${log}" 2>&1 ||
    { show "${log}"; fail "the run with its picture at \"${moment}\" failed"; }
  [ -s "${work}/p.png" ] || { show "${log}"; fail "no picture at \"${moment}\""; }
  grep -q "^pc: stopped at the line holding \"${moment}\" as --snapshot-at asked" "${log}" ||
    { show "${log}"; fail "the run with its picture at \"${moment}\" does not say where it stopped"; }
  rm -f "${work}/p.png"
done
grep -A 1 "^pc: lobby: the game menu is shown$" "${log}" | tail -n 1 | grep -q "^pc: snapshot written to " ||
  { show "${log}"; fail "the lobby's picture was not taken at its line"; }
[ -z "$(left)" ] || fail "the runs with a picture left $(left) behind"
echo "demo_runs: two at once passed; SIGINT and SIGTERM left nothing behind; a picture at a line ends the run there"
