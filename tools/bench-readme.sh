#!/usr/bin/env bash
# Measures every figure of the README's "Performance" section in one run and prints them with the
# machine they were measured on: the benchmarks of build/bin/morvalen_bench on a virtual X display
# (xvfb-run, the xcb platform, as a window appears to a user), each benchmark process pinned to
# one core, the load average before and after.
#
#   bash tools/bench-readme.sh [build folder] [benchmark filter]
#
# The figures of each row come out as min / median / max (or mean) of the repetitions the
# benchmark itself makes; cold rows drop the database files from the operating system's cache
# before each measurement. The results are also kept in <build>/bench-readme.json.
set -euo pipefail
build=${1:-build}
filter=${2:-.}
bench="$build/bin/morvalen_bench"
[ -x "$bench" ] || { echo "no $bench: build the target morvalen_bench first" >&2; exit 1; }
core=${MORVALEN_BENCH_CORE:-$(($(nproc) - 1))}

echo "machine: $(lscpu | sed -n 's/^Model name: *//p' | head -1), $(nproc) cores," \
     "$(free -g | awk '/^Mem:/ {print $2 " GB"}'), $(uname -sr), $(date -u +%Y-%m-%dT%H:%MZ)"
echo "load average before: $(cut -d' ' -f1-3 /proc/loadavg); pinned to core $core"
out="$build/bench-readme.json"
QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1600x1200x24" \
  taskset -c "$core" "$bench" --benchmark_filter="$filter" \
  --benchmark_out="$out" --benchmark_out_format=json --benchmark_counters_tabular=true
echo "load average after: $(cut -d' ' -f1-3 /proc/loadavg)"
