#!/usr/bin/env bash
# Installs everything the build and the three test tiers need on a Debian 12 machine, and
# builds the Windows-side libraries (libjpeg-turbo, libxml2, GoogleTest) from Debian's own
# sources with the MinGW-w64 toolchain. Every step is skipped when its result is already there,
# so a second run costs a few seconds.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
deps="$root/build/deps"
prefix="$deps/mingw"
mkdir -p "$deps/src" "$prefix/lib" "$prefix/include"

log() { printf '[setup] %s\n' "$*" >&2; }
as_root() { if [ "$(id -u)" = 0 ]; then "$@"; else sudo "$@"; fi; }

packages=(
  build-essential cmake ninja-build pkg-config dpkg-dev
  mingw-w64 g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix
  libgtest-dev libgmock-dev googletest libbenchmark-dev libjpeg62-turbo-dev libxml2-dev
  wine wine64 fonts-wine xvfb xauth x11-utils xdotool imagemagick fonts-wqy-microhei locales zip nsis
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  log "installing: ${missing[*]}"
  as_root apt-get update -qq
  as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

# Wine's code page follows LC_ALL: the Chinese runs (code page 936) need the zh_CN.UTF-8 locale
# generated, the Western ones (code page 1252) en_US.UTF-8.
for loc in zh_CN en_US; do
  if ! locale -a 2>/dev/null | grep -qi "^$loc.utf8$"; then
    log "generating $loc.UTF-8 locale"
    as_root sed -i "s/^# *\($loc.UTF-8 UTF-8\)/\1/" /etc/locale.gen 2>/dev/null || true
    grep -q "^$loc.UTF-8 UTF-8" /etc/locale.gen 2>/dev/null || echo "$loc.UTF-8 UTF-8" | as_root tee -a /etc/locale.gen >/dev/null
    as_root locale-gen >/dev/null
  fi
done

# deb-src entries, derived from the machine's own apt sources.
have_src() { grep -rqsE '^(Types:.*deb-src|deb-src )' /etc/apt/sources.list /etc/apt/sources.list.d/; }
if ! have_src; then
  log "adding deb-src entries"
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] || continue
    sed 's/^Types: *deb$/Types: deb-src/' "$f" | as_root tee "/etc/apt/sources.list.d/src-$(basename "$f")" >/dev/null
  done
  if [ -f /etc/apt/sources.list ]; then
    grep -E '^deb ' /etc/apt/sources.list | sed 's/^deb /deb-src /' | as_root tee /etc/apt/sources.list.d/src-list.list >/dev/null || true
  fi
  as_root apt-get update -qq
fi

fetch_source() {  # $1 = source package, $2 = folder glob
  local dir
  dir=$(ls -d "$deps/src/"$2 2>/dev/null | head -n1 || true)
  if [ -z "$dir" ]; then
    log "apt-get source $1"
    (cd "$deps/src" && apt-get source -qq "$1" >/dev/null 2>&1) || { log "apt-get source $1 failed"; return 1; }
    dir=$(ls -d "$deps/src/"$2 | head -n1)
  fi
  echo "$dir"
}

cc=x86_64-w64-mingw32-gcc-posix
cxx=x86_64-w64-mingw32-g++-posix
toolchain="$root/cmake/mingw-w64-x86_64.cmake"

# libjpeg-turbo: static, without the SIMD part (that would need nasm).
if [ ! -f "$prefix/lib/libjpeg.a" ]; then
  src=$(fetch_source libjpeg-turbo 'libjpeg-turbo-*/')
  log "building libjpeg-turbo for Windows"
  rm -rf "$deps/jpeg-build"
  cmake -S "$src" -B "$deps/jpeg-build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -Wno-dev -DCMAKE_BUILD_TYPE=Release -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_SIMD=OFF \
    -DWITH_TURBOJPEG=OFF -DWITH_JAVA=OFF -DCMAKE_INSTALL_PREFIX=/jpeg \
    -DCMAKE_INSTALL_LIBDIR=lib -DCMAKE_INSTALL_INCLUDEDIR=include >/dev/null
  cmake --build "$deps/jpeg-build" --target jpeg-static >/dev/null
  cp "$deps/jpeg-build/libjpeg.a" "$prefix/lib/"
  cp "$src"/jpeglib.h "$src"/jmorecfg.h "$src"/jerror.h "$deps/jpeg-build/jconfig.h" "$prefix/include/"
fi

# libxml2: static, for its HTML parser only. Every optional part but HTML, TREE and THREADS is
# switched off (THREADS must stay: its Windows code does not compile without it); with function
# and data sections the program's link drops what the parser does not reach. Users compile with
# -DLIBXML_STATIC. Installed by hand (library and headers only) so that nothing else of it lands
# in the shared prefix.
if [ ! -f "$prefix/lib/libxml2.a" ]; then
  src=$(fetch_source libxml2 'libxml2-*/')
  log "building libxml2 for Windows"
  rm -rf "$deps/libxml2-build"
  options=()
  for option in $(grep -o '^option(LIBXML2_WITH_[A-Z0-9_]*' "$src/CMakeLists.txt" | sed 's/^option(//'); do
    case "$option" in
      LIBXML2_WITH_HTML|LIBXML2_WITH_TREE|LIBXML2_WITH_THREADS) options+=("-D$option=ON") ;;
      *) options+=("-D$option=OFF") ;;
    esac
  done
  cmake -S "$src" -B "$deps/libxml2-build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -Wno-dev -DCMAKE_BUILD_TYPE=MinSizeRel -DBUILD_SHARED_LIBS=OFF "${options[@]}" \
    -DCMAKE_C_FLAGS="-ffunction-sections -fdata-sections" -DCMAKE_INSTALL_PREFIX=/libxml2 \
    -DCMAKE_INSTALL_LIBDIR=lib -DCMAKE_INSTALL_INCLUDEDIR=include >/dev/null
  cmake --build "$deps/libxml2-build" --target LibXml2 >/dev/null
  mkdir -p "$prefix/include/libxml2/libxml"
  cp "$src"/include/libxml/*.h "$prefix/include/libxml2/libxml/"
  # The configured version header (the source tree holds one with every part switched on).
  cp "$deps/libxml2-build/libxml/xmlversion.h" "$prefix/include/libxml2/libxml/"
  cp "$deps/libxml2-build/libxml2.a" "$prefix/lib/"
fi

# GoogleTest for the Windows test executable, from Debian's /usr/src/googletest.
if [ ! -f "$prefix/lib/libgtest.a" ]; then
  log "building GoogleTest for Windows"
  rm -rf "$deps/gtest-build"
  cmake -S /usr/src/googletest -B "$deps/gtest-build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" -Dgtest_disable_pthreads=OFF >/dev/null
  cmake --build "$deps/gtest-build" >/dev/null
  cmake --install "$deps/gtest-build" >/dev/null
fi
log "ready"
