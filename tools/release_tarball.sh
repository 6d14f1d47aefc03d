#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Pelmora developers
#
# The release tarball of the last commit:
#
#   bash tools/release_tarball.sh [OUTPUT-DIR]     (default: build-release)
#
# writes OUTPUT-DIR/pelmora-VERSION.tar.gz: what git holds at HEAD under
# pelmora-VERSION/, with a RELEASE file beside it that records the version,
# the commit. The package built from it takes its time from the change log's
# newest entry (packaging/debian_build.cmake), as a clone's does, so that the
# tarball's package is the same bytes as the commit's. Two runs on one commit
# give the same bytes; changes not committed are not in it.
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$here"
output=${1:-build-release}
version=$(sed -n 's/^project(Pelmora VERSION \([0-9.]*\) .*/\1/p' CMakeLists.txt)
[ -n "$version" ] || { echo "release_tarball.sh: no version in CMakeLists.txt" >&2; exit 1; }
commit=$(git rev-parse HEAD)
if [ -n "$(git status --porcelain --untracked-files=no)" ]; then
    echo "release_tarball.sh: the tarball holds the last commit only, not the changes made since" >&2
fi

name=pelmora-$version
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cat >"$scratch/RELEASE" <<EOF_RELEASE
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Pelmora developers
#
# The release this tree was made from, by tools/release_tarball.sh.
version=$version
commit=$commit
EOF_RELEASE
mkdir -p "$output"
git -c tar.umask=0022 archive --format=tar --prefix="$name/" --add-file="$scratch/RELEASE" HEAD |
    gzip -9n >"$output/$name.tar.gz.part"
mv "$output/$name.tar.gz.part" "$output/$name.tar.gz"
echo "$output/$name.tar.gz"
