#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Digest throughput of the installer (quorvane-cli digest) against md5sum on
# a 1 GiB file, and the peak memory of both: the installer's must stay flat
# whatever the file size.
#   bench/bench_digest.sh            uses build/bin/quorvane-cli
#   QUORVANE_BUILD=build-x bench/bench_digest.sh
set -euo pipefail
cd "$(dirname "$0")/.."
cli="${QUORVANE_BUILD:-build}/bin/quorvane-cli"
[[ -x "$cli" ]] || { echo "bench_digest: $cli is missing (make build)" >&2; exit 1; }
[[ -x /usr/bin/time ]] || { echo "bench_digest: /usr/bin/time is missing (apt-get install time)" >&2; exit 1; }

work=$(mktemp -d /tmp/quorvane-bench-digest.XXXXXX)
trap 'rm -rf "$work"' EXIT

# Pseudo-random content (no run of zeros a digest could be quick about),
# 16 MiB written once and repeated to 1 GiB.
head -c $((16 << 20)) /dev/urandom > "$work/piece"
for _ in $(seq 64); do cat "$work/piece"; done > "$work/1g.bin"
head -c $((64 << 20)) "$work/1g.bin" > "$work/64m.bin"
cat "$work/1g.bin" > /dev/null  # into the page cache for both contenders

# Runs a command 3 times; prints the best wall time (s) and the largest peak RSS (KiB).
measure() {
  local best="" peak=0 line secs rss
  for _ in 1 2 3; do
    line=$(/usr/bin/time -f "%e %M" "$@" 2>&1 >/dev/null | tail -n 1)
    secs=${line% *}
    rss=${line#* }
    if [[ -z "$best" ]] || awk -v a="$secs" -v b="$best" 'BEGIN { exit !(a < b) }'; then best=$secs; fi
    (( rss > peak )) && peak=$rss
  done
  echo "$best $peak"
}

ours=$("$cli" digest "$work/1g.bin" | cut -d' ' -f1)
theirs=$(md5sum "$work/1g.bin" | cut -d' ' -f1 | tr a-f A-F)
[[ "$ours" == "$theirs" ]] || { echo "bench_digest: digests differ: $ours vs $theirs" >&2; exit 1; }

read -r q_time q_rss < <(measure "$cli" digest "$work/1g.bin")
read -r m_time m_rss < <(measure md5sum "$work/1g.bin")
read -r q_small_time q_small_rss < <(measure "$cli" digest "$work/64m.bin")

awk -v qt="$q_time" -v mt="$m_time" -v qr="$q_rss" -v mr="$m_rss" -v sr="$q_small_rss" 'BEGIN {
  printf "digest of 1 GiB:    quorvane-cli %.2f s (%.0f MiB/s), md5sum %.2f s (%.0f MiB/s), ratio %.2f (quorvane-cli time / md5sum time)\n",
         qt, (qt > 0 ? 1024 / qt : 0), mt, (mt > 0 ? 1024 / mt : 0), (mt > 0 ? qt / mt : 0)
  printf "peak memory (RSS):  quorvane-cli %d KiB on 1 GiB, %d KiB on 64 MiB; md5sum %d KiB on 1 GiB\n", qr, sr, mr
}'
# Flat: 16 times the input may cost at most 1 MiB more.
if (( q_rss > q_small_rss + 1024 )); then
  echo "bench_digest: peak memory grows with the file size" >&2
  exit 1
fi
