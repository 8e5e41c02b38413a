#!/usr/bin/env bash
# Builds everything with the tests and runs them all headless; exits non-zero on any failure.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"

pelmora_setup -DBUILD_TESTS=ON "$@"
export QT_QPA_PLATFORM=offscreen
cd "$PELMORA_BUILD"
ctest --output-on-failure --parallel "$(nproc 2>/dev/null || echo 2)"
