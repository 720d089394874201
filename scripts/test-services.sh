#!/usr/bin/env bash
# Starts or stops the private servers the tests use, all on loopback in one state folder.
#   test-services.sh start DIR   -> writes DIR/env with the variables the tests read
#   test-services.sh stop DIR
set -euo pipefail

action=${1:?start or stop}
state=${2:?state folder}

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
  local dir=$state/mariadb port
  mkdir -p "$dir"
  port=$(free_port $((33061 + RANDOM % 2000)))
  mariadb-install-db --no-defaults --datadir="$dir/data" --auth-root-authentication-method=normal \
    --skip-test-db >"$dir/install.log" 2>&1
  # The server's clock zone is the tests' own, as a shop's server shares its tills' zone:
  # now() and curdate() in statements, and column defaults, must agree with the program.
  TZ=Asia/Jakarta mariadbd --no-defaults --datadir="$dir/data" --socket="$dir/sock" --port="$port" \
    --bind-address=127.0.0.1 --user=root --pid-file="$dir/pid" --log-error="$dir/error.log" \
    --innodb-buffer-pool-size=128M --innodb-flush-log-at-trx-commit=2 --skip-log-bin &
  wait_for "mariadb --no-defaults --socket='$dir/sock' -uroot -e 'select 1'" "MariaDB"
  # A test user with a password, so tests can also see a wrong password fail.
  mariadb --no-defaults --socket="$dir/sock" -uroot -e "
    CREATE USER 'verdan'@'127.0.0.1' IDENTIFIED BY 'verdan-test';
    GRANT ALL PRIVILEGES ON *.* TO 'verdan'@'127.0.0.1' WITH GRANT OPTION;"
  cat >>"$state/env" <<ENV
export VERDAN_TEST_MYSQL_HOST=127.0.0.1
export VERDAN_TEST_MYSQL_PORT=$port
export VERDAN_TEST_MYSQL_USER=verdan
export VERDAN_TEST_MYSQL_PASSWORD=verdan-test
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
    ;;
  stop)
    stop_pidfile "$state/mariadb/pid"
    ;;
  *)
    echo "usage: $0 start|stop DIR" >&2
    exit 2
    ;;
esac
