#!/usr/bin/env bash
# Load benchmarks of kelkka-scores, side by side in one run on a shared machine:
#  1. fetch of a cached top-ten list against nginx serving the same bytes as a static file,
#     the same core for both, wrk on other cores, at 8 and 64 connections: ratios of
#     requests per second and of p99 latency;
#  2. posts per second with durable commits on SQLite and on PostgreSQL, the server as it is
#     against the server as it was at BASELINE_REF (built from that commit into a scratch
#     folder), taking turns round by round: ratios of posts per second.
# Usage: bench/server/run.sh [BUILD_DIR]   (default build/; needs wrk, nginx-light, postgresql)
# Settings: SERVER_CORE (2), POST_CORES (2-5), WRK_CORES (6-9), DURATION seconds (10), ROUNDS (3),
#           BASELINE_REF (b6d55fc: one commit per batch, the writer checkpointing and glibc
#           trimming after every statement), SKIP_FETCH=1 to measure posts only,
#           POST_CONNECTIONS ("64 256"), SKIP_PG=1 for SQLite only, PORT (the servers listen
#           on PORT and nginx on PORT+1; default: ports the kernel picks).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
server_core=${SERVER_CORE:-2}
post_cores=${POST_CORES:-2-5}
wrk_cores=${WRK_CORES:-6-9}
duration=${DURATION:-10}
rounds=${ROUNDS:-3}
baseline_ref=${BASELINE_REF:-b6d55fc}
scores="$build/bin/kelkka-scores"
targets_tool="$build/bin/bench_post_targets"
for tool in wrk nginx taskset curl md5sum "$scores" "$targets_tool"; do
  command -v "$tool" >/dev/null || { echo "missing: $tool" >&2; exit 1; }
done

work=$(mktemp -d /tmp/kelkka-bench.XXXXXX)
chmod 755 "$work"
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  [[ -d "$work/pg" ]] && "$root/tests/server/pg-cluster.sh" stop "$work/pg" || true
  rm -rf "$work"
}
trap cleanup EXIT

secret=$(head -c 64 /dev/urandom | md5sum | cut -c1-19)
printf '%s\n' "$secret" > "$work/secret"
chmod 600 "$work/secret"

# Starts kelkka-scores (or $binary) on the given cores with no rate limits and sets $port.
start_scores() {
  local cores=$1; shift
  local binary=${binary:-$scores} limits=(--post-rate 0 --create-rate 0)
  # Limits that a baseline from before them does not know.
  [[ "$("$binary" --help)" == *--post-ceiling* ]] && limits+=(--post-ceiling 0 --creates-per-hour 0)
  taskset -c "$cores" "$binary" --listen "127.0.0.1:${PORT:-0}" --secret-file "$work/secret" \
    --access-log off "${limits[@]}" "$@" > /dev/null 2> "$work/scores.log" &
  pids+=($!)
  for _ in $(seq 200); do
    port=$(grep -o 'listening on 127.0.0.1:[0-9]*' "$work/scores.log" | grep -o '[0-9]*$' || true)
    [[ -n "$port" ]] && return
    sleep 0.05
  done
  cat "$work/scores.log" >&2
  exit 1
}

stop_last() {
  kill "${pids[-1]}"
  wait "${pids[-1]}" 2>/dev/null || true
  unset 'pids[-1]'
}

# wrk's p99 in microseconds.
p99_us() {
  awk '$1 == "99%" { v = $2; u = v; gsub(/[0-9.]/, "", u); gsub(/[a-z]/, "", v);
       f = (u == "us") ? 1 : (u == "ms") ? 1000 : 1000000; printf "%.0f", v * f }'
}

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }

run_wrk() {  # connections url [script]
  local connections=$1 url=$2 threads=$(( $1 < 4 ? $1 : 4 ))
  local extra=()
  [[ -n "${3:-}" ]] && extra=(-s "$3")
  WRK_THREADS=$threads taskset -c "$wrk_cores" wrk -t"$threads" -c"$connections" \
    -d"${duration}s" --latency "${extra[@]}" "$url"
}

median() { sort -n | awk '{ v[NR] = $1 } END { printf "%.2f", (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

if [[ "${SKIP_FETCH:-}" != 1 ]]; then
echo "== fetch of a cached top-ten list: kelkka-scores vs nginx static file =="
echo "   server core $server_core (one event loop / one nginx worker), wrk on $wrk_cores, ${duration}s, $rounds rounds"
start_scores "$server_core" --threads 1 --db "sqlite:$work/fetch.sqlite"
level=levelcrewtf0
crew=tundrafox
# The targets take the courses in turn: every third is on the first, $level.
"$targets_tool" "$work/secret" 3000 | awk 'NR % 300 == 1' | head -10 > "$work/ten-posts"
while read -r target; do curl -sf "http://127.0.0.1:$port$target" >/dev/null; done < "$work/ten-posts"
fetch="/fox/displaycrewscorestf.php?levelName=$level&ajoporukka=$crew&hash=$(printf '%s' "$level$crew$secret" | md5sum | cut -c1-32)"
mkdir -p "$work/www/fox"
curl -sf "http://127.0.0.1:$port$fetch" > "$work/www/fox/displaycrewscorestf.php"
lines=$(wc -l < "$work/www/fox/displaycrewscorestf.php")
echo "   list: $lines lines, $(wc -c < "$work/www/fox/displaycrewscorestf.php") bytes"
[[ "$lines" -eq 10 ]] || { echo "expected a 10-line list" >&2; exit 1; }

cat > "$work/nginx.conf" <<NGINX
worker_processes 1;
daemon off;
pid $work/nginx.pid;
error_log $work/nginx-error.log;
events { worker_connections 4096; }
http {
  access_log off;
  keepalive_requests 100000000;
  client_body_temp_path $work/nginx-tmp;
  proxy_temp_path $work/nginx-tmp;
  fastcgi_temp_path $work/nginx-tmp;
  uwsgi_temp_path $work/nginx-tmp;
  scgi_temp_path $work/nginx-tmp;
  server {
    listen 127.0.0.1:0;
    root $work/www;
    location = /fox/displaycrewscorestf.php {
      default_type "text/plain; charset=utf-8";
      add_header Cache-Control no-store;
    }
  }
}
NGINX
# nginx cannot listen on port 0; take a free port from the kernel.
if [[ -n "${PORT:-}" ]]; then
  nginx_port=$((PORT + 1))
else
  while :; do
    nginx_port=$((20000 + RANDOM % 40000))
    (echo > "/dev/tcp/127.0.0.1/$nginx_port") 2>/dev/null || break
  done
fi
sed -i "s/listen 127.0.0.1:0;/listen 127.0.0.1:$nginx_port;/" "$work/nginx.conf"
mkdir -p "$work/nginx-tmp"
taskset -c "$server_core" nginx -p "$work" -c "$work/nginx.conf" > /dev/null 2>&1 &
pids+=($!)
for _ in $(seq 100); do curl -sf "http://127.0.0.1:$nginx_port$fetch" >/dev/null && break; sleep 0.05; done
cmp <(curl -sf "http://127.0.0.1:$nginx_port$fetch") <(curl -sf "http://127.0.0.1:$port$fetch") \
  || { echo "nginx and kelkka-scores answer different bytes" >&2; exit 1; }

printf '   %-5s %-6s %12s %12s %10s %10s %9s %9s\n' conns round scores_rps nginx_rps scores_p99 nginx_p99 rps_ratio p99_ratio
for connections in 8 64; do
  for round in $(seq "$rounds"); do
    # Servers take turns within a round so that drifting machine load hits both alike.
    s_out=$(run_wrk "$connections" "http://127.0.0.1:$port$fetch")
    n_out=$(run_wrk "$connections" "http://127.0.0.1:$nginx_port$fetch")
    s_rps=$(awk '/Requests\/sec/ {print $2}' <<< "$s_out")
    n_rps=$(awk '/Requests\/sec/ {print $2}' <<< "$n_out")
    s_p99=$(p99_us <<< "$s_out")
    n_p99=$(p99_us <<< "$n_out")
    printf '   %-5s %-6s %12.0f %12.0f %8sus %8sus %9.2f %9.2f\n' "$connections" "$round" \
      "$s_rps" "$n_rps" "$s_p99" "$n_p99" "$(ratio "$s_rps" "$n_rps")" "$(ratio "$s_p99" "$n_p99")"
    echo "$connections $(ratio "$s_rps" "$n_rps") $(ratio "$s_p99" "$n_p99")" >> "$work/ratios"
  done
done
# Medians, which a single disturbed round cannot move far.
for connections in 8 64; do
  printf '   median at %2s connections: requests/s %s x nginx, p99 %s x nginx\n' "$connections" \
    "$(awk -v c="$connections" '$1 == c { print $2 }' "$work/ratios" | median)" \
    "$(awk -v c="$connections" '$1 == c { print $3 }' "$work/ratios" | median)"
done
stop_last  # nginx
stop_last  # kelkka-scores

fi

echo
echo "== posts per second, durable commits (each answered post is on disk): now vs $baseline_ref =="
mkdir -p "$work/baseline-src"
git -C "$root" archive "$baseline_ref" | tar -x -C "$work/baseline-src"
cmake -S "$work/baseline-src" -B "$work/baseline-build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache > "$work/baseline.log"
cmake --build "$work/baseline-build" --target kelkka-scores -j4 >> "$work/baseline.log"
baseline="$work/baseline-build/bin/kelkka-scores"
echo "   server on cores $post_cores (two event loops), wrk on $wrk_cores, ${duration}s, $rounds rounds"
"$targets_tool" "$work/secret" $((duration * 60000)) > "$work/posts"
posts_per_second() {  # connections; prints posts/s, non-2xx count
  local out
  out=$(TARGETS_FILE="$work/posts" run_wrk "$1" "http://127.0.0.1:$port" "$here/replay.lua")
  echo "$(awk '/Requests\/sec/ {print $2}' <<< "$out") $(awk '/Non-2xx/ {print $5}' <<< "$out")"
}
post_round() {  # label database-url-maker connections
  local label=$1 make_db=$2 connections=$3 round
  printf '   %-36s %5s %6s %12s %12s %7s\n' store conns round now_posts/s before_posts/s ratio
  for round in $(seq "$rounds"); do
    local rates=()
    for which in now before; do
      local binary=$scores
      [[ $which == before ]] && binary=$baseline
      binary=$binary start_scores "$post_cores" --threads 2 --db "$($make_db "${which}${connections}_$round")" \
        --sqlite-sync full
      read -r rate bad <<< "$(posts_per_second "$connections")"
      [[ -n "$bad" ]] && echo "   $which: $bad answers were not 2xx" >&2
      rates+=("$rate")
      stop_last
    done
    printf '   %-36s %5s %6s %12.0f %12.0f %7s\n' "$label" "$connections" "$round" "${rates[0]}" \
      "${rates[1]}" "$(ratio "${rates[0]}" "${rates[1]}")"
    echo "$label $connections $(ratio "${rates[0]}" "${rates[1]}") ${rates[0]}" >> "$work/post-ratios"
  done
  printf '   median: %s x before, %s posts/s now\n' \
    "$(awk -v l="$label" -v c="$connections" '$0 ~ l && $(NF-2) == c { print $(NF-1) }' "$work/post-ratios" | median)" \
    "$(awk -v l="$label" -v c="$connections" '$0 ~ l && $(NF-2) == c { print $NF }' "$work/post-ratios" | median)"
}
sqlite_db() { echo "sqlite:$work/posts-$1.sqlite"; }
for connections in ${POST_CONNECTIONS:-64 256}; do
  post_round "SQLite, WAL, synchronous=FULL" sqlite_db "$connections"
done

if [[ "${SKIP_PG:-}" == 1 ]]; then
  :
elif command -v runuser >/dev/null && ls /usr/lib/postgresql/*/bin/initdb >/dev/null 2>&1; then
  "$root/tests/server/pg-cluster.sh" start "$work/pg"
  pg_db() {
    runuser -u postgres -- psql -q -h "$work/pg" -d postgres -c "CREATE DATABASE posts_$1" >/dev/null
    echo "postgresql:///posts_$1?host=$work/pg&port=5432&user=postgres"
  }
  for connections in ${POST_CONNECTIONS:-64 256}; do
    post_round "PostgreSQL, synchronous_commit=on" pg_db "$connections"
  done
else
  echo "   PostgreSQL: not installed, skipped"
fi
