#!/usr/bin/env bash
# Rewrites every C++ source of the project in the project's style (.clang-format); the CTest
# check "format" fails on any file this would change.
set -euo pipefail
cd "$(dirname "$0")/.."
git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format -i --style=file
