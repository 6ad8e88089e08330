#!/usr/bin/env bash
# Builds the libFuzzer targets with clang-14 in build-fuzz and runs each one for a bounded time
# (FUZZ_SECONDS, 30 by default) on a copy of its seed corpus in a temporary folder, so that
# nothing is written into the repository. Prints the executions of each target; exits non-zero
# when a target crashed or found a broken property, and then keeps the folder with the input
# that did it. FUZZ_JOBS limits the parallel build (default: all processors).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
seconds=${FUZZ_SECONDS:-30}
build=$root/build-fuzz
work=$(mktemp -d "${TMPDIR:-/tmp}/zeb-fuzz.XXXXXX")

if ! { cmake -S . -B "$build" -DCMAKE_CXX_COMPILER=clang++-14 -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DZEB_FUZZ=ON -DZEB_BUILD_TESTS=OFF -DZEB_BUILD_BENCH=OFF -DZEB_BUILD_TOOLS=OFF &&
  cmake --build "$build" -j"${FUZZ_JOBS:-$(nproc)}"; } >"$work/build.log" 2>&1; then
  cat "$work/build.log" >&2
  rm -rf "$work"
  echo "fuzz targets did not build" >&2
  exit 1
fi

failed=()
programs=("$build"/bin/fuzz/fuzz_*)
if [ ! -x "${programs[0]}" ]; then
  echo "no fuzz target was built" >&2
  exit 1
fi
for program in "${programs[@]}"; do
  name=$(basename "$program")
  target=${name#fuzz_}
  mkdir -p "$work/$target/corpus"
  if [ -d "tests/fuzz/corpus/$target" ]; then
    cp -R "tests/fuzz/corpus/$target/." "$work/$target/corpus/"
  fi
  log=$work/$target/log
  status=0
  # A single input that takes half a minute counts as a hang.
  UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
    "$program" -max_total_time="$seconds" -timeout=30 -print_final_stats=1 \
    -artifact_prefix="$work/$target/" "$work/$target/corpus" >"$log" 2>&1 || status=$?
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
  if [ "$status" -eq 0 ]; then
    printf '%-20s %10s executions in %s s\n' "$name" "${runs:-?}" "$seconds"
  else
    printf '%-20s FAILED (exit %s) after %s executions:\n' "$name" "$status" "${runs:-?}" >&2
    # The broken property or the sanitizer's report, without progress lines and stack frames.
    grep -v -E '^(INFO:|#[0-9]+|    #[0-9]+|\s+NEW_FUNC|$)' "$log" | head -n 25 >&2 || true
    failed+=("$name")
  fi
done

if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzzing failed in: ${failed[*]}; logs and inputs kept in $work" >&2
  exit 1
fi
rm -rf "$work"
