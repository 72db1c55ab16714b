#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# CPU time of short quorvane-cli commands against a hello-world linked the
# same way (tools/HelloWorld.cpp), in the same run.
#   bench/bench_cli.sh [RUNS]      uses build/bin; QUORVANE_BUILD=build-x to change
set -euo pipefail
cd "$(dirname "$0")/.."
build="${QUORVANE_BUILD:-build}"
runs="${1:-40}"
for program in quorvane_process_cost quorvane_hello quorvane-cli; do
  [[ -x "$build/bin/$program" ]] || { echo "bench_cli: $build/bin/$program is missing (bench/run builds it)" >&2; exit 1; }
done
work=$(mktemp -d /tmp/quorvane-bench-cli.XXXXXX)
trap 'rm -rf "$work"' EXIT
scripts/make-demo-root "$work/root" >/dev/null
cli="$build/bin/quorvane-cli"

echo "quorvane-cli against hello-world (median of $runs runs):"
"$build/bin/quorvane_process_cost" "$runs" \
  "hello-world" "$build/bin/quorvane_hello" \
  ::: "quorvane-cli --version" "$cli" --version \
  ::: "quorvane-cli payload show A320" "$cli" --root "$work/root" payload show A320
