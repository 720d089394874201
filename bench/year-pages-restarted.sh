#!/usr/bin/env bash
# Each year page's first opening by a new program on a MariaDB server just restarted, as a
# shop's server starts every morning: its buffer pool saved at shutdown and loaded at start
# (MariaDB's defaults), after a day of sales and after the sales summary's rebuild.
#   bench/year-pages-restarted.sh STATE-DIR [size options of verdan_bench...]
# STATE-DIR holds the private servers of scripts/test-services.sh; the server restarts with
# the pool of VERDAN_TEST_MARIADB_POOL (5G for the busy year; the test services default to 1G).
set -euo pipefail
cd "$(dirname "$0")/.."
state=${1:?state folder of scripts/test-services.sh}
shift
source "$state/env"
bench=${VERDAN_BENCH:-build-release/bench/verdan_bench} # another build while this one is rebuilt
sql() { mariadb --no-defaults --socket="$state/mariadb/sock" -uroot -N -e "$1"; }

# Each page's name in the bench's table and its figure's filter.
pages=(
  "sales report GLOBAL|report-sales-report-GLOBAL-opening"
  "sales report PER NOTA|report-sales-report-PER-NOTA-opening"
  "purchase report Global|report-purchase-report-Global-opening"
  "profit Periode (per item), a year|report-profit-Periode.*-opening"
  "profit Per Bulan, a year|report-profit-Per-Bulan.*-opening"
  "profit Global, a year|report-profit-Global.*-opening"
)

# Restarts the server and waits until it has loaded its saved pool.
restart() {
  local started=$SECONDS status
  ./scripts/test-services.sh restart-mariadb "$state"
  until status=$(sql "show status like 'Innodb_buffer_pool_load_status'" | cut -f2) &&
    [[ $status == *completed* || $status == *"not found"* || $status == *rror* ]]; do
    sleep 0.5
  done
  echo "  restarted in $((SECONDS - started)) s: $status"
}

# Each page after a restart that loads the pool saved after the day's work: the restarts
# between the pages keep that saved list, so no page finds another page's reads.
open_pages() {
  sql "set global innodb_buffer_pool_dump_at_shutdown=on"
  restart
  for page in "${pages[@]}"; do
    sql "set global innodb_buffer_pool_dump_at_shutdown=off"
    restart
    "$bench" --protocol mysql "$@" --benchmark_filter="${page#*|}" 2>/dev/null |
      grep -F "| ${page%%|*}: first opening |" || echo "| ${page%%|*}: failed |"
  done
}

echo "after a day of sales (the sale-save figure's sales, taken out again):"
"$bench" --protocol mysql "$@" --benchmark_filter=sale-save >/dev/null 2>&1
open_pages "$@"
echo "after the sales summary's rebuild (a till selling meanwhile):"
"$bench" --protocol mysql "$@" --summary-rebuild 2>/dev/null | grep -i "rebuild" || true
open_pages "$@"
