#!/usr/bin/env bash
# build.sh [default|asan]: configures and builds one preset into build/<preset>.
set -euo pipefail
cd "$(dirname "$0")/.."
preset=${1:-default}
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" -j"$(nproc)"
