#!/usr/bin/env bash
# Fuzzes every target in fuzz/ with libFuzzer for a number of executions each (default
# 200000) and prints executions and crashes per target. Not part of CI: CI only replays the
# checked-in corpora (the fuzz_corpus_* tests of the native build).
#   bash scripts/fuzz.sh [executions] [target regex]
# Builds with clang (AddressSanitizer, UndefinedBehaviorSanitizer) in build/fuzz. New inputs
# that add coverage collect in build/fuzz/runs/<target>/corpus; crash inputs land in
# build/fuzz/runs/<target>/crashes (add them to fuzz/corpus/<target>/ once fixed).
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
runs=${1:-200000}
only=${2:-.}
build="$root/build/fuzz"
command -v clang++ >/dev/null || { echo "clang++ is needed (Debian package clang)" >&2; exit 1; }

nice -n 10 cmake -S "$root" -B "$build" -G Ninja -Wno-dev \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DTOVANEL_FUZZ=ON \
  -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined" \
  -DCMAKE_C_FLAGS="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined" \
  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" >"$build.configure.log" 2>&1 ||
  { cat "$build.configure.log" >&2; exit 1; }

targets=()
for src in "$root"/fuzz/*_fuzzer.cpp; do
  name=$(basename "$src" _fuzzer.cpp)
  [[ "$name" =~ $only ]] && targets+=("$name")
done
nice -n 10 cmake --build "$build" --target "${targets[@]/#/fuzz_}" >"$build.build.log" 2>&1 ||
  { tail -30 "$build.build.log" >&2; exit 1; }

printf '%-24s %12s %8s %10s\n' target executions crashes seconds
status=0
for name in "${targets[@]}"; do
  work="$build/runs/$name"
  mkdir -p "$work/corpus" "$work/crashes"
  options=(-runs="$runs" -max_len=8192 -timeout=10 -print_final_stats=1
           -artifact_prefix="$work/crashes/")
  [ -f "$root/fuzz/$name.dict" ] && options+=(-dict="$root/fuzz/$name.dict")
  start=$(date +%s)
  nice -n 10 "$build/fuzz/fuzz_$name" "${options[@]}" "$work/corpus" "$root/fuzz/corpus/$name" \
    >"$work/log" 2>&1
  seconds=$(( $(date +%s) - start ))
  executions=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$work/log" | grep -o '[0-9]*$' | tail -1)
  [ -z "$executions" ] && executions=$(grep -o '^#[0-9]*' "$work/log" | tail -1 | tr -d '#')
  crashes=$(find "$work/crashes" -type f | wc -l)
  [ "$crashes" -gt 0 ] && status=1
  printf '%-24s %12s %8s %10s\n' "$name" "${executions:-?}" "$crashes" "$seconds"
done
exit $status
