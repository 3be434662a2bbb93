#!/usr/bin/env bash
# Starts a local kelkka-scores for the game, unless one already answers at the game's
# address: on 127.0.0.1 at the port of the setting online.server_url, with SQLite in the
# player's data folder and the hash secret in the file of the setting online.secret_file
# (made on first use). The server keeps running after the game; `stop` ends it.
# Usage: scripts/start-local-server.sh [start|stop] [PATH/TO/kelkka-scores]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
action="${1:-start}"
server="${2:-$root/build/bin/kelkka-scores}"

# The same rules as the game: settings from the asset folder, overridden by environment;
# the player's folder as in src/platform/core/Paths.h.
settings="${KELKKA_ASSETS:-$root/data}/settings.json"
# A string setting by its last name; both names occur once in the file.
setting() { sed -n "s/.*\"$1\"[[:space:]]*:[[:space:]]*\"\([^\"]*\)\".*/\1/p" "$settings"; }
data="${KELKKA_DATA_DIR:-${XDG_DATA_HOME:-$HOME/.local/share}/kelkka}"
url="${KELKKA_ONLINE_SERVER_URL:-$(setting server_url)}"
secret_file="${KELKKA_ONLINE_SECRET_FILE:-$(setting secret_file)}"
[[ "$secret_file" == /* ]] || secret_file="$data/$secret_file"
pid_file="$data/kelkka-scores.pid"

say() { echo "start-local-server: $*" >&2; }

running_pid() {
  [[ -f "$pid_file" ]] || return 1
  local pid
  pid="$(cat "$pid_file")"
  [[ "$(cat "/proc/$pid/comm" 2>/dev/null)" == kelkka-scores ]] && echo "$pid"
}

if [[ "$action" == stop ]]; then
  if pid="$(running_pid)"; then
    kill "$pid"
    say "stopped kelkka-scores ($pid)"
  fi
  rm -f "$pid_file"
  exit 0
fi

# Only a server of our own on this machine is ours to start.
if [[ ! "$url" =~ ^http://(127\.0\.0\.1|localhost):([0-9]+)/?$ ]]; then
  exit 0
fi
port="${BASH_REMATCH[2]}"
healthy() (
  exec 3<>"/dev/tcp/127.0.0.1/$port" || exit 1
  printf 'GET /healthz HTTP/1.0\r\nHost: 127.0.0.1\r\n\r\n' >&3
  read -r -t 2 status <&3 && [[ "$status" == "HTTP/1."?" 200"* ]]
)
if healthy 2>/dev/null; then
  exit 0
fi
if (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null; then
  say "port $port is taken by something that is not kelkka-scores; online play will fail"
  exit 0
fi
if [[ ! -x "$server" ]]; then
  say "no $server; online play will fail"
  exit 0
fi

mkdir -p "$data"
if [[ ! -s "$secret_file" ]]; then
  # 19 lower-case letters and digits, readable by the player only.
  secret="$(LC_ALL=C tr -dc 'a-z0-9' </dev/urandom 2>/dev/null | head -c 19 || true)"
  (umask 077 && printf '%s\n' "$secret" >"$secret_file")
fi

# Its own session, so that stopping the game with Ctrl-C leaves the server running.
setsid "$server" --listen "127.0.0.1:$port" --db "sqlite:$data/scores.sqlite" \
  --secret-file "$secret_file" --threads 1 --access-log "$data/kelkka-scores-access.log" \
  >>"$data/kelkka-scores.log" 2>&1 </dev/null &
echo $! >"$pid_file"
for _ in $(seq 100); do
  if healthy 2>/dev/null; then
    say "kelkka-scores listening on 127.0.0.1:$port (log: $data/kelkka-scores.log)"
    exit 0
  fi
  sleep 0.1
done
say "kelkka-scores did not start; see $data/kelkka-scores.log"
