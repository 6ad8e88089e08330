#!/usr/bin/env bash
# Installs what is missing, builds ZEB_Obj_List and runs every test: with Qt 5.15 the test suite
# in a normal build and once more under AddressSanitizer and UndefinedBehaviorSanitizer, a build
# with a multi-config generator, then the fuzz targets for a bounded time each; with Qt 6 a normal
# build and the test suite; that every C++ file is formatted as the repository's .clang-format
# says, and that the folders include only the floors below them (tools/folder_graph.sh).
#
# Every stage runs even when an earlier one failed, so that one failure does not hide the
# others; the closing line counts the tests of all stages, and the exit status is non-zero when
# anything failed. A stage that fails before its tests run (a build) counts as one failure; a
# test that skipped itself is counted and named as skipped, not as passed. The closing line also
# gives the counts of the Qt 5.15 stages and of the Qt 6 stages apart.
# ZEB_JOBS limits the parallel build and tests (default: all processors).
#
# The builds carry line tables only (-g1), enough for a sanitizer's or debugger's stack trace:
# full debug information, copied into each of the many test programs, made the build trees
# several gigabytes, more than a CI machine may have free. The sanitizer build is removed once
# its tests have run, for the same reason (ZEB_KEEP_BUILDS=1 keeps it).
#
# Nothing here changes the machine outside the build folders and temporary folders, apart from
# installing what is missing (tools/setup.sh): the test that installs the Debian package into
# the machine's package database and purges it again runs only with ZEB_TEST_SYSTEM_INSTALL=1,
# which this script never sets, for it has no machine of its own to throw away afterwards.
set -uo pipefail
cd "$(dirname "$0")/.."
root=$PWD
jobs=${ZEB_JOBS:-$(nproc)}

passed=0
failed=0
skipped=()
failed_stages=()
# The counts of the stages of one Qt, by its major version; stage_qt says which Qt the next
# stages build with (empty: a stage of no Qt, such as the format check).
declare -A qt_passed=([5]=0 [6]=0) qt_failed=([5]=0 [6]=0)
stage_qt=

# Runs one stage, its command's output shown as it comes. For a ctest stage the counts come from
# ctest's summary line ("N% tests passed, F tests failed out of T"); any other stage is one test.
stage() {
  local name=$1 kind=$2
  shift 2
  echo "== $name"
  local out status passed_before=$passed failed_before=$failed
  out=$(mktemp)
  "$@" 2>&1 | tee "$out"
  status=${PIPESTATUS[0]}
  if [ "$kind" = ctest ]; then
    local counts
    counts=$(sed -n 's/.*tests passed, \([0-9]*\) tests\{0,1\} failed out of \([0-9]*\).*/\1 \2/p' "$out" |
      tail -n 1)
    if [ -n "$counts" ]; then
      local f=${counts% *} t=${counts#* } s
      # ctest counts a skipped test among the passed ones and names it under "did not run".
      mapfile -t s < <(sed -n 's/^[[:space:]]*[0-9]* - \(.*\) (Skipped)$/\1/p' "$out")
      skipped+=("${s[@]}")
      passed=$((passed + t - f - ${#s[@]}))
      failed=$((failed + f))
      # ctest may fail without a failed test (none found, a crash of ctest itself).
      if [ "$f" -eq 0 ] && [ "$status" -ne 0 ]; then failed=$((failed + 1)); fi
    else
      failed=$((failed + 1))
    fi
  elif [ "$status" -eq 0 ]; then
    passed=$((passed + 1))
  else
    failed=$((failed + 1))
  fi
  [ "$status" -eq 0 ] || failed_stages+=("$name")
  if [ -n "$stage_qt" ]; then
    qt_passed[$stage_qt]=$((qt_passed[$stage_qt] + passed - passed_before))
    qt_failed[$stage_qt]=$((qt_failed[$stage_qt] + failed - failed_before))
  fi
  rm -f "$out"
  return "$status"
}

build() {
  cmake -S . -B "$1" "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG" \
    "-DCMAKE_CXX_FLAGS_DEBUG=-g1" "${@:2}" >/dev/null && cmake --build "$1" -j"$jobs"
}

asan_ctest() {
  ASAN_OPTIONS=halt_on_error=1:detect_leaks=1:abort_on_error=0 \
    LSAN_OPTIONS=suppressions=$root/tests/sanitizer/lsan.supp:print_suppressions=0 \
    UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
    QT_QPA_PLATFORM=offscreen ctest --test-dir build-asan --output-on-failure -j"$jobs"
}

multi_config() {
  ZEB_SOURCE_DIR=$root ZEB_CMAKE=$(command -v cmake) ZEB_JOBS=$jobs QT_QPA_PLATFORM=offscreen \
    ZEB_WEB_HOSTS= ZEB_PASSWORD= bash tests/install/install_tests.sh multi-config
}

# The repository's .clang-format holds for every C++ file.
format_check() {
  local bad=()
  while IFS= read -r f; do
    clang-format --dry-run --Werror "$f" >/dev/null 2>&1 || bad+=("$f")
  done < <(git ls-files '*.cpp' '*.h')
  if [ ${#bad[@]} -gt 0 ]; then
    printf 'not as clang-format writes it: %s\n' "${bad[@]}"
    return 1
  fi
}

# A full disk shows up as a compiler's or linker's error many lines later; this says it first.
echo "free space in $root: $(df -Ph . | awk 'NR == 2 { print $4 }')"
stage "set-up" step bash tools/setup.sh
if command -v git >/dev/null && [ -d .git ] || [ -f .git ]; then
  stage "clang-format" step format_check
fi
# Folders are floors: none includes a folder above it or beside it, and none a circle.
stage "folder graph" step bash tools/folder_graph.sh
stage_qt=5
if stage "build" step build build -DCMAKE_BUILD_TYPE=RelWithDebInfo; then
  stage "tests" ctest env QT_QPA_PLATFORM=offscreen \
    ctest --test-dir build --output-on-failure -j"$jobs"
fi
if stage "build under AddressSanitizer and UndefinedBehaviorSanitizer" step \
  build build-asan -DCMAKE_BUILD_TYPE=Debug -DZEB_SANITIZE=ON -DZEB_BUILD_BENCH=OFF; then
  stage "tests under AddressSanitizer and UndefinedBehaviorSanitizer" ctest asan_ctest
fi
[ "${ZEB_KEEP_BUILDS:-}" = 1 ] || rm -rf build-asan
stage "a Ninja Multi-Config build, run from its build tree" step multi_config
if [ -f tools/fuzz.sh ]; then
  stage "fuzz targets" step env FUZZ_JOBS="$jobs" bash tools/fuzz.sh
fi
# The same tree with Qt 6: its build (no benchmarks, which time, not test) and the whole suite.
stage_qt=6
if stage "build with Qt 6" step build build-qt6 -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DZEB_QT_MAJOR=6 -DZEB_BUILD_BENCH=OFF; then
  stage "tests with Qt 6" ctest env QT_QPA_PLATFORM=offscreen \
    ctest --test-dir build-qt6 --output-on-failure -j"$jobs"
fi
stage_qt=

if [ "${ZEB_TEST_SYSTEM_INSTALL:-}" != 1 ]; then
  echo "skipped: installing the package into this machine and purging it (test_package_install);" \
    "ZEB_TEST_SYSTEM_INSTALL=1 runs it, on a machine that is thrown away afterwards"
fi
if [ ${#skipped[@]} -gt 0 ]; then
  printf 'skipped: %s\n' "${skipped[@]}"
fi
if [ ${#failed_stages[@]} -gt 0 ]; then
  printf 'failed: %s\n' "${failed_stages[@]}"
fi
by_qt="(Qt 5.15: ${qt_passed[5]} passed, ${qt_failed[5]} failed;"
by_qt+=" Qt 6: ${qt_passed[6]} passed, ${qt_failed[6]} failed)"
if [ ${#skipped[@]} -gt 0 ]; then
  echo "tests: $passed passed, $failed failed, ${#skipped[@]} skipped $by_qt"
else
  echo "tests: $passed passed, $failed failed $by_qt"
fi
[ "$failed" -eq 0 ] && [ ${#failed_stages[@]} -eq 0 ]
