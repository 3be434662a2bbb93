#!/usr/bin/env bash
# Lays out the browser build as kelkka-scores serves it at /play/: the program's files under
# names that carry a hash of their content (so they can be cached for good), the page that
# names them (cached briefly), and a gzip and a brotli copy of each beside it.
#
# usage: scripts/package-web.sh BUILD_BIN_DIR PAGE_DIR OUT_DIR
set -euo pipefail
bin=$1 page=$2 out=$3
staging="$out.new"
rm -rf "$staging"
mkdir -p "$staging"

hashed() {  # prints the hashed name of $1 copied into the staging folder
    local file=$1
    local name stem ext hash
    name=$(basename "$file")
    stem=${name%%.*}
    ext=${name#*.}
    hash=$(sha256sum "$file" | cut -c1-16)
    cp "$file" "$staging/$stem.$hash.$ext"
    echo "$stem.$hash.$ext"
}

wasm=$(hashed "$bin/kelkka.wasm")
data=$(hashed "$bin/kelkka.data")
js=$(hashed "$bin/kelkka.js")
page_js=$(hashed "$page/kelkka-page.js")
files="{\"kelkka.wasm\": \"$wasm\", \"kelkka.data\": \"$data\"}"
sed -e "s|<script src=\"kelkka-page.js\"></script>|<script>window.kelkkaFiles = $files;</script>\n<script src=\"$page_js\"></script>|" \
    -e "s|@KELKKA_JS@|$js|" "$page/index.html" >"$staging/index.html"

for file in "$staging"/*; do
    gzip -9 -n -k "$file"
    brotli -q 11 -k "$file"
done
rm -rf "$out"
mv "$staging" "$out"
