#!/usr/bin/env bash
# Installs what is missing, builds the program (not the tests) in Release in build-release/,
# apart from the tests' Debug build in build/, and starts Verdan in the current working folder.
# The first start in a folder creates the default SQLite database verdan.db (asking for
# the admin password) and a Setting.ini that connects to it.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
"$here/scripts/install-deps.sh"
BUILD_DIR=build-release BUILD_TYPE=Release "$here/scripts/build.sh" verdan report_templates
verdan="$here/build-release/app/verdan"

case "${1:-}" in -v | --version | -h | --help) exec "$verdan" "$@" ;; esac # no database needed
if [ ! -e Setting.ini ] && [ ! -e setting.ini ]; then
  [ -e verdan.db ] || "$verdan" --create-database --protocol sqlite-3 --database verdan.db
  (umask 077 && printf '[Koneksi]\nprot=sqlite-3\nDB=verdan.db\nKonekDB=Yes\n[Binding]\nsts=Server\n' >Setting.ini)
fi
exec "$verdan" "$@"
