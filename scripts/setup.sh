#!/usr/bin/env bash
# Shared set-up of run.sh and test.sh: installs what a fresh Debian 12 machine lacks,
# then configures and builds the tree into build/ (Release, all cores, ccache).
# Usage: source from run.sh / test.sh, then call pelmora_setup [extra cmake options].
set -euo pipefail

PELMORA_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
PELMORA_BUILD="${PELMORA_BUILD:-$PELMORA_ROOT/build}"

# Qt's tools and the programs read file names through the locale's codec: without a locale
# (a minimal install or a container) that is 7-bit ASCII. Run under UTF-8 when none is set.
if [ -z "${LC_ALL:-}" ] && [ -z "${LC_CTYPE:-}" ] && [ -z "${LANG:-}" ]; then
    export LC_ALL=C.UTF-8
fi

# Build tools, Qt 5 and the libraries the programs link, the fonts the tests pin,
# socat for the debugger's pseudo-terminal tests and zbar-tools to read back QR code previews.
# Qt Multimedia plays through GStreamer: its base plug-ins (playbin, conversions), the good
# ones (MP4 and WAV readers, sound outputs) and libav (the H.264 and other decoders), without
# which Vimbrel finds no video decoder and asks for one at every start. qttranslations5-l10n
# holds Qt's own catalogues: Kestrune in Chinese names the message boxes' standard buttons
# from its qtbase_zh_CN.qm. libqt5svg5 is the SVG image plugin most desktops carry: the tests meet it
# to show that a project's pictures are read only in the formats the programs name.
PELMORA_PACKAGES=(
    build-essential cmake ccache pkg-config
    qtbase5-dev qtmultimedia5-dev libqt5serialport5-dev qttools5-dev qttools5-dev-tools
    libqt5multimedia5-plugins libqt5svg5
    gstreamer1.0-plugins-base gstreamer1.0-plugins-good gstreamer1.0-libav
    libhidapi-dev libqrcodegencpp-dev libudev-dev zlib1g-dev
    fonts-dejavu-core fonts-wqy-microhei
    qttranslations5-l10n
    socat
    zbar-tools
)

pelmora_install_packages() {
    local missing=()
    for pkg in "${PELMORA_PACKAGES[@]}"; do
        if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
            missing+=("$pkg")
        fi
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}"
    local sudo=""
    if [ "$(id -u)" -ne 0 ]; then
        if command -v sudo >/dev/null 2>&1; then
            sudo="sudo"
        else
            echo "Missing packages (${missing[*]}) and not root: install them or run as root." >&2
            return 1
        fi
    fi
    $sudo env DEBIAN_FRONTEND=noninteractive apt-get update -q
    $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
}

pelmora_build() {
    local jobs
    jobs="$(nproc 2>/dev/null || echo 2)"
    export CCACHE_SLOPPINESS="pch_defines,time_macros,include_file_mtime,include_file_ctime"
    export CCACHE_MAXSIZE="${CCACHE_MAXSIZE:-5G}"
    cmake -S "$PELMORA_ROOT" -B "$PELMORA_BUILD" -DCMAKE_BUILD_TYPE=Release "$@"
    cmake --build "$PELMORA_BUILD" --parallel "$jobs"
}

pelmora_setup() {
    pelmora_install_packages
    pelmora_build "$@"
}
