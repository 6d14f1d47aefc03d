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
    # Mirror the existing entries once, in a file of our own. The two Qt
    # builds may fetch at the same time (.ci/run starts both at once): they
    # take turns here, the file appears whole (written beside, then renamed),
    # and the update waits while another apt holds the package lists.
    (
        flock 9
        grep -rqsE '^(Types:.*deb-src|deb-src )' /etc/apt/sources.list /etc/apt/sources.list.d/ &&
            exit 0
        local sources name
        sources=$(mktemp)
        name=pelmora-deb-src.sources
        for file in /etc/apt/sources.list.d/*.sources; do
            [ -f "$file" ] || continue
            grep -q 'deb.debian.org\|debian' "$file" || continue
            sed 's/^Types: deb$/Types: deb-src/' "$file"
            echo
        done >"$sources"
        if ! grep -q '^Types: deb-src' "$sources" && [ -f /etc/apt/sources.list ]; then
            sed -n 's/^deb /deb-src /p' /etc/apt/sources.list >"$sources"
            name=pelmora-deb-src.list
        fi
        if [ -s "$sources" ]; then
            "${as_root[@]}" install -m 0644 "$sources" "/etc/apt/sources.list.d/.$name.new"
            "${as_root[@]}" mv -f "/etc/apt/sources.list.d/.$name.new" \
                "/etc/apt/sources.list.d/$name"
        fi
        rm -f "$sources"
        local tries=0 status
        while :; do
            status=0
            "${as_root[@]}" apt-get -o DPkg::Lock::Timeout=600 update >&2 2>"$folder/update.err" ||
                status=$?
            cat "$folder/update.err" >&2
            [ "$status" -ne 0 ] || break
            grep -q 'Could not get lock' "$folder/update.err" && [ $((tries += 1)) -lt 120 ] ||
                exit "$status"
            sleep 5
        done
    ) 9>>"$folder/../.deb-src.lock" || return 1

    (
        cd "$folder" || exit 1
        apt-get source --download-only "qt6-base=$version" >&2
        dpkg-source --no-check -x qt6-base_*.dsc source >&2
    )
}
