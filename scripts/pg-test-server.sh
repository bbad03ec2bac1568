#!/usr/bin/env bash
# The tests' own PostgreSQL server: `start FILE` makes a cluster in a new
# temporary folder and starts it listening on a Unix socket in that folder
# only (no TCP port), and writes the folder's name to FILE; `stop FILE` stops
# the server and removes the folder. The server refuses to run as root, so
# as root it runs as the unprivileged user `nobody`, which owns the folder.
# When no server package is installed, FILE says "missing" and the tests
# that need a server skip.
set -euo pipefail

action=${1:?start or stop}
location_file=${2:?the file that tells the tests where the server is}

server_bin() {
  local found
  found=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1 || true)
  [[ -n $found && -x $found/initdb && -x $found/pg_ctl ]] && echo "$found"
}

as_server_user() {
  if [[ $(id -u) -eq 0 ]]; then
    runuser -u nobody -- "$@"
  else
    "$@"
  fi
}

start() {
  local bin folder
  if ! bin=$(server_bin); then
    echo "missing" >"$location_file"
    echo "PostgreSQL server package not installed: the tests against a server skip"
    return 0
  fi
  folder=$(mktemp -d "${TMPDIR:-/tmp}/quelt-pg.XXXXXX")
  echo "$folder" >"$location_file"
  chmod 755 "$folder"
  [[ $(id -u) -eq 0 ]] && chown nobody "$folder"
  # Trust on the socket alone: the folder is the server's, and no TCP port listens.
  as_server_user "$bin/initdb" -D "$folder/data" -U quelt -A trust -E UTF8 --locale=C.UTF-8 --no-sync >"$folder/initdb.log"
  # The members of quelt_password_users log in by password, so that the tests see a server ask for one.
  printf 'local all +quelt_password_users scram-sha-256\nlocal all all trust\n' >"$folder/data/pg_hba.conf"
  # fsync off: the cluster lives for one test run and is removed after it.
  as_server_user "$bin/pg_ctl" -D "$folder/data" -l "$folder/server.log" -w -t 60 \
    -o "-c listen_addresses='' -k $folder -c fsync=off -c synchronous_commit=off -c full_page_writes=off" start
}

stop() {
  local bin folder
  folder=$(cat "$location_file" 2>/dev/null || true)
  rm -f "$location_file"
  [[ -z $folder || $folder == missing || ! -d $folder ]] && return 0
  if bin=$(server_bin) && [[ -f $folder/data/postmaster.pid ]]; then
    as_server_user "$bin/pg_ctl" -D "$folder/data" -m immediate -w stop || true
  fi
  rm -rf "$folder"
}

case $action in
  start) stop; start ;;
  stop) stop ;;
  *) echo "usage: $0 start|stop FILE" >&2; exit 2 ;;
esac
