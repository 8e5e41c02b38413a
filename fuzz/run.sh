#!/bin/bash
# Runs fuzz targets side by side for a given time and waits for them.
#   fuzz/run.sh <fuzz build folder> <seconds> <target>...
# Each run keeps going after a crash, timeout or out-of-memory (fork mode), grows its
# working corpus in $FUZZ_WORK/<target> (the seeds of fuzz/corpus/<target> are read, not
# changed), writes what it found to $FUZZ_CRASHES/<target>/ and its log to
# $FUZZ_WORK/<target>.log. The last "#...: cov: ..." line of a log is the run's result.
# $FUZZ_FLAGS is passed to every run as it is (say "-rss_limit_mb=1024 -malloc_limit_mb=512").
set -u
build=$1; seconds=$2; shift 2
here=$(cd "$(dirname "$0")" && pwd)
work=${FUZZ_WORK:-/tmp/pelmora-fuzz}
crashes=${FUZZ_CRASHES:-$work/crashes}
pids=()
for target in "$@"; do
    mkdir -p "$work/$target" "$crashes/$target"
    "$build/fuzz/fuzz_$target" "$work/$target" "$here/corpus/$target" -fork=1 -ignore_crashes=1 \
        -ignore_ooms=1 -ignore_timeouts=1 -timeout=10 -max_total_time="$seconds" \
        -artifact_prefix="$crashes/$target/" ${FUZZ_FLAGS:-} >"$work/$target.log" 2>&1 &
    pids+=($!)
done
for pid in "${pids[@]}"; do
    wait "$pid"
done
for target in "$@"; do
    echo "$target: $(grep -E '^#[0-9]+: cov:' "$work/$target.log" | tail -1)"
done
