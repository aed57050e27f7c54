#pragma once
// What the tests of the counter windows share: a gate relay that records the
// bytes it is sent, the main window signed in with chosen permissions, and
// readers of the entry and exit tables.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPointer>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtTest>
#include <memory>

#include "clients/clientes.h"
#include "clients/veiculos.h"
#include "core/banco.h"
#include "core/janelas.h"
#include "core/registro.h"
#include "core/sessao.h"
#include "tariffs/valores.h"
#include "tests/support/ambiente.h"
#include "tests/support/principal.h"
#include "tests/support/teclas.h"
#include "yard/frmprincipal.h"
#include "yard/funcoesentrada.h"
#include "yard/listapatio.h"
#include "yard/portaserial.h"

// The relay board: every byte written, the port always opens.
class PortaFalsa : public PortaSerial {
 public:
  using PortaSerial::PortaSerial;
  static QByteArray& enviados() {
    static QByteArray b;
    return b;
  }
  bool aberta() const override { return aberta_; }
  ErroSerial abre(const QString& porta) override {
    nome_ = porta;
    aberta_ = true;
    return {};
  }
  void fecha() override { aberta_ = false; }
  ErroSerial escreve(char byte) override {
    enviados().append(byte);
    return {};
  }
  QString nomeporta() const override { return nome_; }

 private:
  bool aberta_ = false;
  QString nome_;
};

namespace balcao {

// What the deposit box is typed with, and what an entry stores of it (empty:
// refused): the rule of the tariff's money boxes.
inline void casosdosinal() {
    QTest::addColumn<QString>("digitado");
    QTest::addColumn<QString>("gravado");  // empty: refused
    QTest::newRow("negativo") << "-5"
                              << "";
    QTest::newRow("letras") << "abc"
                            << "";
    QTest::newRow("letra O por zero") << "5,0O"
                                      << "";
    QTest::newRow("acima do maximo") << "10000000,00"
                                     << "";
    QTest::newRow("vazio") << ""
                           << "0,00";
    QTest::newRow("inteiro") << "5"
                             << "5,00";
    QTest::newRow("com centavos") << "5,50"
                                  << "5,50";
}

inline QSqlDatabase db() { return funcoesconexao::abreconexaoentrada(); }

inline QList<QVariantMap> entradas() {
  return banco::linhas(db(), QStringLiteral("SELECT * FROM entrada ORDER BY rowid"));
}
inline QList<QVariantMap> saidas() { return banco::linhas(db(), QStringLiteral("SELECT * FROM saida ORDER BY rowid")); }

// The entry windows' question for a plate already in the yard.
inline QString perguntanopatio(const QString& letras, const QString& resto, const QString& hora) {
  return QStringLiteral("O Veículo Placa: %1-%2 possui entrada registrada ás %3 horas!\nDeseja Realizar sua saída?")
      .arg(letras, resto, hora);
}

// After the exit's question was answered: one exit stored, of the entry
// `alvo` alone and charging `valor`, and the question named the plate whole.
inline void saidasomentede(const QString& alvo, const QString& letras, const QString& resto, const QString& valor,
                           const QString& pergunta) {
  QTRY_COMPARE(saidas().size(), 1);
  QVERIFY2(pergunta.startsWith(QStringLiteral("Placa: %1-%2\n").arg(letras, resto)), qPrintable(pergunta));
  QCOMPARE(saidas()[0].value("codigo").toString(), alvo);
  QCOMPARE(saidas()[0].value("valor").toString(), valor);
  for (const QVariantMap& e : entradas())
    QCOMPARE(e.value("finalizado").toInt() == 1, e.value("codigo").toString() == alvo);
}
inline QList<QVariantMap> veiculos() {
  return banco::linhas(db(), QStringLiteral("SELECT * FROM veiculos ORDER BY rowid"));
}

// Everything a counter test needs: the data folder, the operator 00007 signed
// in with every permission, the clock at 14/12/2026 08:15:00, the gate relay
// configured (controller 1) and receipts printed on the sheet (mode 2).
inline std::unique_ptr<AmbienteTeste> prepara() {
  auto amb = std::make_unique<AmbienteTeste>();
  servicoserial::definefabrica([](QObject* pai) -> PortaSerial* { return new PortaFalsa(pai); });
  PortaFalsa::enviados().clear();
  sessao().entra(QStringLiteral("00007"), QString());
  funcoesregistro::gravatextopadrao(QStringLiteral("controle"), QStringLiteral("1"));
  funcoesregistro::gravatextopadrao(QStringLiteral("tipoimpressao"), QStringLiteral("2"));
  funcoesregistro::gravatextopadrao(QStringLiteral("sinal"), QStringLiteral("0,00"));
  amb->plataforma.relogio = QDateTime(QDate(2026, 12, 14), QTime(8, 15, 0));
  abreprincipalcomtodasaspermissoes();
  return amb;
}

inline void encerra(std::unique_ptr<AmbienteTeste>& amb) {
  for (const char* nome : {"frmentrada", "frmsaida", "frmacesso", "frmlocaliza", "frmfolhaderelatorio"})
    janelas::fecha(QLatin1String(nome));
  delete frmprincipalaberto();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  servicoserial::definefabrica({});
  amb.reset();
}

// Takes one permission away from the signed-in operator.
inline void retira(int permissao) {
  Sessao::Permissoes p = sessao().permissoes();
  p[size_t(permissao)] = false;
  sessao().concede(p);
}

// Types a plate into two boxes as the operator does.
inline void digita(QLineEdit* letras, QLineEdit* numeros, const QString& placa) {
  letras->clear();
  numeros->clear();
  QTest::keyClicks(letras, placa.left(3));
  QTest::keyClicks(numeros, placa.mid(3));
}

// Makes the window the active one and waits until alvo has the keyboard
// focus, so that keys typed from then on reach it.
inline bool ativa(QWidget* janela, QWidget* alvo) {
  QApplication::setActiveWindow(janela->window());
  return QTest::qWaitFor([alvo] { return alvo->hasFocus(); }, 5000);
}

// Makes the window the active one and tabs to alvo, as the operator does
// when the focus is elsewhere.
inline bool vaipara(QWidget* janela, QWidget* alvo) {
  QApplication::setActiveWindow(janela->window());
  if (!QTest::qWaitFor([] { return QApplication::focusWidget() != nullptr; }, 5000)) return false;
  for (int i = 0; i < 30 && !alvo->hasFocus(); ++i) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  return alvo->hasFocus();
}

// Types key by key into whatever has the keyboard focus, as the operator
// does (the plate boxes hand the focus on by themselves).
inline void teclado(const QString& texto) {
  for (const QChar c : texto) QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
}
inline void tecla(Qt::Key k) { QTest::keyClick(QApplication::focusWidget(), k); }

// A plate typed and confirmed with Enter in an entry half whose letters box
// has the keyboard; true once the entry is stored, its real timed
// confirmation has gone by itself and the letters box has the keyboard again.
inline bool entraesperamensagem(const QString& placa, QLineEdit* letras) {
  const qsizetype antes = entradas().size();
  teclado(placa);
  tecla(Qt::Key_Return);
  return QTest::qWaitFor([&] { return entradas().size() == antes + 1; }) &&
         QTest::qWaitFor([] { return !mensagemtemporizadaaberta(); }, 10000) &&
         QTest::qWaitFor([letras] { return letras->hasFocus(); });
}

// Tab until alvo has the focus; false when it never comes.
inline bool tabula(QWidget* alvo) {
  for (int i = 0; i < 30 && !alvo->hasFocus(); ++i) tecla(Qt::Key_Tab);
  return alvo->hasFocus();
}

// The operator leaves the counter window for the client registry, opened
// from the main menu, and leaves it with F8 (when fecha); false when the
// registry never took the keyboard or never went.
inline bool passapelosclientes(bool fecha) {
  frmprincipal()->item(QStringLiteral("mnuclientes"))->trigger();
  QPointer<QWidget> clientes = janelas::existente(QStringLiteral("frmcadastroclientes"));
  if (!clientes || !QTest::qWaitFor([&] { return clientes->isAncestorOf(QApplication::focusWidget()); }, 5000))
    return false;
  if (!fecha) return true;
  tecla(Qt::Key_F8);
  return QTest::qWaitFor([&] { return !clientes; }, 5000);
}

// Back to a counter window by the main menu's command, or by a click on a
// spot of it that takes no focus (ponto), which makes its frame the active
// one as a click on any part of it does.
inline void volta(const QString& comando, QWidget* ponto) {
  if (comando.isEmpty()) QTest::mouseClick(ponto, Qt::LeftButton);
  else frmprincipal()->item(comando)->trigger();
}

// Back in a counter window after "Não" to MNO1234, already in the yard:
// the old plate waits selected in the letters box, so that XYZ9876 typed
// from there replaces it whole and Enter stores it as the second entry.
inline void novaplacasobreavelha(QLineEdit* letras, QLineEdit* numeros) {
  QTRY_VERIFY(letras->hasFocus());
  QTRY_COMPARE(letras->selectedText(), QStringLiteral("MNO"));
  QCOMPARE(numeros->text(), QStringLiteral("1234"));
  teclado(QStringLiteral("xyz"));
  QTRY_VERIFY(numeros->hasFocus());
  QTRY_COMPARE(numeros->selectedText(), QStringLiteral("1234"));
  teclado(QStringLiteral("9876"));
  tecla(Qt::Key_Return);
  QTRY_COMPARE(entradas().size(), 2);
  QCOMPARE(entradas()[1].value("placa").toString(), QStringLiteral("XYZ9876"));
}

// PATH holding only a stand-in lp (or no lp at all) while it lives; the
// platform double answers for the program run.
class SoLp {
 public:
  explicit SoLp(bool comlp) : antes_(qgetenv("PATH")) {
    if (comlp) {
      QFile lp(dir_.filePath(QStringLiteral("lp")));
      if (lp.open(QIODevice::WriteOnly)) lp.write("#!/bin/sh\nexit 0\n");
      lp.close();
      lp.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    qputenv("PATH", dir_.path().toLocal8Bit());
  }
  ~SoLp() { qputenv("PATH", antes_); }

 private:
  QTemporaryDir dir_;
  QByteArray antes_;
};

// The tariff: one hour or started hour at 5,00 (mode 0).
inline void tarifaporhora() {
  funcoescadastrovalores::Valores v;
  v.tipo = QStringLiteral("0");
  v.valorhora = QStringLiteral("5,00");
  funcoescadastrovalores::salvavalores(v);
}

// An open entry made at 08:15:00 and its row in the yard list.
inline QString entra(const QString& placa, const QString& sinal = QString(), const QString& codigoexterno = QString(),
                     const QString& tipo = QStringLiteral("0")) {
  const QString codigo = funcoesentrada::adicionaregistroentrada(
      QStringLiteral("14/12/2026"), QStringLiteral("08:15:00"), placa, tipo, sinal, QString(), codigoexterno);
  funcoesentrada::adicionanalista(codigo, placa, QString(), QStringLiteral("08:15:00"), QStringLiteral("14/12/2026"));
  return codigo;
}

// An open entry of 14/12/2026 as an older build left it: the plate spelled
// as it stored it ("abc1d234"), the time and the external ticket given.
inline void entradaantiga(const QString& codigo, const QString& placa, const QString& hora,
                          const QString& ticket = QString()) {
  banco::insere(db(), QStringLiteral("entrada"),
                {{QStringLiteral("codigo"), codigo},
                 {QStringLiteral("data"), QStringLiteral("14/12/2026")},
                 {QStringLiteral("hora"), hora},
                 {QStringLiteral("placa"), placa},
                 {QStringLiteral("operador"), QStringLiteral("00001")},
                 {QStringLiteral("tipo"), QStringLiteral("0")},
                 {QStringLiteral("finalizado"), 0},
                 {QStringLiteral("sinal"), QStringLiteral("0,00")},
                 {QStringLiteral("codigocliente"), QStringLiteral("0000")},
                 {QStringLiteral("codigodebarras"), ticket.isEmpty() ? QVariant() : QVariant(ticket)}});
}

inline void cliente(const QString& codigo, const QString& nome) {
  funcoescadastroclientes::Cliente c;
  c.codigo = codigo;
  c.razaosocial = nome;
  QVERIFY(funcoescadastroclientes::inserecliente(c));
}

inline void veiculo(const QString& codigo, const QString& placa, const QString& tipo, const QString& dono) {
  funcoescadastroveiculos::Veiculo v;
  v.codigo = codigo;
  v.placa = placa;
  v.tipo = tipo;
  v.codcliente = dono;
  v.fabricante = QStringLiteral("Honda");
  v.marca = QStringLiteral("CG");
  QCOMPARE(funcoescadastroveiculos::insereveiculo(v), funcoescadastroveiculos::Gravacao::Gravado);
}

// The texts of the messages shown, in order.
inline QStringList textos(const PlataformaTeste& p) {
  QStringList t;
  for (const auto& m : p.mensagens) t << m.texto;
  return t;
}

}  // namespace balcao
