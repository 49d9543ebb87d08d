#!/usr/bin/env bash
# Builds the fuzz targets (preset fuzz: clang, libFuzzer, ASan, UBSan) and
# runs each for SECONDS (default 60), all at once. New inputs that reach new
# code are kept in build/fuzz/corpus/<target>, which is not committed; the
# seeds in fuzz/corpus/<target> are only read. To take good finds into the
# repository, minimise them first and keep the seeds small, for example:
#   build/fuzz/fuzz/fuzz_<target> -merge=1 fuzz/corpus/<target> build/fuzz/corpus/<target>
# A crash, leak, hang or out-of-memory leaves its input in build/fuzz/findings
# and makes the script fail.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
bash scripts/install-deps.sh --fuzz
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"

targets=(list_loader jpeg_decoder picture_name tool_list tool_table)
mkdir -p build/fuzz/findings build/fuzz/logs
pids=()
for t in "${targets[@]}"; do
  mkdir -p "build/fuzz/corpus/$t"
  dict=()
  [ -f "fuzz/$t.dict" ] && dict=(-dict="fuzz/$t.dict")
  # A single input may take at most 10 s and 2 GiB; the decoders' own
  # bounds are far below that.
  build/fuzz/fuzz/fuzz_"$t" "${dict[@]}" \
    -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="build/fuzz/findings/$t-" \
    "build/fuzz/corpus/$t" "fuzz/corpus/$t" >"build/fuzz/logs/$t.log" 2>&1 &
  pids+=($!)
done

status=0
for i in "${!targets[@]}"; do
  t="${targets[$i]}"
  if wait "${pids[$i]}"; then result="ok"; else result="FAILED"; status=1; fi
  runs=$(grep -m1 -o 'stat::number_of_executed_units: *[0-9]*' "build/fuzz/logs/$t.log" | grep -o '[0-9]*$' || echo "?")
  corpus=$(ls "build/fuzz/corpus/$t" | wc -l)
  printf '%-14s %-7s %12s executions, %6s new corpus entries\n' "$t" "$result" "$runs" "$corpus"
done
ls build/fuzz/findings | sed 's/^/finding: /'
[ "$status" -eq 0 ] || echo "See build/fuzz/logs/ for the reports."
exit "$status"
