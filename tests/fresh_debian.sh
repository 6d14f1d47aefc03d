#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Pelmora developers
#
# The README's commands on fresh minimal Debian 12 systems, typed as a
# newcomer types them, each system made by debootstrap (minbase) and used once:
#
#   root, in a clone: git installed and the repository cloned as the README
#     says, then `setup.sh --help` (which must install nothing) and `run` (the
#     game comes up on an X server of this machine and is left through its
#     leave label);
#   a user who may use sudo, under umask 0002, in the release tarball:
#     `--help` and `package`.
#
# With --all, root runs `package` too, and the two packages, of one commit
# made by two users under two umasks from a clone and from a tarball, must be
# the same bytes; the user runs `run` too, and `test` runs the whole suite in
# both (the suite of this machine runs everything else, tst_package the
# package built twice in two folders under two umasks; what a fresh system
# adds is whether setup.sh installs all it needs, and that takes long on a
# small machine).
#
#   bash tests/fresh_debian.sh [--all]
#
# Needs root (debootstrap and chroot), and Debian's mirror, the one this
# machine's apt uses (PELMORA_DEBIAN_MIRROR overrides). The base system is
# made once and kept in ${PELMORA_CACHE_DIR:-~/.cache/pelmora}, named by a hash
# of its recipe, with the packages apt downloads; each system is a fresh copy
# of it. Every step has a time limit, and the mounts, the X server and every
# process in the systems are ended whatever happens.
set -euo pipefail

all=
case "${1-}" in
--all) all=yes ;;
"") ;;
*)
    echo "usage: bash tests/fresh_debian.sh [--all]" >&2
    exit 2
    ;;
esac
[ "$(id -u)" -eq 0 ] || { echo "fresh_debian.sh: needs root (debootstrap, chroot)" >&2; exit 1; }
source_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cache=${PELMORA_CACHE_DIR:-$HOME/.cache/pelmora}
started=$SECONDS

for tool in debootstrap:debootstrap Xvfb:xvfb xdotool:xdotool git:git; do
    command -v "${tool%%:*}" >/dev/null ||
        DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=300 install -y \
            --no-install-recommends "${tool#*:}"
done

mirror=${PELMORA_DEBIAN_MIRROR:-$(apt-get indextargets --format '$(REPO_URI) $(RELEASE) $(COMPONENT)' \
    'Created-By: Packages' 2>/dev/null | awk '$2 == "bookworm" && $3 == "main" { print $1; exit }')}
mirror=${mirror:-http://deb.debian.org/debian/}
mirror=${mirror%/}
security=${mirror%/debian}/debian-security

# The base system: debootstrap's minimal variant with the suites an
# installed Debian 12 has. The recipe names the base's file: a change to the
# steps below that make it takes the recipe's number one up.
recipe="debootstrap --variant=minbase bookworm $mirror; sources bookworm bookworm-updates $security bookworm-security; recipe 1"
base=$cache/fresh-debian-$(echo "$recipe" | sha256sum | cut -c1-16).tar
archives=$cache/fresh-debian-archives
mkdir -p "$cache" "$archives/partial"

# The systems live in memory: dpkg's and the compiler's writes cost no disk
# flush, and removing them is one unmount.
work=$(mktemp -d /var/tmp/pelmora-fresh.XXXXXX)
mount -t tmpfs -o size=12g,mode=0755 pelmora-fresh "$work"
roots=()
xvfb=
results=$work/results
: >"$results"

# Every process whose root is one of the systems.
processes_in() {
    local process
    for process in /proc/[0-9]*; do
        [ "$(readlink "$process/root" 2>/dev/null)" = "$1" ] && echo "${process#/proc/}"
    done
    return 0
}
mounts_under() {
    awk -v root="$1" '$5 == root || index($5, root "/") == 1 { print $5 }' /proc/self/mountinfo |
        sort -r
}
clean_up() {
    local root mount left
    say "what took how long"
    cat "$results"
    [ -z "$xvfb" ] || kill "$xvfb" 2>/dev/null || true
    for root in "${roots[@]}"; do
        # shellcheck disable=SC2046
        kill -KILL $(processes_in "$root") 2>/dev/null || true
        for mount in $(mounts_under "$root"); do
            umount "$mount" 2>/dev/null || umount -l "$mount" || true
        done
    done
    left=
    for root in "${roots[@]}"; do
        [ -z "$(mounts_under "$root")" ] || left="$left $root"
    done
    if [ -z "$left" ]; then
        umount "$work" 2>/dev/null || umount -l "$work"
        rmdir "$work"
    else
        echo "fresh_debian.sh: still mounted, left in place:$left" >&2
    fi
}
trap clean_up EXIT
trap 'exit 130' INT TERM

say() { printf '\n=== %s\n' "$*"; }

if [ ! -f "$base" ]; then
    say "making the base system: $recipe"
    timeout 1200 debootstrap --variant=minbase bookworm "$work/base" "$mirror"
    cat >"$work/base/etc/apt/sources.list" <<EOF
deb $mirror bookworm main
deb $mirror bookworm-updates main
deb $security bookworm-security main
EOF
    chroot "$work/base" apt-get clean
    tar -C "$work/base" --numeric-owner -cf "$base.part" .
    mv "$base.part" "$base"
    rm -rf "$work/base"
    echo "base system made in $((SECONDS - started)) s" >>"$results"
fi

# A fresh system: the base copied, with /proc, /dev and a /dev/shm of its own,
# and apt's downloads kept beside the base.
new_root() {
    local root=$work/$1
    mkdir "$root"
    roots+=("$root")
    tar -C "$root" --numeric-owner -xpf "$base"
    cp /etc/resolv.conf "$root/etc/resolv.conf"
    mount -t proc proc "$root/proc"
    mount --bind /dev "$root/dev"
    mount -t tmpfs -o mode=1777 shm "$root/dev/shm"
    mount --bind "$archives" "$root/var/cache/apt/archives"
}

# Runs a command in a system, as root or as a user through a login shell,
# with a time limit, and writes down how long it took.
in_root() {
    local root=$1 user=$2 limit=$3 label=$4 command=$5 status=0 begun=$SECONDS
    say "$label"
    if [ "$user" = root ]; then
        timeout --kill-after=30 "$limit" chroot "$root" env -i HOME=/root TERM=dumb \
            PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
            ${DISPLAY_FOR_ROOT:+DISPLAY=$DISPLAY_FOR_ROOT} bash -c "cd && $command" </dev/null ||
            status=$?
    else
        timeout --kill-after=30 "$limit" chroot "$root" runuser -l "$user" -c \
            "${DISPLAY_FOR_ROOT:+export DISPLAY=$DISPLAY_FOR_ROOT; }$command" </dev/null ||
            status=$?
    fi
    printf '%5d s  %-4s %s\n' $((SECONDS - begun)) \
        "$([ "$status" -eq 0 ] && echo ok || echo "FAILED ($status)")" "$label" >>"$results"
    return "$status"
}

packages_in() { chroot "$1" dpkg-query -W -f '${Package}\n' | sort; }

# --help prints the usage and installs nothing.
check_help() {
    local root=$1 user=$2 folder=$3 before
    before=$(packages_in "$root")
    in_root "$root" "$user" 60 "$4: bash tools/setup.sh --help" \
        "cd $folder && bash tools/setup.sh --help >/tmp/usage && grep -q '^usage: ' /tmp/usage"
    [ "$(packages_in "$root")" = "$before" ] ||
        { echo "setup.sh --help installed packages" >&2; exit 1; }
}

# `setup.sh run` until the game's title screen is up, then a click on its
# leave label, which must end the game and the command with status 0.
check_run() {
    local root=$1 user=$2 folder=$3 label=$4 runner window='' waited=0 status=0
    DISPLAY_FOR_ROOT=$display in_root "$root" "$user" 2400 "$label: bash tools/setup.sh run" \
        "cd $folder && bash tools/setup.sh run" &
    runner=$!
    while kill -0 "$runner" 2>/dev/null && [ -z "$window" ] && [ "$waited" -lt 2400 ]; do
        sleep 2
        waited=$((waited + 2))
        # By its class: a fresh system has no locale, and there the game's
        # WM_NAME, which xdotool reads, is not its caption as written.
        window=$(DISPLAY=$display xdotool search --onlyvisible --class '^org[.]pelmora[.]pelmora$' \
            2>/dev/null | head -1) || true
    done
    if [ -n "$window" ]; then
        sleep 1
        DISPLAY=$display xdotool mousemove --window "$window" 248 152 click 1
        for _ in $(seq 30); do kill -0 "$runner" 2>/dev/null || break; sleep 1; done
    else
        echo "the title screen never came up" >&2
    fi
    wait "$runner" || status=$?
    [ -n "$window" ] && [ "$status" -eq 0 ] || exit 1
}

# An X server of this machine, which the systems reach through its abstract
# socket; its number is the first one free.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$work/display" >/dev/null 2>&1 &
xvfb=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
display=:$(head -1 "$work/display")
[ "$display" != : ] || { echo "Xvfb told no display number" >&2; exit 1; }

# The repository as a newcomer clones it, and the release tarball.
tarball=$(bash "$source_dir/tools/release_tarball.sh" "$work/release")
name=$(basename "$tarball" .tar.gz)

# Root, in a clone.
new_root as-root
root=$work/as-root
git init --quiet --bare "$root/srv/pelmora.git"
git -C "$source_dir" push --quiet "$root/srv/pelmora.git" HEAD:refs/heads/main
git --git-dir="$root/srv/pelmora.git" symbolic-ref HEAD refs/heads/main
in_root "$root" root 900 "root: apt-get update && apt-get install git && git clone" \
    "apt-get update && DEBIAN_FRONTEND=noninteractive apt-get install -y git && git clone /srv/pelmora.git pelmora"
check_help "$root" root pelmora root
check_run "$root" root pelmora root
if [ -n "$all" ]; then
    in_root "$root" root 2400 "root: bash tools/setup.sh package" "cd pelmora && bash tools/setup.sh package"
    root_package=$(ls "$root"/root/pelmora/build-package/*.deb)
    in_root "$root" root 3600 "root: bash tools/setup.sh test" "cd pelmora && bash tools/setup.sh test"
fi

# A user who may use sudo, under umask 0002, in the release tarball. The
# user's sudo asks no password: there is nobody to type it.
new_root as-user
user_root=$work/as-user
in_root "$user_root" root 900 "root: apt-get install sudo && adduser player to sudo" \
    "apt-get update && DEBIAN_FRONTEND=noninteractive apt-get install -y sudo && useradd -m -s /bin/bash -G sudo player && echo 'player ALL=(ALL:ALL) NOPASSWD: ALL' >/etc/sudoers.d/player"
cp "$tarball" "$user_root/home/player/"
chroot "$user_root" chown player: "/home/player/$name.tar.gz"
in_root "$user_root" player 60 "player: tar xzf $name.tar.gz" "umask 0002 && tar xzf $name.tar.gz"
check_help "$user_root" player "$name" player
in_root "$user_root" player 2400 "player: bash tools/setup.sh package" \
    "umask 0002 && cd $name && bash tools/setup.sh package"
user_package=$(ls "$user_root/home/player/$name"/build-package/*.deb)
[ -z "$all" ] || check_run "$user_root" player "$name" player
[ -z "$all" ] || in_root "$user_root" player 3600 "player: bash tools/setup.sh test" \
    "umask 0002 && cd $name && bash tools/setup.sh test"

if [ -n "$all" ]; then
    say "the two packages"
    cmp "$root_package" "$user_package"
    echo "the packages of root's clone and of the user's tarball are the same bytes" >>"$results"
fi

echo "all done in $((SECONDS - started)) s" >>"$results"
