#!/usr/bin/env bash
# Builds Parvela into build/ (or $PARVELA_BUILD).
set -euo pipefail
raiz="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
saida="${PARVELA_BUILD:-$raiz/build}"
cmake -S "$raiz" -B "$saida" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$saida" -j "$(nproc)"
