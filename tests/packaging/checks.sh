# SPDX-License-Identifier: GPL-3.0-or-later
# What the package checks share: one line per failed check, a count at the end,
# a temporary folder and the processes started, both gone at exit.
# Sourced by check-package.sh and check-install.sh, which exit 0 when every
# check passes, 1 when one fails and 2 on a usage error.

passes=0
failures=0
pids=()
temp="$(mktemp -d)"
cleanup() {
  local pid
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null; done
  rm -rf "$temp"
}
trap cleanup EXIT

# folder_argument NAME ARGS... : the one folder the script was given, as a
# physical path; else the usage on stderr and status 2.
folder_argument() {
  if [[ $# -ne 2 || ! -d "$2" ]]; then
    echo "usage: $(basename "$0") $1" >&2
    return 2
  fi
  (cd "$2" && pwd -P)
}

# check WHAT COMMAND... : runs COMMAND; on failure prints WHAT and its output.
check() {
  local what="$1"
  shift
  local output
  if output="$("$@" 2>&1)"; then
    passes=$((passes + 1))
  else
    echo "FAIL: $what"
    [[ -n "$output" ]] && sed 's/^/  /' <<<"$output"
    failures=$((failures + 1))
  fi
}

# same ACTUAL EXPECTED : equal strings, else both shown.
same() {
  [[ "$1" == "$2" ]] && return 0
  printf 'expected: %s\nactual:   %s\n' "$2" "$1"
  return 1
}

# same_package DEB_A DEB_B : byte for byte the same package; else the files
# inside that differ, which says what made the builds differ.
same_package() {
  cmp "$1" "$2" && return 0
  local a b
  a="$(mktemp -d "$temp/unpacked.XXXXXX")"
  b="$(mktemp -d "$temp/unpacked.XXXXXX")"
  dpkg-deb -R "$1" "$a" && dpkg-deb -R "$2" "$b" && diff -rq --no-dereference "$a" "$b" | sed -e "s|$a/||" -e "s|$b/||" | head -n 20
  return 1
}

# desktop_key FILE KEY : the value of KEY in the [Desktop Entry] group.
desktop_key() {
  awk -F= -v key="$2" '/^\[/ { group = $0 } group == "[Desktop Entry]" && $1 == key { sub(/^[^=]*=/, ""); print; exit }' "$1"
}

# roff_text PAGE.gz : a manual page's text with roff's escapes of dashes and fonts removed.
roff_text() {
  zcat "$1" | sed -e 's/\\-/-/g' -e 's/\\f[BIRP]//g' -e 's/\\(.\{2\}//g'
}

# bash_complete COMPLETION_FILE LINE : what bash-completion offers for LINE with
# the cursor at its end, sorted, on one line.
bash_complete() {
  bash -c '
    source /usr/share/bash-completion/bash_completion
    source "$1"
    compopt() { :; }  # only a real completion run has options to set
    COMP_LINE="$2"
    COMP_POINT=${#COMP_LINE}
    read -ra COMP_WORDS <<<"$COMP_LINE"
    [[ "$COMP_LINE" == *" " ]] && COMP_WORDS+=("")
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    COMPREPLY=()
    _quorvane_cli quorvane-cli "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
    printf "%s\n" "${COMPREPLY[@]}" | LC_ALL=C sort | paste -sd " "
  ' bash "$1" "$2"
}

# start_x_display TEMP_DIR : starts Xvfb on a free display and exports DISPLAY;
# its process id joins the array pids (the caller ends it).
start_x_display() {
  command -v Xvfb >/dev/null || return 1
  local number_file="$1/x-display"
  Xvfb -displayfd 3 -nolisten tcp -screen 0 1280x1024x24 3>"$number_file" 2>"$1/xvfb.log" &
  pids+=($!)
  local i
  for ((i = 0; i < 100; i++)); do
    if [[ -s "$number_file" ]]; then
      export DISPLAY=":$(head -n 1 "$number_file")"
      return 0
    fi
    sleep 0.1
  done
  return 1
}

# wait_for_window TITLE SECONDS : the X id of a top-level window of that title, once shown.
wait_for_window() {
  local i id
  for ((i = 0; i < $2 * 10; i++)); do
    id="$(xwininfo -root -children 2>/dev/null | awk -v title="\"$1\":" 'index($0, title) { print $1; exit }')"
    if [[ -n "$id" ]] && xwininfo -id "$id" 2>/dev/null | grep -q 'Map State: IsViewable'; then
      echo "$id"
      return 0
    fi
    sleep 0.1
  done
  return 1
}

# report : the count, and the exit status of the test.
report() {
  echo "$passes passed, $failures failed"
  [[ $failures -eq 0 ]]
  exit $?
}
