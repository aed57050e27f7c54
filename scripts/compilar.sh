#!/usr/bin/env bash
# Builds Parvela into build/ (or $PARVELA_BUILD): the program and the
# data-folder installer only; "--tudo" builds the test programs too.
set -euo pipefail
raiz="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
saida="${PARVELA_BUILD:-$raiz/build}"
cmake -S "$raiz" -B "$saida" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
if [ "${1:-}" = "--tudo" ]; then
  cmake --build "$saida" -j "$(nproc)"
else
  cmake --build "$saida" -j "$(nproc)" --target parvela parvela-criapasta
fi
