#!/usr/bin/env bash
# Runs the browser build's HTTP service page in headless Chromium against a static server
# and checks how each request ended.
# usage: fetch_http_test.sh WEB_BIN_DIR [PORT]   (a free port when none is given)
set -euo pipefail
bin=$1
port=${2:-$(python3 -c "import socket; s = socket.socket(); s.bind(('127.0.0.1', 0)); print(s.getsockname()[1])")}
if [[ ! -f "$bin/kelkka_fetch_http_page.js" ]]; then
    echo "no browser build at $bin; build the web preset first"
    exit 0
fi
work=$(mktemp -d)
server=
cleanup() { [[ -n "$server" ]] && kill "$server" 2>/dev/null; rm -rf "$work"; }
trap cleanup EXIT
cp "$bin"/kelkka_fetch_http_page.js "$work/"
printf 'the answer is 42' > "$work/answer.txt"
printf '<!doctype html><body><script src="kelkka_fetch_http_page.js"></script></body>\n' > "$work/index.html"
python3 -m http.server "$port" --bind 127.0.0.1 --directory "$work" >/dev/null 2>&1 &
server=$!
for _ in $(seq 50); do
    python3 -c "import socket; socket.create_connection(('127.0.0.1', $port), 0.2)" 2>/dev/null && break
    sleep 0.1
done
flags=(--headless=new --disable-gpu --no-first-run --disable-background-networking
       --disable-component-update --disable-sync --user-data-dir="$work/profile"
       --virtual-time-budget=15000 --dump-dom)
[[ $(id -u) -eq 0 ]] && flags+=(--no-sandbox)
page=$(timeout 60 chromium "${flags[@]}" "http://127.0.0.1:$port/index.html" 2>/dev/null)
echo "$page"
expect() {
    grep -qF -- "$1" <<<"$page" || { echo "FAIL: the page has no line with: $1"; exit 1; }
}
expect "finished"
expect "answer done=1 status=200 error= body=the answer is 42"
expect "missing done=1 status=404 error=HTTP status 404 body="
expect "large done=1 status=200 error=the answer is larger than 8 bytes body="
expect "refused done=1 status=0 error="
grep -q "refused done=1 status=0 error=[^ ]" <<<"$page" || { echo "FAIL: a refused request has no error text"; exit 1; }
expect "abandoned released=1"
echo "fetch page: every request ended as expected"
