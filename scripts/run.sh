#!/usr/bin/env bash
# Installs what is missing, builds the program (not the tests), and starts Verdan in the
# current working folder.
# The first start in a folder creates the default SQLite database verdan.db (asking for
# the admin password) and a Setting.ini that connects to it.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
"$here/scripts/install-deps.sh"
"$here/scripts/build.sh" verdan report_templates
verdan="$here/build/app/verdan"

if [ ! -e Setting.ini ] && [ ! -e setting.ini ]; then
  [ -e verdan.db ] || "$verdan" --create-database --protocol sqlite-3 --database verdan.db
  (umask 077 && printf '[Koneksi]\nprot=sqlite-3\nDB=verdan.db\nKonekDB=Yes\n[Binding]\nsts=Server\n' >Setting.ini)
fi
exec "$verdan" "$@"
