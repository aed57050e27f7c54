#!/usr/bin/env bash
# Structure checks the build keeps true (run by ctest as "estrutura"):
#   bash scripts/verificaestrutura.sh [source dir]
# Prints every offending line and exits 1 when a check fails.
#
# To add a check: write a function verifica_<what> that prints the offending
# lines as "file:line: text" and returns non-zero when there are any, and add
# its name and description to CHECKS at the end of this file.
set -u

RAIZ=${1:-$(cd "$(dirname "$0")/.." && pwd)}
cd "$RAIZ" || exit 2

SUBSISTEMAS=(cashbox clients operators payables subscribers tariffs yard)
# Program sources: core and the subsystems (tests reach windows as they need).
PASTAS=(core "${SUBSISTEMAS[@]}")

# The program's source files, one per line.
fontes() { find "${PASTAS[@]}" -type f \( -name '*.cpp' -o -name '*.h' \) 2>/dev/null | sort; }

# Code lines only: comment lines and trailing line comments are dropped, so
# that a comment may say which window it talks about.
semcomentarios() { sed -E -e 's#^[[:space:]]*//.*$##' -e 's#[[:space:]]+//[^"]*$##' "$1"; }

# --- a window header is a header of a window (frm*.h, janela*.h) or one that
# brings in Qt's widgets.
WIDGETS='#include[[:space:]]*<Q(tWidgets|Widget|Label|LineEdit|Dialog|MainWindow|TreeWidget|PushButton|ComboBox|GroupBox|CheckBox|ListWidget|Frame|AbstractButton|MdiArea|MdiSubWindow|ToolBar|TableWidget|RadioButton|TextEdit|PlainTextEdit|SpinBox|ProgressBar|Splitter|StatusBar|Menu|MenuBar|Action|ScrollArea|TabWidget|ToolButton|Layout|GridLayout|BoxLayout|HBoxLayout|VBoxLayout)>'

# The window headers of the subsystems, one per line.
cabecalhosdejanelas() {
  {
    find "${SUBSISTEMAS[@]}" -type f \( -name 'frm*.h' -o -name 'janela*.h' \) 2>/dev/null
    find "${SUBSISTEMAS[@]}" -type f -name '*.h' -print0 2>/dev/null | xargs -0 grep -lE "$WIDGETS"
  } | sort -u
}

# (a) No subsystem includes a window header of another subsystem: windows
# reach each other through core's interfaces (core/consultas.h).
verifica_cabecalhos() {
  local -a arquivos
  mapfile -t arquivos < <(find "${SUBSISTEMAS[@]}" -type f \( -name '*.cpp' -o -name '*.h' \) 2>/dev/null | sort)
  [ ${#arquivos[@]} -gt 0 ] || return 0
  grep -nHE '^[[:space:]]*#include[[:space:]]*"' "${arquivos[@]}" |
    awk -v janelas="$(cabecalhosdejanelas)" '
      BEGIN { n = split(janelas, l, "\n"); for (i = 1; i <= n; i++) if (l[i] != "") janela[l[i]] = 1 }
      {
        split($0, c, ":"); arquivo = c[1]; linha = c[2]
        alvo = $0; sub(/^[^"]*"/, "", alvo); sub(/".*$/, "", alvo)
        dono = arquivo; sub(/\/.*/, "", dono)
        pasta = alvo; sub(/\/.*/, "", pasta)
        if (pasta != dono && (alvo in janela)) {
          printf "%s:%s: includes the window header %s of another subsystem\n", arquivo, linha, alvo
          falhou = 1
        }
      }
      END { exit falhou }'
}

# Where a window name may still be written although another folder owns it:
# "file name" ("*" any name), each with its reason. Keep this short.
PERMITIDOS=(
  # The main window's menu table opens every window by its name.
  "yard/comandosprincipal.cpp *"
)

# (b) No literal window name outside the window's own folder and the main
# window's menu table: other folders reach a window by the interface it
# offers (janelas::instancia<I>(), core/janelas.h). A window's folder is the
# folder of the file that registers it (janelas::registra(... "name")).
verifica_nomes() {
  local registros
  registros=$(fontes | xargs grep -HoE 'janelas::registra(<[A-Za-z_]+>)?\(QStringLiteral\("[A-Za-z0-9_]+"\)')
  [ -n "$registros" ] || { echo "no registered window found under $RAIZ"; return 1; }
  # shellcheck disable=SC2046
  awk -v permitidos="$(printf '%s\n' "${PERMITIDOS[@]}")" '
    FNR == 1 { arquivo++ }
    arquivo == 1 {
      # file:janelas::registra<T>(QStringLiteral("name")
      split($0, p, ":"); pasta = p[1]; sub(/\/.*/, "", pasta)
      nome = $0; sub(/^.*\("/, "", nome); sub(/"\)$/, "", nome)
      dono[tolower(nome)] = pasta
      next
    }
    FNR == 1 {
      pasta = FILENAME; sub(/\/.*/, "", pasta)
      if (!iniciado) {
        n = split(permitidos, linhas, "\n")
        for (i = 1; i <= n; i++) if (split(linhas[i], c, " ") == 2) livre[c[1] " " c[2]] = 1
        iniciado = 1
      }
    }
    {
      linha = $0
      sub(/^[ \t]*\/\/.*$/, "", linha)
      sub(/[ \t]+\/\/[^"]*$/, "", linha)
      resto = linha
      while (match(resto, /"[A-Za-z][A-Za-z0-9_]*"/)) {
        nome = tolower(substr(resto, RSTART + 1, RLENGTH - 2))
        resto = substr(resto, RSTART + RLENGTH)
        base = nome; sub(/[0-9]+$/, "", base)
        if (!(nome in dono) && (base in dono)) nome = base
        if (!(nome in dono) || dono[nome] == pasta) continue
        if ((FILENAME " *") in livre || (FILENAME " " nome) in livre) continue
        printf "%s:%d: names the window %s of %s: %s\n", FILENAME, FNR, nome, dono[nome], $0
        falhou = 1
      }
    }
    END { exit falhou }
  ' <(printf '%s\n' "$registros") $(fontes)
}

# Where a global string may still be kept: "file name" (the variable, or the
# function that answers it by reference), each with its reason. None may hold
# a window's name.
GLOBAIS_PERMITIDOS=(
  # The companion program's path, which tests point at a stand-in program.
  "subscribers/frmrecepcao.cpp programaDefinido"
  "subscribers/frmrecepcao.cpp p"
  # The mail sender's path, which tests point at a stand-in program.
  "core/funcoesmail.cpp g_programa"
)

# (c) No global mutable string of the current window or of the window that
# called: which window the operator works in is asked of the MDI area
# (janelas::janelaativa), and a window that waits for another's result
# connects to its signal or hands it a receiver. Flags the names such a
# string had (janelaatual, janelachamadora, chamado) anywhere in code, and
# every mutable string that outlives a call: a static QString (in a function,
# a class or a namespace), a QString at namespace scope, and a function that
# answers a QString by non-const reference.
verifica_globais() {
  # shellcheck disable=SC2046
  awk -v permitidos="$(printf '%s\n' "${GLOBAIS_PERMITIDOS[@]}")" '
    BEGIN {
      n = split(permitidos, linhas, "\n")
      for (i = 1; i <= n; i++) if (split(linhas[i], c, " ") == 2) livre[c[1] " " c[2]] = 1
      id = "[A-Za-z_][A-Za-z0-9_:]*"
    }
    function acusa(nome, motivo) {
      sub(/^.*::/, "", nome)
      if ((FILENAME " " nome) in livre) return
      printf "%s:%d: %s %s: %s\n", FILENAME, FNR, motivo, nome, $0
      falhou = 1
    }
    {
      linha = $0
      sub(/^[ \t]*\/\/.*$/, "", linha)
      sub(/[ \t]+\/\/[^"]*$/, "", linha)
      gsub(/"([^"\\]|\\.)*"/, "\"\"", linha)
      if (match(linha, /(^|[^A-Za-z0-9_])(janelaatual|janelachamadora|chamado)([^A-Za-z0-9_]|$)/)) {
        nome = substr(linha, RSTART, RLENGTH); gsub(/[^A-Za-z]/, "", nome)
        acusa(nome, "keeps the current or calling window as")
        next
      }
      if (match(linha, "(^|[^A-Za-z0-9_])static[ \t]+((inline|thread_local)[ \t]+)*QString[ \t]+" id "[ \t]*(;|=|\\{)") ||
          match(linha, "^((extern|inline)[ \t]+)?QString[ \t]+" id "[ \t]*(;|=|\\{)")) {
        nome = substr(linha, RSTART, RLENGTH); sub(/[ \t]*(;|=|\{)$/, "", nome); sub(/^.*[ \t]/, "", nome)
        acusa(nome, "keeps a global string")
        next
      }
      if (match(linha, "(^|[^A-Za-z0-9_])QString[ \t]*&[ \t]*" id "[ \t]*\\(")) {
        antes = substr(linha, 1, RSTART)
        if (antes ~ /const[ \t]*$/) next
        nome = substr(linha, RSTART, RLENGTH); sub(/[ \t]*\($/, "", nome); sub(/^.*[ \t&]/, "", nome)
        acusa(nome, "answers a global string by reference from")
      }
    }
    END { exit falhou }
  ' $(fontes)
}

# --- Checks run, in order: "function|what it keeps true". Add new ones here.
CHECKS=(
  "verifica_cabecalhos|no subsystem includes a window header of another subsystem"
  "verifica_nomes|no literal window name outside its own folder and the menu table"
  "verifica_globais|no global mutable string of the current window or caller"
)

status=0
for c in "${CHECKS[@]}"; do
  funcao=${c%%|*}
  descricao=${c#*|}
  if saida=$("$funcao"); then
    echo "ok: $descricao"
  else
    echo "FAILED: $descricao"
    echo "$saida"
    status=1
  fi
done
exit $status
