# Shared by ./run and ./test: install what is missing, configure and build.
set -euo pipefail

TAVRO_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

# The compiler cache keys on paths relative to the project root, so another clone on this machine (as CI builds)
# finds what earlier builds compiled. The areas use precompiled headers, which ccache only caches with this
# sloppiness; and debug builds would key on the build folder unless the folder is left out of the key.
export CCACHE_BASEDIR="$TAVRO_ROOT"
export CCACHE_SLOPPINESS="${CCACHE_SLOPPINESS:-pch_defines,time_macros}"
export CCACHE_NOHASHDIR="${CCACHE_NOHASHDIR:-true}"
# Each lookup hashes every header the unit includes; the inode cache keeps those hashes between compilations (a build
# from the cache on 2 cores: 71 → 30 s).
export CCACHE_INODECACHE="${CCACHE_INODECACHE:-true}"
# Two full builds (plain and sanitizer) with debug information outgrow ccache's 5 GB default.
export CCACHE_MAXSIZE="${CCACHE_MAXSIZE:-20G}"

TAVRO_PACKAGES=(
    g++ cmake ninja-build pkg-config ccache
    qt6-base-dev libqt6sql6-sqlite libsqlite3-dev libgtest-dev
    qt6-multimedia-dev qt6-image-formats-plugins libgl-dev
    fonts-noto-cjk xdg-utils cups-client ffmpeg mdbtools-dev
    xvfb xauth x11-utils qt6-translations-l10n desktop-file-utils
    libturbojpeg0-dev libtiff-tools poppler-utils
    libsodium-dev libxlsxwriter-dev libzip-dev sqlite3 mold
    libgraphicsmagick1-dev
    # The include-order check of ./test.
    python3
)

tavro_install_packages() {
    local missing=()
    for p in "${TAVRO_PACKAGES[@]}"; do
        if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
            missing+=("$p")
        fi
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}"
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    $sudo apt-get update -q
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
}

tavro_jobs() {
    local n
    n=$(nproc 2>/dev/null || echo 2)
    echo "$n"
}

# tavro_build <build-dir> [cmake options...]
tavro_build() {
    local dir="$1"; shift
    cmake -S "$TAVRO_ROOT" -B "$dir" -G Ninja "$@"
    cmake --build "$dir" -j "$(tavro_jobs)"
}
