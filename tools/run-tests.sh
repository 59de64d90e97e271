#!/usr/bin/env bash
# Builds everything (program, tests, benchmarks, tools) in build/ with all cores, checks the
# source format, and runs every test through ctest.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
BUILD=${BUILD_DIR:-build}
# The optimisation of RelWithDebInfo without its debug information: nobody reads it here, and
# it costs a good part of the compile and link time. Both builds treat every warning of
# -Wall -Wextra as an error, so that a new one fails the run.
cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -DNDEBUG" \
  -DCMAKE_COMPILE_WARNING_AS_ERROR=ON >/dev/null
cmake --build "$BUILD" -j "$(nproc)"
git ls-files -co --exclude-standard -- 'src/*.cpp' 'src/*.h' 'tests/*.cpp' 'tests/*.h' 'bench/*.cpp' 'tools/*.cpp' 'tools/*.h' |
  xargs -r clang-format --dry-run --Werror
export QT_QPA_PLATFORM=offscreen
ctest --test-dir "$BUILD" --output-on-failure -j "$(nproc)" --timeout 600

# Start-up, every menu entry and toolbar button in both languages, and shutdown once more under
# AddressSanitizer and UBSan: any report fails the run (CMakePresets.json, "sanitize-walk").
cmake --preset sanitize -DCMAKE_COMPILE_WARNING_AS_ERROR=ON >/dev/null
cmake --build --preset sanitize-walk -j "$(nproc)"
ctest --preset sanitize-walk
