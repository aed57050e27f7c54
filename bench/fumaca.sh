#!/bin/sh
# Runs each benchmark program for one iteration of each benchmark on a small
# folder made by parvela-geradados; fails when any of them fails or crashes.
#   fumaca.sh DIR-OF-THE-PROGRAMS
set -eu
bin=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
"$bin/parvela-geradados" "$tmp/pasta" --entradas=600 --pordia=60
uma="--benchmark_min_time=0 --benchmark_repetitions=1"
"$bin/parvela-bench" --pasta="$tmp/pasta" $uma --benchmark_out="$tmp/balcao.json" --benchmark_out_format=json
"$bin/parvela-bench-cadastros" --pasta="$tmp/pasta" $uma --benchmark_out="$tmp/cadastros.json" --benchmark_out_format=json
"$bin/parvela-bench-caixa" --fechadas=200 --abertas=20 $uma --benchmark_out="$tmp/caixa.json" --benchmark_out_format=json
"$bin/parvela-bench-relatorios" --pasta="$tmp/pasta" $uma --benchmark_out="$tmp/relatorios.json" --benchmark_out_format=json
"$bin/parvela-bench-identificacao" --impressoes=20 $uma --benchmark_out="$tmp/identificacao.json" --benchmark_out_format=json
"$bin/parvela-bench-passos" --pasta="$tmp/pasta" $uma --benchmark_out="$tmp/passos.json" --benchmark_out_format=json
# A benchmark that stopped with an error says so in its record.
for saida in "$tmp"/*.json; do
  if grep -q '"error_occurred": true' "$saida"; then
    grep -B3 -A3 '"error_message"' "$saida" >&2
    exit 1
  fi
done
echo "fumaça: todos os programas de medida rodaram"
