#!/usr/bin/env bash
# Builds the libraries the web build links (SDL2, SDL2_image, FreeType, SDL2_ttf, Box2D,
# SQLite, OpenSSL's libcrypto, ICU) for the browser with emscripten, from Debian's own source
# packages. Nothing is downloaded from anywhere but the Debian archive, and emscripten's
# download-based ports are never used.
#
# The result goes to a cache folder (default ~/.cache/kelkka-web-deps, or $KELKKA_WEB_DEPS)
# with an include/ and lib/ tree; a library already built there is not built again, so only
# the first run pays (about ten minutes here). The folder's `recipe` file holds this script's
# SHA-256: cmake/Web.cmake runs the script again when it differs, and then every library is
# built again over the old one from the sources and build folders kept in src/.
#
# usage: scripts/build-web-deps.sh [PREFIX]
set -euo pipefail

prefix=${1:-${KELKKA_WEB_DEPS:-${XDG_CACHE_HOME:-$HOME/.cache}/kelkka-web-deps}}
jobs=${KELKKA_WEB_JOBS:-4}
src="$prefix/src"
mkdir -p "$prefix/include" "$prefix/lib" "$src"

# Debian's node needs to be told where Debian's JavaScript modules (acorn) are.
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}

sudo_if_needed() { if [[ $(id -u) -eq 0 ]]; then "$@"; else sudo "$@"; fi; }

recipe=$(sha256sum "${BASH_SOURCE[0]}" | cut -d' ' -f1)
# One build at a time: builds of several worktrees share the folder.
exec 9>"$prefix/.lock"
flock 9
fresh=0
[[ "$(cat "$prefix/recipe" 2>/dev/null)" == "$recipe" ]] && fresh=1

have() { ((fresh)) && [[ -f "$prefix/lib/$1" ]]; }

ensure_tools() {
    local missing=()
    command -v emcc >/dev/null || missing+=(emscripten)
    command -v icupkg >/dev/null || missing+=(icu-devtools)
    command -v dpkg-source >/dev/null || missing+=(dpkg-dev)
    command -v cmake >/dev/null || missing+=(cmake)
    if ((${#missing[@]})); then
        sudo_if_needed apt-get install -y -o DPkg::Lock::Timeout=600 "${missing[@]}"
    fi
}

# apt-get source needs a deb-src entry for the archive; add one beside the deb entry if
# there is none.
ensure_deb_src() {
    if grep -rqsE '^(deb-src|Types:.*deb-src)' /etc/apt/sources.list /etc/apt/sources.list.d/; then
        return
    fi
    echo "build-web-deps: adding a deb-src entry for the Debian archive" >&2
    local codename
    codename=$(. /etc/os-release && echo "$VERSION_CODENAME")
    printf 'Types: deb-src\nURIs: http://deb.debian.org/debian\nSuites: %s\nComponents: main\nSigned-By: /usr/share/keyrings/debian-archive-keyring.gpg\n' \
        "$codename" | sudo_if_needed tee /etc/apt/sources.list.d/kelkka-deb-src.sources >/dev/null
    sudo_if_needed apt-get update -o DPkg::Lock::Timeout=600 >/dev/null
}

# Unpacks a Debian source package into $src once and prints its folder.
fetch() {
    local package=$1
    local dir
    dir=$(find "$src" -maxdepth 1 -mindepth 1 -type d -name "${2:-$package}-[0-9]*" | head -1)
    if [[ -z "$dir" ]]; then
        (cd "$src" && apt-get source -qq "$package" >/dev/null 2>&1) ||
            (cd "$src" && apt-get source "$package")
        dir=$(find "$src" -maxdepth 1 -mindepth 1 -type d -name "${2:-$package}-[0-9]*" | head -1)
    fi
    [[ -n "$dir" ]] || { echo "build-web-deps: no source folder for $package" >&2; exit 1; }
    echo "$dir"
}

cmake_web() {
    local dir=$1
    shift
    emcmake cmake -S "$dir" -B "$dir/build-web" -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" \
        -DCMAKE_FIND_ROOT_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF "$@" >/dev/null
    cmake --build "$dir/build-web" -j "$jobs" >/dev/null
    cmake --install "$dir/build-web" >/dev/null
}

build_sdl2() {
    have libSDL2.a && return
    local dir
    dir=$(fetch libsdl2)
    cmake_web "$dir" -DSDL_STATIC=ON -DSDL_SHARED=OFF -DSDL_THREADS=OFF -DSDL_TEST=OFF
}

build_sdl2_image() {
    have libSDL2_image.a && return
    local dir
    dir=$(fetch libsdl2-image)
    cmake_web "$dir" -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_SAMPLES=OFF \
        -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF \
        -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_SVG=ON \
        -DSDL2_DIR="$prefix/lib/cmake/SDL2"
}

build_freetype() {
    have libfreetype.a && return
    local dir
    dir=$(fetch freetype)
    cmake_web "$dir" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
        -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
}

build_sdl2_ttf() {
    have libSDL2_ttf.a && return
    local dir
    dir=$(fetch libsdl2-ttf)
    cmake_web "$dir" -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_SAMPLES=OFF \
        -DSDL2_DIR="$prefix/lib/cmake/SDL2" -DFreetype_DIR="$prefix/lib/cmake/freetype"
}

build_box2d() {
    have libbox2d.a && return
    local dir
    dir=$(fetch box2d)
    cmake_web "$dir" -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_DOCS=OFF
}

# SQLite's amalgamation is made natively, then compiled once for the browser without threads.
build_sqlite() {
    have libsqlite3.a && return
    local dir
    dir=$(fetch sqlite3)
    if [[ ! -f "$dir/sqlite3.c" ]]; then
        (cd "$dir" && ./configure >/dev/null && make -j "$jobs" sqlite3.c >/dev/null)
    fi
    emcc -O2 -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -c "$dir/sqlite3.c" -o "$dir/sqlite3-web.o"
    emar rcs "$prefix/lib/libsqlite3.a" "$dir/sqlite3-web.o"
    cp "$dir/sqlite3.h" "$dir/sqlite3ext.h" "$prefix/include/"
}

# Only libcrypto (digests, AES, Base64) is needed; no assembly, threads, sockets or engines.
build_openssl() {
    have libcrypto.a && return
    local dir
    dir=$(fetch openssl)
    (cd "$dir" &&
        emconfigure ./Configure linux-generic32 no-asm no-threads no-shared no-dso no-engine \
            no-async no-sock no-tests --prefix="$prefix" --libdir=lib >/dev/null &&
        emmake make -j "$jobs" build_libs CROSS_COMPILE= >/dev/null)
    cp "$dir/libcrypto.a" "$prefix/lib/"
    rm -rf "$prefix/include/openssl"
    cp -r "$dir/include/openssl" "$prefix/include/"
}

# ICU's common and i18n libraries are compiled straight from their source lists: its
# configure wants a native ICU build to cross-compile with, and only the libraries are
# needed. Its data is cut down to the confusables table. The name rules need nothing else:
# the normalisation and character-property tables are compiled into the library itself.
build_icu() {
    have libicudata.a && return
    local dir
    dir=$(fetch icu)/source
    local out="$dir/build-web"
    mkdir -p "$out/common" "$out/i18n"
    local flags=(-O2 -w -std=c++17 -DU_STATIC_IMPLEMENTATION -DU_ENABLE_DYLOAD=0
                 -DU_HAVE_STRTOD_L=0 -I"$dir/common")
    local part
    for part in common i18n; do
        local defines=(-DU_COMMON_IMPLEMENTATION)
        [[ $part == i18n ]] && defines=(-DU_I18N_IMPLEMENTATION -I"$dir/i18n")
        (cd "$dir/$part" && xargs -P "$jobs" -I{} sh -c \
            'source=$0 out=$1; shift; emcc "$@" -c "$source" -o "$out/${source%.cpp}.o"' {} "$out/$part" \
            "${flags[@]}" "${defines[@]}" <sources.txt)
        rm -f "$out/libicu-$part.a"
        emar rcs "$out/libicu-$part.a" "$out/$part"/*.o
    done
    local version=72 data="$dir/data/in/icudt72l.dat"
    local listed
    listed=$(icupkg -l "$data" | grep -x confusables.cfu)
    [[ -n "$listed" ]] || { echo "build-web-deps: no confusables table in $data" >&2; exit 1; }
    rm -rf "$out/data" && mkdir -p "$out/data/items"
    icupkg -x confusables.cfu -d "$out/data/items" "$data"
    echo confusables.cfu >"$out/data/list.txt"
    icupkg -a "$out/data/list.txt" -s "$out/data/items" new "$out/data/icudt${version}l.dat"
    # The library looks for the symbol icudt72_dat; genccode names it after the file.
    cp "$out/data/icudt${version}l.dat" "$out/data/icudt${version}.dat"
    genccode -d "$out/data" "$out/data/icudt${version}.dat"
    emcc -O2 -I"$dir/common" -c "$out/data/icudt${version}_dat.c" -o "$out/data/icudata.o"
    cp "$out/libicu-common.a" "$prefix/lib/libicuuc.a"
    cp "$out/libicu-i18n.a" "$prefix/lib/libicui18n.a"
    rm -rf "$prefix/include/unicode" && mkdir -p "$prefix/include/unicode"
    cp "$dir/common/unicode/"*.h "$dir/i18n/unicode/"*.h "$prefix/include/unicode/"
    emar rcs "$prefix/lib/libicudata.a" "$out/data/icudata.o"
}

ensure_tools
ensure_deb_src
build_sdl2
build_sdl2_image
build_freetype
build_sdl2_ttf
build_box2d
build_sqlite
build_openssl
build_icu
echo "$recipe" >"$prefix/recipe"
echo "$prefix"
