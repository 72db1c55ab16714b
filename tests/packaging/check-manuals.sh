#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The manual pages against the programs: each page names exactly the options
# its program's help shows; each form of a quorvane-cli command (as
# `quorvane-cli help COMMAND` shows it) has its entry in the page with the
# same options; and every line of the EXAMPLES of quorvane-cli(1) runs as
# typed, in a home whose ~/Games/FSX and ~/.wine/drive_c/FS9 are the demo
# folders.
#
#   check-manuals.sh BUILD_DIR
set -u

source "$(dirname "$0")/checks.sh"
build_dir="$(folder_argument BUILD_DIR "$@")" || exit 2
source_dir="$(cd "$(dirname "$0")/../.." && pwd -P)"
bin="$build_dir/bin"
man1="$build_dir/packaging/man"

options_in() { grep -oE -- '--[a-z][a-z-]*' | LC_ALL=C sort -u | paste -sd ' '; }

# roff_lines PAGE.gz : the page's lines as plain text.
roff_lines() { zcat "$1" | sed -e 's/\\-/-/g' -e 's/\\f[BIRP]//g' -e 's/\\&//g' -e "s/\\\\(\\(ti\\|a~\\)/~/g" -e 's/\\(.\{2\}//g'; }

# section PAGE.gz NAME : the lines of one section (.SH NAME up to the next .SH).
section() { roff_lines "$1" | awk -v name=".SH $2" '/^\.SH / { inside = ($0 == name); next } inside'; }

programs=(quorvane-cli)
[[ -x "$bin/QuorvaneConfig" ]] && programs+=(QuorvaneConfig QuorvaneUpgrade2)

cli_help() {
  "$bin/quorvane-cli" --help
  local command
  for command in $(awk '/^Commands:/ { listed = 1; next } listed && /^  [a-z]/ { print $1 }' <<<"$("$bin/quorvane-cli" --help)"); do
    "$bin/quorvane-cli" help "$command"
  done
}

for program in "${programs[@]}"; do
  page="$man1/$program.1.gz"
  if [[ ! -s "$page" ]]; then
    check "$program has its manual page" test -s "$page"
    continue
  fi
  if [[ $program == quorvane-cli ]]; then help="$(cli_help)"; else help="$("$bin/$program" --help)"; fi
  check "$program(1) names exactly the options of its help" same "$(roff_lines "$page" | options_in)" \
    "$(options_in <<<"$help")"
  for name in "EXIT STATUS" FILES ENVIRONMENT EXAMPLES; do
    check "$program(1) has $name" test -n "$(section "$page" "$name")"
  done
done

# --- each form of each command, in quorvane-cli(1) ------------------------------------------
page="$man1/quorvane-cli.1.gz"
globals="$(options_in <<<"$("$bin/quorvane-cli" --help | sed -n '/^Global options:/,/^$/p')")"
# The entries of COMMANDS: the line before each indented description.
entries="$(section "$page" COMMANDS | awk '$0 == ".RS 4" { print previous } { previous = $0 }')"
# "key<TAB>options": key is the command and its verb, from each Usage line of the commands' help.
forms="$(cli_help | awk '
  /^Usage: quorvane-cli [a-z]/ {
    if (key != "") print key "\t" options
    key = $3; if ($4 ~ /^[a-z][a-z-]*$/) key = key " " $4; options = ""; next }
  key != "" && /^  --/ { options = options " " $1; next }
  key != "" && /^$/ { print key "\t" options; key = "" }
  END { if (key != "") print key "\t" options }')"
while IFS=$'\t' read -r key options; do
  entry="$(grep -m 1 -E "^$key( |\$)" <<<"$entries")"
  if [[ -z "$entry" ]]; then
    check "quorvane-cli(1) has an entry for '$key'" false
    continue
  fi
  documented="$(options_in <<<"$entry")"
  expected="$(tr ' ' '\n' <<<"$options" | grep . | LC_ALL=C sort -u | paste -sd ' ')"
  # The entry may also name a global option it needs (upgrade --root DIR).
  extra="$(comm -23 <(tr ' ' '\n' <<<"$documented" | grep .) <(tr ' ' '\n' <<<"$expected $globals" | grep . | LC_ALL=C sort -u))"
  missing="$(comm -13 <(tr ' ' '\n' <<<"$documented" | grep .) <(tr ' ' '\n' <<<"$expected" | grep .))"
  check "quorvane-cli(1) '$key' lists the options of its help" same "missing: $missing; not in the help: $extra" \
    "missing: ; not in the help: "
done <<<"$forms"

# --- the examples of quorvane-cli(1), as typed --------------------------------------------------
export HOME="$temp/home" XDG_CONFIG_HOME="$temp/home/.config"
unset WINEPREFIX
mkdir -p "$HOME"
python3 "$source_dir/scripts/make-demo-root" "$HOME/Games/FSX" >/dev/null
QUORVANE_CLI="$bin/quorvane-cli" bash "$source_dir/scripts/make-demo-fs9-root" "$HOME/.wine/drive_c/FS9" >/dev/null
examples="$(section "$page" EXAMPLES | awk '/^\.nf$/ { code = 1; next } /^\.fi$/ { code = 0 } code && !/^\./')"
check "quorvane-cli(1) has examples" test -n "$examples"
while IFS= read -r line; do
  [[ -z "$line" ]] && continue
  check "example runs: $line" env PATH="$bin:$PATH" bash -c "cd \"\$HOME\" && $line >/dev/null"
done <<<"$examples"

report
