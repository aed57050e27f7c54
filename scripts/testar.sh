#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test; then runs them a
# second time from a build with AddressSanitizer and UndefinedBehaviorSanitizer
# (build-san/, or $PARVELA_BUILD_SAN), so that a freed object read again or
# undefined behaviour fails the tests. PARVELA_SEM_SANITIZADORES=1 skips it.
set -euo pipefail
raiz="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
saida="${PARVELA_BUILD:-$raiz/build}"
bash "$raiz/scripts/dependencias.sh"
bash "$raiz/scripts/compilar.sh" --tudo
cd "$saida"
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$(nproc)"

[ "${PARVELA_SEM_SANITIZADORES:-0}" = "1" ] && exit 0
san="${PARVELA_BUILD_SAN:-$raiz/build-san}"
# Unoptimised, which builds fastest and finds the same faults, and line tables
# only: a report names the file and line of each frame, which is all anyone
# reads of them.
opcoes=(-G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O0 -g1 -DNDEBUG"
        -DPARVELA_SANITIZE=ON -DPARVELA_BENCH=OFF)
# ccache only speeds up a second build; the tests never need it.
if command -v ccache >/dev/null 2>&1; then opcoes+=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache); fi
cmake -S "$raiz" -B "$san" "${opcoes[@]}" >/dev/null
cmake --build "$san" -j "$(nproc)"
cd "$san"
# Qt and libfprint keep memory to the end of the program: no leak report.
export ASAN_OPTIONS="detect_leaks=0:abort_on_error=1${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1${UBSAN_OPTIONS:+:$UBSAN_OPTIONS}"
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$(nproc)"
