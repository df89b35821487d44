#!/usr/bin/env bash
# A real CUPS print queue for the tests, on a scheduler of their own: `start <dir> <ppd>` runs
# cupsd with its configuration, spool and socket inside <dir> (no root needed, nothing of the
# machine's own printing touched, no network port) and adds the queue "ChequeKeeperTest" with the
# given PPD, printing into /dev/null; `stop <dir>` ends that scheduler. A test points libcups at
# <dir>/cups.sock (CUPS_SERVER). When the queue cannot be had (cupsd or lpadmin missing, the
# scheduler refusing to start), `start` writes the reason into <dir>/unavailable and still
# succeeds, so the tests can skip saying why; scripts/setup.sh installs cups-daemon and
# cups-client.
set -uo pipefail

action=${1:-}
dir=${2:-}
[ -n "$action" ] && [ -n "$dir" ] || { echo "usage: $0 start|stop <dir> [ppd]" >&2; exit 2; }
mkdir -p "$dir"
dir=$(cd "$dir" && pwd)
pidfile=$dir/cupsd.pid

stop() {
  if [ -f "$pidfile" ]; then
    pid=$(cat "$pidfile")
    if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then
      kill "$pid" 2>/dev/null
      for _ in $(seq 1 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    fi
    rm -f "$pidfile"
  fi
  rm -f "$dir/cups.sock"
}

unavailable() {
  echo "$1" >"$dir/unavailable"
  echo "cups-queue: $1"
  exit 0
}

case "$action" in
stop)
  stop
  exit 0
  ;;
start) ;;
*)
  echo "usage: $0 start|stop <dir> [ppd]" >&2
  exit 2
  ;;
esac

ppd=${3:-}
stop
rm -f "$dir/unavailable"
cupsd=$(command -v cupsd || echo /usr/sbin/cupsd)
lpadmin=$(command -v lpadmin || echo /usr/sbin/lpadmin)
[ -x "$cupsd" ] || unavailable "no CUPS scheduler (cupsd) on this machine: install cups-daemon (scripts/setup.sh does)"
[ -x "$lpadmin" ] || unavailable "no lpadmin on this machine: install cups-client (scripts/setup.sh does)"
[ -f "$ppd" ] || unavailable "the queue's PPD file is missing: $ppd"
sock=$dir/cups.sock
# A Unix socket's path holds at most 107 bytes.
((${#sock} < 100)) || unavailable "the folder's path is too long for the scheduler's socket: $sock"

mkdir -p "$dir"/{spool,cache,state,tmp,log,ppd}
cat >"$dir/cups-files.conf" <<CONF
ServerRoot $dir
RequestRoot $dir/spool
CacheDir $dir/cache
StateDir $dir/state
TempDir $dir/tmp
AccessLog $dir/log/access_log
ErrorLog $dir/log/error_log
PageLog $dir/log/page_log
FileDevice Yes
CONF
cat >"$dir/cupsd.conf" <<CONF
Listen $sock
LogLevel warn
Browsing No
WebInterface No
DefaultAuthType None
<Location />
  Order allow,deny
  Allow all
</Location>
<Location /admin>
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
CONF
rm -f "$dir/printers.conf"
setsid "$cupsd" -f -c "$dir/cupsd.conf" -s "$dir/cups-files.conf" </dev/null >"$dir/log/cupsd.out" 2>&1 &
echo $! >"$pidfile"
export CUPS_SERVER=$sock
lpstat=$(command -v lpstat || echo /usr/bin/lpstat)
# The scheduler answers once it has read its configuration; it is given ten seconds.
for _ in $(seq 1 100); do
  [ -S "$sock" ] && "$lpstat" -r >/dev/null 2>&1 && break
  kill -0 "$(cat "$pidfile")" 2>/dev/null || break
  sleep 0.1
done
if ! "$lpstat" -r >/dev/null 2>&1; then
  reason=$(tail -n 3 "$dir/log/cupsd.out" "$dir/log/error_log" 2>/dev/null | tr '\n' ' ')
  stop
  unavailable "the CUPS scheduler did not start: $reason"
fi
if ! out=$("$lpadmin" -p ChequeKeeperTest -E -v file:///dev/null -P "$ppd" 2>&1); then
  stop
  unavailable "lpadmin could not add the queue: $out"
fi
"$lpadmin" -d ChequeKeeperTest >/dev/null 2>&1 || true
echo "cups-queue: ChequeKeeperTest ready on $sock"
