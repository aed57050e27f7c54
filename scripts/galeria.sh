#!/usr/bin/env bash
# The screenshot gallery: runs the window tests (those whose main is
# PARVELA_TESTE_TELA) under a virtual X display at 1366x768 and 1920x1080,
# each on temporary data folders, and saves a picture of every window and
# state the window check visits into a folder (galeria/ by default); the
# pictures are the windows' own rendering, taken by the tests themselves.
# Not part of the test run.
#   scripts/galeria.sh [pasta]        PARVELA_TELAS="1366x768" limits the sizes
set -euo pipefail
raiz="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
saida="${PARVELA_BUILD:-$raiz/build}"
pasta="$(realpath -m "${1:-$raiz/galeria}")"
telas="${PARVELA_TELAS:-1366x768 1920x1080}"

faltam=()
command -v xvfb-run >/dev/null || faltam+=(xvfb xauth)
dpkg-query -W -f='${Status}' libxcb-cursor0 2>/dev/null | grep -q "install ok installed" || faltam+=(libxcb-cursor0)
if [ ${#faltam[@]} -gt 0 ]; then
  sudo_=""
  [ "$(id -u)" -ne 0 ] && sudo_="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $sudo_ apt-get update -qq
  $sudo_ apt-get install -y -qq --no-install-recommends "${faltam[@]}"
fi

# The window tests, by the name of their build target (folder_file).
alvos=()
while IFS= read -r fonte; do
  nome="$(basename "$fonte" .cpp)"
  sub="$(basename "$(dirname "$fonte")")"
  alvos+=("${sub}_${nome}")
done < <(grep -l 'PARVELA_TESTE_TELA(' "$raiz"/tests/*/test_*.cpp)

[ -f "$saida/build.ninja" ] || cmake -S "$raiz" -B "$saida" -G Ninja -DCMAKE_BUILD_TYPE=Release "-DCMAKE_CXX_FLAGS_RELEASE=-O2 -DNDEBUG" >/dev/null
cmake --build "$saida" -j "$(nproc)" --target "${alvos[@]}"

rm -rf "$pasta"
mkdir -p "$pasta"
for tela in $telas; do
  for alvo in "${alvos[@]}"; do
    echo "$alvo em $tela"
    # A test that fails still leaves its pictures; the gallery shows what is there.
    PARVELA_GALERIA="$pasta" PARVELA_TELA="$tela" QT_QPA_PLATFORM=xcb LC_ALL=C.UTF-8 \
      xvfb-run -a -s "-screen 0 ${tela}x24" "$saida/tests/$alvo" -silent >/dev/null 2>&1 || \
      echo "  $alvo em $tela: o teste falhou (veja as imagens)"
  done
done
echo "$(find "$pasta" -name '*.png' | wc -l) imagens em $pasta"
