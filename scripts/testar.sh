#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test.
set -euo pipefail
raiz="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
saida="${PARVELA_BUILD:-$raiz/build}"
bash "$raiz/scripts/dependencias.sh"
bash "$raiz/scripts/compilar.sh" --tudo
cd "$saida"
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$(nproc)"
