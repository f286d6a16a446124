#!/usr/bin/env bash
# Installs what is missing, builds Quarvix with its tests (warnings are errors) and runs every
# test: unit and widget tests headless, end-to-end tests against the real binary under Xvfb.
# Then the whole suite again under AddressSanitizer with UndefinedBehaviorSanitizer, and the
# test programs that run threads under ThreadSanitizer (suppressions for Qt's uninstrumented
# internals in tests/sanitizers/tsan.supp). Between them the regex fuzzer runs for a minute.
# QUARVIX_QUICK=1 skips the fuzzer and the two sanitizer runs.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh

jobs=$(nproc)
launcher=()
if command -v ccache >/dev/null; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
  # Paths relative to the checkout, so that another clone of the same sources hits the cache.
  export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=true
fi

# build DIR OPTIMISATION [CMAKE OPTIONS...]
# Line tables (-g1) rather than full debug information: stack traces and sanitizer reports
# still name files and lines, while the compiler and linker write a fifth of the bytes, which
# takes about a quarter off every build.
build() {
  local dir=$1 flags="$2 -g1 -DNDEBUG"
  shift 2
  cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUARVIX_BUILD_TESTS=ON \
        -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="$flags" -DCMAKE_C_FLAGS_RELWITHDEBINFO="$flags" \
        -DQUARVIX_WARNINGS_AS_ERRORS=ON "${launcher[@]}" "$@" >/dev/null
}

export QT_QPA_PLATFORM=offscreen

# stage TITLE: prints the title with the time the previous stages took.
stage() { echo "== $1 (after ${SECONDS} s)"; }
trap 'echo "== Ended after ${SECONDS} s"' EXIT

stage "Build and run every test"
build build/test -O2
cmake --build build/test -j"$jobs"
(cd build/test && ctest --output-on-failure -j"$jobs")

if [ "${QUARVIX_QUICK:-0}" = 1 ]; then
  exit 0
fi

stage "The regex fuzzer for 60 s on its seed corpus (clang, libFuzzer, ASan+UBSan)"
cmake -S . -B build/fuzz -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DQUARVIX_FUZZ=ON \
      -DQUARVIX_BUILD_TESTS=OFF -DQUARVIX_BUILD_BENCH=OFF "${launcher[@]}" >/dev/null
cmake --build build/fuzz -j"$jobs" --target regex_fuzz
mkdir -p build/fuzz/corpus
build/fuzz/fuzz/regex_fuzz -max_total_time=60 -timeout=10 -rss_limit_mb=4096 -print_final_stats=1 \
    build/fuzz/corpus fuzz/corpus/regex

stage "Every test again under AddressSanitizer and UndefinedBehaviorSanitizer"
# Leak reports are off: Qt keeps process-wide objects until exit by design.
export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1:detect_stack_use_after_return=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# -O1, as the sanitizer's authors advise: it finds the same faults and compiles faster.
build build/asan -O1 -DQUARVIX_SANITIZE=address -DQUARVIX_BUILD_BENCH=OFF
cmake --build build/asan -j"$jobs"
(cd build/asan && ctest --output-on-failure -j"$jobs")

stage "The test programs that run threads, under ThreadSanitizer"
export TSAN_OPTIONS="suppressions=$PWD/tests/sanitizers/tsan.supp halt_on_error=1 second_deadlock_stack=1"
# The main-window tests run for an hour and more under this sanitizer; the runners (match
# runs and live marks), the engines, the platform's thread hand-over and the message box for
# workers run here.
thread_tests=(match_run_tests match_marks_tests regex_tests platform_core_tests message_box_tests)
build build/tsan -O2 -DQUARVIX_SANITIZE=thread -DQUARVIX_BUILD_BENCH=OFF
cmake --build build/tsan -j"$jobs" --target "${thread_tests[@]}"
for test in "${thread_tests[@]}"; do
  program=$(find build/tsan/tests -type f -name "$test" -perm -u+x | head -n1)
  echo "-- $test"
  timeout 1800 "$program" --gtest_brief=1
done
