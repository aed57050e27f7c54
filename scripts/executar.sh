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
# USB fingerprint readers open for the desktop user (udev's uaccess), when the
# machine runs udev and the rule is not there yet.
regra=/etc/udev/rules.d/70-parvela-leitores.rules
if [ -d /etc/udev/rules.d ] && [ ! -e "$regra" ]; then
  sudo_=""
  [ "$(id -u)" -ne 0 ] && sudo_="sudo"
  if $sudo_ install -m 0644 "$raiz/data/udev/70-parvela-leitores.rules" "$regra"; then
    if command -v udevadm >/dev/null; then
      $sudo_ udevadm control --reload-rules || true
      $sudo_ udevadm trigger --subsystem-match=usb --action=change || true
    fi
  else
    echo "Aviso: a regra dos leitores biométricos não foi instalada em $regra" >&2
  fi
fi
pasta="$HOME/TolvanePV"
if [ ! -d "$pasta" ]; then
  "$saida/parvela-criapasta" "$pasta"
  echo "Pasta de dados criada em $pasta"
fi
exec "$saida/parvela" "$@"
