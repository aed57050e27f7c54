#!/usr/bin/env bash
# Keys typed right behind an answered box, at a real X display: parvela on a
# virtual display under openbox, signed in on a generated data folder, its
# entry window open. Each round types a plate already in the yard and Enter,
# waits for its question, then types the answer (Enter or N) and the next
# plate with its Enter at a fixed pace; the "ok" rounds press Enter on the
# empty boxes instead, and the message's OK starts the keys typed behind.
# The "adiante" rounds wait for nothing: the plate in the yard, its Enter, N
# and the next plate go in one run at the pace, so that the N and what
# follows are typed while the question is still being shown.
# The "duas" rounds go to the exit window: a plate in the yard, Enter, N and
# S in one run, which answer "Confirma sua Saída?" and then "Deseja limpar
# os campos?": whole when no box is left up and no exit was stored. The
# "acento" rounds have the Brazilian layout and the entry's external code
# box on: the next plate, Enter, a dead acute, E, 3 and Enter in one run:
# whole when the plate is stored as typed with the code "é3" (and the next
# round's plate tells whether an accent was carried over to it).
# Counts the plates stored whole (read from cadastros.mdb afterwards).
# Not part of the test run.
#   scripts/medeteclas.sh [programa]     default: build/parvela
#   MEDE_ATRASOS="1 5 20"  ms between keys
#   MEDE_RESPOSTAS="enter n ok adiante duas acento"
#   MEDE_PLACAS=24         plates per condition
#   MEDE_TELAS=pasta       a picture (xwd) of the screen of every round that went wrong
#   MEDE_NUCLEOS=6,7       the display, the window manager, the program and the
#                          typing run on these cores alone (taskset)
#   MEDE_CARGA=4,5         a busy loop on each of these cores while it measures
set -euo pipefail
if [ -n "${MEDE_NUCLEOS:-}" ] && [ -z "${MEDE_FIXADO:-}" ]; then
  MEDE_FIXADO=1 exec taskset -c "$MEDE_NUCLEOS" "$0" "$@"
fi
raiz="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
saida="${PARVELA_BUILD:-$raiz/build}"
programa="$(realpath "${1:-$saida/parvela}")"
geradados="$saida/bench/parvela-geradados"
atrasos="${MEDE_ATRASOS:-1 5 20}"
respostas="${MEDE_RESPOSTAS:-enter n ok adiante}"
placas="${MEDE_PLACAS:-24}"

faltam=()
command -v Xvfb >/dev/null || faltam+=(xvfb)
command -v openbox >/dev/null || faltam+=(openbox)
command -v xdotool >/dev/null || faltam+=(xdotool)
command -v sqlite3 >/dev/null || faltam+=(sqlite3)
[ -n "${MEDE_TELAS:-}" ] && ! command -v xwd >/dev/null && faltam+=(x11-apps)
[ -n "${MEDE_NUCLEOS:-}${MEDE_CARGA:-}" ] && ! command -v taskset >/dev/null && faltam+=(util-linux)
if [ ${#faltam[@]} -gt 0 ]; then
  sudo_=""
  [ "$(id -u)" -ne 0 ] && sudo_="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $sudo_ apt-get update -qq
  $sudo_ apt-get install -y -qq --no-install-recommends "${faltam[@]}"
fi
[ -x "$programa" ] || { echo "programa não encontrado: $programa" >&2; exit 1; }
[ -x "$geradados" ] || cmake --build "$saida" --target parvela-geradados

tmp="$(mktemp -d)"
pids=()
termina() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  rm -rf "$tmp"
}
trap termina EXIT

carga="${MEDE_CARGA:-}"
for nucleo in ${carga//,/ }; do
  taskset -c "$nucleo" sh -c 'exec yes >/dev/null' &
  pids+=($!)
done

pasta="$tmp/pasta"
"$geradados" "$pasta" --entradas=300 >/dev/null
printf '[textopadrao]\ncaminhopadrao=%s\n[opcoes]\n20=0\n' "$pasta" >"$tmp/TolvanePV.ini"
# The entry's external code box, on (1) or off (0); the program reads the
# settings at every use.
codigoexterno() { sed -i "s/^20=.*/20=$1/" "$tmp/TolvanePV.ini"; }
banco="$pasta/cadastros.mdb"
# A plate of the yard: an entry the generator left open. Asked again every
# round: a round that went wrong may have taken it out of the yard.
nopatio() {
  sqlite3 "$banco" "SELECT placa FROM entrada e WHERE NOT EXISTS
    (SELECT 1 FROM saida s WHERE s.codigo = e.codigo) AND placa GLOB '[A-Z][A-Z][A-Z][0-9][0-9][0-9][0-9]' ORDER BY rowid DESC LIMIT 1"
}
nopatio="$(nopatio)"
[ -n "$nopatio" ] || { echo "nenhuma entrada aberta em $banco" >&2; exit 1; }

# A free display, chosen by the server itself.
Xvfb -displayfd 3 -screen 0 1366x768x24 -nolisten tcp 3>"$tmp/tela" >/dev/null 2>&1 &
pids+=($!)
for _ in $(seq 100); do [ -s "$tmp/tela" ] && break; sleep 0.1; done
export DISPLAY=":$(cat "$tmp/tela")"
openbox >/dev/null 2>&1 &
pids+=($!)
sleep 1
PARVELA_SETTINGS="$tmp/TolvanePV.ini" QT_QPA_PLATFORM=xcb "$programa" >"$tmp/programa.log" 2>&1 &
pids+=($!)
app=$!

# The program's boxes on screen: its windows titled as a box is, not the
# tiny one out of sight. The title is compared whole here: the search's
# pattern also takes the main window ("Parvela - Tolvane System - [...]"),
# which would count as a box left up.
caixas() {
  local w g
  for w in $(xdotool search --onlyvisible --pid "$app" --name '^Parvela$' 2>/dev/null); do
    [ "$(xdotool getwindowname "$w" 2>/dev/null)" = Parvela ] || continue
    g="$(xdotool getwindowgeometry "$w" 2>/dev/null | sed -n 's/.*Geometry: \([0-9]*\)x.*/\1/p')"
    [ "${g:-0}" -ge 50 ] && echo "$w"
  done
  return 0
}
# Waits up to 5 s for a box to be up (or, with "sem", for none to be).
esperacaixa() {
  local fim=$((SECONDS + 5))
  while [ $SECONDS -lt $fim ]; do
    if [ "${1:-}" = sem ]; then [ -z "$(caixas)" ] && return 0; else [ -n "$(caixas)" ] && return 0; fi
    sleep 0.05
  done
  return 1
}
semcaixas() { esperacaixa sem; }
primeira() {
  local c
  c="$(caixas)"
  echo "${c%%$'\n'*}"
}
# The keys that type a plate, one by one.
teclas() { echo "$1" | tr '[:upper:]' '[:lower:]' | sed 's/./& /g'; }
ultimo() { sqlite3 "$banco" "SELECT ifnull(max(rowid), 0) FROM entrada"; }

# The dead key's rounds type on the Brazilian layout.
case " $respostas " in *" acento "*) setxkbmap -layout br ;; esac
xdotool search --sync --onlyvisible --pid "$app" --name 'Parvela' >/dev/null
sleep 1
xdotool type --delay 30 bench
xdotool key Return
sleep 2
# What the program says after the sign-in.
for _ in 1 2 3; do
  w="$(primeira)"
  [ -z "$w" ] && break
  xdotool windowactivate --sync "$w" key Return || true
  sleep 1
done
timeout 20 xdotool search --sync --onlyvisible --pid "$app" --name 'Tolvane System' >/dev/null
sleep 1
# The window the rounds type in: the entry's (F1), or the exit's (F2).
janela=entrada
abreentrada() {
  if [ "$janela" = saida ]; then
    xdotool key F2
    timeout 10 xdotool search --sync --onlyvisible --pid "$app" --name 'Saída de Ve' >/dev/null || true
  else
    xdotool key F1
    timeout 10 xdotool search --sync --onlyvisible --pid "$app" --name 'Entrada de Ve' >/dev/null || true
  fi
  sleep 0.5
}
abreentrada

# After a round that went wrong: every box answered with Esc, the entry
# window closed with Esc and opened again, empty.
recomeca() {
  for _ in 1 2 3 4 5; do
    w="$(primeira)"
    [ -z "$w" ] && break
    xdotool windowactivate --sync "$w" key Escape 2>/dev/null || true
    sleep 0.5
  done
  xdotool key Escape
  sleep 0.5
  for _ in 1 2 3; do
    w="$(primeira)"
    [ -z "$w" ] && break
    xdotool windowactivate --sync "$w" key Escape 2>/dev/null || true
    sleep 0.5
  done
  abreentrada
}

letras=(A B C D E F G H J K L M N P R S T U V W X Y Z)
seq_=0
printf '%-6s %6s %8s\n' resposta ms inteiras
for resposta in $respostas; do
  # The window and the options of the condition.
  quer=entrada
  [ "$resposta" = duas ] && quer=saida
  if [ "$quer" != "$janela" ]; then
    xdotool key Escape
    sleep 0.5
    janela="$quer"
    abreentrada
  fi
  if [ "$resposta" = acento ]; then codigoexterno 1; else codigoexterno 0; fi
  for atraso in $atrasos; do
    inteiras=0
    for i in $(seq "$placas"); do
      seq_=$((seq_ + 1))
      placa="Q${letras[$((seq_ / 23 % 23))]}${letras[$((seq_ % 23))]}$((2000 + seq_ % 8000))"
      nopatio="$(nopatio)"
      antes="$(ultimo)"
      if [ "$resposta" = duas ]; then
        saidas="$(sqlite3 "$banco" "SELECT count(*) FROM saida")"
        xdotool key --delay "$atraso" $(teclas "$nopatio") Return n s
        # Both questions answered: none left up a moment after, nothing stored.
        sleep 0.5
        semcaixas || true
        if [ -z "$(caixas)" ] && [ "$(sqlite3 "$banco" "SELECT count(*) FROM saida")" = "$saidas" ]; then
          inteiras=$((inteiras + 1))
        else
          echo "  $resposta $atraso ms: $nopatio, uma pergunta ficou aberta ou a saída foi gravada" >&2
          [ -n "${MEDE_TELAS:-}" ] && mkdir -p "$MEDE_TELAS" && xwd -root -silent >"$MEDE_TELAS/$resposta-$atraso-$nopatio.xwd"
          recomeca
        fi
        continue
      fi
      if [ "$resposta" = acento ]; then
        xdotool key --delay "$atraso" $(teclas "$placa") Return dead_acute e 3 Return
        for _ in $(seq 60); do [ "$(ultimo)" != "$antes" ] && break; sleep 0.05; done
        sleep 0.3
        semcaixas || true
        gravadas="$(sqlite3 "$banco" "SELECT placa || ' ' || ifnull(codigodebarras, '') FROM entrada WHERE rowid > $antes")"
        if [ "$gravadas" = "$placa é3" ]; then
          inteiras=$((inteiras + 1))
          [ -n "$(caixas)" ] && recomeca
        else
          echo "  $resposta $atraso ms: digitada $placa é3, gravada '${gravadas//$'\n'/,}'" >&2
          [ -n "${MEDE_TELAS:-}" ] && mkdir -p "$MEDE_TELAS" && xwd -root -silent >"$MEDE_TELAS/$resposta-$atraso-$placa.xwd"
          recomeca
        fi
        continue
      fi
      if [ "$resposta" = adiante ]; then
        # Nothing waited for: the question shows while the rest is typed.
        xdotool key --delay "$atraso" $(teclas "$nopatio") Return n $(teclas "$placa") Return
      elif [ "$resposta" = ok ]; then
        # Enter on the empty boxes: the message that asks for the plate. An
        # Enter right after a passing message went would close that one only.
        sleep 1.7
        xdotool key Return
      else
        xdotool key --delay "$atraso" $(teclas "$nopatio") Return
      fi
      if [ "$resposta" != adiante ] && ! esperacaixa; then
        echo "  $resposta $atraso ms: a caixa não apareceu" >&2
        recomeca
        continue
      fi
      case "$resposta" in
        n) primeira=n ;;
        *) primeira=Return ;;
      esac
      # One run of keys at one pace: the answer, the plate, its Enter.
      [ "$resposta" = adiante ] || xdotool key --delay "$atraso" "$primeira" $(teclas "$placa") Return
      # Stored, and its passing confirmation gone by itself.
      for _ in $(seq 60); do [ "$(ultimo)" != "$antes" ] && break; sleep 0.05; done
      sleep 0.3
      semcaixas || true
      gravadas="$(sqlite3 "$banco" "SELECT placa FROM entrada WHERE rowid > $antes")"
      if [ "$gravadas" = "$placa" ]; then
        inteiras=$((inteiras + 1))
        # A box still up (the next question, or one nobody expected) is
        # answered before the next round.
        [ -n "$(caixas)" ] && recomeca
      else
        echo "  $resposta $atraso ms: digitada $placa, gravada '${gravadas//$'\n'/,}'" >&2
        [ -n "${MEDE_TELAS:-}" ] && mkdir -p "$MEDE_TELAS" && xwd -root -silent >"$MEDE_TELAS/$resposta-$atraso-$placa.xwd"
        recomeca
      fi
    done
    printf '%-6s %6s %5s/%s\n' "$resposta" "$atraso" "$inteiras" "$placas"
  done
done
