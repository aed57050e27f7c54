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

# Every include of the given files as "file:line:target", whatever its
# spelling: "x" or <x>, blanks or tabs before the #, between the # and the
# word and after it. A quoted target found beside the including file (as the
# compiler looks first) is named from the top folder: "../yard/frmsaida.h"
# and, in yard/, "frmsaida.h" both name yard/frmsaida.h.
inclusoes() {
  [ $# -gt 0 ] || return 0
  awk '
    function normal(p,    n, i, s, saida, k) {
      n = split(p, s, "/"); k = 0
      for (i = 1; i <= n; i++) {
        if (s[i] == "" || s[i] == ".") continue
        if (s[i] == ".." && k > 0 && saida[k] != "..") { k--; continue }
        saida[++k] = s[i]
      }
      p = ""
      for (i = 1; i <= k; i++) p = p (i > 1 ? "/" : "") saida[i]
      return p
    }
    function existe(p,    l, r) { r = (getline l < p); close(p); return r >= 0 }
    match($0, /^[ \t]*#[ \t]*include[ \t]*("[^"]+"|<[^>]+>)/) {
      alvo = substr($0, RSTART, RLENGTH)
      aspas = (alvo ~ /"$/)
      sub(/^[^"<]*["<]/, "", alvo); sub(/[">]$/, "", alvo)
      pasta = FILENAME; if (!sub(/\/[^\/]*$/, "", pasta)) pasta = "."
      if (aspas && existe(pasta "/" alvo)) alvo = normal(pasta "/" alvo)
      printf "%s:%d:%s\n", FILENAME, FNR, alvo
    }' "$@"
}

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
  inclusoes "${arquivos[@]}" |
    awk -v janelas="$(cabecalhosdejanelas)" '
      BEGIN { n = split(janelas, l, "\n"); for (i = 1; i <= n; i++) if (l[i] != "") janela[l[i]] = 1 }
      {
        split($0, c, ":"); arquivo = c[1]; linha = c[2]; alvo = c[3]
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
  # The data folder the open windows loaded their records from, to which
  # the data layer holds every opening (a folder, never a window's name).
  "core/banco.cpp vigiada"
  "core/banco.cpp p"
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

# --- the layers (docs/architecture.md, "Layers").

# The reader files of the fingerprint layer, as the layers table lists them;
# the companion's shared routines (companion/acompanhante.*) stand above them.
LEITOR=(subscribers/cachedigitais subscribers/carregafprint subscribers/leitorsuprema subscribers/sdksuprema)

# Where an include may still cross the layers: "file target", each with its
# reason. Keep this short.
CAMADAS_PERMITIDAS=(
  # The permissions' names and the table acesso (operators/acesso.cpp, in the
  # record library) share one header with the loads into the windows, which
  # only names the widgets it fills; the record library calls none of them.
  "operators/acesso.cpp operators/funcoesacesso.h"
  "operators/operadores.h operators/funcoesacesso.h"
)

# The entries of a source list of a CMakeLists.txt, one per line with
# prefixo before each: the lines after the one that matches abertura (a
# regular expression) up to the parenthesis that closes the list.
listacmake() {
  local arquivo=$1 abertura=$2 prefixo=$3
  awk -v abre="$abertura" -v prefixo="$prefixo" '
    !dentro && $0 ~ abre { dentro = 1; next }
    dentro {
      linha = $0; sub(/#.*$/, "", linha)
      fim = sub(/\).*$/, "", linha)
      gsub(/[ \t]/, "", linha)
      if (linha != "") print prefixo linha
      if (fim) dentro = 0
    }' "$arquivo"
}

# (d) Includes go down the layers, never up:
#   - the core includes no other folder of the program;
#   - the data layer (parvela_dados in core/CMakeLists.txt) includes only
#     itself; a record library (the _REGISTROS lists) only the data layer,
#     the record libraries and the reader files; the reader files only the
#     data layer and each other: no window, no helper of the windows layers,
#     nothing of the companion;
#   - the companion (companion/, app/tolvanesup/) includes of the program
#     only the core, the reader files and its own files, no window of parvela;
#   - no subsystem but the yard includes the yard, whose main window opens
#     the others.
# The build stops a widget include in the lower libraries; these arrows it
# does not see, as the headers compile and parvela links them all.
verifica_camadas() {
  local dados registros
  dados=$(listacmake core/CMakeLists.txt '^add_library\(parvela_dados[ \t]' core/)
  registros=$(listacmake CMakeLists.txt '^set\(PARVELA_[A-Z]+_REGISTROS' '')
  if [ -z "$dados" ] || [ -z "$registros" ]; then
    echo "the data layer or the record lists were not found in the CMakeLists.txt under $RAIZ"
    return 1
  fi
  local -a arquivos
  mapfile -t arquivos < <(find core "${SUBSISTEMAS[@]}" companion app/tolvanesup -type f \
    \( -name '*.cpp' -o -name '*.h' \) 2>/dev/null | sort)
  [ ${#arquivos[@]} -gt 0 ] || return 0
  inclusoes "${arquivos[@]}" |
    awk -v dados="$dados" -v registros="$registros" -v leitor="$(printf '%s\n' "${LEITOR[@]}")" \
      -v pastas="core ${SUBSISTEMAS[*]} companion app" -v permitidos="$(printf '%s\n' "${CAMADAS_PERMITIDAS[@]}")" '
      BEGIN {
        n = split(permitidos, l, "\n"); for (i = 1; i <= n; i++) if (split(l[i], c, " ") == 2) livre[c[1] " " c[2]] = 1
        n = split(dados, l, "\n"); for (i = 1; i <= n; i++) dado[l[i]] = 1
        n = split(registros, l, "\n"); for (i = 1; i <= n; i++) registro[l[i]] = 1
        n = split(leitor, l, "\n"); for (i = 1; i <= n; i++) { le[l[i] ".h"] = 1; le[l[i] ".cpp"] = 1 }
        n = split(pastas, l, " "); for (i = 1; i <= n; i++) programa[l[i]] = 1
      }
      function acusa(regra) { printf "%s:%s: %s: %s\n", arquivo, linha, regra, alvo; falhou = 1 }
      {
        split($0, c, ":"); arquivo = c[1]; linha = c[2]; alvo = c[3]
        # A header without a folder of the program is the system'"'"'s or Qt'"'"'s.
        pasta = alvo
        if (!sub(/\/.*/, "", pasta) || !(pasta in programa) || (arquivo " " alvo) in livre) next
        dono = arquivo; sub(/\/.*/, "", dono)
        if (dono == "core" && pasta != "core")
          acusa("the core includes another folder")
        else if (arquivo in dado && !(alvo in dado))
          acusa("the data layer includes a layer above it")
        else if (arquivo in registro && !(alvo in dado || alvo in registro || alvo in le))
          acusa("a record library includes a window or a helper of the windows")
        else if (arquivo in le && !(alvo in dado || alvo in le))
          acusa("the fingerprint reader layer includes a layer above it")
        else if ((dono == "companion" || dono == "app") && pasta != "core" && pasta != "companion" && !(alvo in le))
          acusa("the companion includes a part of parvela that is not the fingerprint layer")
        else if (dono != "yard" && dono != "companion" && dono != "app" && pasta == "yard")
          acusa("includes the yard, which opens the other subsystems and is opened by none")
      }
      END { exit falhou }'
}

# --- Checks run, in order: "function|what it keeps true". Add new ones here.
CHECKS=(
  "verifica_cabecalhos|no subsystem includes a window header of another subsystem"
  "verifica_nomes|no literal window name outside its own folder and the menu table"
  "verifica_globais|no global mutable string of the current window or caller"
  "verifica_camadas|includes go down the layers: core, data, records and reader, companion, yard"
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
