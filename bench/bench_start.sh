#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Start to the first painted window: the configurator's main menu against a
# bare Qt dialog with four buttons and a label (tools/BareDialog.cpp), in the
# same run, on the offscreen platform and under Xvfb. A preloaded probe
# (tools/FirstPaintProbe.cpp) ends each program right after its first paint.
# Then every dialog the main menu opens against its same-widgets replica
# (tools/DialogPaint.cpp, in PROCESSES fresh programs); a dialog without a
# replica fails the run.
#   bench/bench_start.sh [RUNS] [PROCESSES]   uses build/bin; QUORVANE_BUILD=build-x to change
set -euo pipefail
cd "$(dirname "$0")/.."
build="${QUORVANE_BUILD:-build}"
runs="${1:-20}"
processes="${2:-5}"
for program in bin/quorvane_process_cost bin/quorvane_bare_dialog bin/quorvane_dialog_paint bin/QuorvaneConfig \
  lib/libquorvane_first_paint_probe.so; do
  [[ -e "$build/$program" ]] || { echo "bench_start: $build/$program is missing (bench/run builds it)" >&2; exit 1; }
done
probe="$PWD/$build/lib/libquorvane_first_paint_probe.so"

work=$(mktemp -d /tmp/quorvane-bench-start.XXXXXX)
xvfb_pid=""
cleanup() {
  [[ -n "$xvfb_pid" ]] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
scripts/make-demo-root "$work/root" >/dev/null

contenders=(
  "bare dialog" env LD_PRELOAD="$probe" "$build/bin/quorvane_bare_dialog"
  ::: "QuorvaneConfig main menu" env LD_PRELOAD="$probe" "$build/bin/QuorvaneConfig" --root "$work/root"
)

echo "start to first paint, offscreen (median of $runs runs):"
QT_QPA_PLATFORM=offscreen "$build/bin/quorvane_process_cost" "$runs" "${contenders[@]}"
QT_QPA_PLATFORM=offscreen "$build/bin/quorvane_dialog_paint" "$work/root" "$runs" "$processes"

if command -v Xvfb >/dev/null; then
  display=""
  for n in $(seq 90 120); do
    [[ -e /tmp/.X11-unix/X$n || -e /tmp/.X$n-lock ]] && continue
    display=":$n"
    break
  done
  [[ -n "$display" ]] || { echo "bench_start: no free X display number" >&2; exit 1; }
  Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 100); do
    [[ -e /tmp/.X11-unix/X${display#:} ]] && break
    sleep 0.05
  done
  echo "start to first paint, Xvfb (median of $runs runs):"
  DISPLAY="$display" QT_QPA_PLATFORM=xcb "$build/bin/quorvane_process_cost" "$runs" "${contenders[@]}"
  DISPLAY="$display" QT_QPA_PLATFORM=xcb "$build/bin/quorvane_dialog_paint" "$work/root" "$runs" "$processes"
else
  echo "start to first paint, Xvfb: skipped (Xvfb is not installed)"
fi
