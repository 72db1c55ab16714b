#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian package as a user gets it: built twice by packaging/build-deb
# (dpkg-buildpackage without the tests, so in a build folder that never saw
# GoogleTest, Google Benchmark or Qt Test) and the two compared byte for
# byte, then unpacked with dpkg-deb into a temporary root (nothing is
# installed into this machine), and checked there: its control data, its
# files, the unpacked programs on a demo simulator folder, the desktop
# entries, metainfo, icons, manual pages and completion, lintian, and the
# configurator started from its desktop entry on a virtual X display.
#
#   check-package.sh SOURCE_DIR
set -u

source "$(dirname "$0")/checks.sh"
source_dir="$(folder_argument SOURCE_DIR "$@")" || exit 2

version="$(dpkg-parsechangelog -l "$source_dir/debian/changelog" -S Version)"
root="$temp/root"
export HOME="$temp/home" XDG_CONFIG_HOME="$temp/home/.config" WINEPREFIX="$temp/home/no-prefix"
export XDG_RUNTIME_DIR="$temp/runtime"
mkdir -p "$HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"

# The tests run in the development builds; the package's are the same tests.
export DEB_BUILD_OPTIONS="nocheck ${DEB_BUILD_OPTIONS:-}"
build_package() {
  local deb
  if ! deb="$(bash "$source_dir/packaging/build-deb" "$1" 2>"$temp/build-errors" | tail -n 1)" || [[ ! -f "$deb" ]]; then
    echo "FAIL: the package could not be built" >&2
    cat "$temp/build-errors" >&2
    return 1
  fi
  echo "$deb"
}
started=$SECONDS
deb="$(build_package "$temp/out")" || exit 1
echo "first build: $((SECONDS - started)) s"
started=$SECONDS
again="$(build_package "$temp/again")" || exit 1
echo "second build: $((SECONDS - started)) s"
# SOURCE_DATE_EPOCH comes from debian/changelog: the same source gives the same bytes.
check "two builds give the same package" same_package "$deb" "$again"
check "two builds give the same debug symbols" \
  same_package "$temp/out/quorvane-tools-dbgsym_${version}_$(dpkg --print-architecture).deb" \
               "$temp/again/quorvane-tools-dbgsym_${version}_$(dpkg --print-architecture).deb"

# --- control data ----------------------------------------------------------
field() { dpkg-deb -f "$deb" "$1"; }
check "package name" same "$(field Package)" quorvane-tools
check "package version from debian/changelog" same "$(field Version)" "$version"
check "the newest changelog entry is the maintainer's" same \
  "$(dpkg-parsechangelog -l "$source_dir/debian/changelog" -S Maintainer)" "$(field Maintainer)"
check "file name" same "$(basename "$deb")" "quorvane-tools_${version}_$(dpkg --print-architecture).deb"
# Computed by dpkg-shlibdeps from the programs' libraries, not typed by hand.
check "dependencies on Qt's widgets and the C library" \
  grep -qE '(^|, )libqt6widgets6[^,]*,.*libc6|(^|, )libc6.*libqt6widgets6' <<<"$(field Depends)"
check "no maintainer scripts" same "$(dpkg-deb --ctrl-tarfile "$deb" | tar -t | grep -vx './' | sort | tr '\n' ' ')" \
  "./control ./md5sums "
check "every entry owned by root" same "$(dpkg-deb -c "$deb" | awk '$2 != "root/root"' | head -n 3)" ""

# --- files ------------------------------------------------------------------
dpkg-deb -x "$deb" "$root"
expected_files="usr/bin/QuorvaneConfig
usr/bin/QuorvaneUpgrade2
usr/bin/quorvane-cli
usr/share/applications/org.quorvane.config.desktop
usr/share/applications/org.quorvane.upgrade2.desktop
usr/share/bash-completion/completions/quorvane-cli
usr/share/doc/quorvane-tools/changelog.gz
usr/share/doc/quorvane-tools/copyright
usr/share/icons/hicolor/128x128/apps/org.quorvane.config.png
usr/share/icons/hicolor/128x128/apps/org.quorvane.upgrade2.png
usr/share/icons/hicolor/256x256/apps/org.quorvane.config.png
usr/share/icons/hicolor/256x256/apps/org.quorvane.upgrade2.png
usr/share/icons/hicolor/48x48/apps/org.quorvane.config.png
usr/share/icons/hicolor/48x48/apps/org.quorvane.upgrade2.png
usr/share/icons/hicolor/scalable/apps/org.quorvane.config.svg
usr/share/icons/hicolor/scalable/apps/org.quorvane.upgrade2.svg
usr/share/man/man1/QuorvaneConfig.1.gz
usr/share/man/man1/QuorvaneUpgrade2.1.gz
usr/share/man/man1/quorvane-cli.1.gz
usr/share/metainfo/org.quorvane.config.metainfo.xml
usr/share/zsh/vendor-completions/_quorvane-cli"
check "the installed files, and nothing else" same "$(cd "$root" && find . ! -type d | sed 's|^\./||' | LC_ALL=C sort)" \
  "$expected_files"
check "programs 0755, other files 0644" same \
  "$(cd "$root" && find . ! -type d \( \( -path './usr/bin/*' ! -perm 0755 \) -o \( ! -path './usr/bin/*' ! -perm 0644 \) \))" ""
for program in QuorvaneConfig QuorvaneUpgrade2 quorvane-cli; do
  check "$program stripped" grep -q ', stripped' <<<"$(file "$root/usr/bin/$program")"
done

# --- the unpacked programs ----------------------------------------------------
bin="$root/usr/bin"
check "quorvane-cli --version" same "$("$bin/quorvane-cli" --version)" "quorvane-cli $version"
check "QuorvaneConfig --version" grep -qx "QuorvaneConfig $version" <<<"$("$bin/QuorvaneConfig" --version)"
check "QuorvaneUpgrade2 --version" same "$("$bin/QuorvaneUpgrade2" --version)" "QuorvaneUpgrade2 $version"
python3 "$source_dir/scripts/make-demo-root" "$temp/demo" >/dev/null
payload="$("$bin/quorvane-cli" --root "$temp/demo" payload show A320 2>&1)"
check "payload show on the demo folder" grep -qE '^ZFW +56258 kg$' <<<"$payload"

# --- desktop entries, metainfo, icons -----------------------------------------
applications="$root/usr/share/applications"
icons="$root/usr/share/icons/hicolor"
for entry in "$applications"/*.desktop; do
  name="$(basename "$entry")"
  check "$name is valid" desktop-file-validate "$entry"
  check "$name in Game;Simulation;" same "$(desktop_key "$entry" Categories)" "Game;Simulation;"
  program="$(desktop_key "$entry" Exec)"
  check "$name starts a packaged program" test -x "$bin/${program%% *}"
  icon="$(desktop_key "$entry" Icon)"
  check "$name icon as SVG" test -f "$icons/scalable/apps/$icon.svg"
  for size in 48 128 256; do
    check "$name icon at $size px" grep -q "PNG image data, $size x $size," <<<"$(file "$icons/${size}x$size/apps/$icon.png")"
  done
done
check "the installer's entry passes no folder (it looks for one itself)" \
  same "$(desktop_key "$applications/org.quorvane.upgrade2.desktop" Exec)" QuorvaneUpgrade2
check "the configurator's icon is the art its windows show" \
  cmp "$icons/scalable/apps/org.quorvane.config.svg" "$source_dir/QuorvaneConfig/res/images/app_icon.svg"
check "the icons are drawn without text, which would depend on the fonts" \
  same "$(grep -l '<text' "$icons"/scalable/apps/*.svg)" ""
check "the installer's icon is the art its window shows" \
  cmp "$icons/scalable/apps/org.quorvane.upgrade2.svg" "$source_dir/QuorvaneUpgrade2/res/QuorvaneUpgrade2.svg"
metainfo="$root/usr/share/metainfo/org.quorvane.config.metainfo.xml"
check "metainfo is valid" appstreamcli validate --pedantic --no-net "$metainfo"
check "metainfo names this release" grep -q "<release version=\"$version\"" "$metainfo"

# --- manual pages and completion ----------------------------------------------
man1="$root/usr/share/man/man1"
for page in "$man1"/*.1.gz; do
  check "$(basename "$page") is a manual page with a name" grep -qx '.SH NAME' <<<"$(zcat "$page")"
done
manual="$(roff_text "$man1/quorvane-cli.1.gz")"
help="$("$bin/quorvane-cli" --help)"
bash_completion="$root/usr/share/bash-completion/completions/quorvane-cli"
zsh_completion="$root/usr/share/zsh/vendor-completions/_quorvane-cli"
commands="$(awk '/^Commands:/ { listed = 1; next } listed && /^  [a-z]/ { print $1 }' <<<"$help")"
for command in $commands; do help+=$'\n'"$("$bin/quorvane-cli" help "$command")"; done
options="$(grep -oE -- '--[a-z][a-z-]*' <<<"$help" | sort -u)"
check "the help lists commands and options" test -n "$commands" -a -n "$options"
for word in $commands $options; do
  check "manual page of quorvane-cli: $word" grep -qF -- "$word" <<<"$manual"
  check "bash completion: $word" grep -qw -- "$word" "$bash_completion"
  check "zsh completion: $word" grep -qF -- "$word" "$zsh_completion"
done
check "zsh completion parses" zsh -n "$zsh_completion"
# What bash offers after each command line (the cursor at its end).
while IFS='|' read -r line offered; do
  check "bash completes '$line'" same "$(bash_complete "$bash_completion" "$line")" "$offered"
done <<'CASES'
quorvane-cli |aircraft cfg digest fuel help keys ofp options payload root upgrade weights
quorvane-cli pa|payload
quorvane-cli help pa|payload
quorvane-cli --layout |en fr
quorvane-cli --js|--json
quorvane-cli --root /tmp fuel |plan trip
quorvane-cli payload show |A318 A319 A320 A321 ACJ
quorvane-cli payload show A320 --unit |kg lb
quorvane-cli payload set A320 --pres|--preset
quorvane-cli payload set A320 --preset |empty full random
quorvane-cli options set Un|UnitSystem=
quorvane-cli root --|--edition --forget --help --json --layout --list --prefs --remember --root --version
quorvane-cli upgrade --c|--check
quorvane-cli weights |A318 A319 A320 A321 ACJ
quorvane-cli keys |code list name set
CASES

# --- lintian ---------------------------------------------------------------------
# Errors, warnings and pedantic tags fail. Left at information level:
# spelling-error-in-binary for "occured" (the installer's own message, kept
# word for word) and for pieces of longer texts the compiler stores in parts.
if lintian --pedantic -I --fail-on error,warning,pedantic --tag-display-limit 0 "$deb" >"$temp/lintian" 2>&1; then
  passes=$((passes + 1))
else
  echo "FAIL: lintian finds errors in $(basename "$deb")"
  sed 's/^/  /' "$temp/lintian"
  failures=$((failures + 1))
fi

# --- the configurator from its desktop entry ------------------------------------------
# Started as a menu would start it, from the folder two levels below the demo
# simulator folder (where it finds the simulator when nothing else names one).
exec_line="$(desktop_key "$applications/org.quorvane.config.desktop" Exec | sed 's/ *%[fFuUik]//g')"
if start_x_display "$temp"; then
  mkdir -p "$temp/demo/Halvorn/Quorvane"
  (cd "$temp/demo/Halvorn/Quorvane" && PATH="$bin:$PATH" QT_QPA_PLATFORM=xcb exec $exec_line \
     >"$temp/config.out" 2>"$temp/config.err") &
  pids+=($!)
  window="$(wait_for_window "FSX Quorvane Config" 60)"
  check "main menu window shown from the desktop entry" test -n "$window"
  if [[ -n "$window" ]]; then
    check "main menu window has its icon" grep -qF '_NET_WM_ICON(CARDINAL) = ' \
      <<<"$(xprop -id "$window" _NET_WM_ICON 2>&1 | head -c 200)"
    check "the window's class is the desktop entry's StartupWMClass" grep -qF \
      "\"$(desktop_key "$applications/org.quorvane.config.desktop" StartupWMClass)\"" \
      <<<"$(xprop -id "$window" WM_CLASS 2>&1)"
  fi
  check "the configurator printed nothing" same "$(cat "$temp/config.out" "$temp/config.err")" ""
else
  echo "FAIL: no virtual X display (Xvfb) could be started"
  failures=$((failures + 1))
fi

report
