#!/usr/bin/env bash
# Starts a local kelkka-scores for the game's data folder, unless one that takes this
# folder's secret already runs: on 127.0.0.1 at the port of the setting online.server_url,
# with SQLite in the player's data folder and the hash secret in the file of the setting
# online.secret_file (made on first use). When that port is held by a server for another
# folder, this folder's server gets a free port instead. Prints the base URL the game is to
# use on standard output. The server keeps running after the game; `stop` ends it.
# Usage: scripts/start-local-server.sh [start|stop] [PATH/TO/kelkka-scores [GAME ARGUMENTS]]
# A --data-dir DIR among the game's arguments names the player's folder, as it does for the
# game.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
action="${1:-start}"
server="${2:-$root/build/bin/kelkka-scores}"
shift $(($# < 2 ? $# : 2))
data_dir=""
while (($#)); do
  if [[ "$1" == --data-dir && $# -ge 2 ]]; then
    data_dir="$(realpath -m -- "$2")"
    shift
  fi
  shift
done

# The same rules as the game: settings from the asset folder, overridden by environment;
# the player's folder as in src/platform/core/Paths.h.
settings="${KELKKA_ASSETS:-$root/data}/settings.json"
# A string setting by its last name; both names occur once in the file.
setting() { sed -n "s/.*\"$1\"[[:space:]]*:[[:space:]]*\"\([^\"]*\)\".*/\1/p" "$settings"; }
data="${data_dir:-${KELKKA_DATA_DIR:-${XDG_DATA_HOME:-$HOME/.local/share}/kelkka}}"
url="${KELKKA_ONLINE_SERVER_URL:-$(setting server_url)}"
secret_file="${KELKKA_ONLINE_SECRET_FILE:-$(setting secret_file)}"
[[ "$secret_file" == /* ]] || secret_file="$data/$secret_file"
pid_file="$data/kelkka-scores.pid"
url_file="$data/kelkka-scores.url"
log="$data/kelkka-scores.log"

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
  rm -f "$pid_file" "$url_file"
  exit 0
fi

# Only a server of our own on this machine is ours to start.
if [[ ! "$url" =~ ^http://(127\.0\.0\.1|localhost):([0-9]+)/?$ ]]; then
  echo "$url"
  exit 0
fi
port="${BASH_REMATCH[2]}"

# The first status line of a GET of PATH on PORT.
status_of() (
  exec 3<>"/dev/tcp/127.0.0.1/$1" || exit 1
  printf 'GET %s HTTP/1.0\r\nHost: 127.0.0.1\r\n\r\n' "$2" >&3
  read -r -t 2 status <&3 && echo "$status"
)
healthy() { [[ "$(status_of "$1" /healthz 2>/dev/null)" == "HTTP/1."?" 200"* ]]; }
# The public crew's lookup, signed with this folder's secret: a server with another secret
# answers 403 to it.
takes_our_secret() {
  local secret hash
  secret="$(head -n 1 "$secret_file")"
  hash="$(printf '%s' "tundrafox$secret" | md5sum | cut -c1-32)"
  [[ "$(status_of "$1" "/fox/haeajoporukkatf.php?name=tundrafox&hash=$hash" 2>/dev/null)" \
      == "HTTP/1."?" 200"* ]]
}

mkdir -p "$data"
if [[ ! -s "$secret_file" ]]; then
  # 19 lower-case letters and digits, readable by the player only.
  secret="$(LC_ALL=C tr -dc 'a-z0-9' </dev/urandom 2>/dev/null | head -c 19 || true)"
  (umask 077 && printf '%s\n' "$secret" >"$secret_file")
fi

# This folder's own server, started earlier, on whatever port it got.
if running_pid >/dev/null && [[ -s "$url_file" ]]; then
  own="$(cat "$url_file")"
  if healthy "${own##*:}"; then
    echo "$own"
    exit 0
  fi
fi
listen="127.0.0.1:$port"
if healthy "$port"; then
  if takes_our_secret "$port"; then
    echo "http://127.0.0.1:$port"
    exit 0
  fi
  say "the server on port $port is another data folder's; starting one for $data on a free port"
  listen="127.0.0.1:0"
elif (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null; then
  say "port $port is taken by something that is not kelkka-scores; online play will fail"
  echo "$url"
  exit 0
fi
if [[ ! -x "$server" ]]; then
  say "no $server; online play will fail"
  echo "$url"
  exit 0
fi

# Its own session, so that stopping the game with Ctrl-C leaves the server running.
: >"$log"
setsid "$server" --listen "$listen" --db "sqlite:$data/scores.sqlite" \
  --secret-file "$secret_file" --threads 1 --access-log "$data/kelkka-scores-access.log" \
  >>"$log" 2>&1 </dev/null &
echo $! >"$pid_file"
for _ in $(seq 100); do
  got="$(sed -n 's/.*listening on 127\.0\.0\.1:\([0-9][0-9]*\).*/\1/p' "$log" | tail -n 1)"
  if [[ -n "$got" ]] && healthy "$got"; then
    echo "http://127.0.0.1:$got" | tee "$url_file"
    say "kelkka-scores listening on 127.0.0.1:$got (log: $log)"
    exit 0
  fi
  sleep 0.1
done
say "kelkka-scores did not start; see $log"
echo "$url"
