# Shared by ./run and ./test: install what is missing, configure and build.
set -euo pipefail

TAVRO_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

TAVRO_PACKAGES=(
    g++ cmake ninja-build pkg-config ccache
    qt6-base-dev libqt6sql6-sqlite libsqlite3-dev libgtest-dev
    qt6-multimedia-dev qt6-image-formats-plugins libgl-dev
    fonts-noto-cjk xdg-utils cups-client ffmpeg mdbtools-dev
    xvfb xauth qt6-translations-l10n desktop-file-utils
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
