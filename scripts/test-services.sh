#!/usr/bin/env bash
# Starts or stops the private servers the tests use (MariaDB, CUPS, prosody), all on loopback in one
# state folder.
#   test-services.sh start DIR   -> writes DIR/env with the variables the tests read
#   test-services.sh stop DIR
#   test-services.sh restart-mariadb DIR   -> MariaDB shut down cleanly and started again, as a
#                                            shop's server is each morning (for the bench)
set -euo pipefail

action=${1:?start or stop}
state=${2:?state folder}

# Ports below the kernel's ephemeral range, so no outgoing connection of the tests
# can hold one while a test printer is not listening.
free_port() {
  local port=$1
  while (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null; do port=$((port + 1)); done
  echo "$port"
}

wait_for() { # command, what
  for _ in $(seq 1 300); do
    if eval "$1" >/dev/null 2>&1; then return 0; fi
    sleep 0.1
  done
  echo "test services: $2 did not start" >&2
  return 1
}

start_mariadb() {
  local dir=$state/mariadb
  mkdir -p "$dir" "$dir/tmp"
  free_port $((21000 + RANDOM % 2000)) >"$dir/port"
  mariadb-install-db --no-defaults --datadir="$dir/data" --auth-root-authentication-method=normal \
    --skip-test-db >"$dir/install.log" 2>&1
  run_mariadb
  # A test user with a password, so tests can also see a wrong password fail.
  mariadb --no-defaults --socket="$dir/sock" -uroot -e "
    CREATE USER 'verdan'@'127.0.0.1' IDENTIFIED BY 'verdan-test';
    GRANT ALL PRIVILEGES ON *.* TO 'verdan'@'127.0.0.1' WITH GRANT OPTION;"
  cat >>"$state/env" <<ENV
export VERDAN_TEST_MYSQL_HOST=127.0.0.1
export VERDAN_TEST_MYSQL_PORT=$(cat "$dir/port")
export VERDAN_TEST_MYSQL_USER=verdan
export VERDAN_TEST_MYSQL_PASSWORD=verdan-test
ENV
}

run_mariadb() {
  local dir=$state/mariadb
  # The buffer pool holds what the reports read (a busy shop's year of lines and their
  # indexes is about 1 GB); memory is taken only as pages are read, so the tests' small
  # databases cost little. VERDAN_TEST_MARIADB_POOL sets another size.
  # The server's clock zone is the tests' own, as a shop's server shares its tills' zone:
  # now() and curdate() in statements, and column defaults, must agree with the program.
  # Its temporary files stay in the state folder: other work clearing the shared temp
  # folder must not pull a file from under a long fill.
  # VERDAN_TEST_MARIADB_BINLOG=1 keeps a binary log, as a shop's server that replicates does:
  # the tests then see what such a server refuses.
  local binlog=--skip-log-bin
  [ -z "${VERDAN_TEST_MARIADB_BINLOG:-}" ] || binlog=--log-bin
  # VERDAN_TEST_MARIADB_LOG sets the redo log's size (the server's default is 96M), for the
  # bench's writes beside the tills on a larger one.
  local log=()
  [ -z "${VERDAN_TEST_MARIADB_LOG:-}" ] || log=(--innodb-log-file-size="$VERDAN_TEST_MARIADB_LOG")
  TZ=Asia/Jakarta mariadbd --no-defaults --datadir="$dir/data" --socket="$dir/sock" \
    --port="$(cat "$dir/port")" \
    --tmpdir="$dir/tmp" \
    --bind-address=127.0.0.1 --user=root --pid-file="$dir/pid" --log-error="$dir/error.log" \
    --innodb-buffer-pool-size="${VERDAN_TEST_MARIADB_POOL:-1G}" --innodb-flush-log-at-trx-commit=2 \
    "$binlog" "${log[@]}" &
  wait_for "mariadb --no-defaults --socket='$dir/sock' -uroot -e 'select 1'" "MariaDB"
}

# A clean shutdown writes the buffer pool's page list for the next start; after a large
# write it flushes for a while, so it is waited for, not killed.
restart_mariadb() {
  local dir=$state/mariadb pid
  pid=$(cat "$dir/pid")
  mariadb-admin --no-defaults --socket="$dir/sock" -uroot shutdown
  while kill -0 "$pid" 2>/dev/null; do sleep 0.2; done
  run_mariadb
}

start_cups() {
  local dir=$state/cups receipt_port spare_port queue
  mkdir -p "$dir"/{spool,cache,state,tmp,log}
  # cupsd drops to lp for its folders and backends.
  chmod go+x "$state"
  chgrp -R lp "$dir"
  chmod -R g+w "$dir"
  cat >"$dir/cupsd.conf" <<CONF
Listen $dir/sock
Browsing No
WebInterface No
LogLevel info
<Location />
  Order allow,deny
  Allow all
</Location>
<Location /admin>
  Order allow,deny
  Allow all
</Location>
CONF
  cat >"$dir/cups-files.conf" <<CONF
ServerRoot $dir
RequestRoot $dir/spool
CacheDir $dir/cache
StateDir $dir/state
TempDir $dir/tmp
AccessLog $dir/log/access_log
ErrorLog $dir/log/error_log
PageLog $dir/log/page_log
Printcap $dir/printcap
User lp
Group lp
CONF
  cupsd -f -c "$dir/cupsd.conf" -s "$dir/cups-files.conf" &
  echo $! >"$dir/pid"
  export CUPS_SERVER=$dir/sock
  wait_for "LC_ALL=C lpstat -r | grep -qx 'scheduler is running'" "CUPS"
  # Two network receipt printers; the tests listen on their ports for what arrives.
  receipt_port=$(free_port $((24000 + RANDOM % 2000)))
  spare_port=$(free_port $((receipt_port + 1)))
  for queue in "receipt:$receipt_port" "spare:$spare_port"; do
    # Raw queues are deprecated upstream but still pass jobs through unchanged.
    lpadmin -p "${queue%%:*}" -E -v "socket://127.0.0.1:${queue##*:}" 2>"$dir/lpadmin.log" ||
      { cat "$dir/lpadmin.log" >&2; return 1; }
  done
  cat >>"$state/env" <<ENV
export CUPS_SERVER=$dir/sock
export VERDAN_TEST_RECEIPT_PORT=$receipt_port
export VERDAN_TEST_SPARE_PORT=$spare_port
ENV
}

start_prosody() {
  local dir=$state/prosody port
  mkdir -p "$dir/data"
  port=$(free_port $((26000 + RANDOM % 2000)))
  # The server's own certificate, and a second CA that did not sign it: a client trusting
  # only that one must refuse the server.
  openssl req -x509 -newkey rsa:2048 -nodes -days 30 -subj "/CN=localhost" \
    -addext "subjectAltName=DNS:localhost" -keyout "$dir/key.pem" -out "$dir/cert.pem" 2>/dev/null
  openssl req -x509 -newkey rsa:2048 -nodes -days 30 -subj "/CN=localhost" \
    -keyout "$dir/other-key.pem" -out "$dir/other-cert.pem" 2>/dev/null
  chmod 600 "$dir/key.pem"
  cat >"$dir/prosody.cfg.lua" <<CONF
run_as_root = true
daemonize = false
pidfile = "$dir/pid"
data_path = "$dir/data"
plugin_paths = {}
modules_enabled = { "roster"; "saslauth"; "tls"; "disco"; "ping"; "presence"; "message"; "posix" }
c2s_ports = { $port }
s2s_ports = {}
interfaces = { "127.0.0.1" }
c2s_require_encryption = true
authentication = "internal_hashed"
storage = "internal"
log = { { levels = { min = "info" }, to = "file", filename = "$dir/prosody.log" } }
VirtualHost "localhost"
  ssl = { key = "$dir/key.pem"; certificate = "$dir/cert.pem" }
CONF
  # Two stations of the shop and an account the shop does not know.
  for account in toko1 toko2 toko3; do
    prosodyctl --config "$dir/prosody.cfg.lua" register "$account" localhost "rahasia-$account" \
      >>"$dir/register.log" 2>&1
  done
  prosody --config "$dir/prosody.cfg.lua" >"$dir/stdout.log" 2>&1 &
  wait_for "(exec 3<>/dev/tcp/127.0.0.1/$port)" "prosody"
  cat >>"$state/env" <<ENV
export VERDAN_TEST_XMPP_HOST=localhost
export VERDAN_TEST_XMPP_PORT=$port
export VERDAN_TEST_XMPP_PASSWORD_PREFIX=rahasia-
export VERDAN_TEST_XMPP_CA=$dir/cert.pem
export VERDAN_TEST_XMPP_OTHER_CA=$dir/other-cert.pem
export VERDAN_TEST_XMPP_CONFIG=$dir/prosody.cfg.lua
ENV
}

stop_pidfile() {
  local pidfile=$1
  [ -f "$pidfile" ] || return 0
  local pid
  pid=$(cat "$pidfile")
  kill "$pid" 2>/dev/null || return 0
  for _ in $(seq 1 100); do kill -0 "$pid" 2>/dev/null || return 0; sleep 0.1; done
  kill -9 "$pid" 2>/dev/null || true
}

case $action in
  start)
    rm -rf "$state"
    mkdir -p "$state"
    : >"$state/env"
    start_mariadb
    start_cups
    start_prosody
    ;;
  stop)
    stop_pidfile "$state/mariadb/pid"
    stop_pidfile "$state/cups/pid"
    stop_pidfile "$state/prosody/pid"
    ;;
  restart-mariadb)
    restart_mariadb
    ;;
  *)
    echo "usage: $0 start|stop|restart-mariadb DIR" >&2
    exit 2
    ;;
esac
