#!/usr/bin/env bash
# Installs what is missing, builds, creates the default data folder when it
# is absent, and starts parvela.
set -euo pipefail
raiz="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
saida="${PARVELA_BUILD:-$raiz/build}"
bash "$raiz/scripts/dependencias.sh"
bash "$raiz/scripts/compilar.sh"
pasta="$HOME/TolvanePV"
if [ ! -d "$pasta" ]; then
  "$saida/parvela-criapasta" "$pasta"
  echo "Pasta de dados criada em $pasta"
fi
exec "$saida/parvela" "$@"
