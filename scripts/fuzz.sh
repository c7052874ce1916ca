#!/usr/bin/env bash
# Runs one fuzz target with libFuzzer for a while:
#   scripts/fuzz.sh TARGET SECONDS [libFuzzer options...]
# TARGET is table_decoder, save_loader, manifest, cell_readers or scenario. The preset "fuzz"
# (clang 14) is built first. New inputs go to build/fuzz/corpus/TARGET (the seed corpus
# fuzz/corpus/TARGET and the reproducers fuzz/regressions/TARGET are read, not written); a finding
# is written to build/fuzz/findings/TARGET-* and stops the run.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ $# -lt 2 ]; then
  echo "usage: $0 TARGET SECONDS [libFuzzer options...]" >&2
  exit 2
fi
target=$1
seconds=$2
shift 2
case "$target" in
  table_decoder | save_loader | manifest | cell_readers | scenario) ;;
  *)
    echo "unknown target '$target' (table_decoder, save_loader, manifest, cell_readers, scenario)" >&2
    exit 2
    ;;
esac
if ! command -v clang++-14 >/dev/null; then
  echo "the fuzz preset needs clang 14 with libFuzzer: apt-get install -y clang-14 libclang-rt-14-dev" >&2
  exit 2
fi
# One fuzzer at a time builds: several runs side by side skip the build with RUINCITY_FUZZ_NO_BUILD=1.
if [ -z "${RUINCITY_FUZZ_NO_BUILD:-}" ]; then
  [ -f build/fuzz/build.ninja ] || cmake --preset fuzz >/dev/null
  cmake --build --preset fuzz -j8 --target "fuzz_$target"
fi
mkdir -p "build/fuzz/corpus/$target" build/fuzz/findings
inputs=("build/fuzz/corpus/$target" "fuzz/corpus/$target")
if [ -d "fuzz/regressions/$target" ]; then inputs+=("fuzz/regressions/$target"); fi
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
exec "build/fuzz/fuzz/fuzz_$target" -max_total_time="$seconds" -print_final_stats=1 \
  -artifact_prefix="build/fuzz/findings/$target-" "$@" "${inputs[@]}"
