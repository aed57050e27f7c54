#!/usr/bin/env bash
# Installs what is missing, builds parvela and its companion tolvanesup, creates the default data folder when it
# is absent, and starts parvela.
set -euo pipefail
raiz="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
saida="${PARVELA_BUILD:-$raiz/build}"
bash "$raiz/scripts/dependencias.sh"
bash "$raiz/scripts/compilar.sh"
# The fingerprint companion, beside parvela, where the reception window starts it.
cmake --build "$saida" -j "$(nproc)" --target tolvanesup
pasta="$HOME/TolvanePV"
if [ ! -d "$pasta" ]; then
  "$saida/parvela-criapasta" "$pasta"
  echo "Pasta de dados criada em $pasta"
fi
exec "$saida/parvela" "$@"
