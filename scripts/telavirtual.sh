#!/usr/bin/env bash
# Runs a test program at a virtual X display of its own (Xvfb), with the
# Brazilian keyboard layout (setxkbmap, where installed), for the tests that
# read keys as the X server sends them. Where no such display can be had, the
# program runs offscreen and is told why (PARVELA_SEM_TELA), so that it skips
# instead of failing.
#   scripts/telavirtual.sh programa [argumentos...]
set -uo pipefail
programa="$1"
shift
semtela() {
  PARVELA_SEM_TELA="$1" QT_QPA_PLATFORM=offscreen exec "$programa" "$@"
}
command -v Xvfb >/dev/null || semtela "Xvfb não instalado (pacote xvfb)" "$@"
tmp="$(mktemp -d)"
servidor=""
termina() {
  [ -n "$servidor" ] && kill "$servidor" 2>/dev/null && wait "$servidor" 2>/dev/null
  rm -rf "$tmp"
}
trap termina EXIT
# A free display, chosen by the server itself; its number is written once it
# takes connections. -noreset: the server otherwise starts afresh when its
# last client leaves, and setxkbmap is the first client to leave, so its
# layout would be gone before the test program connects.
Xvfb -displayfd 3 -noreset -screen 0 1366x768x24 -nolisten tcp 3>"$tmp/tela" >"$tmp/xvfb.log" 2>&1 &
servidor=$!
for _ in $(seq 200); do
  [ -s "$tmp/tela" ] && break
  kill -0 "$servidor" 2>/dev/null || break
  sleep 0.05
done
if [ ! -s "$tmp/tela" ]; then
  motivo="o Xvfb não iniciou: $(tail -n 1 "$tmp/xvfb.log" 2>/dev/null)"
  termina
  trap - EXIT
  semtela "$motivo" "$@"
fi
export DISPLAY=":$(cat "$tmp/tela")"
# The rows of the Brazilian layout skip, saying so, where it does not take.
setxkbmap -layout br >/dev/null 2>&1 || true
PARVELA_TELA_VIRTUAL=1 QT_QPA_PLATFORM=xcb "$programa" "$@"
