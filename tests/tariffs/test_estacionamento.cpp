// The company record and its window, offscreen against a temporary data folder.
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QLockFile>
#include <QPointer>
#include <QPushButton>
#include <QtTest>
#include <memory>

#include "core/banco.h"
#include "core/janelas.h"
#include "core/registro.h"
#include "tariffs/estacionamento.h"
#include "tariffs/frmcadastroestacionamento.h"
#include "tests/support/ambiente.h"

using funcoescadastroestacionamento::Estacionamento;

namespace {

// Exact warning text the window must show when either name is missing; camposObrigatorios compares
// it word for word, so any change to the window's wording must be made here too.
const QString kFalta = QStringLiteral("Digite a razão social e nome fantasia da estacionamento !");

// Counts the rows in the estacionamento table of the environment's cadastros database, so tests
// can tell whether a save added a row, replaced one or left the table alone.
int contalinhas(AmbienteTeste& amb) {
  return banco::valor(amb.cadastros(), QStringLiteral("SELECT count(*) FROM estacionamento")).toInt();
}

// Fills every field with valid values so each test only changes what it examines. The state
// differs from the default "RJ - Rio de Janeiro", so a reload shows whether the state was really
// stored. The city is checked later to prove typed text survives a refused save.
void preenche(Frmcadastroestacionamento* j) {
  j->txtrazaosocial->setText(QStringLiteral("Garagem Central Ltda"));
  j->txtfantasia->setText(QStringLiteral("Garagem Central"));
  j->txtcnpj->setText(QStringLiteral("12.345.678/0001-90"));
  j->txtresponsavel->setText(QStringLiteral("Maria Souza"));
  j->txtrua->setText(QStringLiteral("Rua das Flores, 120"));
  j->txtbairro->setText(QStringLiteral("Centro"));
  j->txtcidade->setText(QStringLiteral("Niterói"));
  j->cbestado->setCurrentText(QStringLiteral("SP - São Paulo"));
  j->txtcep->setText(QStringLiteral("24020-000"));
  j->txttel->setText(QStringLiteral("(21) 2620-0000"));
  j->txtfax->setText(QStringLiteral("(21) 2620-0001"));
  j->txtemail->setText(QStringLiteral("contato@garagem.com.br"));
  j->txtsite->setText(QStringLiteral("www.garagem.com.br"));
}

}  // namespace

// Each private slot runs as one test, with init before it and cleanup after it, so no test sees
// another's rows, settings or windows.
class TestEstacionamento : public QObject {
  Q_OBJECT

 private slots:
  // A fresh environment and a shown button bar registered with janelas let tests check that the
  // bar hides while the window is open and shows again after it closes.
  void init() {
    amb_ = std::make_unique<AmbienteTeste>();
    barra_ = std::make_unique<QWidget>();
    janelas::definebarrabotoes(barra_.get());
    barra_->show();
  }
  // The window is closed and QTRY_VERIFY spins the event loop until the QPointer goes null,
  // meaning it was destroyed. Only then is the bar unregistered and freed, and the environment
  // reset last, so the window never outlives the bar or data folder it used.
  void cleanup() {
    QPointer<QWidget> aberta = janelas::existente(QStringLiteral("frmcadastroestacionamento"));
    janelas::fecha(QStringLiteral("frmcadastroestacionamento"));
    QTRY_VERIFY(!aberta);
    janelas::definebarrabotoes(nullptr);
    barra_.reset();
    amb_.reset();
  }

  void abreVazia();
  void salvaERecarrega();
  void campoLimpoFicaVazio();
  void camposObrigatorios_data();
  void camposObrigatorios();
  void modoAluguel();
  void sairNaoGrava();
  void falhaMantemJanelaEDados();
  void duasLinhasMarcadas();
  void logotipoNaoGravadoNaoEhSucesso();

 private:
  std::unique_ptr<AmbienteTeste> amb_;
  std::unique_ptr<QWidget> barra_;
};

void TestEstacionamento::abreVazia() {
  // A QPointer is used so later checks can see it turn null once the window deletes itself.
  QPointer<Frmcadastroestacionamento> j = frmcadastroestacionamento();
  QVERIFY(j);
  QCOMPARE(j->windowTitle(), QStringLiteral("Dados do Estaciomaneto"));
  QCOMPARE(j->txtrazaosocial->text(), QString());
  QCOMPARE(j->cbestado->currentText(), QStringLiteral("RJ - Rio de Janeiro"));
  QCOMPARE(j->txtrazaosocial->maxLength(), 100);
  QCOMPARE(j->txtcep->maxLength(), 12);
  QCOMPARE(j->txtsite->maxLength(), 200);
  // Opening the window hides the button bar.
  QVERIFY(barra_->isHidden());
  QVERIFY(amb_->plataforma.mensagens.isEmpty());
}

// The first save adds the row marked "1"; a second save replaces it; the next
// opening shows what was stored, and the report header reads it.
void TestEstacionamento::salvaERecarrega() {
  // The logo path is stored in the settings before the window opens; after the save it must still
  // hold the same value, and the reopened window shows it.
  funcoesregistro::gravatextopadrao(QStringLiteral("caminhologo"), QStringLiteral("/logos/marca.jpg"));
  QPointer<Frmcadastroestacionamento> j = frmcadastroestacionamento();
  preenche(j);
  // Snapshot of the form taken before the click, compared both with the record read back from the
  // database and with the reopened window.
  const Estacionamento esperado = j->dadosdajanela();
  j->cmdsalvar->click();
  QCOMPARE(amb_->plataforma.ultimaMensagem(), QStringLiteral("Estacionamento (Garagem Central) cadastrado com sucesso!"));
  QCOMPARE(amb_->plataforma.mensagens.last().icone, Icone::Informacao);
  // A successful save closes and deletes the window, which QTRY_VERIFY waits for.
  QTRY_VERIFY(!j);
  QVERIFY(!barra_->isHidden());
  QCOMPARE(contalinhas(*amb_), 1);
  // The sobra column of the saved row holds the marker "1".
  QCOMPARE(banco::valor(amb_->cadastros(), QStringLiteral("SELECT sobra FROM estacionamento")).toString(),
           QStringLiteral("1"));
  QCOMPARE(funcoescadastroestacionamento::leestacionamento(), std::optional<Estacionamento>(esperado));
  QCOMPARE(funcoesregistro::letextopadrao(QStringLiteral("caminhologo")), QStringLiteral("/logos/marca.jpg"));

  // With a stored row present, opening loads it into the fields.
  j = frmcadastroestacionamento();
  QCOMPARE(j->dadosdajanela(), esperado);
  QCOMPARE(j->txtcaminho->text(), QStringLiteral("/logos/marca.jpg"));
  j->txtfantasia->setText(QStringLiteral("Central Park"));
  j->cmdsalvar->click();
  QTRY_VERIFY(!j);
  // Still one row: the second save replaced the first instead of adding another.
  QCOMPARE(contalinhas(*amb_), 1);
  QCOMPARE(funcoescadastroestacionamento::leestacionamento()->fantasia, QStringLiteral("Central Park"));
}

void TestEstacionamento::campoLimpoFicaVazio() {
  QPointer<Frmcadastroestacionamento> j = frmcadastroestacionamento();
  preenche(j);
  j->cmdsalvar->click();
  QTRY_VERIFY(!j);
  j = frmcadastroestacionamento();
  // Only the phone is cleared; the fax must keep its value after the round trip.
  j->txttel->clear();
  j->cmdsalvar->click();
  QTRY_VERIFY(!j);
  // The cleared field is stored as SQL NULL, and reopening shows it as empty text.
  QVERIFY(banco::valor(amb_->cadastros(), QStringLiteral("SELECT tel FROM estacionamento")).isNull());
  j = frmcadastroestacionamento();
  QCOMPARE(j->txttel->text(), QString());
  QCOMPARE(j->txtfax->text(), QStringLiteral("(21) 2620-0001"));
}

void TestEstacionamento::camposObrigatorios_data() {
  QTest::addColumn<QString>("razaosocial");
  QTest::addColumn<QString>("fantasia");
  // One row per case; the last one proves that a legal name of only spaces counts as missing.
  QTest::newRow("no trade name") << "Garagem Central Ltda" << "";
  QTest::newRow("no legal name") << "" << "Garagem Central";
  QTest::newRow("neither") << "" << "";
  QTest::newRow("blanks only") << "   " << "Garagem Central";
}

// The message, the focus back in the legal name, nothing stored, and the
// window still open with what was typed.
void TestEstacionamento::camposObrigatorios() {
  QFETCH(QString, razaosocial);
  QFETCH(QString, fantasia);
  QPointer<Frmcadastroestacionamento> j = frmcadastroestacionamento();
  // The window is shown and exposed so the focus check at the end acts on a real, visible window.
  j->show();
  QVERIFY(QTest::qWaitForWindowExposed(j));
  preenche(j);
  j->txtrazaosocial->setText(razaosocial);
  j->txtfantasia->setText(fantasia);
  // Focus is put elsewhere first, so the final check proves the window moved it to the legal name.
  j->txtcidade->setFocus();
  j->cmdsalvar->click();
  QCOMPARE(amb_->plataforma.ultimaMensagem(), kFalta);
  QCOMPARE(amb_->plataforma.mensagens.last().icone, Icone::Exclamacao);
  QCOMPARE(amb_->plataforma.mensagens.last().titulo, QStringLiteral("Parvela"));
  QCOMPARE(contalinhas(*amb_), 0);
  QVERIFY(j);
  QCOMPARE(j->focusWidget(), j->txtrazaosocial);
  QCOMPARE(j->txtcidade->text(), QStringLiteral("Niterói"));
  QVERIFY(barra_->isHidden());
}

void TestEstacionamento::modoAluguel() {
  // Option "11" is set before opening; with it the success message says Quiosque instead of
  // Estacionamento.
  funcoesregistro::gravaopcao(QStringLiteral("11"), true);
  QPointer<Frmcadastroestacionamento> j = frmcadastroestacionamento();
  preenche(j);
  j->cmdsalvar->click();
  QCOMPARE(amb_->plataforma.ultimaMensagem(), QStringLiteral("Quiosque (Garagem Central) cadastrado com sucesso!"));
}

// Leaving stores nothing, not even the logo path.
void TestEstacionamento::sairNaoGrava() {
  funcoesregistro::gravatextopadrao(QStringLiteral("caminhologo"), QStringLiteral("/logos/antigo.jpg"));
  QPointer<Frmcadastroestacionamento> j = frmcadastroestacionamento();
  // The path is changed after the window opened; because it still reads the later value after
  // leaving, the window did not write back what it loaded.
  funcoesregistro::gravatextopadrao(QStringLiteral("caminhologo"), QStringLiteral("/logos/novo.jpg"));
  preenche(j);
  j->Cmdvoltar->click();
  QTRY_VERIFY(!j);
  QVERIFY(!barra_->isHidden());
  QCOMPARE(contalinhas(*amb_), 0);
  QCOMPARE(funcoesregistro::letextopadrao(QStringLiteral("caminhologo")), QStringLiteral("/logos/novo.jpg"));
  QVERIFY(amb_->plataforma.mensagens.isEmpty());
}

// A save that fails keeps the stored row, tells the operator, and keeps the
// window open with everything typed in it.
void TestEstacionamento::falhaMantemJanelaEDados() {
  QPointer<Frmcadastroestacionamento> j = frmcadastroestacionamento();
  preenche(j);
  j->cmdsalvar->click();
  QTRY_VERIFY(!j);
  const auto antes = funcoescadastroestacionamento::leestacionamento();
  // The trigger aborts every insert with 'disco cheio', so the next save fails inside the
  // database. The count staying 1 and the record equal to antes show the earlier row survived.
  banco::executa(amb_->cadastros(),
                 QStringLiteral("CREATE TRIGGER recusa BEFORE INSERT ON estacionamento "
                                "BEGIN SELECT RAISE(ABORT, 'disco cheio'); END"));
  j = frmcadastroestacionamento();
  j->txtfantasia->setText(QStringLiteral("Outro Nome"));
  // Messages are cleared so the size check counts only what the failed save reported.
  amb_->plataforma.mensagens.clear();
  j->cmdsalvar->click();
  QCOMPARE(amb_->plataforma.mensagens.size(), 1);
  QCOMPARE(amb_->plataforma.mensagens.first().icone, Icone::Critico);
  QVERIFY(amb_->plataforma.ultimaMensagem().contains(QStringLiteral("disco cheio")));
  QVERIFY(j);
  QCOMPARE(j->txtfantasia->text(), QStringLiteral("Outro Nome"));
  QCOMPARE(contalinhas(*amb_), 1);
  QCOMPARE(funcoescadastroestacionamento::leestacionamento(), antes);
}

// Two rows marked "1": a save replaces only the first one found, and the
// window shows the first row of the table.
void TestEstacionamento::duasLinhasMarcadas() {
  const QSqlDatabase db = amb_->cadastros();
  // Rows are written straight to the table, bypassing the window; the second holds a state that is
  // not in the combo list.
  banco::insere(db, QStringLiteral("estacionamento"),
                {{QStringLiteral("sobra"), QStringLiteral("1")}, {QStringLiteral("razaosocial"), QStringLiteral("Primeira")},
                 {QStringLiteral("fantasia"), QStringLiteral("P")}});
  banco::insere(db, QStringLiteral("estacionamento"),
                {{QStringLiteral("sobra"), QStringLiteral("1")}, {QStringLiteral("razaosocial"), QStringLiteral("Segunda")},
                 {QStringLiteral("fantasia"), QStringLiteral("S")}, {QStringLiteral("estado"), QStringLiteral("XX - Exterior")}});
  QPointer<Frmcadastroestacionamento> j = frmcadastroestacionamento();
  QCOMPARE(j->txtrazaosocial->text(), QStringLiteral("Primeira"));
  // The first row has no state, so the combo keeps its default.
  QCOMPARE(j->cbestado->currentText(), QStringLiteral("RJ - Rio de Janeiro"));
  j->txtrazaosocial->setText(QStringLiteral("Terceira"));
  j->cmdsalvar->click();
  QTRY_VERIFY(!j);
  // Still two rows: only one of the two marked rows was replaced.
  QCOMPARE(contalinhas(*amb_), 2);
  j = frmcadastroestacionamento();
  // Reopening shows Segunda, so the replacement row no longer comes first in the table.
  QCOMPARE(j->txtrazaosocial->text(), QStringLiteral("Segunda"));
  // A state that is not in the list still shows as stored.
  QCOMPARE(j->cbestado->currentText(), QStringLiteral("XX - Exterior"));
}

// The logo path that cannot reach the settings file is told as such, never
// as a success; the window stays open with what was typed.
void TestEstacionamento::logotipoNaoGravadoNaoEhSucesso() {
  QPointer<Frmcadastroestacionamento> j = frmcadastroestacionamento();
  // Another program holds the settings file while the window saves.
  QLockFile outroprograma(amb_->arquivoConfiguracoes() + QStringLiteral(".lock"));
  // tryLock(0) takes the lock without waiting; it must succeed, or the settings file would not be
  // held during the save.
  QVERIFY(outroprograma.tryLock(0));
  j->show();
  preenche(j);
  amb_->plataforma.mensagens.clear();
  j->cmdsalvar->setFocus();
  // The save is triggered by Space on the focused button, the keyboard path, instead of click().
  QTest::keyClick(j->cmdsalvar, Qt::Key_Space);
  // The message may arrive after the key event returns, so the check keeps the event loop running
  // until one is recorded.
  QTRY_VERIFY(!amb_->plataforma.mensagens.isEmpty());
  // Every recorded message is checked, so an early success followed by a warning also fails.
  for (const auto& m : amb_->plataforma.mensagens)
    QVERIFY2(!m.texto.contains(QStringLiteral("com sucesso")), qPrintable(m.texto));
  const QString texto = amb_->plataforma.ultimaMensagem();
  QVERIFY2(!texto.contains(QStringLiteral("com sucesso")), qPrintable(texto));
  // The warning must name the logo and give the full path of the settings file.
  QVERIFY2(texto.contains(QStringLiteral("logotipo")) && texto.contains(amb_->arquivoConfiguracoes()),
           qPrintable(texto));
  QCOMPARE(amb_->plataforma.mensagens.last().icone, Icone::Exclamacao);
  QVERIFY(j);
  QCOMPARE(j->txtfantasia->text(), QStringLiteral("Garagem Central"));
}

// Generates main, which creates the application object and runs every test slot of the class.
QTEST_MAIN(TestEstacionamento)
#include "test_estacionamento.moc"
