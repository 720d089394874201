#!/usr/bin/env bash
# Installs what is missing, builds, starts the test services and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh --tests
./scripts/build.sh

state=$(mktemp -d /tmp/verdan-test-services.XXXXXX)
trap './scripts/test-services.sh stop "$state"; rm -rf "$state"' EXIT
VERDAN_TEST_MARIADB_BINLOG=1 ./scripts/test-services.sh start "$state"
# shellcheck disable=SC1091
source "$state/env"
export VERDAN_REQUIRE_MYSQL=1 VERDAN_REQUIRE_CUPS=1 VERDAN_REQUIRE_XMPP=1 QT_QPA_PLATFORM=offscreen TZ=Asia/Jakarta LC_ALL=C.UTF-8

ctest --test-dir build --output-on-failure -j "$(nproc)" --timeout 300
