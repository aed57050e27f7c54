#pragma once
// The values the settings window shows and saves, with the rules of its
// boxes. No widget here: the window copies a record in and out.
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <optional>

namespace configuracoes {

// The options the system face writes, in the order it writes them.
QStringList opcoessistema();  // "02", "04" .. "22"

// The default kind of receipt as stored: the place and, beside it, the code
// and the kind's text as the combo showed it ("002 - Cheque"), each with the
// place it was stored with. A program that knows only the place writes the
// place alone, and one that knows the code but not the text writes no text:
// the places then differ, and the place (or the code) holds.
struct RecebimentoPadrao {
  int posicao = 0;
  QString codigo;
  std::optional<int> posicaodocodigo;
  QString texto;
  std::optional<int> posicaodotexto;

  // Whether the code, and the text beside it, were written with the place
  // stored now.
  bool codigovale() const;
  bool textovale() const;
};

struct Sistema {
  QString caminhopadrao;
  QString caminhoimpressao;
  QString caminhologo;  // written by the logo buttons only
  QString tempolocalizado;
  QString juros;
  QString sinal;
  QString tempo;
  QString valormensal;
  QString portacom;
  QString impressorarecibo;  // the receipt printer's queue; empty: the system's default
  // Position in the payment-kind combo: 0 the blank item, -1 nothing chosen.
  // Kept for the readers that know only the position.
  int recebimento = 0;
  // The code of that kind, where it was stored with this place; empty for
  // the blank item or nothing chosen, and in a file written before the code
  // was stored.
  QString recebimentocodigo;
  // The kind's whole text as the combo showed it, where it was stored with
  // this place and code; empty as the code is, and in a file written before
  // the text was stored.
  QString recebimentotexto;
  int tipojuros = 0;
  int tipoimpressao = 0;
  int leitor = 0;
  int controle = 0;
  // Options "02", "04" .. "22"; an absent one reads False.
  QMap<QString, bool> opcoes;

  bool opcao(const QString& nome) const { return opcoes.value(nome, false); }
  RecebimentoPadrao recebimentopadrao() const;
};

// Everything the system face shows when it opens. The fingerprint-database
// folder falls back to the data folder's text when it is empty.
Sistema lesistema();
// Writes every value of the face in one go: the paths and the found-subscriber
// time only when not empty, the option groups with their leading blank
// (" 1"). Answers whether every value was stored.
bool gravasistema(const Sistema& s);

// The default kind as stored now, for a window that shows it without the
// rest of the system face.
RecebimentoPadrao lerecebimentopadrao();

// Where the default kind stands in a combo of the kinds, given the text of
// each item in the combo's order (the blank item first). The kind stored is
// the one the operator saw: while an item under its code shows its text, it
// is that one, wherever kinds deleted, renamed or moved before it put it. An
// older list can repeat a code: where none of the kinds holding the code
// shows the text, none is chosen, since nobody chose any of them; where one
// kind alone holds it, it is that kind, renamed since. A file written
// before the text was stored goes by the code, and among the kinds holding
// it by the stored place (the one nearest it, when kinds before it were
// deleted). The place alone decides for a file that holds no code, and where
// the place was written since the code by a program that knows only the
// place.
struct PosicaoRecebimento {
  // The item to choose, -1 for none; nothing when the stored place lies
  // beyond the list, where the combo keeps what it shows.
  std::optional<int> indice;
  // The stored kind's code when the list no longer holds it, and its text
  // when the kinds under that code show other texts: nothing is chosen then,
  // and the operator is told by the settings page.
  QString sumido;
  QString sumidotexto;
};
PosicaoRecebimento posicaorecebimento(const RecebimentoPadrao& padrao, const QStringList& itens);
// Says that the default kind of receipt is no longer one of the kinds of
// receipt: by its text where the list still holds its code, else by its code.
QString textorecebimentosumido(const PosicaoRecebimento& posicao);

// Tolerance settings of the tariff page.
struct Cobranca {
  QString tolerancia;         // minutes, as typed
  bool primeirahora = false;  // option "01"
  bool usatolerancia = false; // option "03"
};
Cobranca lecobranca();
// The tolerance only when not empty; both options always. Answers whether
// every value was stored.
bool gravacobranca(const Cobranca& c);

// Rules of the boxes, applied when the box is left and again on saving.
// The found-subscriber time: a number above 15 becomes "15".
QString limitatempolocalizado(const QString& texto);
// Interest: what is not an amount becomes "0,00"; then two decimals.
QString formatajuros(const QString& texto);
// Relay time shown for a position of its scroll bar: 15 minus the position,
// two digits. Below 1 it shows "00" and *volta is set: the bar goes back to 15.
QString tempoacionamento(int posicaobarra, bool* volta);
constexpr int kPosicaoMaximaBarra = 15;

// Which box of the tariff page holds which field of the tariff row. Box
// names are the objectNames of the page ("txttabela_6"), fields the names of
// the row ("tabela07").
struct LigacaoCaixa {
  QString caixa;
  QString campo;
};
// The boxes a save in the mode writes from, in the order they are written:
// modes 0 and 1 the hour price, the overnight fields and the hour table;
// every other mode its own boxes only. Empty for a mode outside 0..7.
QList<LigacaoCaixa> caixasgravadas(int modo);
// Whether a field of the tariff row holds a price (the overnight hours do not).
bool ehcampodepreco(const QString& campo);
// The first box (name, text) whose text is not an amount a box takes
// (Dinheiro::leCaixa); an empty box counts as 0 and passes. "" when all pass.
QString caixainvalida(const QList<QPair<QString, QString>>& caixas);
// The message that refuses an amount, naming the box by the caption the
// operator sees beside it (never by the control's own name, which the
// operator never sees); without a caption it speaks of the value typed.
QString textocaixainvalida(const QString& legenda);
// The boxes a load of a row of the mode fills: the hour price, the overnight
// fields, the hour table and the fixed prices whatever the mode, then the
// mode's own boxes for modes 3 to 7 (-1, an empty mode, fills the first
// ones only). A box whose field is empty is cleared, so the page never shows
// a price the row does not hold.
QList<LigacaoCaixa> caixascarregadas(int modo);

// Grid row names of the tariff page by vehicle-type code, rental names when
// option "11" is on.
QStringList nomeslinhasgrade();

}  // namespace configuracoes
