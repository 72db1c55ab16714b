#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# `make install` without a package: cmake's install of a build folder under
# another prefix and DESTDIR puts the three programs into bin/ and the rest
# under share/, nothing else, and the programs run from there.
#
#   check-install.sh BUILD_DIR
set -u

source "$(dirname "$0")/checks.sh"
build_dir="$(folder_argument BUILD_DIR "$@")" || exit 2

gui="$(sed -n 's/^QUORVANE_BUILD_GUI:BOOL=//p' "$build_dir/CMakeCache.txt")"
programs="quorvane-cli"
[[ "$gui" == ON ]] && programs="QuorvaneConfig QuorvaneUpgrade2 quorvane-cli"

# Under a prefix of the user's, staged below DESTDIR as a packager does.
check "install with a prefix and DESTDIR" env DESTDIR="$temp/stage" cmake --install "$build_dir" --prefix /opt/quorvane
stage="$temp/stage/opt/quorvane"
check "only the programs in bin/" same "$(ls "$stage/bin" | LC_ALL=C sort | paste -sd ' ')" "$programs"
check "nothing beside bin/ and share/" same "$(ls "$stage" | paste -sd ' ')" "bin share"
for program in $programs; do
  check "$program runs from the prefix" "$stage/bin/$program" --version
  check "$program has its manual page" test -s "$stage/share/man/man1/$program.1.gz"
done
check "bash completion where bash-completion looks" test -s "$stage/share/bash-completion/completions/quorvane-cli"
# Outside /usr, where a zsh of that prefix looks (Debian's own zsh: vendor-completions, for the package).
check "zsh completion in site-functions" test -s "$stage/share/zsh/site-functions/_quorvane-cli"
if [[ "$gui" == ON ]]; then
  check "desktop entries" test -s "$stage/share/applications/org.quorvane.config.desktop" \
    -a -s "$stage/share/applications/org.quorvane.upgrade2.desktop"
  check "icons in every size" same "$(cd "$stage/share/icons/hicolor" && ls | paste -sd ' ')" \
    "128x128 256x256 48x48 scalable"
fi

# Straight into a prefix, no DESTDIR: nothing lands outside it.
check "install into a prefix" env -u DESTDIR cmake --install "$build_dir" --prefix "$temp/prefix"
check "the same files either way" same "$(cd "$temp/prefix" && find . | LC_ALL=C sort)" \
  "$(cd "$stage" && find . | LC_ALL=C sort)"

# make install strips the programs; make uninstall removes what the manifest lists.
check "install stripped" env -u DESTDIR cmake --install "$build_dir" --prefix "$temp/stripped" --strip
for program in $programs; do
  check "$program stripped" grep -q ', stripped' <<<"$(file "$temp/stripped/bin/$program")"
done
mkdir -p "$temp/stripped/share/applications/other"
touch "$temp/stripped/share/applications/other/kept.desktop"
check "uninstall from the manifest" "$(dirname "$0")/../../scripts/uninstall" "$build_dir/install_manifest.txt"
check "uninstall leaves only what was there before" same \
  "$(cd "$temp/stripped" && find . | LC_ALL=C sort | paste -sd ' ')" \
  ". ./share ./share/applications ./share/applications/other ./share/applications/other/kept.desktop"

report
