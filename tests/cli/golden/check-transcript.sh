#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs cli-transcript.sh into a fresh temporary folder and compares its output
# with cli-transcript.expected beside this script.
#
#   check-transcript.sh CLI_PATH SOURCE_DIR
#
# Exit 0 when they match, 1 with a unified diff when they do not (or when the
# transcript could not be made), 2 on a usage error, 77 (skipped) when not run
# as root: the expected transcript was recorded as root.
set -u

if [[ $# -ne 2 ]]; then
  echo "usage: $(basename "$0") CLI_PATH SOURCE_DIR" >&2
  exit 2
fi
here="$(cd "$(dirname "$0")" && pwd -P)"
if [[ $EUID -ne 0 ]]; then
  echo "skipped: the CLI transcript is recorded and checked as root"
  exit 77
fi

temp="$(mktemp -d)"
cleanup() {
  chmod -R u+rwX "$temp" 2>/dev/null
  rm -rf "$temp"
}
trap cleanup EXIT
mkdir "$temp/work"

if ! bash "$here/cli-transcript.sh" "$1" "$2" "$temp/work" >"$temp/actual" 2>"$temp/errors"; then
  echo "cli-transcript.sh failed:"
  cat "$temp/errors"
  echo "0 passed, 1 failed"
  exit 1
fi
if ! diff -u --label cli-transcript.expected --label actual "$here/cli-transcript.expected" "$temp/actual"; then
  echo "0 passed, 1 failed"
  exit 1
fi
echo "1 passed, 0 failed"
exit 0
