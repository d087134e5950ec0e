# Sourced by the test command: a private Firebird 3 server on 127.0.0.1 with a SYSDBA password of the
# test run's own, so the tests of the network path never touch a practice's server or its password.
# It exports KOMBRIX_TEST_SERVER ("host/port") and KOMBRIX_TEST_SERVER_PASSWORD for the tests.

FBSERVER_PORT=${FBSERVER_PORT:-3051}
FBSERVER_PASSWORD=${FBSERVER_PASSWORD:-kxTest7}

fbserver_start() {
  local system=/usr/lib/x86_64-linux-gnu/firebird/3.0
  # Another server (a practice's, or a run that did not end) may hold the port: take the next free one.
  while (exec 3<>/dev/tcp/127.0.0.1/"$FBSERVER_PORT") 2>/dev/null; do FBSERVER_PORT=$((FBSERVER_PORT + 1)); done
  FBSERVER_ROOT=$(mktemp -d /tmp/kombrix-fbserver.XXXXXX)
  local root=$FBSERVER_ROOT
  ln -s "$system/plugins" "$root/plugins"
  # The character sets must be a real copy: the engine does not find them through a linked folder.
  cp -rL "$system/intl" "$root/intl"
  cp -L "$system/plugins.conf" "$system/firebird.msg" "$root/"
  cp /var/lib/firebird/3.0/system/security3.fdb "$root/security3.fdb"
  chmod 600 "$root/security3.fdb"
  cat >"$root/firebird.conf" <<CONF
RemoteServicePort = $FBSERVER_PORT
RemoteBindAddress = 127.0.0.1
SecurityDatabase = $root/security3.fdb
AuthServer = Srp
UserManager = Srp
WireCrypt = Enabled
CONF
  cat >"$root/databases.conf" <<CONF
security.db = $root/security3.fdb
CONF
  # Set the password in the private security database through the embedded engine.
  printf "create or alter user SYSDBA password '%s' using plugin Srp;\ncommit;\n" "$FBSERVER_PASSWORD" |
    FIREBIRD=$root isql-fb -q -user SYSDBA "$root/security3.fdb" >/dev/null
  FIREBIRD=$root /usr/sbin/firebird >"$root/server.log" 2>&1 &
  FBSERVER_PID=$!
  for _ in $(seq 1 50); do
    (exec 3<>/dev/tcp/127.0.0.1/"$FBSERVER_PORT") 2>/dev/null && break
    sleep 0.2
  done
  export KOMBRIX_TEST_SERVER="127.0.0.1/$FBSERVER_PORT"
  export KOMBRIX_TEST_SERVER_PASSWORD="$FBSERVER_PASSWORD"
}

fbserver_stop() {
  if [ -n "${FBSERVER_PID:-}" ]; then
    # The server may take its time over SIGTERM while it closes databases; don't let it hold the run.
    # This runs under "set -e" from the EXIT trap: a kill of a server that already ended, or the
    # server's own exit status from wait, must not turn a passed run into a failed one.
    kill "$FBSERVER_PID" 2>/dev/null || true
    for _ in $(seq 1 25); do kill -0 "$FBSERVER_PID" 2>/dev/null || break; sleep 0.2; done
    kill -9 "$FBSERVER_PID" 2>/dev/null || true
    wait "$FBSERVER_PID" 2>/dev/null || true
  fi
  if [ -n "${FBSERVER_ROOT:-}" ]; then rm -rf "$FBSERVER_ROOT"; fi
  return 0
}
