#!/usr/bin/env bash
# Builds Parvela into build/ (or $PARVELA_BUILD): the program and the
# data-folder installer only; "--tudo" builds the test programs too.
# Optimised as a release, without debug information: nobody reads it at the
# counter, and it is most of what a build writes and links.
set -euo pipefail
raiz="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
saida="${PARVELA_BUILD:-$raiz/build}"
cmake -S "$raiz" -B "$saida" -G Ninja -DCMAKE_BUILD_TYPE=Release "-DCMAKE_CXX_FLAGS_RELEASE=-O2 -DNDEBUG" >/dev/null
if [ "${1:-}" = "--tudo" ]; then
  cmake --build "$saida" -j "$(nproc)"
else
  cmake --build "$saida" -j "$(nproc)" --target parvela parvela-criapasta
fi
