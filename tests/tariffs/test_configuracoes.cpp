// The system face of the settings window against a temporary settings file:
// what it shows when it opens, what it writes when it saves, the rules of
// its boxes and the logo.
#include <QAbstractButton>
#include <QCheckBox>
#include <QRadioButton>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFocusEvent>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollBar>
#include <QTabBar>
#include <QtTest>
#include <memory>

#include "core/codec.h"
#include "core/combosdados.h"
#include "core/gerais.h"
#include "core/impressorareal.h"
#include "core/janelas.h"
#include "core/registro.h"
#include "core/subcadastros.h"
#include "tariffs/configuracoes.h"
#include "tariffs/frmconfiguracoes.h"
#include "tests/cashbox/outrobalcao.h"
#include "tests/support/ambiente.h"
#include "tests/support/principal.h"
#include "tests/support/arquivos.h"
#include "tests/support/teclas.h"
#include "yard/frmprincipal.h"

using funcoesregistro::gravaopcao;
using funcoesregistro::gravatextopadrao;
using funcoesregistro::leopcao;
using funcoesregistro::letextopadrao;

namespace {

const QString kPergunta = QStringLiteral("Configurações do sistema salvas com sucesso! Deseja sair desta janela?");

Frmconfiguracoes* abre() {
  Frmconfiguracoes* w = frmconfiguracoes();
  w->janelaconfiguracoes();
  return w;
}

template <class T = QWidget>
T* ctl(QWidget* w, const QString& nome) {
  T* c = w->findChild<T*>(nome);
  if (!c) qFatal("control %s not found", qPrintable(nome));
  return c;
}

bool marcado(QWidget* w, const QString& nome) { return ctl<QAbstractButton>(w, nome)->isChecked(); }

void sai(QWidget* caixa) {
  QFocusEvent e(QEvent::FocusOut);
  QCoreApplication::sendEvent(caixa, &e);
}

bool existe(const QString& nome) {
  return funcoesregistro::levalorregistro(QStringLiteral("Software\\TolvanePV\\textopadrao"), nome).isValid();
}

bool janelaFechada() { return janelas::existente(QStringLiteral("frmconfiguracoes")) == nullptr; }

// The settings window as the main menu's command leaves it.
Frmconfiguracoes* pelomenu(Frmprincipal* p, const QString& comando) {
  p->item(comando)->trigger();
  return janelas::existente<Frmconfiguracoes>(QStringLiteral("frmconfiguracoes"));
}

// What a control shows the operator: a box its text, a mark whether it is on.
QString estado(QWidget* c) {
  if (auto* caixa = qobject_cast<QLineEdit*>(c)) return caixa->text();
  if (auto* lista = qobject_cast<QComboBox*>(c)) return lista->currentText();
  auto* marca = qobject_cast<QAbstractButton*>(c);
  return marca && marca->isChecked() ? QStringLiteral("sim") : QStringLiteral("não");
}

// Goes to the control as the operator does: a click on the tab it stands on,
// then the keyboard in it.
void vaipara(Frmconfiguracoes* w, QWidget* c) {
  const QList<QGroupBox*> abas{w->Framegeral, w->Framemensalidade, w->Frameleitores, w->Frameopcoesespeciais};
  for (int i = 0; i < abas.size(); ++i)
    if (abas.at(i)->isAncestorOf(c) && w->mp->currentIndex() != i)
      QTest::mouseClick(w->mp, Qt::LeftButton, {}, w->mp->tabRect(i).center());
  QTRY_VERIFY(c->isVisible());
  c->setFocus();
  QTRY_COMPARE(QApplication::focusWidget(), c);
}

// Types over a box (all of it selected first) or, with " ", flips a mark.
void digita(QWidget* c, const QString& teclas) {
  if (qobject_cast<QLineEdit*>(c)) QTest::keyClick(c, Qt::Key_A, Qt::ControlModifier);
  digitanofoco(teclas);
}

// The kinds of receipt of these tests, as the small list stores them.
QList<subcadastros::Registro> cincoformas() {
  return {{"001", "Dinheiro", ""},
          {"002", "Cheque", ""},
          {"003", "Debito", ""},
          {"004", "Credito", ""},
          {"005", "PIX", ""}};
}

void gravaformas(const QList<subcadastros::Registro>& registros) {
  QVERIFY(gravalista(funcoesgerais::retornaarquivodados(3), registros));
}

// The default kind of receipt as a counter stores it: the place, and the
// code and the kind's text, each with the place it went with ("004@4":
// stored beside place 4, before a program that knows only the place, or
// for the text one that knows only the code, wrote another place; "-": no
// code; no text in a file written before the text was stored).
void guardapadrao(const QString& posicao, const QString& codigo, const QString& texto = {}) {
  QVERIFY(gravatextopadrao(QStringLiteral("recebimento"), posicao));
  if (codigo == QLatin1String("-")) return;
  const QStringList partes = codigo.split(QLatin1Char('@'));
  QVERIFY(gravatextopadrao(QStringLiteral("recebimentocodigo"), partes.at(0)));
  QVERIFY(gravatextopadrao(QStringLiteral("recebimentocodigoposicao"), partes.value(1, posicao)));
  if (texto.isEmpty()) return;
  const QStringList mostrado = texto.split(QLatin1Char('@'));
  QVERIFY(gravatextopadrao(QStringLiteral("recebimentotexto"), mostrado.at(0)));
  QVERIFY(gravatextopadrao(QStringLiteral("recebimentotextoposicao"), mostrado.value(1, posicao)));
}

// The arrows down the combo that has the focus until it shows texto.
void desceate(QComboBox* c, const QString& texto) {
  for (int i = 0; i <= c->count() && c->currentText() != texto; ++i) QTest::keyClick(c, Qt::Key_Down);
  QCOMPARE(c->currentText(), texto);
}

// Presses a button of the window with Enter, as operators do.
void pressiona(Frmconfiguracoes* w, QPushButton* b) {
  b->setFocus();
  QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(b));
  teclanajanela(w, Qt::Key_Return);
}

}  // namespace

class TesteConfiguracoes : public QObject {
  Q_OBJECT
 private slots:
  void init();
  void cleanup();

  void abreSemConfiguracoes();
  void salvarSemMexerGravaTudo();
  void opcoesIdaEVolta_data();
  void opcoesIdaEVolta();
  void gruposComBrancoInicial_data();
  void gruposComBrancoInicial();
  void tempolocalizadoNoMaximo15_data();
  void tempolocalizadoNoMaximo15();
  void tempoDeAcionamentoPelaBarra();
  void juros_data();
  void juros();
  void sinalEJurosForaDoLimite_data();
  void sinalEJurosForaDoLimite();
  void caixainvalidaPelaLegenda_data();
  void caixainvalidaPelaLegenda();
  void recebimentoPadrao();
  void recebimentosDoOutroBalcaoPeloMenu_data();
  void recebimentosDoOutroBalcaoPeloMenu();
  void recebimentoDaPaginaEditadaPeloMenu();
  void recebimentoPeloCodigo_data();
  void recebimentoPeloCodigo();
  void recebimentoGravadoComOCodigo_data();
  void recebimentoGravadoComOCodigo();
  void recebimentoFicaDepoisDeExcluirOutraForma();
  void recebimentoExcluidoNaoTomaATecla();
  void recebimentoDepoisDeRestaurar();
  void portaSerial_data();
  void portaSerial();
  void impressoraDoRecibo();
  void modoAluguelAvisaACadaSalvar();
  void salvarMexeNaJanelaPrincipal();
  void alterarLogo();
  void excluirLogo();
  void falhaDeGravacaoNaoDizQueSalvou();
  void restaurarESair();
  void fecharMostraOPainelDoPatio_data();
  void fecharMostraOPainelDoPatio();
  void restaurarSemGravarDizQueFalhou();
  void edicaoFicaAoVoltarPeloMenu_data();
  void edicaoFicaAoVoltarPeloMenu();
  void semEdicaoOMenuLeOGuardado_data();
  void semEdicaoOMenuLeOGuardado();
  void salvaOMenuLeOGuardado_data();
  void salvaOMenuLeOGuardado();
  void restaurarEAbrirPeloMenu();

 private:
  std::unique_ptr<AmbienteTeste> amb;
};

void TesteConfiguracoes::init() { amb = std::make_unique<AmbienteTeste>(); }

void TesteConfiguracoes::cleanup() {
  delete janelas::existente(QStringLiteral("frmconfiguracoes"));
  delete janelas::existente(QStringLiteral("frmprincipal"));
  amb.reset();
}

void TesteConfiguracoes::abreSemConfiguracoes() {
  // Without payment kinds either (a new data folder ships some).
  QFile recebimentos(amb->caminho(QStringLiteral("dados/recebimentos.dat")));
  QVERIFY(recebimentos.open(QIODevice::WriteOnly | QIODevice::Truncate));
  recebimentos.close();
  Frmconfiguracoes* w = abre();
  QCOMPARE(w->mp->count(), 4);
  QCOMPARE(w->mp->tabText(3), QStringLiteral("Opções Especiais"));
  QCOMPARE(w->mp->tabData(1).toString(), QStringLiteral("config3"));
  QCOMPARE(w->mp->currentIndex(), 0);
  QVERIFY(!w->Framegeral->isHidden());
  QVERIFY(w->Framemensalidade->isHidden() && w->Frameleitores->isHidden() && w->Frameopcoesespeciais->isHidden());
  QVERIFY(!w->Frameconfiguracoes->isHidden());
  QVERIFY(w->framecobranca->isHidden());

  for (QAbstractButton* b : w->findChildren<QAbstractButton*>())
    if (b->objectName().startsWith(QLatin1String("chk"))) QVERIFY2(!b->isChecked(), qPrintable(b->objectName()));
  for (const char* g : {"optjuros_0", "opttipoimpressao_0", "optleitor_0", "opttipocontrole_0", "optmodosuprema_1",
                        "optmodonitgen_1", "optposicao_1"})
    QVERIFY2(marcado(w, QString::fromLatin1(g)), g);
  QCOMPARE(w->combo1->count(), 1);
  QCOMPARE(w->combo1->currentText(), QStringLiteral(" "));
  QCOMPARE(w->comboportaserial->count(), 9);
  QCOMPARE(w->comboportaserial->currentText(), QStringLiteral("COM1"));
  QVERIFY(!w->txtcaminho[0]->text().isEmpty());
  QCOMPARE(w->txtcaminho[1]->text(), w->txtcaminho[0]->text());
  // Groups whose first option is selected show and enable nothing.
  QVERIFY(w->Framesuprema->isHidden() && w->Framenitgen->isHidden());
  QVERIFY(w->Frameporta->isHidden() && w->frametempodispositivo->isHidden());
  QVERIFY(!w->chkreciboentrada->isEnabled() && !w->chkrecibosaida->isEnabled());
  QVERIFY(!w->txtsinal->isEnabled());

  // Another tab shows its own frame only.
  w->mp->setCurrentIndex(2);
  QVERIFY(!w->Frameleitores->isHidden());
  QVERIFY(w->Framegeral->isHidden());
}

void TesteConfiguracoes::salvarSemMexerGravaTudo() {
  const QString pasta = letextopadrao(QStringLiteral("caminhopadrao"));
  Frmconfiguracoes* w = abre();
  amb->plataforma.respostas << Resposta::Nao;
  w->cmdsalvar_Click();
  QCOMPARE(amb->plataforma.perguntas, QStringList{kPergunta});
  QVERIFY(amb->plataforma.mensagens.isEmpty());
  QVERIFY(!janelaFechada());

  QCOMPARE(letextopadrao(QStringLiteral("caminhopadrao")), pasta);
  QCOMPARE(letextopadrao(QStringLiteral("caminhoimpressao")), pasta);
  QVERIFY(!existe(QStringLiteral("tempolocalizado")));
  QVERIFY(!existe(QStringLiteral("caminhologo")));
  QCOMPARE(letextopadrao(QStringLiteral("juros")), QStringLiteral("0,00"));
  QCOMPARE(letextopadrao(QStringLiteral("recebimento")), QStringLiteral("0"));
  QCOMPARE(letextopadrao(QStringLiteral("portacom")), QStringLiteral("COM1"));
  for (const QString& o : configuracoes::opcoessistema()) {
    const QVariant v = funcoesregistro::levalorregistro(QStringLiteral("Software\\TolvanePV\\opcoes"), o);
    QCOMPARE(v.toString(), QStringLiteral("False"));
  }
  for (const char* g : {"tipojuros", "tipoimpressao", "leitor", "controle"})
    QCOMPARE(letextopadrao(QString::fromLatin1(g)), QStringLiteral(" 0"));

  // The answer Yes closes the window.
  w->cmdsalvar_Click();
  QTRY_VERIFY(janelaFechada());
}

void TesteConfiguracoes::opcoesIdaEVolta_data() {
  QTest::addColumn<QString>("opcao");
  QTest::addColumn<QString>("controle");
  const QList<QPair<const char*, const char*>> tabela{
      {"02", "chkestadocaixa"},      {"04", "chkmargem"},         {"05", "optmodosuprema_0"},
      {"06", "optmodonitgen_0"},     {"07", "chkrecibomensalista"}, {"08", "chkrecibosaida"},
      {"09", "chkperguntarecibo"},   {"10", "chkselecionatipo"},  {"11", "chkmodoaluguel"},
      {"12", "chksinal"},            {"13", "chkrecebimento"},    {"14", "chkalteravalor"},
      {"15", "chkcadrapido"},        {"16", "chkhoracontrole_0"}, {"17", "chkhoracontrole_1"},
      {"18", "chkexibebotao"},       {"19", "chkreciboentrada"},  {"20", "chkcodexterno"},
      {"21", "optposicao_0"},        {"22", "chkimprimerecibomensal"}};
  for (const auto& [o, c] : tabela) QTest::newRow(o) << QString::fromLatin1(o) << QString::fromLatin1(c);
}

void TesteConfiguracoes::opcoesIdaEVolta() {
  QFETCH(QString, opcao);
  QFETCH(QString, controle);
  QCOMPARE(configuracoes::opcoessistema().size(), 20);
  gravaopcao(opcao, true);
  Frmconfiguracoes* w = abre();
  QVERIFY(marcado(w, controle));
  amb->plataforma.respostas << Resposta::Nao;
  w->cmdsalvar_Click();
  for (const QString& o : configuracoes::opcoessistema()) QCOMPARE(leopcao(o), o == opcao);

  // And back: the control unticked (or the other option chosen) stores False.
  auto* b = ctl<QAbstractButton>(w, controle);
  if (controle.startsWith(QLatin1String("opt"))) ctl<QAbstractButton>(w, controle.left(controle.size() - 1) + "1")->setChecked(true);
  else b->setChecked(false);
  amb->plataforma.respostas << Resposta::Nao;
  w->cmdsalvar_Click();
  QVERIFY(!leopcao(opcao));
}

void TesteConfiguracoes::gruposComBrancoInicial_data() {
  QTest::addColumn<QString>("nome");
  QTest::addColumn<QString>("guardado");
  QTest::addColumn<QString>("botao");
  QTest::addColumn<QString>("gravado");
  QTest::newRow("leitor como a restauração grava") << "leitor" << "2" << "optleitor_2" << " 2";
  QTest::newRow("leitor como a janela grava") << "leitor" << " 1" << "optleitor_1" << " 1";
  QTest::newRow("controle") << "controle" << " 1" << "opttipocontrole_1" << " 1";
  QTest::newRow("tipoimpressao") << "tipoimpressao" << "2" << "opttipoimpressao_2" << " 2";
  QTest::newRow("tipojuros") << "tipojuros" << " 1" << "optjuros_1" << " 1";
  QTest::newRow("texto que não é número") << "tipojuros" << "x" << "optjuros_0" << " 0";
  QTest::newRow("fora do grupo") << "controle" << "7" << "opttipocontrole_0" << " 0";
}

void TesteConfiguracoes::gruposComBrancoInicial() {
  QFETCH(QString, nome);
  QFETCH(QString, guardado);
  QFETCH(QString, botao);
  QFETCH(QString, gravado);
  gravatextopadrao(nome, guardado);
  Frmconfiguracoes* w = abre();
  QVERIFY(marcado(w, botao));
  // The frames follow the selected option.
  QCOMPARE(!w->Framesuprema->isHidden(), marcado(w, QStringLiteral("optleitor_1")));
  QCOMPARE(!w->Framenitgen->isHidden(), marcado(w, QStringLiteral("optleitor_2")));
  QCOMPARE(!w->Frameporta->isHidden(), marcado(w, QStringLiteral("opttipocontrole_1")));
  QCOMPARE(!w->frametempodispositivo->isHidden(), marcado(w, QStringLiteral("opttipocontrole_1")));
  QCOMPARE(w->chkreciboentrada->isEnabled(), !marcado(w, QStringLiteral("opttipoimpressao_0")));
  QCOMPARE(w->chkrecibosaida->isEnabled(), !marcado(w, QStringLiteral("opttipoimpressao_0")));
  amb->plataforma.respostas << Resposta::Nao;
  w->cmdsalvar_Click();
  QCOMPARE(letextopadrao(nome), gravado);
  // The INI file keeps the blank.
  QFile f(amb->arquivoConfiguracoes());
  QVERIFY(f.open(QIODevice::ReadOnly));
  QVERIFY(f.readAll().contains(nome.toLatin1() + "=\"" + gravado.toLatin1() + "\""));
  QCOMPARE(funcoesgerais::valorgrupo(letextopadrao(nome)), gravado.trimmed().toInt());
}

void TesteConfiguracoes::tempolocalizadoNoMaximo15_data() {
  QTest::addColumn<QString>("digitado");
  QTest::addColumn<QString>("mostrado");
  QTest::addColumn<QString>("gravado");
  QTest::newRow("20") << "20" << "15" << "15";
  QTest::newRow("16") << "16" << "15" << "15";
  QTest::newRow("15") << "15" << "15" << "15";
  QTest::newRow("7") << "7" << "7" << "7";
  QTest::newRow("letras não entram") << "a9b" << "9" << "9";
  QTest::newRow("três dígitos") << "123" << "12" << "12";
  QTest::newRow("vazio guarda o anterior") << "" << "" << "05";
}

void TesteConfiguracoes::tempolocalizadoNoMaximo15() {
  QFETCH(QString, digitado);
  QFETCH(QString, mostrado);
  QFETCH(QString, gravado);
  gravatextopadrao(QStringLiteral("tempolocalizado"), QStringLiteral("05"));
  Frmconfiguracoes* w = abre();
  QCOMPARE(w->txttempolocalizado->text(), QStringLiteral("05"));
  w->txttempolocalizado->clear();
  QTest::keyClicks(w->txttempolocalizado, digitado);
  sai(w->txttempolocalizado);
  QCOMPARE(w->txttempolocalizado->text(), mostrado);
  amb->plataforma.respostas << Resposta::Nao;
  w->cmdsalvar_Click();
  QCOMPARE(letextopadrao(QStringLiteral("tempolocalizado")), gravado);

  // Saving straight after typing, without leaving the box, keeps the limit.
  w->txttempolocalizado->setText(QStringLiteral("40"));
  amb->plataforma.respostas << Resposta::Nao;
  w->cmdsalvar_Click();
  QCOMPARE(letextopadrao(QStringLiteral("tempolocalizado")), QStringLiteral("15"));
}

void TesteConfiguracoes::tempoDeAcionamentoPelaBarra() {
  gravatextopadrao(QStringLiteral("tempo"), QStringLiteral("07"));
  Frmconfiguracoes* w = abre();
  // The bar does not follow the stored value when the face opens.
  QCOMPARE(w->txttempo->text(), QStringLiteral("07"));
  QCOMPARE(w->VScroll1->value(), 0);
  w->VScroll1->setValue(1);
  QCOMPARE(w->txttempo->text(), QStringLiteral("14"));
  w->VScroll1->setValue(14);
  QCOMPARE(w->txttempo->text(), QStringLiteral("01"));
  w->VScroll1->setValue(15);
  QCOMPARE(w->txttempo->text(), QStringLiteral("00"));
  QCOMPARE(w->VScroll1->value(), 15);
  w->VScroll1->setValue(40);
  QCOMPARE(w->txttempo->text(), QStringLiteral("00"));
  QCOMPARE(w->VScroll1->value(), 15);
  w->VScroll1->setValue(3);
  QCOMPARE(w->txttempo->text(), QStringLiteral("12"));
  amb->plataforma.respostas << Resposta::Nao;
  w->cmdsalvar_Click();
  QCOMPARE(letextopadrao(QStringLiteral("tempo")), QStringLiteral("12"));

  // Typed, the box takes two digits and nothing else.
  w->txttempo->clear();
  QTest::keyClicks(w->txttempo, QStringLiteral("x4;57"));
  QCOMPARE(w->txttempo->text(), QStringLiteral("45"));
}

void TesteConfiguracoes::juros_data() {
  QTest::addColumn<QString>("digitado");
  QTest::addColumn<QString>("esperado");
  QTest::newRow("letras") << "abc" << "0,00";
  QTest::newRow("vazio") << "" << "0,00";
  QTest::newRow("inteiro") << "2" << "2,00";
  QTest::newRow("uma casa") << "2,5" << "2,50";
  QTest::newRow("milhar") << "1.234,5" << "1234,50";
  QTest::newRow("arredonda") << "0,125" << "0,13";
}

void TesteConfiguracoes::juros() {
  QFETCH(QString, digitado);
  QFETCH(QString, esperado);
  Frmconfiguracoes* w = abre();
  w->txtjuros->setText(digitado);
  sai(w->txtjuros);
  QCOMPARE(w->txtjuros->text(), esperado);
  w->txtjuros->setText(digitado);
  amb->plataforma.respostas << Resposta::Nao;
  w->cmdsalvar_Click();
  QCOMPARE(letextopadrao(QStringLiteral("juros")), esperado);
}

// The deposit must be an amount; the interest, formatted as always, must be
// within 0 and 9.999.999,99. Otherwise nothing is saved and the box is named
// by the caption the operator sees, never by the control's own name.
void TesteConfiguracoes::sinalEJurosForaDoLimite_data() {
  QTest::addColumn<QString>("caixa");
  QTest::addColumn<QString>("texto");
  QTest::addColumn<QString>("legenda");
  QTest::newRow("sinal letras") << "txtsinal"
                                << "abc"
                                << "Valor do sinal";
  QTest::newRow("sinal negativo") << "txtsinal"
                                  << "-5,00"
                                  << "Valor do sinal";
  QTest::newRow("sinal grande") << "txtsinal"
                                << "99999999999999"
                                << "Valor do sinal";
  QTest::newRow("juros negativo") << "txtjuros"
                                  << "-5"
                                  << "Juros";
  QTest::newRow("juros grande") << "txtjuros"
                                << "10.000.000"
                                << "Juros";
}
void TesteConfiguracoes::sinalEJurosForaDoLimite() {
  QFETCH(QString, caixa);
  QFETCH(QString, texto);
  QFETCH(QString, legenda);
  Frmconfiguracoes* w = abre();
  w->findChild<QLineEdit*>(caixa)->setText(texto);
  const QString sinal = letextopadrao(QStringLiteral("sinal"));
  const QString juros = letextopadrao(QStringLiteral("juros"));
  w->cmdsalvar_Click();
  QVERIFY(amb->plataforma.perguntas.isEmpty());
  QCOMPARE(amb->plataforma.ultimaMensagem(),
           QStringLiteral("O valor da caixa %1 não é válido.\nDigite um valor em reais, como 12,50, de 0,00 até "
                          "9.999.999,99.")
               .arg(legenda));
  QVERIFY(!amb->plataforma.ultimaMensagem().contains(caixa));
  QCOMPARE(letextopadrao(QStringLiteral("sinal")), sinal);
  QCOMPARE(letextopadrao(QStringLiteral("juros")), juros);
}

// The message names a box by its caption; a box without one is spoken of as
// the value typed, never by the control's own name.
void TesteConfiguracoes::caixainvalidaPelaLegenda_data() {
  QTest::addColumn<QString>("legenda");
  QTest::addColumn<QString>("primeiralinha");
  QTest::newRow("com legenda") << "Sinal Pago"
                               << "O valor da caixa Sinal Pago não é válido.";
  QTest::newRow("legenda com brancos") << " Juros "
                                       << "O valor da caixa Juros não é válido.";
  QTest::newRow("sem legenda") << ""
                               << "O valor digitado não é válido.";
}
void TesteConfiguracoes::caixainvalidaPelaLegenda() {
  QFETCH(QString, legenda);
  QFETCH(QString, primeiralinha);
  QCOMPARE(configuracoes::textocaixainvalida(legenda),
           primeiralinha + QStringLiteral("\nDigite um valor em reais, como 12,50, de 0,00 até 9.999.999,99."));
}

// The settings page shown again by its menu while another counter changed
// the kinds of receipt: the list as it stands is offered, the stored kind
// chosen; a new kind chosen with the arrows is saved by its position.
void TesteConfiguracoes::recebimentosDoOutroBalcaoPeloMenu_data() {
  QTest::addColumn<bool>("mudou");
  QTest::newRow("nada mudou") << false;
  QTest::newRow("forma nova") << true;
}
void TesteConfiguracoes::recebimentosDoOutroBalcaoPeloMenu() {
  QFETCH(bool, mudou);
  const auto grava = [](const QList<subcadastros::Registro>& registros) {
    QVERIFY(gravalista(funcoesgerais::retornaarquivodados(3), registros));
  };
  grava({{"001", "Dinheiro", ""}, {"002", "Cartão", ""}});
  gravatextopadrao(QStringLiteral("recebimento"), QStringLiteral("2"));
  Frmprincipal* p = abreprincipalcomtodasaspermissoes();
  p->item(QStringLiteral("mnupadroessistema"))->trigger();
  auto* w = janelas::existente<Frmconfiguracoes>(QStringLiteral("frmconfiguracoes"));
  QVERIFY(w);
  QCOMPARE(w->combo1->currentText(), QStringLiteral("002 - Cartão"));
  if (mudou) grava({{"001", "Dinheiro", ""}, {"002", "Cartão", ""}, {"003", "Pix", ""}});
  p->item(QStringLiteral("mnupadroessistema"))->trigger();
  QCOMPARE(janelas::existente<Frmconfiguracoes>(QStringLiteral("frmconfiguracoes")), w);
  QCOMPARE(w->combo1->count(), mudou ? 4 : 3);
  QCOMPARE(w->combo1->currentText(), QStringLiteral("002 - Cartão"));
  if (!mudou) return;
  w->combo1->setFocus();
  QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w->combo1));
  QTest::keyClick(w->combo1, Qt::Key_Down);
  QCOMPARE(w->combo1->currentText(), QStringLiteral("003 - Pix"));
  amb->plataforma.respostas << Resposta::Nao;
  w->cmdsalvar_Click();
  QCOMPARE(letextopadrao(QStringLiteral("recebimento")), QStringLiteral("3"));
}

// With unsaved edits on the page, the menu command still reads the kinds of
// receipt again: the chosen kind stays chosen where another counter's change
// moved it, and is saved by its place in the list as it stands.
void TesteConfiguracoes::recebimentoDaPaginaEditadaPeloMenu() {
  const auto grava = [](const QList<subcadastros::Registro>& registros) {
    QVERIFY(gravalista(funcoesgerais::retornaarquivodados(3), registros));
  };
  grava({{"001", "Dinheiro", ""}, {"002", "Cartão", ""}, {"003", "Pix", ""}});
  gravatextopadrao(QStringLiteral("recebimento"), QStringLiteral("2"));
  Frmprincipal* p = abreprincipalcomtodasaspermissoes();
  Frmconfiguracoes* w = pelomenu(p, QStringLiteral("mnupadroessistema"));
  QVERIFY(w);
  QCOMPARE(w->combo1->currentText(), QStringLiteral("002 - Cartão"));
  vaipara(w, w->txtvalormensal);
  digita(w->txtvalormensal, QStringLiteral("175,00"));
  grava({{"002", "Cartão", ""}, {"003", "Pix", ""}});

  QCOMPARE(pelomenu(p, QStringLiteral("mnupadroessistema")), w);
  QCOMPARE(w->txtvalormensal->text(), QStringLiteral("175,00"));
  QCOMPARE(w->combo1->count(), 3);
  QCOMPARE(w->combo1->currentText(), QStringLiteral("002 - Cartão"));
  amb->plataforma.respostas << Resposta::Nao;
  pressiona(w, w->cmdsalvar);
  QCOMPARE(letextopadrao(QStringLiteral("recebimento")), QStringLiteral("1"));
  QCOMPARE(letextopadrao(QStringLiteral("recebimentocodigo")), QStringLiteral("002"));
  QCOMPARE(letextopadrao(QStringLiteral("valormensal")), QStringLiteral("175,00"));
}

// The stored default found in the list as it stands: by the kind's text
// under its code where both are stored, by its code where the text is not,
// by its place in a file written before the code was (or where the place was
// written since by a program that knows only the place). A kind no longer in
// the list, or no longer told apart from the kinds sharing its code, chooses
// none, and the page says so. Saved again (with the list another counter
// wrote while the page showed it, where there is one), the page stores the
// kind it shows, and shows it again.
void TesteConfiguracoes::recebimentoPeloCodigo_data() {
  using R = QList<subcadastros::Registro>;
  QTest::addColumn<R>("formas");
  QTest::addColumn<QString>("posicao");
  QTest::addColumn<QString>("codigo");  // as guardapadrao takes it
  QTest::addColumn<int>("indice");
  QTest::addColumn<QString>("mostrado");
  QTest::addColumn<QString>("aviso");
  QTest::addColumn<QString>("texto");  // as guardapadrao takes it
  QTest::addColumn<R>("outrobalcao");  // written while the page shows the kind
  const R todas = cincoformas();
  const R sem003{{"001", "Dinheiro", ""}, {"002", "Cheque", ""}, {"004", "Credito", ""}, {"005", "PIX", ""}};
  const R sem004{{"001", "Dinheiro", ""}, {"002", "Cheque", ""}, {"003", "Debito", ""}, {"005", "PIX", ""}};
  // A kind changed in the list goes to its end.
  const R mudada{{"001", "Dinheiro", ""},
                 {"003", "Debito", ""},
                 {"004", "Credito", ""},
                 {"005", "PIX", ""},
                 {"002", "Cheque especial", ""}};
  const QString sumido004 = QStringLiteral(
      "A forma de recebimento padrão (código 004) não está mais em \"Tipos de Recebimento\".\nNenhuma forma de "
      "recebimento será proposta na saída até que outra seja escolhida em \"Recebimento Padrão\" e salva.");
  QTest::newRow("arquivo antigo: a posição") << todas << "4"
                                             << "-" << 4 << "004 - Credito"
                                             << ""
                                             << "" << R{};
  QTest::newRow("arquivo antigo: branco") << todas << "0"
                                          << "-" << 0 << " "
                                          << ""
                                          << "" << R{};
  QTest::newRow("código e posição de acordo") << todas << "4"
                                              << "004" << 4 << "004 - Credito"
                                              << ""
                                              << "" << R{};
  QTest::newRow("anterior excluída") << sem003 << "4"
                                     << "004" << 3 << "004 - Credito"
                                     << ""
                                     << "" << R{};
  QTest::newRow("anterior alterada") << mudada << "4"
                                     << "004" << 3 << "004 - Credito"
                                     << ""
                                     << "" << R{};
  QTest::newRow("a última, anterior excluída") << sem003 << "5"
                                               << "005" << 4 << "005 - PIX"
                                               << ""
                                               << "" << R{};
  QTest::newRow("forma excluída") << sem004 << "4"
                                  << "004" << -1 << "" << sumido004 << "" << R{};
  QTest::newRow("forma excluída, com o texto") << sem004 << "4"
                                               << "004" << -1 << "" << sumido004 << "004 - Credito" << R{};
  QTest::newRow("forma excluída, lista vazia") << R{} << "1"
                                               << "001" << -1 << ""
                                               << "A forma de recebimento padrão (código 001) não está mais em "
                                                  "\"Tipos de Recebimento\".\nNenhuma forma de recebimento será "
                                                  "proposta na saída até que outra seja escolhida em \"Recebimento "
                                                  "Padrão\" e salva."
                                               << "" << R{};
  QTest::newRow("outra posição gravada depois sem o código") << todas << "2"
                                                             << "004@4" << 2 << "002 - Cheque"
                                                             << ""
                                                             << "004 - Credito@4" << R{};
  QTest::newRow("posição além da lista gravada depois") << todas << "9"
                                                        << "004@4" << 0 << " "
                                                        << ""
                                                        << "" << R{};
  QTest::newRow("branco gravado depois sem o código") << todas << "0"
                                                      << "004@4" << 0 << " "
                                                      << ""
                                                      << "" << R{};
  QTest::newRow("nada gravado depois sem o código") << todas << "-1"
                                                    << "004@4" << -1 << ""
                                                    << ""
                                                    << "" << R{};
  QTest::newRow("código vazio: a posição") << todas << "2"
                                           << "" << 2 << "002 - Cheque"
                                           << ""
                                           << "" << R{};
  // An older list that repeats a code: the stored place tells which of the
  // kinds holding it was chosen; a kind before them deleted since moves
  // them up, and the one nearest the stored place is taken.
  const R repete{{"001", "Dinheiro", ""},
                 {"002", "Cheque", ""},
                 {"003", "Debito", ""},
                 {"004", "Credito", ""},
                 {"004", "PIX", ""}};
  const R repetesem002{{"001", "Dinheiro", ""}, {"003", "Debito", ""}, {"004", "Credito", ""}, {"004", "PIX", ""}};
  QTest::newRow("código repetido: a segunda") << repete << "5"
                                              << "004" << 5 << "004 - PIX"
                                              << ""
                                              << "" << R{};
  QTest::newRow("código repetido: a primeira") << repete << "4"
                                               << "004" << 4 << "004 - Credito"
                                               << ""
                                               << "" << R{};
  QTest::newRow("código repetido, anterior excluída") << repetesem002 << "5"
                                                      << "004" << 4 << "004 - PIX"
                                                      << ""
                                                      << "" << R{};
  QTest::newRow("código repetido, arquivo antigo") << repete << "5"
                                                   << "-" << 5 << "004 - PIX"
                                                   << ""
                                                   << "" << R{};
  // With the kind's text stored, the kind shown is the one chosen whatever
  // happens before it in the list.
  const R cheque{{"001", "Dinheiro", ""}, {"002", "Cheque", ""}, {"002", "Cartao", ""}};
  const R cheque001excluida{{"002", "Cheque", ""}, {"002", "Cartao", ""}};
  const R cheque001alterada{{"002", "Cheque", ""}, {"002", "Cartao", ""}, {"001", "Especie", ""}};
  QTest::newRow("texto: nada mudou") << cheque << "2"
                                     << "002" << 2 << "002 - Cheque"
                                     << ""
                                     << "002 - Cheque" << R{};
  QTest::newRow("texto: 001 excluída") << cheque001excluida << "2"
                                       << "002" << 1 << "002 - Cheque"
                                       << ""
                                       << "002 - Cheque" << R{};
  QTest::newRow("texto: anterior alterada") << cheque001alterada << "2"
                                            << "002" << 1 << "002 - Cheque"
                                            << ""
                                            << "002 - Cheque" << R{};
  QTest::newRow("texto: anterior excluída")
      << R{{"001", "Dinheiro", ""}, {"002", "Cheque", ""}, {"002", "Cartao", ""}} << "3"
      << "002" << 2 << "002 - Cheque"
      << ""
      << "002 - Cheque" << R{};
  QTest::newRow("texto: a segunda, anterior alterada") << R{{"001", "Dinheiro", ""},
                                                            {"002", "Cheque", ""},
                                                            {"003", "Debito", ""},
                                                            {"004", "PIX", ""},
                                                            {"004", "Credito a vista", ""}}
                                                       << "5"
                                                       << "004" << 4 << "004 - PIX"
                                                       << ""
                                                       << "004 - PIX" << R{};
  // Its own text gone: a code held by one kind alone is that kind, renamed;
  // a code several kinds hold tells none of them.
  QTest::newRow("texto alterado, código único") << R{{"001", "Dinheiro", ""}, {"002", "Cheque pre", ""}} << "2"
                                                << "002" << 2 << "002 - Cheque pre"
                                                << ""
                                                << "002 - Cheque" << R{};
  QTest::newRow("texto alterado, código repetido")
      << R{{"001", "Dinheiro", ""}, {"002", "Cartao", ""}, {"002", "Cheque pre", ""}} << "2"
      << "002" << -1 << ""
      << "A forma de recebimento padrão \"002 - Cheque\" não está mais em \"Tipos de Recebimento\".\nNenhuma forma "
         "de recebimento será proposta na saída até que outra seja escolhida em \"Recebimento Padrão\" e salva."
      << "002 - Cheque" << R{};
  // A program that knows the code but not the text stored another place
  // since: the text left behind names the kind of before.
  QTest::newRow("texto de antes de outra posição") << repete << "5"
                                                   << "004" << 5 << "004 - PIX"
                                                   << ""
                                                   << "004 - Credito@4" << R{};
  // The page left open while another counter changes the list, then saved
  // as it shows: the kind it showed is the one stored.
  QTest::newRow("aberta: 001 excluída") << cheque << "2"
                                        << "002" << 2 << "002 - Cheque"
                                        << ""
                                        << "002 - Cheque" << cheque001excluida;
  QTest::newRow("aberta: anterior alterada") << cheque << "2"
                                             << "002" << 2 << "002 - Cheque"
                                             << ""
                                             << "002 - Cheque" << cheque001alterada;
  QTest::newRow("aberta: arquivo sem o texto, 001 excluída") << cheque << "2"
                                                             << "002" << 2 << "002 - Cheque"
                                                             << ""
                                                             << "" << cheque001excluida;
}
void TesteConfiguracoes::recebimentoPeloCodigo() {
  QFETCH(QList<subcadastros::Registro>, formas);
  QFETCH(QString, posicao);
  QFETCH(QString, codigo);
  QFETCH(int, indice);
  QFETCH(QString, mostrado);
  QFETCH(QString, aviso);
  QFETCH(QString, texto);
  QFETCH(QList<subcadastros::Registro>, outrobalcao);
  gravaformas(formas);
  guardapadrao(posicao, codigo, texto);
  Frmprincipal* p = abreprincipalcomtodasaspermissoes();
  Frmconfiguracoes* w = pelomenu(p, QStringLiteral("mnupadroessistema"));
  QVERIFY(w);
  QCOMPARE(w->combo1->currentIndex(), indice);
  QCOMPARE(w->combo1->currentText(), mostrado);
  if (aviso.isEmpty()) {
    QVERIFY(amb->plataforma.mensagens.isEmpty());
    if (!outrobalcao.isEmpty()) gravaformas(outrobalcao);
    // Saved again, the page stores the kind it shows, and shows it again.
    amb->plataforma.respostas << Resposta::Sim;  // "... Deseja sair desta janela?"
    pressiona(w, w->cmdsalvar);
    QTRY_VERIFY(janelaFechada());
    QCOMPARE(letextopadrao(QStringLiteral("recebimento")), QString::number(indice));
    QCOMPARE(letextopadrao(QStringLiteral("recebimentocodigo")), indice > 0 ? mostrado.left(3) : QString());
    QCOMPARE(letextopadrao(QStringLiteral("recebimentotexto")), indice > 0 ? mostrado : QString());
    w = pelomenu(p, QStringLiteral("mnupadroessistema"));
    QVERIFY(w);
    if (outrobalcao.isEmpty()) QCOMPARE(w->combo1->currentIndex(), indice);
    QCOMPARE(w->combo1->currentText(), mostrado);
    QVERIFY(amb->plataforma.mensagens.isEmpty());
    return;
  }
  QCOMPARE(amb->plataforma.mensagens.size(), 1);
  const PlataformaTeste::Mensagem& m = amb->plataforma.mensagens.first();
  QCOMPARE(m.texto, aviso);
  QCOMPARE(m.icone, Icone::Exclamacao);
  QVERIFY(m.temporizada);
  QVERIFY(m.segundos > 0);
  // Once per showing of the page: the tab changes say nothing more.
  vaipara(w, w->combo1);
  vaipara(w, w->txtvalormensal);
  QCOMPARE(amb->plataforma.mensagens.size(), 1);
  // Nothing chosen is saved as nothing: the kind does not come back by
  // another one taking its place.
  amb->plataforma.respostas << Resposta::Nao;
  pressiona(w, w->cmdsalvar);
  QCOMPARE(letextopadrao(QStringLiteral("recebimento")), QStringLiteral("-1"));
  QCOMPARE(letextopadrao(QStringLiteral("recebimentocodigo")), QString());
  QCOMPARE(letextopadrao(QStringLiteral("recebimentocodigoposicao")), QString());
  QCOMPARE(letextopadrao(QStringLiteral("recebimentotexto")), QString());
}

// What the save writes beside the place: the chosen kind's code, nothing for
// the blank item.
void TesteConfiguracoes::recebimentoGravadoComOCodigo_data() {
  QTest::addColumn<QString>("escolhido");
  QTest::addColumn<QString>("posicao");
  QTest::addColumn<QString>("codigo");
  QTest::newRow("uma forma") << "004 - Credito"
                             << "4"
                             << "004";
  QTest::newRow("a primeira") << "001 - Dinheiro"
                              << "1"
                              << "001";
  QTest::newRow("o branco") << " "
                            << "0"
                            << "";
}
void TesteConfiguracoes::recebimentoGravadoComOCodigo() {
  QFETCH(QString, escolhido);
  QFETCH(QString, posicao);
  QFETCH(QString, codigo);
  gravaformas(cincoformas());
  // A code and a text left by an earlier save go when the blank item is saved.
  guardapadrao(QStringLiteral("5"), QStringLiteral("005"), QStringLiteral("005 - PIX"));
  Frmprincipal* p = abreprincipalcomtodasaspermissoes();
  Frmconfiguracoes* w = pelomenu(p, QStringLiteral("mnupadroessistema"));
  QVERIFY(w);
  vaipara(w, w->combo1);
  for (int i = 0; i <= w->combo1->count() && w->combo1->currentText() != escolhido; ++i)
    QTest::keyClick(w->combo1, Qt::Key_Up);
  QCOMPARE(w->combo1->currentText(), escolhido);
  amb->plataforma.respostas << Resposta::Nao;
  pressiona(w, w->cmdsalvar);
  QCOMPARE(amb->plataforma.perguntas.last(), kPergunta);
  QCOMPARE(letextopadrao(QStringLiteral("recebimento")), posicao);
  QCOMPARE(letextopadrao(QStringLiteral("recebimentocodigo")), codigo);
  QCOMPARE(letextopadrao(QStringLiteral("recebimentocodigoposicao")), codigo.isEmpty() ? QString() : posicao);
  // The kind's text too, with the place it goes with.
  QCOMPARE(letextopadrao(QStringLiteral("recebimentotexto")), codigo.isEmpty() ? QString() : escolhido);
  QCOMPARE(letextopadrao(QStringLiteral("recebimentotextoposicao")), codigo.isEmpty() ? QString() : posicao);
}

// The kind chosen and saved stays the default when another kind before it
// is deleted at this counter: the page shows it when its menu brings it back
// and, saved again, stores its place as the list stands now.
void TesteConfiguracoes::recebimentoFicaDepoisDeExcluirOutraForma() {
  gravaformas(cincoformas());
  Frmprincipal* p = abreprincipalcomtodasaspermissoes();
  Frmconfiguracoes* w = pelomenu(p, QStringLiteral("mnupadroessistema"));
  QVERIFY(w);
  vaipara(w, w->combo1);
  desceate(w->combo1, QStringLiteral("004 - Credito"));
  amb->plataforma.respostas << Resposta::Sim;  // "... Deseja sair desta janela?"
  pressiona(w, w->cmdsalvar);
  QTRY_VERIFY(janelaFechada());
  QCOMPARE(letextopadrao(QStringLiteral("recebimento")), QStringLiteral("4"));

  // "Excluir" in the small list, by the list's own writer.
  subcadastros::Mudanca exclui;
  exclui.mostrado = subcadastros::Registro{"003", "Debito", ""};
  exclui.posicao = 2;
  QCOMPARE(subcadastros::aplica(funcoesgerais::retornaarquivodados(3), exclui).situacao,
           subcadastros::Situacao::Gravada);

  w = pelomenu(p, QStringLiteral("mnupadroessistema"));
  QVERIFY(w);
  QCOMPARE(w->combo1->currentText(), QStringLiteral("004 - Credito"));
  QVERIFY(amb->plataforma.mensagens.isEmpty());
  amb->plataforma.respostas << Resposta::Nao;
  pressiona(w, w->cmdsalvar);
  QCOMPARE(letextopadrao(QStringLiteral("recebimento")), QStringLiteral("3"));
  QCOMPARE(letextopadrao(QStringLiteral("recebimentocodigo")), QStringLiteral("004"));
  QCOMPARE(letextopadrao(QStringLiteral("recebimentocodigoposicao")), QStringLiteral("3"));
}

// The page opens saying the default kind is gone while the operator types
// on: the keys go to the box, none is lost to the message.
void TesteConfiguracoes::recebimentoExcluidoNaoTomaATecla() {
  gravaformas({{"001", "Dinheiro", ""}, {"002", "Cheque", ""}});
  guardapadrao(QStringLiteral("3"), QStringLiteral("003"));
  amb->plataforma.mostraTemporizadas = true;
  Frmprincipal* p = abreprincipalcomtodasaspermissoes();
  Frmconfiguracoes* w = pelomenu(p, QStringLiteral("mnupadroessistema"));
  QVERIFY(w);
  QTRY_VERIFY(mensagemtemporizadaaberta());
  vaipara(w, w->txtvalormensal);
  QVERIFY(mensagemtemporizadaaberta());
  digita(w->txtvalormensal, QStringLiteral("175,00"));
  QCOMPARE(w->txtvalormensal->text(), QStringLiteral("175,00"));
  QTRY_VERIFY(!mensagemtemporizadaaberta());
  QCOMPARE(amb->plataforma.mensagens.size(), 1);
}

// "Restaurar" leaves the default kind as it was, place and code.
void TesteConfiguracoes::recebimentoDepoisDeRestaurar() {
  const QByteArray casa = qgetenv("HOME");
  const auto volta = qScopeGuard([casa] { qputenv("HOME", casa); });
  qputenv("HOME", QFileInfo(QDir(amb->pasta()).absolutePath()).absolutePath().toLocal8Bit());
  gravaformas(cincoformas());
  guardapadrao(QStringLiteral("4"), QStringLiteral("004"));
  Frmprincipal* p = abreprincipalcomtodasaspermissoes();
  Frmconfiguracoes* w = pelomenu(p, QStringLiteral("mnupadroessistema"));
  QVERIFY(w);
  amb->plataforma.respostas << Resposta::Sim;
  pressiona(w, w->cmdrestaurar);
  QTRY_VERIFY(janelaFechada());
  QCOMPARE(letextopadrao(QStringLiteral("recebimento")), QStringLiteral("4"));
  QCOMPARE(letextopadrao(QStringLiteral("recebimentocodigo")), QStringLiteral("004"));
  w = pelomenu(p, QStringLiteral("mnupadroessistema"));
  QCOMPARE(w->combo1->currentText(), QStringLiteral("004 - Credito"));
  QVERIFY(!w->chkrecebimento->isChecked());
}

void TesteConfiguracoes::recebimentoPadrao() {
  QFile f(amb->caminho(QStringLiteral("dados/recebimentos.dat")));
  QVERIFY(f.open(QIODevice::WriteOnly));
  f.write("\"001\",\"Dinheiro\",\"\"\r\n\"002\",\"Cart\xe3o\",\"d\xe9" "bito\"\r\n\"003\",\"\",\"\"\r\n");
  f.close();

  gravatextopadrao(QStringLiteral("recebimento"), QStringLiteral("2"));
  Frmconfiguracoes* w = abre();
  QCOMPARE(w->combo1->count(), 4);
  QCOMPARE(w->combo1->itemText(0), QStringLiteral(" "));
  QCOMPARE(w->combo1->itemText(1), QStringLiteral("001 - Dinheiro"));
  QCOMPARE(w->combo1->itemText(2), QStringLiteral("002 - Cartão"));
  QCOMPARE(w->combo1->itemText(3), QStringLiteral("003"));
  QCOMPARE(w->combo1->currentIndex(), 2);
  // The combo is available until the option is ticked off.
  QVERIFY(w->combo1->isEnabled());
  w->chkrecebimento->setChecked(true);
  w->chkrecebimento->setChecked(false);
  QVERIFY(!w->combo1->isEnabled());
  w->chkrecebimento->setChecked(true);
  QVERIFY(w->combo1->isEnabled());

  w->combo1->setCurrentIndex(3);
  amb->plataforma.respostas << Resposta::Nao;
  w->cmdsalvar_Click();
  QCOMPARE(letextopadrao(QStringLiteral("recebimento")), QStringLiteral("3"));

  // Opening again does not repeat the items.
  w->janelaconfiguracoes();
  QCOMPARE(w->combo1->count(), 4);
  QCOMPARE(w->combo1->currentIndex(), 3);

  // A position beyond the list is ignored; -1 chooses nothing; text is 0.
  gravatextopadrao(QStringLiteral("recebimento"), QStringLiteral("9"));
  w->combo1->setCurrentIndex(1);
  w->janelaconfiguracoes();
  QCOMPARE(w->combo1->currentIndex(), 0);
  gravatextopadrao(QStringLiteral("recebimento"), QStringLiteral("-1"));
  w->janelaconfiguracoes();
  QCOMPARE(w->combo1->currentIndex(), -1);
  amb->plataforma.respostas << Resposta::Nao;
  w->cmdsalvar_Click();
  QCOMPARE(letextopadrao(QStringLiteral("recebimento")), QStringLiteral("-1"));
  gravatextopadrao(QStringLiteral("recebimento"), QStringLiteral("abc"));
  w->janelaconfiguracoes();
  QCOMPARE(w->combo1->currentIndex(), 0);
}

void TesteConfiguracoes::portaSerial_data() {
  QTest::addColumn<QString>("guardada");
  QTest::addColumn<QString>("mostrada");
  QTest::newRow("COM6") << "COM6" << "COM6";
  QTest::newRow("vazia") << "" << "COM1";
  QTest::newRow("número é a posição") << "3" << "COM4";
  QTest::newRow("dispositivo digitado") << "/dev/serial/by-id/usb-placa-rele-if00" << "/dev/serial/by-id/usb-placa-rele-if00";
}

void TesteConfiguracoes::portaSerial() {
  QFETCH(QString, guardada);
  QFETCH(QString, mostrada);
  if (!guardada.isEmpty()) gravatextopadrao(QStringLiteral("portacom"), guardada);
  Frmconfiguracoes* w = abre();
  QCOMPARE(w->comboportaserial->currentText(), mostrada);
  amb->plataforma.respostas << Resposta::Nao;
  w->cmdsalvar_Click();
  QCOMPARE(letextopadrao(QStringLiteral("portacom")), mostrada);
}

void TesteConfiguracoes::impressoraDoRecibo() {
  // The receipt printer is one of the system's queues, or its default.
  ImpressoraPdf pdf(amb->pasta() + QStringLiteral("impressos"));
  pdf.filasdosistema = QStringList{QStringLiteral("Escritorio"), QStringLiteral("Recibos")};
  Frmconfiguracoes* w = abre();
  QCOMPARE(w->cboimpressorarecibo->count(), 3);
  QCOMPARE(w->cboimpressorarecibo->currentData().toString(), QString());
  w->cboimpressorarecibo->setCurrentIndex(w->cboimpressorarecibo->findText(QStringLiteral("Recibos")));
  amb->plataforma.respostas << Resposta::Nao;
  w->cmdsalvar_Click();
  QCOMPARE(letextopadrao(QStringLiteral("impressorarecibo")), QStringLiteral("Recibos"));
  janelas::fecha(QStringLiteral("frmconfiguracoes"));
  QTRY_VERIFY(janelaFechada());

  // A queue that is gone (printer off) stays the chosen one.
  pdf.filasdosistema = QStringList{QStringLiteral("Escritorio")};
  w = abre();
  QCOMPARE(w->cboimpressorarecibo->currentText(), QStringLiteral("Recibos"));
}

void TesteConfiguracoes::modoAluguelAvisaACadaSalvar() {
  const QString aviso = QStringLiteral("Habilitando o \"Modo Aluguel\" o sistema deve ser Reiniciado!");
  Frmconfiguracoes* w = abre();
  QCOMPARE(w->chkmodoaluguel->text(), QStringLiteral("Habilitar modo \"Aluguel de Veículos\""));
  w->chkmodoaluguel->setChecked(true);
  amb->plataforma.respostas << Resposta::Nao << Resposta::Nao;
  w->cmdsalvar_Click();
  w->cmdsalvar_Click();
  QCOMPARE(amb->plataforma.mensagens.size(), 2);
  QCOMPARE(amb->plataforma.mensagens.at(0).texto, aviso);
  QCOMPARE(amb->plataforma.mensagens.at(1).texto, aviso);
  QVERIFY(leopcao(QStringLiteral("11")));
  w->chkmodoaluguel->setChecked(false);
  amb->plataforma.respostas << Resposta::Nao;
  w->cmdsalvar_Click();
  QCOMPARE(amb->plataforma.mensagens.size(), 2);
  QVERIFY(!leopcao(QStringLiteral("11")));
}

void TesteConfiguracoes::salvarMexeNaJanelaPrincipal() {
  Frmprincipal* p = frmprincipal();
  gravatextopadrao(QStringLiteral("portacom"), QStringLiteral("COM6"));
  Frmconfiguracoes* w = abre();
  w->opttipocontrole[1]->setChecked(true);
  QVERIFY(!w->Frameporta->isHidden() && !w->frametempodispositivo->isHidden());
  w->optposicao[0]->setChecked(true);
  w->cmdsalvar_Click();
  QCOMPARE(letextopadrao(QStringLiteral("controle")), QStringLiteral(" 1"));
  QCOMPARE(p->comboportaserial->count(), 9);
  QCOMPARE(p->comboportaserial->currentText(), QStringLiteral("COM6"));
  QCOMPARE(p->cmdentrada->x(), 120 / 15);
  QCOMPARE(p->cmdsaida->x(), 4440 / 15);
  QTRY_VERIFY(janelaFechada());

  // "Saída - Entrada" swaps them; without the controller the port list is left alone.
  p->comboportaserial->clear();
  w = abre();
  w->optposicao[1]->setChecked(true);
  w->opttipocontrole[0]->setChecked(true);
  QVERIFY(w->Frameporta->isHidden() && w->frametempodispositivo->isHidden());
  w->cmdsalvar_Click();
  QCOMPARE(p->cmdentrada->x(), 4440 / 15);
  QCOMPARE(p->cmdsaida->x(), 120 / 15);
  QCOMPARE(p->comboportaserial->count(), 0);
}

void TesteConfiguracoes::alterarLogo() {
  Frmprincipal* p = frmprincipal();
  const QString logo = amb->caminho(QStringLiteral("logo.jpg"));
  QImage img(40, 20, QImage::Format_RGB32);
  img.fill(Qt::red);
  QVERIFY(img.save(logo, "JPG"));
  const QString falso = amb->caminho(QStringLiteral("falso.jpg"));
  QFile f(falso);
  QVERIFY(f.open(QIODevice::WriteOnly));
  f.write("não sou uma imagem");
  f.close();

  Frmconfiguracoes* w = abre();
  // Cancelled: nothing changes.
  w->cmdalterarlogo_Click();
  QVERIFY(!existe(QStringLiteral("caminhologo")));
  QVERIFY(amb->plataforma.mensagens.isEmpty());

  // A file that is no picture is refused with a message.
  amb->plataforma.arquivos << falso;
  w->cmdalterarlogo_Click();
  QVERIFY(!existe(QStringLiteral("caminhologo")));
  QCOMPARE(amb->plataforma.mensagens.size(), 1);
  QCOMPARE(amb->plataforma.mensagens.at(0).icone, Icone::Exclamacao);
  QVERIFY(w->logoempresa->pixmap().isNull());

  amb->plataforma.arquivos << logo;
  w->cmdalterarlogo_Click();
  QCOMPARE(letextopadrao(QStringLiteral("caminhologo")), logo);
  QCOMPARE(w->txtcaminho[3]->text(), logo);
  QCOMPARE(w->logoempresa->pixmap().size(), QSize(40, 20));
  QCOMPARE(p->fundologo->pixmap().size(), QSize(40, 20));

  // Saving the face does not touch the logo; opening again shows it.
  amb->plataforma.respostas << Resposta::Nao;
  w->cmdsalvar_Click();
  QCOMPARE(letextopadrao(QStringLiteral("caminhologo")), logo);
  delete w;
  w = abre();
  QCOMPARE(w->logoempresa->pixmap().size(), QSize(40, 20));

  // A logo file that is gone leaves the picture empty.
  QVERIFY(QFile::remove(logo));
  w->janelaconfiguracoes();
  QVERIFY(w->logoempresa->pixmap().isNull());

  // Without the main window the logo is still stored.
  delete p;
  QVERIFY(img.save(logo, "JPG"));
  amb->plataforma.arquivos << logo;
  w->cmdalterarlogo_Click();
  QCOMPARE(w->logoempresa->pixmap().size(), QSize(40, 20));
}

void TesteConfiguracoes::excluirLogo() {
  Frmprincipal* p = frmprincipal();
  const QString logo = amb->caminho(QStringLiteral("logo.jpg"));
  QImage img(10, 10, QImage::Format_RGB32);
  img.fill(Qt::blue);
  QVERIFY(img.save(logo, "JPG"));
  gravatextopadrao(QStringLiteral("caminhologo"), logo);
  p->fundologo->setPixmap(QPixmap(logo));
  Frmconfiguracoes* w = abre();
  QVERIFY(!w->logoempresa->pixmap().isNull());

  amb->plataforma.respostas << Resposta::Nao;
  w->cmdexcluirlogo_Click();
  QCOMPARE(amb->plataforma.perguntas.last(), QStringLiteral("Deseja apagar a logotipo do sistema?"));
  QCOMPARE(letextopadrao(QStringLiteral("caminhologo")), logo);
  QVERIFY(!w->logoempresa->pixmap().isNull());
  QVERIFY(amb->plataforma.mensagens.isEmpty());

  amb->plataforma.respostas << Resposta::Sim;
  w->cmdexcluirlogo_Click();
  QVERIFY(existe(QStringLiteral("caminhologo")));
  QCOMPARE(letextopadrao(QStringLiteral("caminhologo")), QString());
  QVERIFY(w->logoempresa->pixmap().isNull());
  QVERIFY(p->fundologo->pixmap().isNull());
  QCOMPARE(amb->plataforma.ultimaMensagem(), QStringLiteral("Logotipo principal excluído com sucesso!!!"));
  // The hidden path box keeps its text until the face opens again.
  QCOMPARE(w->txtcaminho[3]->text(), logo);
  w->janelaconfiguracoes();
  QCOMPARE(w->txtcaminho[3]->text(), QString());
}

void TesteConfiguracoes::falhaDeGravacaoNaoDizQueSalvou() {
  Frmconfiguracoes* w = abre();
  w->chkmodoaluguel->setChecked(true);
  // A folder in place of the settings file: no value can be stored.
  const QString bloqueado = amb->pasta() + QStringLiteral("bloqueado.ini");
  QVERIFY(QDir().mkpath(bloqueado));
  const QByteArray antes = qgetenv("PARVELA_SETTINGS");
  qputenv("PARVELA_SETTINGS", bloqueado.toLocal8Bit());
  w->cmdsalvar_Click();
  amb->plataforma.respostas << Resposta::Sim;
  w->cmdexcluirlogo_Click();
  // The tariff page's tolerance settings answer the same way.
  const bool tolerancia = configuracoes::gravacobranca({QStringLiteral("10"), true, true});
  qputenv("PARVELA_SETTINGS", antes);
  QVERIFY(!tolerancia);
  QVERIFY(configuracoes::gravacobranca({QStringLiteral("10"), true, true}));

  QVERIFY(amb->plataforma.perguntas.size() == 1);  // only the logo question
  QCOMPARE(amb->plataforma.mensagens.size(), 2);
  for (const auto& m : amb->plataforma.mensagens) {
    QCOMPARE(m.icone, Icone::Critico);
    QVERIFY(m.texto.contains(bloqueado));
  }
  QVERIFY(!janelaFechada());
  QVERIFY(!leopcao(QStringLiteral("11")));
  QCOMPARE(letextopadrao(QStringLiteral("tolerancia")), QStringLiteral("10"));
}

// "Restaurar padrões" with a settings file that takes nothing says it
// failed, naming the file, and the window stays.
void TesteConfiguracoes::restaurarSemGravarDizQueFalhou() {
  Frmconfiguracoes* w = abre();
  const QString bloqueio = QFileInfo(amb->arquivoConfiguracoes()).absolutePath() + QStringLiteral("/bloqueio");
  QFile f(bloqueio);
  QVERIFY(f.open(QIODevice::WriteOnly));
  f.close();
  const QString arquivo = bloqueio + QStringLiteral("/TolvanePV.ini");
  const QByteArray antes = qgetenv("PARVELA_SETTINGS");
  qputenv("PARVELA_SETTINGS", arquivo.toLocal8Bit());
  amb->plataforma.respostas << Resposta::Sim;
  w->cmdrestaurar_Click();
  qputenv("PARVELA_SETTINGS", antes);
  QCOMPARE(amb->plataforma.mensagens.size(), 1);
  QVERIFY2(amb->plataforma.ultimaMensagem().contains(arquivo), qPrintable(amb->plataforma.ultimaMensagem()));
  QCOMPARE(amb->plataforma.mensagens.last().icone, Icone::Critico);
  QVERIFY(!janelaFechada());
}

void TesteConfiguracoes::restaurarESair() {
  Frmprincipal* p = frmprincipal();
  gravatextopadrao(QStringLiteral("tempo"), QStringLiteral("03"));
  Frmconfiguracoes* w = abre();
  p->picbotoes->hide();
  amb->plataforma.respostas << Resposta::Nao;
  w->cmdrestaurar_Click();
  QCOMPARE(amb->plataforma.perguntas.last(), QStringLiteral("Deseja restaurar os padrões do Sistema?"));
  QCOMPARE(letextopadrao(QStringLiteral("tempo")), QStringLiteral("03"));
  QVERIFY(!janelaFechada());
  QVERIFY(p->picbotoes->isHidden());

  amb->plataforma.respostas << Resposta::Sim;
  w->cmdrestaurar_Click();
  QCOMPARE(letextopadrao(QStringLiteral("tempo")), QStringLiteral("15"));
  QVERIFY(!p->picbotoes->isHidden());
  QTRY_VERIFY(janelaFechada());
  // The restore pointed the data folder at the default one; back to the test's.
  gravatextopadrao(QStringLiteral("caminhopadrao"), amb->pasta());

  // "&Sair" closes without writing anything.
  p->picbotoes->hide();
  w = abre();
  w->txttempo->setText(QStringLiteral("09"));
  w->Cmdvoltar[0]->click();
  QCOMPARE(letextopadrao(QStringLiteral("tempo")), QStringLiteral("15"));
  QVERIFY(!p->picbotoes->isHidden());
  QTRY_VERIFY(janelaFechada());
}

void TesteConfiguracoes::fecharMostraOPainelDoPatio_data() {
  QTest::addColumn<QString>("como");
  QTest::newRow("Sair") << QStringLiteral("sair");
  QTest::newRow("Sair da tarifação") << QStringLiteral("sairtarifa");
  QTest::newRow("salvar e sair") << QStringLiteral("salvar");
  QTest::newRow("barra de título") << QStringLiteral("fechar");
}

void TesteConfiguracoes::fecharMostraOPainelDoPatio() {
  // The yard panel hidden by its own "Fechar" comes back with the button
  // bar when the settings window closes.
  QFETCH(QString, como);
  Frmprincipal* p = frmprincipal();
  p->show();
  p->Cmdvoltar->click();
  QVERIFY(p->Frameprincipal->isHidden());
  Frmconfiguracoes* w = frmconfiguracoes();
  if (como == QLatin1String("sairtarifa")) w->janelacobranca();
  else w->janelaconfiguracoes();
  p->picbotoes->hide();
  if (como == QLatin1String("sair")) {
    w->Cmdvoltar[0]->click();
  } else if (como == QLatin1String("sairtarifa")) {
    w->Cmdvoltar[1]->click();
  } else if (como == QLatin1String("salvar")) {
    amb->plataforma.respostas << Resposta::Sim;
    w->cmdsalvar_Click();
  } else {
    janelas::fecha(QStringLiteral("frmconfiguracoes"));
  }
  QTRY_VERIFY(janelaFechada());
  QVERIFY(!p->picbotoes->isHidden());
  QVERIFY(!p->Frameprincipal->isHidden());
}

// A page shown again by its menu command, or by the other page's and back,
// keeps what the operator typed and not saved yet, on the tab it was typed
// in; its save stores it.
void TesteConfiguracoes::edicaoFicaAoVoltarPeloMenu_data() {
  QTest::addColumn<QString>("controle");
  QTest::addColumn<QString>("teclas");
  QTest::addColumn<QStringList>("menus");  // the last one is the control's page
  QTest::newRow("caixa do sistema") << "txtvalormensal"
                                    << "175,00" << QStringList{"mnupadroessistema"};
  QTest::newRow("marca do sistema, pela tarifa")
      << "chkselecionatipo"
      << " " << QStringList{"mnutarifa", "mnupadroessistema"};
  QTest::newRow("caixa da tarifa") << "txtvalorhora"
                                   << "7,50" << QStringList{"mnutarifa"};
  QTest::newRow("marca da tarifa, pelo sistema")
      << "chktolerancia"
      << " " << QStringList{"mnupadroessistema", "mnutarifa"};
}
void TesteConfiguracoes::edicaoFicaAoVoltarPeloMenu() {
  QFETCH(QString, controle);
  QFETCH(QString, teclas);
  QFETCH(QStringList, menus);
  Frmprincipal* p = abreprincipalcomtodasaspermissoes();
  Frmconfiguracoes* w = pelomenu(p, menus.last());
  QVERIFY(w);
  QWidget* c = ctl(w, controle);
  const QString antes = estado(c);
  vaipara(w, c);
  digita(c, teclas);
  const QString digitado = estado(c);
  QVERIFY(digitado != antes);

  for (const QString& menu : menus) QCOMPARE(pelomenu(p, menu), w);
  QVERIFY(c->isVisible());
  QCOMPARE(estado(c), digitado);

  amb->plataforma.respostas << Resposta::Sim;  // "... Deseja sair desta janela?"
  pressiona(w, w->Frameconfiguracoes->isAncestorOf(c) ? w->cmdsalvar : w->cmdsair);
  QTRY_VERIFY(janelaFechada());
  w = pelomenu(p, menus.last());
  QCOMPARE(estado(ctl(w, controle)), digitado);
}

// Nothing typed (the operator only walked through the page): the menu
// command shows what another counter stored meanwhile.
void TesteConfiguracoes::semEdicaoOMenuLeOGuardado_data() {
  QTest::addColumn<QString>("controle");
  QTest::addColumn<QString>("menu");
  QTest::addColumn<QString>("onde");  // where the other counter writes
  QTest::addColumn<QString>("nome");
  QTest::addColumn<QString>("valor");
  QTest::addColumn<QString>("mostrado");
  QTest::newRow("caixa do sistema") << "txtvalormensal"
                                    << "mnupadroessistema"
                                    << "texto"
                                    << "valormensal"
                                    << "180,00"
                                    << "180,00";
  QTest::newRow("marca do sistema") << "chkselecionatipo"
                                    << "mnupadroessistema"
                                    << "opcao"
                                    << "10"
                                    << ""
                                    << "sim";
  QTest::newRow("preço da tarifa") << "txtvalorhora"
                                   << "mnutarifa"
                                   << "tarifa"
                                   << "valorhora"
                                   << "7,70"
                                   << "7,70";
  QTest::newRow("marca da tarifa") << "chktolerancia"
                                   << "mnutarifa"
                                   << "opcao"
                                   << "03"
                                   << ""
                                   << "sim";
}
void TesteConfiguracoes::semEdicaoOMenuLeOGuardado() {
  QFETCH(QString, controle);
  QFETCH(QString, menu);
  QFETCH(QString, onde);
  QFETCH(QString, nome);
  QFETCH(QString, valor);
  QFETCH(QString, mostrado);
  Frmprincipal* p = abreprincipalcomtodasaspermissoes();
  Frmconfiguracoes* w = pelomenu(p, menu);
  QVERIFY(w);
  QWidget* c = ctl(w, controle);
  QVERIFY(estado(c) != mostrado);
  // Into the control and on through the page, typing nothing.
  vaipara(w, c);
  for (int i = 0; i < 6; ++i) teclanajanela(w, Qt::Key_Tab);

  if (onde == QLatin1String("texto")) QVERIFY(gravatextopadrao(nome, valor));
  else if (onde == QLatin1String("opcao")) QVERIFY(gravaopcao(nome, true));
  else outrobalcao(amb->caminho(QStringLiteral("cadastros.mdb")),
                   {QStringLiteral("UPDATE valores SET %1 = '%2'").arg(nome, valor)});
  QCOMPARE(pelomenu(p, menu), w);
  QCOMPARE(estado(c), mostrado);
}

// Edited and saved, the window left open: the menu command shows what
// another counter stored after the save.
void TesteConfiguracoes::salvaOMenuLeOGuardado_data() {
  QTest::addColumn<QString>("controle");
  QTest::addColumn<QString>("menu");
  QTest::addColumn<QString>("teclas");       // "" in a combo: one arrow down
  QTest::addColumn<QString>("onde");         // where the other counter writes
  QTest::addColumn<QStringList>("valores");  // name, value, ...
  QTest::addColumn<QString>("mostrado");
  QTest::newRow("caixa do sistema") << "txtvalormensal"
                                    << "mnupadroessistema"
                                    << "175,00"
                                    << "texto" << QStringList{"valormensal", "180,00"} << "180,00";
  QTest::newRow("marca do sistema") << "chkselecionatipo"
                                    << "mnupadroessistema"
                                    << " "
                                    << "opcao" << QStringList{"10", ""} << "não";
  QTest::newRow("recebimento padrão")
      << "combo_1"
      << "mnupadroessistema"
      << ""
      << "texto" << QStringList{"recebimento", "1", "recebimentocodigo", "001", "recebimentocodigoposicao", "1"}
      << "001 - Dinheiro";
  QTest::newRow("preço da tarifa") << "txtvalorhora"
                                   << "mnutarifa"
                                   << "7,50"
                                   << "tarifa" << QStringList{"valorhora", "7,70"} << "7,70";
  QTest::newRow("marca da tarifa") << "chktolerancia"
                                   << "mnutarifa"
                                   << " "
                                   << "opcao" << QStringList{"03", ""} << "não";
}
void TesteConfiguracoes::salvaOMenuLeOGuardado() {
  QFETCH(QString, controle);
  QFETCH(QString, menu);
  QFETCH(QString, teclas);
  QFETCH(QString, onde);
  QFETCH(QStringList, valores);
  QFETCH(QString, mostrado);
  gravaformas(cincoformas());
  gravatextopadrao(QStringLiteral("recebimento"), QStringLiteral("2"));
  Frmprincipal* p = abreprincipalcomtodasaspermissoes();
  Frmconfiguracoes* w = pelomenu(p, menu);
  QVERIFY(w);
  QWidget* c = ctl(w, controle);
  vaipara(w, c);
  if (auto* lista = qobject_cast<QComboBox*>(c)) QTest::keyClick(lista, Qt::Key_Down);
  else digita(c, teclas);
  const QString digitado = estado(c);
  QVERIFY(digitado != mostrado);

  amb->plataforma.respostas << Resposta::Nao;  // "... Deseja sair desta janela?"
  pressiona(w, w->Frameconfiguracoes->isAncestorOf(c) ? w->cmdsalvar : w->cmdsair);
  QVERIFY(!janelaFechada());
  QCOMPARE(amb->plataforma.perguntas.size(), 1);

  for (int i = 0; i + 1 < valores.size(); i += 2) {
    if (onde == QLatin1String("texto")) QVERIFY(gravatextopadrao(valores.at(i), valores.at(i + 1)));
    else if (onde == QLatin1String("opcao")) QVERIFY(gravaopcao(valores.at(i), mostrado == QLatin1String("sim")));
    else
      outrobalcao(amb->caminho(QStringLiteral("cadastros.mdb")),
                  {QStringLiteral("UPDATE valores SET %1 = '%2'").arg(valores.at(i), valores.at(i + 1))});
  }
  QCOMPARE(pelomenu(p, menu), w);
  QCOMPARE(estado(c), mostrado);
}

// Declined, the restore leaves the window as it was, edits and all; done,
// it closes the window and the menu opens it on the defaults.
void TesteConfiguracoes::restaurarEAbrirPeloMenu() {
  // The defaults' data folder is the test's own.
  const QByteArray casa = qgetenv("HOME");
  const auto volta = qScopeGuard([casa] { qputenv("HOME", casa); });
  qputenv("HOME", QFileInfo(QDir(amb->pasta()).absolutePath()).absolutePath().toLocal8Bit());
  gravatextopadrao(QStringLiteral("tempo"), QStringLiteral("03"));
  gravatextopadrao(QStringLiteral("tolerancia"), QStringLiteral("07"));
  Frmprincipal* p = abreprincipalcomtodasaspermissoes();
  Frmconfiguracoes* w = pelomenu(p, QStringLiteral("mnupadroessistema"));
  QVERIFY(w);
  vaipara(w, w->txtvalormensal);
  digita(w->txtvalormensal, QStringLiteral("123,00"));

  amb->plataforma.respostas << Resposta::Nao;
  pressiona(w, w->cmdrestaurar);
  QCOMPARE(amb->plataforma.perguntas.last(), QStringLiteral("Deseja restaurar os padrões do Sistema?"));
  QVERIFY(!janelaFechada());
  QCOMPARE(w->txtvalormensal->text(), QStringLiteral("123,00"));

  amb->plataforma.respostas << Resposta::Sim;
  pressiona(w, w->cmdrestaurar);
  QTRY_VERIFY(janelaFechada());
  QCOMPARE(funcoesgerais::retornacaminhopadrao(), amb->pasta());
  w = pelomenu(p, QStringLiteral("mnupadroessistema"));
  QCOMPARE(w->txtvalormensal->text(), QStringLiteral("150,00"));
  QCOMPARE(w->txttempo->text(), QStringLiteral("15"));
  QCOMPARE(pelomenu(p, QStringLiteral("mnutarifa")), w);
  QCOMPARE(w->txttolerancia->text(), QStringLiteral("15"));
  QVERIFY(w->chktolerancia->isChecked());
}

QTEST_MAIN(TesteConfiguracoes)
#include "test_configuracoes.moc"
