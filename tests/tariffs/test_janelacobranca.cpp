// The tariff face of the settings window: opening it with the stored tariff
// in each mode, saving it, the tolerance group and the tariff-table files.
#include <QCheckBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QtTest>
#include <memory>

#include "core/banco.h"
#include "core/janelas.h"
#include "core/registro.h"
#include "tariffs/frmconfiguracoes.h"
#include "tariffs/funcoescadastrovalores.h"
#include "tariffs/valores.h"
#include "tests/support/ambiente.h"
#include "tests/support/principal.h"
#include "tests/support/teclas.h"
#include "yard/frmprincipal.h"

using funcoescadastrovalores::Valores;
using funcoesregistro::gravaopcao;
using funcoesregistro::gravatextopadrao;
using funcoesregistro::leopcao;
using funcoesregistro::letextopadrao;

using Mapa = QMap<QString, QString>;  // box name -> field name
Q_DECLARE_METATYPE(Mapa)

namespace {

// The question asked after every successful save; tests queue a Resposta for it, and comparing
// plataforma.perguntas against copies of it counts how many saves got that far.
const QString kPergunta = QStringLiteral("Configurações de Tarifação salvas com sucesso!\nDeseja sair desta janela?");
// Group box names indexed by tariff mode 0 to 7; framesVisiveis reports which of these are
// showing, and a mode is expected to show only kFramesModo.at(modo).
const QStringList kFramesModo{QStringLiteral("Framevalorhora"),      QStringLiteral("frametabela"),
                              QStringLiteral("Framefixa"),           QStringLiteral("Framedifmaistab"),
                              QStringLiteral("Frame30minutos"),      QStringLiteral("Frameacada15minutos"),
                              QStringLiteral("framecada60"),         QStringLiteral("frameacada10minutos")};

// Field names are zero-padded to two digits: tabela(7) gives "tabela07" and tabela(15) gives
// "tabela15".
QString tabela(int n) { return QStringLiteral("tabela%1").arg(n, 2, 10, QLatin1Char('0')); }
// Builds the object name of one element of a control array, e.g. elemento("txttabela", 3) gives
// "txttabela_3".
QString elemento(const char* nome, int i) { return QString::fromLatin1(nome) + QLatin1Char('_') + QString::number(i); }

// Which box shows which field, mode by mode, as the tariff record lays them out.
Mapa caixasDoModo(int modo) {
  // Starts empty, so a mode outside 0 to 7 yields an empty map.
  Mapa m;
  switch (modo) {
    // Modes 0 and 1 use the same boxes: the hour price, the three overnight fields and fourteen
    // hour boxes txttabela_0..13 holding tabela01..tabela14.
    case 0:
    case 1:
      m = {{"txtvalorhora", "valorhora"}, {"txtpernoite", "pernoite"},
           {"txtiniciopernoite", "iniciopernoite"}, {"txtfimpernoite", "fimpernoite"}};
      for (int i = 0; i < 14; ++i) m.insert(elemento("txttabela", i), tabela(i + 1));
      break;
    // The five fixed prices reuse tabela01..tabela05, the same fields as the first five hour
    // boxes.
    case 2:
      for (int i = 0; i < 5; ++i) m.insert(elemento("txtfixa", i), tabela(i + 1));
      break;
    // Mode 3 packs twenty boxes in grid order. They are 5 for 30 min (tabela01..05) and 5 for 60
    // min (tabela06..10). Then come four 90 min boxes (tabela11..14), the fifth 90 min box as
    // pernoite, txt30adicional as valorhora and four txt30mais boxes (tabela15..18).
    case 3:
      for (int i = 0; i < 5; ++i) m.insert(elemento("txttempo30", i), tabela(1 + i));
      for (int i = 0; i < 5; ++i) m.insert(elemento("txttempo60", i), tabela(6 + i));
      for (int i = 0; i < 4; ++i) m.insert(elemento("txttempo90", i), tabela(11 + i));
      m.insert("txttempo90_4", "pernoite");
      m.insert("txt30adicional", "valorhora");
      for (int i = 0; i < 4; ++i) m.insert(elemento("txt30mais", i), tabela(15 + i));
      break;
    // Mode 4 stores four prices in tabela01..04; mode 6 below uses the same fields through boxes
    // with a "2" suffix.
    case 4:
      m = {{"txt15minutos", "tabela01"}, {"txt30minutos", "tabela02"}, {"txt60minutos", "tabela03"}, {"txtacada30", "tabela04"}};
      break;
    case 5:
      for (int i = 0; i < 5; ++i) m.insert(elemento("txtacada15", i), tabela(i + 1));
      break;
    case 6:
      m = {{"txt15minutos2", "tabela01"}, {"txt30minutos2", "tabela02"}, {"txt60minutos2", "tabela03"}, {"txtacada60", "tabela04"}};
      break;
    case 7:
      for (int i = 0; i < 5; ++i) m.insert(elemento("txtacada10", i), tabela(i + 1));
      break;
  }
  return m;
}

// A price for a field that no other field shares; times for the overnight fields.
QString preco(const QString& campo, int semente) {
  // Overnight start is a whole hour from 18 to 22: seed 1 gives "19:00".
  if (campo == QLatin1String("iniciopernoite")) return QStringLiteral("%1:00").arg(18 + semente % 5);
  // Overnight end is a single-digit hour at half past: seed 1 gives "01:30", seed 9 gives "00:30".
  if (campo == QLatin1String("fimpernoite")) return QStringLiteral("0%1:30").arg(semente % 9);
  // The field's position in the tariff field list makes each price unique within one seed; a name
  // not in the list gives -1, so its integer part is 30 * semente.
  const int indice = funcoescadastrovalores::nomescampos().indexOf(campo);
  // Example: the field at index 2 with seed 1 gives "33,1" plus "0", i.e. "33,10"; seed 2 would
  // give "63,20", so two seeds never produce the same text for one field.
  return QStringLiteral("%1,%2").arg(indice + 1 + 30 * semente).arg(semente % 10) + QStringLiteral("0");
}

// Stores a row for the given mode holding only the given fields. A rejected field name fails the
// QVERIFY, which returns from this helper only. The caller keeps running but is marked failed.
void guarda(int modo, const QMap<QString, QString>& campos) {
  Valores v;
  v.tipo = QString::number(modo);
  for (auto it = campos.cbegin(); it != campos.cend(); ++it) QVERIFY(v.defineCampo(it.key(), it.value()));
  funcoescadastrovalores::salvavalores(v);
}

// Reads the stored tariff row; if there is none, qFatal aborts the whole test run rather than only
// this test.
Valores linha() {
  const auto v = funcoescadastrovalores::carregavalores();
  if (!v) qFatal("no tariff row");
  return *v;
}

// Looks up a line edit by object name, aborting the run if the window has no such box so a wrong
// name cannot pass silently.
QLineEdit* caixa(QWidget* w, const QString& nome) {
  auto* c = w->findChild<QLineEdit*>(nome);
  if (!c) qFatal("box %s not found", qPrintable(nome));
  return c;
}

// Uses isHidden rather than isVisible so the check works on a window that was never shown, where
// every child reports not visible.
QStringList framesVisiveis(QWidget* w) {
  QStringList l;
  for (const QString& f : kFramesModo)
    if (!w->findChild<QGroupBox*>(f)->isHidden()) l << f;
  return l;
}

// Gets the settings window and switches it to the tariff page, which loads the stored row into the
// boxes.
Frmconfiguracoes* abre() {
  Frmconfiguracoes* w = frmconfiguracoes();
  w->janelacobranca();
  return w;
}

// The window counts as closed once the window registry no longer returns it under its name.
bool janelaFechada() { return janelas::existente(QStringLiteral("frmconfiguracoes")) == nullptr; }

// Deletes the registered settings window so the next abre builds a fresh one; with none registered
// this deletes a null pointer and does nothing.
void novaJanela() { delete janelas::existente(QStringLiteral("frmconfiguracoes")); }

// Writes raw bytes with no encoding, so tests can craft hand-made table files; a failed open fails
// the calling test.
void escreve(const QString& caminho, const QByteArray& bytes) {
  QFile f(caminho);
  QVERIFY(f.open(QIODevice::WriteOnly));
  f.write(bytes);
}

}  // namespace

// Drives the tariff page of the settings window through its slots and boxes. It checks what is
// loaded from the stored row and what a save writes back. It also covers the prompts and messages
// recorded by the test platform and the table-file buttons.
class TesteJanelaCobranca : public QObject {
  Q_OBJECT
 private slots:
  void init();
  void cleanup();

  void abreESalvaEmCadaModo_data();
  void abreESalvaEmCadaModo();
  void campoVazioLimpaACaixa();
  void modo3CarregaTambemATabelaDeHoras();
  void horaOuFracaoGuardaATabelaDeHoras();
  void semTarifaGuardada();
  void pastaNovaCobraOQueAJanelaMostra();
  void tolerancia();
  void trocarDeModoNaoMudaAsCaixas();
  void perguntaAoSalvar();
  void nomesDasLinhasDaGrade();
  void arquivoDeTabela();
  void arquivoDeTabelaComLinhaSemAspas();
  void arquivoDeTabelaRecusado();
  void tabelaLidaFicaAoVoltarPeloMenu();
  void falhasAoSalvar();
  void precoInvalidoNaoESalvo_data();
  void precoInvalidoNaoESalvo();

 private:
  // Recreated for every test function, so each one starts from its own data folder and platform
  // record.
  std::unique_ptr<AmbienteTeste> amb;
};

// Runs before each test function and before each data row, giving every row a fresh environment.
void TesteJanelaCobranca::init() { amb = std::make_unique<AmbienteTeste>(); }

// Deletes both windows before the environment goes, so no window outlives the data it was opened
// on.
void TesteJanelaCobranca::cleanup() {
  novaJanela();
  delete janelas::existente(QStringLiteral("frmprincipal"));
  amb.reset();
}

// One row per mode, named "modo 0" to "modo 7".
void TesteJanelaCobranca::abreESalvaEmCadaModo_data() {
  QTest::addColumn<int>("modo");
  for (int m = 0; m <= 7; ++m) QTest::newRow(qPrintable(QStringLiteral("modo %1").arg(m))) << m;
}

void TesteJanelaCobranca::abreESalvaEmCadaModo() {
  QFETCH(int, modo);
  const Mapa caixas = caixasDoModo(modo);
  QMap<QString, QString> campos;
  // Every field of this mode gets a seed-1 price, so each box has a text no other box shares.
  for (const QString& campo : caixas) campos.insert(campo, preco(campo, 1));
  guarda(modo, campos);
  // Snapshot of the row as stored, to prove an untouched save rewrites it unchanged.
  const Valores guardada = linha();

  Frmconfiguracoes* w = abre();
  QCOMPARE(w->Frameprincipal->title(), QStringLiteral("Configurações de Tarifação"));
  QVERIFY(!w->framecobranca->isHidden());
  QVERIFY(w->Frameconfiguracoes->isHidden());
  // The option buttons are indexed by mode number, the same index as kFramesModo.
  QVERIFY(w->opttipocobranca[modo]->isChecked());
  QCOMPARE(framesVisiveis(w), QStringList{kFramesModo.at(modo)});
  for (auto it = caixas.cbegin(); it != caixas.cend(); ++it)
    QCOMPARE(caixa(w, it.key())->text(), campos.value(it.value()));

  // Saved untouched, the row stays the same.
  amb->plataforma.respostas << Resposta::Nao;
  // Saves, then asks kPergunta; the queued "Nao" keeps the window open so the same window is
  // reused below.
  w->cmdsair_Click();
  QCOMPARE(amb->plataforma.perguntas, QStringList{kPergunta});
  QCOMPARE(linha(), guardada);

  // Typed prices reach their fields; the fields of other modes are emptied.
  for (auto it = caixas.cbegin(); it != caixas.cend(); ++it) caixa(w, it.key())->setText(preco(it.value(), 2));
  amb->plataforma.respostas << Resposta::Nao;
  w->cmdsair_Click();
  const Valores nova = linha();
  QCOMPARE(nova.modo(), modo);
  for (const QString& campo : funcoescadastrovalores::nomescampos()) {
    // Fields outside this mode's map must come back empty, because saving clears every field the
    // chosen mode does not show.
    const QString esperado = caixas.values().contains(campo) ? preco(campo, 2) : QString();
    QCOMPARE(nova.campo(campo), esperado);
  }
}

void TesteJanelaCobranca::campoVazioLimpaACaixa() {
  // Mode 1 saved with the box of 7 hours empty: the next window shows it
  // empty, not its starting "5,00".
  Frmconfiguracoes* w = abre();
  // Mode 1 shows the fourteen hour boxes; txttabela[6] is the 7-hour box, stored as tabela07.
  w->opttipocobranca[1]->setChecked(true);
  w->txttabela[6]->clear();
  // No answer is queued here; the test expects the window to close after this save.
  w->cmdsair_Click();
  QTRY_VERIFY(janelaFechada());
  QCOMPARE(linha().campo(QStringLiteral("tabela07")), QString());
  w = abre();
  QCOMPARE(w->txttabela[6]->text(), QString());
  // The neighbouring 6-hour box keeps its starting price, so only the emptied box is affected.
  QCOMPARE(w->txttabela[5]->text(), QStringLiteral("5,00"));
  novaJanela();

  // Mode 2: the fixed prices also fill the first five hour boxes; every
  // other hour box and the hour price are empty, as in the row.
  guarda(2, {{"tabela01", "11,00"}, {"tabela02", "12,00"}, {"tabela03", "13,00"}, {"tabela04", "14,00"}, {"tabela05", "15,00"}});
  w = abre();
  // Switched to mode 1 only to look at the hour boxes; the stored row is still mode 2.
  w->opttipocobranca[1]->setChecked(true);
  QCOMPARE(w->txttabela[0]->text(), QStringLiteral("11,00"));
  QCOMPARE(w->txttabela[4]->text(), QStringLiteral("15,00"));
  for (int i = 5; i < 14; ++i) QCOMPARE(w->txttabela[i]->text(), QString());
  QCOMPARE(w->txtvalorhora->text(), QString());
  QCOMPARE(w->txtpernoite->text(), QString());
  // The boxes of modes the row is not in keep their starting texts.
  QCOMPARE(w->txtacada15[0]->text(), QStringLiteral("0,00"));
  w->cmdsair_Click();
  const Valores v = linha();
  // Saving under mode 1 keeps the five shared prices and leaves the rest of mode 1's fields empty.
  QCOMPARE(v.modo(), 1);
  QCOMPARE(v.campo(QStringLiteral("tabela05")), QStringLiteral("15,00"));
  QCOMPARE(v.campo(QStringLiteral("tabela06")), QString());
  // An empty masked time box stores nothing, not its separator.
  QCOMPARE(v.iniciopernoite, QString());
  QCOMPARE(v.fimpernoite, QString());
}

void TesteJanelaCobranca::modo3CarregaTambemATabelaDeHoras() {
  QMap<QString, QString> campos;
  // Seed 3 fills every mode-3 field, including pernoite and valorhora, which mode 3 uses for grid
  // boxes.
  for (const QString& campo : caixasDoModo(3)) campos.insert(campo, preco(campo, 3));
  guarda(3, campos);
  Frmconfiguracoes* w = abre();
  QCOMPARE(w->txtvalorhora->text(), campos.value("valorhora"));
  QCOMPARE(w->txtpernoite->text(), campos.value("pernoite"));
  // The hour boxes are loaded from the mode-3 row too, through the shared field names
  // tabela01..tabela14.
  for (int i = 0; i < 14; ++i) QCOMPARE(w->txttabela[i]->text(), campos.value(tabela(i + 1)));
  for (int i = 0; i < 5; ++i) QCOMPARE(w->txtfixa[i]->text(), campos.value(tabela(i + 1)));
  // Switched to "Tabelada" and saved, the grid prices become hour prices.
  w->opttipocobranca[1]->setChecked(true);
  w->cmdsair_Click();
  const Valores v = linha();
  QCOMPARE(v.modo(), 1);
  // tabela14 is both a mode-3 grid field and the 14-hour box, so it carries over. tabela15 exists
  // only in mode 3, so saving as mode 1 empties it.
  QCOMPARE(v.campo(QStringLiteral("tabela14")), campos.value("tabela14"));
  QCOMPARE(v.valorhora, campos.value("valorhora"));
  QCOMPARE(v.campo(QStringLiteral("tabela15")), QString());
}

void TesteJanelaCobranca::horaOuFracaoGuardaATabelaDeHoras() {
  QMap<QString, QString> campos;
  // A full mode-1 row, then saved as mode 0; both modes use the same fields, so every value must
  // survive.
  for (const QString& campo : caixasDoModo(1)) campos.insert(campo, preco(campo, 4));
  guarda(1, campos);
  Frmconfiguracoes* w = abre();
  w->opttipocobranca[0]->setChecked(true);
  w->cmdsair_Click();
  const Valores v = linha();
  QCOMPARE(v.modo(), 0);
  for (auto it = campos.cbegin(); it != campos.cend(); ++it) QCOMPARE(v.campo(it.key()), it.value());
}

void TesteJanelaCobranca::semTarifaGuardada() {
  // Removes the row, so the page has nothing to load and must fall back to its starting texts.
  banco::executa(amb->cadastros(), QStringLiteral("DELETE FROM valores"));
  Frmconfiguracoes* w = abre();
  QVERIFY(w->opttipocobranca[0]->isChecked());
  QCOMPARE(framesVisiveis(w), QStringList{QStringLiteral("Framevalorhora")});
  QCOMPARE(w->txtvalorhora->text(), QStringLiteral("5,00"));
  QCOMPARE(w->txttabela[13]->text(), QStringLiteral("5,00"));
  QCOMPARE(w->txtfixa[0]->text(), QStringLiteral("10,00"));
  QCOMPARE(w->txtfixa[3]->text(), QStringLiteral("5,00"));
  QCOMPARE(w->txtfixa[4]->text(), QStringLiteral("0,00"));
  QCOMPARE(w->txtpernoite->text(), QStringLiteral("5,00"));
  // The overnight checkbox and its frame stay hidden on an empty table.
  QVERIFY(w->chkpernoite->isHidden() && w->Framepernoite->isHidden());
  w->cmdsair_Click();
  // Saving the defaults creates a mode-0 row with the starting hour price.
  QCOMPARE(linha().modo(), 0);
  QCOMPARE(linha().valorhora, QStringLiteral("5,00"));
}

// A new data folder charges what its tariff page shows before anything was
// saved: saving the page unchanged stores the very row the folder came with.
void TesteJanelaCobranca::pastaNovaCobraOQueAJanelaMostra() {
  // A new data folder already holds one tariff row before the page is ever opened.
  const auto inicial = funcoescadastrovalores::carregavalores();
  QVERIFY(inicial);
  // The starting row already prices a charge, 10,00 for these arguments, without any save.
  QCOMPARE(funcoescadastrovalores::calculavalorapagar(QStringLiteral("2"), 0, QString()).valor.formata(),
           QStringLiteral("10,00"));
  Frmconfiguracoes* w = abre();
  QCOMPARE(w->txtvalorhora->text(), QStringLiteral("5,00"));
  // "Sim" answers the save question by leaving the window.
  amb->plataforma.respostas << Resposta::Sim;
  w->cmdsair_Click();
  QTRY_VERIFY(janelaFechada());
  // The save replaced the single row rather than adding a second one.
  QCOMPARE(banco::valor(amb->cadastros(), QStringLiteral("SELECT count(*) FROM valores")).toInt(), 1);
  QCOMPARE(linha(), *inicial);
}

void TesteJanelaCobranca::tolerancia() {
  // Stored tolerance 15 with option "01" on and option "03" off; the boxes below show that "01"
  // drives chkprimeirahora and "03" drives chktolerancia.
  gravatextopadrao(QStringLiteral("tolerancia"), QStringLiteral("15"));
  gravaopcao(QStringLiteral("01"), true);
  gravaopcao(QStringLiteral("03"), false);
  Frmconfiguracoes* w = abre();
  QCOMPARE(w->txttolerancia->text(), QStringLiteral("15"));
  QVERIFY(w->chkprimeirahora->isChecked());
  QVERIFY(!w->chktolerancia->isChecked());
  // The tolerance frame follows chktolerancia: hidden while it is off, shown once it is checked.
  QVERIFY(w->Frametolerancia->isHidden());
  w->chktolerancia->setChecked(true);
  QVERIFY(!w->Frametolerancia->isHidden());

  // An emptied box keeps the stored tolerance; both options are written.
  w->txttolerancia->clear();
  // Unchecked here, so the save must write "01" as false while "03" becomes true from the box
  // checked above.
  w->chkprimeirahora->setChecked(false);
  amb->plataforma.respostas << Resposta::Nao;
  w->cmdsair_Click();
  // The emptied box saved nothing over the stored "15".
  QCOMPARE(letextopadrao(QStringLiteral("tolerancia")), QStringLiteral("15"));
  QVERIFY(!leopcao(QStringLiteral("01")));
  QVERIFY(leopcao(QStringLiteral("03")));

  w->txttolerancia->setText(QStringLiteral("7"));
  amb->plataforma.respostas << Resposta::Nao;
  w->cmdsair_Click();
  // A typed value replaces the stored tolerance.
  QCOMPARE(letextopadrao(QStringLiteral("tolerancia")), QStringLiteral("7"));

  // Opened again with option "03" on: the frame shows; no tolerance stored
  // empties the box.
  novaJanela();
  // With the settings file gone no tolerance is stored; caminhopadrao is then written again
  // pointing at the test folder.
  QFile::remove(amb->arquivoConfiguracoes());
  gravatextopadrao(QStringLiteral("caminhopadrao"), amb->pasta());
  gravaopcao(QStringLiteral("03"), true);
  w = abre();
  QVERIFY(!w->Frametolerancia->isHidden());
  QCOMPARE(w->txttolerancia->text(), QString());
}

void TesteJanelaCobranca::trocarDeModoNaoMudaAsCaixas() {
  guarda(4, {{"tabela01", "1,00"}, {"tabela02", "2,00"}, {"tabela03", "3,00"}, {"tabela04", "4,00"}});
  Frmconfiguracoes* w = abre();
  // Shown and activated so that focus and selection can be checked after the mode switch.
  w->show();
  w->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(w));
  QStringList antes;
  // Texts of every line edit in findChildren order, compared after switching modes back and forth.
  for (QLineEdit* c : w->findChildren<QLineEdit*>()) antes << c->text();
  w->opttipocobranca[1]->setChecked(true);
  QCOMPARE(framesVisiveis(w), QStringList{QStringLiteral("frametabela")});
  w->opttipocobranca[0]->setChecked(true);
  QStringList depois;
  for (QLineEdit* c : w->findChildren<QLineEdit*>()) depois << c->text();
  QCOMPARE(depois, antes);
  QCOMPARE(framesVisiveis(w), QStringList{QStringLiteral("Framevalorhora")});
  // Choosing a mode focuses its first box and selects its whole text; QTRY waits because focus
  // changes arrive through the event loop.
  QTRY_VERIFY(w->txtvalorhora->hasFocus());
  QTRY_COMPARE(w->txtvalorhora->selectedText(), w->txtvalorhora->text());
  // Nothing is stored until the page is saved.
  QCOMPARE(linha().modo(), 4);
}

void TesteJanelaCobranca::perguntaAoSalvar() {
  Frmprincipal* p = frmprincipal();
  // The main window's button panel is hidden while the page is open; the test watches when it
  // comes back.
  p->picbotoes->hide();
  Frmconfiguracoes* w = abre();
  w->txtvalorhora->setText(QStringLiteral("6,50"));
  amb->plataforma.respostas << Resposta::Nao;
  w->cmdsair_Click();
  // "Nao" keeps the window open with the typed text and leaves the panel hidden.
  QVERIFY(!janelaFechada());
  QCOMPARE(w->txtvalorhora->text(), QStringLiteral("6,50"));
  QVERIFY(p->picbotoes->isHidden());
  amb->plataforma.respostas << Resposta::Sim;
  w->cmdsair_Click();
  // "Sim" shows the panel again and closes the window.
  QVERIFY(!p->picbotoes->isHidden());
  QTRY_VERIFY(janelaFechada());
  QCOMPARE(linha().valorhora, QStringLiteral("6,50"));
  // Each of the two saves asked once.
  QCOMPARE(amb->plataforma.perguntas, (QStringList{kPergunta, kPergunta}));

  // "&Sair" leaves without saving.
  p->picbotoes->hide();
  w = abre();
  w->txtvalorhora->setText(QStringLiteral("9,99"));
  // Cmdvoltar[1] is the "&Sair" button: it closes the window and restores the panel without
  // storing "9,99".
  w->Cmdvoltar[1]->click();
  QTRY_VERIFY(janelaFechada());
  QVERIFY(!p->picbotoes->isHidden());
  QCOMPARE(linha().valorhora, QStringLiteral("6,50"));
}

void TesteJanelaCobranca::nomesDasLinhasDaGrade() {
  Frmconfiguracoes* w = frmconfiguracoes();
  // Before the tariff page is opened the grid row captions hold their generic "Tipo 01" texts.
  QCOMPARE(w->lbltipo[0]->text(), QStringLiteral("Tipo 01"));
  w->janelacobranca();
  QStringList nomes;
  for (QLabel* l : w->lbltipo) nomes << l->text();
  QCOMPARE(nomes, (QStringList{"Carro", "Caminhonete", "Caminhão", "Moto", "Outro"}));
  // Option "11" switches the caption set; calling janelacobranca again relabels the rows in the
  // same window.
  gravaopcao(QStringLiteral("11"), true);
  w->janelacobranca();
  nomes.clear();
  for (QLabel* l : w->lbltipo) nomes << l->text();
  QCOMPARE(nomes, (QStringList{"Bebê", "Duplo", "Outro", "Simples", "Temático"}));
}

void TesteJanelaCobranca::arquivoDeTabela() {
  const QString arquivo = amb->caminho(QStringLiteral("minha.tpv"));
  Frmconfiguracoes* w = abre();
  w->opttipocobranca[3]->setChecked(true);
  // Mode 3's grid has twenty boxes, the same boxes and order as caixasDoModo(3).
  QCOMPARE(w->caixasgrade().size(), 20);
  const QList<QLineEdit*> grade = w->caixasgrade();
  // File order: column 15 min, 30 min, 60 min, then each further 30 min.
  QCOMPARE(grade.at(0), w->txttempo30[0]);
  QCOMPARE(grade.at(5), w->txttempo60[0]);
  QCOMPARE(grade.at(14), w->txttempo90[4]);
  QCOMPARE(grade.at(15), w->txt30adicional);
  QCOMPARE(grade.at(19), w->txt30mais[3]);

  // Every box at its starting "0,00": twenty quoted lines.
  amb->plataforma.arquivos << arquivo;
  w->cmdsalvatabela_Click();
  QCOMPARE(amb->plataforma.ultimaMensagem(), QStringLiteral("Arquivo salvo com sucesso em: ") + arquivo);
  QFile f(arquivo);
  QVERIFY(f.open(QIODevice::ReadOnly));
  // Every box becomes one quoted line ended by CR LF.
  QCOMPARE(f.readAll(), QByteArray("\"0,00\"\r\n").repeated(20));
  f.close();

  // Grid box i gets "(i+1),25", so box 0 is "1,25" and box 19 is "20,25"; box 7 is then emptied.
  for (int i = 0; i < 20; ++i) grade.at(i)->setText(QStringLiteral("%1,25").arg(i + 1));
  grade.at(7)->clear();
  amb->plataforma.arquivos << arquivo;
  w->cmdsalvatabela_Click();
  novaJanela();

  // Read into a new window and stored with "DIF + TAB".
  w = abre();
  amb->plataforma.arquivos << arquivo;
  w->cmdcarregatabela_Click();
  QCOMPARE(amb->plataforma.ultimaMensagem(), QStringLiteral("Tabela carregada com Sucesso !"));
  for (int i = 0; i < 20; ++i)
    QCOMPARE(w->caixasgrade().at(i)->text(), i == 7 ? QString() : QStringLiteral("%1,25").arg(i + 1));
  w->opttipocobranca[3]->setChecked(true);
  w->cmdsair_Click();
  const Valores v = linha();
  QCOMPARE(v.modo(), 3);
  // Grid order maps to fields as in caixasDoModo(3). Box 0 goes to tabela01 and box 7 to tabela08,
  // which is empty. Box 14 ("15,25") goes to pernoite, box 15 ("16,25") to valorhora and box 19
  // ("20,25") to tabela18.
  QCOMPARE(v.campo(QStringLiteral("tabela01")), QStringLiteral("1,25"));
  QCOMPARE(v.campo(QStringLiteral("tabela08")), QString());
  QCOMPARE(v.pernoite, QStringLiteral("15,25"));
  QCOMPARE(v.valorhora, QStringLiteral("16,25"));
  QCOMPARE(v.campo(QStringLiteral("tabela18")), QStringLiteral("20,25"));
  novaJanela();

  // Read, then another mode chosen before saving: the grid is not stored.
  guarda(0, {{"valorhora", "3,00"}});
  w = abre();
  amb->plataforma.arquivos << arquivo;
  w->cmdcarregatabela_Click();
  // Saved with mode 0 still chosen, so the grid prices just read are not stored.
  w->cmdsair_Click();
  QCOMPARE(linha().modo(), 0);
  QCOMPARE(linha().campo(QStringLiteral("tabela01")), QString());
}

void TesteJanelaCobranca::arquivoDeTabelaComLinhaSemAspas() {
  const QString arquivo = amb->caminho(QStringLiteral("manual.tpv"));
  // The first line is unquoted, so its comma splits it into two values.
  QByteArray bytes = "5,00\r\n";
  for (int i = 2; i <= 20; ++i) bytes += "\"" + QByteArray::number(i) + ",00\"\r\n";
  escreve(arquivo, bytes);
  Frmconfiguracoes* w = abre();
  amb->plataforma.arquivos << arquivo;
  w->cmdcarregatabela_Click();
  QCOMPARE(amb->plataforma.ultimaMensagem(), QStringLiteral("Tabela carregada com Sucesso !"));
  // "5,00" becomes "5" and "00", and every later box takes the price of the line before: the third
  // box gets "2,00".
  QCOMPARE(w->txttempo30[0]->text(), QStringLiteral("5"));
  QCOMPARE(w->txttempo30[1]->text(), QStringLiteral("00"));
  QCOMPARE(w->txttempo30[2]->text(), QStringLiteral("2,00"));
  QCOMPARE(w->txt30mais[3]->text(), QStringLiteral("19,00"));
}

void TesteJanelaCobranca::arquivoDeTabelaRecusado() {
  Frmconfiguracoes* w = abre();
  const QString cancelada = QStringLiteral("Operação Cancelada!");
  // With no path queued both dialogs are cancelled, and each says so.
  w->cmdsalvatabela_Click();
  QCOMPARE(amb->plataforma.ultimaMensagem(), cancelada);
  w->cmdcarregatabela_Click();
  QCOMPARE(amb->plataforma.ultimaMensagem(), cancelada);

  const QString falta = amb->caminho(QStringLiteral("falta.tpv"));
  const QString vazio = amb->caminho(QStringLiteral("vazio.tpv"));
  const QString curto = amb->caminho(QStringLiteral("curto.tpv"));
  // An empty file is reported with the same message as a missing one.
  escreve(vazio, QByteArray());
  // Nineteen lines, one short of a full table.
  escreve(curto, QByteArray("\"1,00\"\r\n").repeated(19));
  for (const QString& a : {falta, vazio}) {
    amb->plataforma.arquivos << a;
    w->cmdcarregatabela_Click();
    QCOMPARE(amb->plataforma.ultimaMensagem(), QStringLiteral("Arquivo não encontrado em ") + a + "\n" + cancelada);
  }
  amb->plataforma.arquivos << curto;
  w->cmdcarregatabela_Click();
  QVERIFY(amb->plataforma.ultimaMensagem().contains(curto));
  QVERIFY(amb->plataforma.ultimaMensagem().endsWith(cancelada));
  // A rejected file leaves every grid box at its starting "0,00".
  for (QLineEdit* c : w->caixasgrade()) QCOMPARE(c->text(), QStringLiteral("0,00"));

  // A file that cannot be written says so.
  amb->plataforma.arquivos << amb->caminho(QStringLiteral("sem/pasta.tpv"));
  // The folder does not exist, so writing fails with a critical message naming the path.
  w->cmdsalvatabela_Click();
  QCOMPARE(amb->plataforma.mensagens.last().icone, Icone::Critico);
  QVERIFY(amb->plataforma.ultimaMensagem().contains(QStringLiteral("sem/pasta.tpv")));
}

// A table read from a file and not saved yet is the operator's edit: the
// menu command shows the page again without reading the stored prices over it.
void TesteJanelaCobranca::tabelaLidaFicaAoVoltarPeloMenu() {
  // A mode-3 row with every field empty, so any price in the boxes can only come from the file.
  guarda(3, {});
  const QString arquivo = amb->caminho(QStringLiteral("lida.tpv"));
  escreve(arquivo, QByteArray("\"4,40\"\r\n").repeated(20));
  Frmprincipal* p = abreprincipalcomtodasaspermissoes();
  // Opens the tariff page through the main window's menu item and returns the registered settings
  // window.
  const auto tarifa = [p] {
    p->item(QStringLiteral("mnutarifa"))->trigger();
    return janelas::existente<Frmconfiguracoes>(QStringLiteral("frmconfiguracoes"));
  };
  Frmconfiguracoes* w = tarifa();
  QVERIFY(w);
  // Presses a button from the keyboard: it gives the button focus, waits until it holds it, then
  // sends Return to the window.
  const auto pressiona = [w](QPushButton* b) {
    b->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(b));
    teclanajanela(w, Qt::Key_Return);
  };
  amb->plataforma.arquivos << arquivo;
  pressiona(w->cmdcarregatabela);
  QCOMPARE(amb->plataforma.ultimaMensagem(), QStringLiteral("Tabela carregada com Sucesso !"));

  // The menu reuses the open window and must not reload the stored empty row over the grid just
  // read.
  QCOMPARE(tarifa(), w);
  for (QLineEdit* c : w->caixasgrade()) QCOMPARE(c->text(), QStringLiteral("4,40"));
  amb->plataforma.respostas << Resposta::Nao;
  pressiona(w->cmdsair);
  QCOMPARE(amb->plataforma.perguntas, QStringList{kPergunta});
  // After the save, grid box 0 is in tabela01 and grid box 15 is in valorhora, both "4,40".
  QCOMPARE(linha().campo(QStringLiteral("tabela01")), QStringLiteral("4,40"));
  QCOMPARE(linha().valorhora, QStringLiteral("4,40"));
}

void TesteJanelaCobranca::falhasAoSalvar() {
  guarda(0, {{"valorhora", "3,00"}});
  Frmconfiguracoes* w = abre();

  // A tariff table that cannot be written: the database's message, and the
  // window stays open with what was typed.
  QSqlQuery(amb->cadastros()).exec(QStringLiteral("DROP TABLE valores"));
  // The table was dropped on the line above, so the save below must fail at the database.
  w->txtvalorhora->setText(QStringLiteral("8,00"));
  w->cmdsair_Click();
  // No question is asked, because the save failed before reaching it.
  QVERIFY(amb->plataforma.perguntas.isEmpty());
  QCOMPARE(amb->plataforma.mensagens.size(), 1);
  QCOMPARE(amb->plataforma.mensagens.at(0).icone, Icone::Critico);
  QVERIFY(!janelaFechada());
  QCOMPARE(w->txtvalorhora->text(), QStringLiteral("8,00"));

  // Opening the page on it says so and closes the window.
  w->janelacobranca();
  // Reloading the page without the table adds a second critical message and closes the window.
  QCOMPARE(amb->plataforma.mensagens.size(), 2);
  QCOMPARE(amb->plataforma.mensagens.at(1).icone, Icone::Critico);
  QTRY_VERIFY(janelaFechada());
}

// A price box that holds what is not an amount refuses the save, naming the
// box by the captions the operator sees around it (never by the control's
// own name); the stored row stays as it was.
void TesteJanelaCobranca::precoInvalidoNaoESalvo_data() {
  QTest::addColumn<int>("modo");
  QTest::addColumn<QString>("nome");
  QTest::addColumn<QString>("texto");
  QTest::addColumn<QString>("legenda");
  // Each row gives a mode, the box to spoil, its text and the caption expected in the message: the
  // mode's caption, then the box's caption.
  QTest::newRow("letras") << 0 << "txtvalorhora"
                          << "abc"
                          << "Hora ou Fração - Valor";
  QTest::newRow("negativo") << 0 << "txtvalorhora"
                            << "-5"
                            << "Hora ou Fração - Valor";
  // Over the largest amount allowed, 9.999.999,99.
  QTest::newRow("alem do maximo") << 1 << elemento("txttabela", 3) << "10.000.000,00"
                                  << "Tabelada - 4 Horas";
  // Two decimal commas make the text no amount.
  QTest::newRow("fixa") << 2 << elemento("txtfixa", 1) << "5,5,5"
                        << "Diferenciada (Fixa) - CAMINHONETE";
}
void TesteJanelaCobranca::precoInvalidoNaoESalvo() {
  QFETCH(int, modo);
  QFETCH(QString, nome);
  QFETCH(QString, texto);
  QFETCH(QString, legenda);
  // A row of this mode with every field empty, so only the spoiled box holds an invalid price.
  guarda(modo, {});
  const Valores antes = linha();
  Frmconfiguracoes* w = abre();
  caixa(w, nome)->setText(texto);
  w->cmdsair_Click();
  // The refused save shows one message and never reaches the save question.
  QVERIFY(amb->plataforma.perguntas.isEmpty());
  QCOMPARE(amb->plataforma.mensagens.size(), 1);
  QCOMPARE(amb->plataforma.ultimaMensagem(),
           QStringLiteral("O valor da caixa %1 não é válido.\nDigite um valor em reais, como 12,50, de 0,00 até "
                          "9.999.999,99.")
               .arg(legenda));
  // The message names the box only by its captions, never by its object name.
  QVERIFY(!amb->plataforma.ultimaMensagem().contains(nome));
  QCOMPARE(linha(), antes);
  QVERIFY(!janelaFechada());
  // Corrected, it saves.
  caixa(w, nome)->setText(QStringLiteral("1.234,50"));
  amb->plataforma.respostas << Resposta::Nao;
  w->cmdsair_Click();
  QCOMPARE(amb->plataforma.perguntas, QStringList{kPergunta});
}

// Creates the QApplication that the windows need and runs every slot above.
QTEST_MAIN(TesteJanelaCobranca)
#include "test_janelacobranca.moc"
