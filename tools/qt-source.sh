# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Pelmora developers
# shellcheck shell=bash
#
# Sourced by the scripts that build a Qt of their own (tools/windows-qt.sh,
# tools/wasm-qt.sh): unpacks Debian's source of the host's Qt into a folder.

# fetch_qt_source VERSION FOLDER: Debian's qt6-base source of exactly that
# version (so that the host's moc, rcc and uic fit the build), unpacked into
# FOLDER/source inside the current folder.
fetch_qt_source() {
    local version=$1 folder=$2
    local as_root=()
    [ "$(id -u)" -eq 0 ] || as_root=(sudo)

    # apt-get source needs a deb-src entry; Debian 12 ships only deb ones.
    # Mirror the existing entries once, in a file of our own.
    if ! grep -rqsE '^(Types:.*deb-src|deb-src )' /etc/apt/sources.list /etc/apt/sources.list.d/; then
        local sources
        sources=$(mktemp)
        for file in /etc/apt/sources.list.d/*.sources; do
            [ -f "$file" ] || continue
            grep -q 'deb.debian.org\|debian' "$file" || continue
            sed 's/^Types: deb$/Types: deb-src/' "$file"
            echo
        done >"$sources"
        if grep -q '^Types: deb-src' "$sources"; then
            "${as_root[@]}" install -m 0644 "$sources" /etc/apt/sources.list.d/pelmora-deb-src.sources
        elif [ -f /etc/apt/sources.list ]; then
            sed -n 's/^deb /deb-src /p' /etc/apt/sources.list >"$sources"
            "${as_root[@]}" install -m 0644 "$sources" /etc/apt/sources.list.d/pelmora-deb-src.list
        fi
        rm -f "$sources"
        "${as_root[@]}" apt-get -o DPkg::Lock::Timeout=600 update >&2
    fi

    (
        cd "$folder" || exit 1
        apt-get source --download-only "qt6-base=$version" >&2
        dpkg-source --no-check -x qt6-base_*.dsc source >&2
    )
}
