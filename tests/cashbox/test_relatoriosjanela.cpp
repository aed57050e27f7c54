// The reports window driven by its widgets and by the main window's menu:
// the preset period, the type buttons, the operator search hand-back, the
// reports on the report sheet (and printed), the refused dates, the main
// window hidden only while a report builds, the day's accesses command, the
// subscriber panel with its filter and sheet, and the window check.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>
#include <QTimer>
#include <QTreeWidget>
#include <QtTest>
#include <functional>
#include <memory>

#include "cashbox/frmrelatorios.h"
#include "cashbox/relatorios.h"
#include "core/banco.h"
#include "core/frmaguarde.h"
#include "core/frmfolhaderelatorio.h"
#include "core/frmlocaliza.h"
#include "core/funcoeslocaliza.h"
#include "core/janelas.h"
#include "core/registro.h"
#include "core/sessao.h"
#include "tests/support/ambiente.h"
#include "tests/support/principal.h"
#include "tests/support/verificajanela.h"

namespace {

QSqlDatabase db() { return funcoesconexao::abreconexaoentrada(); }

QString folha() {
  auto* f = janelas::existente<Frmfolhaderelatorio>(QStringLiteral("frmfolhaderelatorio"));
  return f ? f->txtrelatorio->toPlainText() : QString();
}

// The sheet shows the report with plain line ends.
QString nafolha(const QString& texto) {
  QString t = texto;
  return t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
}

void fechatudo() {
  for (const char* n : {"frmrelatorios", "frmlocaliza", "frmfolhaderelatorio", "frmaguarde", "frmprincipal"})
    janelas::fecha(QLatin1String(n));
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QCoreApplication::processEvents();
}

// Rows enough for a report to show its progress: on 10/12/2026 1,200 exits
// and entries (and 1,200 contracts), one more on each day up to the 20th.
void muitaslinhas() {
  banco::Transacao t(db());
  for (int i = 1; i <= 1200; ++i) {
    const QString codigo = QStringLiteral("%1/26").arg(i + 100, 5, 10, QLatin1Char('0'));
    const QString placa = QStringLiteral("AAA%1").arg(i, 4, 10, QLatin1Char('0'));
    banco::insere(db(), "saida",
                  {{"codigo", codigo}, {"data", "10/12/2026"}, {"hora", "09:00:00"}, {"placa", placa},
                   {"operador", "00007"}, {"valor", "1,00"}});
    banco::insere(db(), "entrada",
                  {{"codigo", codigo}, {"data", "10/12/2026"}, {"hora", "08:00:00"}, {"placa", placa},
                   {"operador", "00007"}, {"tipo", "0"}});
    banco::insere(db(), "mensalidades",
                  {{"codigo", QStringLiteral("%1").arg(i + 100, 4, 10, QLatin1Char('0'))}, {"serial", placa},
                   {"nomecliente", "Cliente"}, {"vencimento", "10"}, {"valor", "90,00"}, {"cancelado", 0}});
  }
  for (int dia = 11; dia <= 20; ++dia) {
    const QString codigo = QStringLiteral("%1/26").arg(dia + 2000, 5, 10, QLatin1Char('0'));
    const QString data = QStringLiteral("%1/12/2026").arg(dia);
    banco::insere(db(), "saida",
                  {{"codigo", codigo}, {"data", data}, {"hora", "09:00:00"}, {"placa", "BBB1111"},
                   {"operador", "00007"}, {"valor", "2,00"}});
    banco::insere(db(), "entrada",
                  {{"codigo", codigo}, {"data", data}, {"hora", "08:00:00"}, {"placa", "BBB1111"},
                   {"operador", "00007"}, {"tipo", "0"}});
  }
  t.confirma();
}

// The report's progress dialog while it shows.
QProgressDialog* progresso() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->objectName() == EsperaCancelavel::nomedialogo() && w->isVisible()) return qobject_cast<QProgressDialog*>(w);
  return nullptr;
}

// Acts on the progress dialog once it shows, from inside the report's own
// event processing: the first time the report lets events run is when its
// dialog has appeared, so nothing here depends on timing.
class Vigia : public QObject {
 public:
  explicit Vigia(std::function<void(QProgressDialog*)> acao) : acao_(std::move(acao)) {
    connect(&timer_, &QTimer::timeout, this, [this] {
      QProgressDialog* d = progresso();
      if (!d || feito) return;
      feito = true;
      valor = d->value();
      titulo = d->windowTitle();
      texto = d->labelText();
      modal = d->isModal();
      acao_(d);
    });
    timer_.start(0);
  }
  bool feito = false;
  bool modal = false;
  int valor = -1;
  QString titulo, texto;

 private:
  std::function<void(QProgressDialog*)> acao_;
  QTimer timer_;
};

// Counts how often a window was hidden.
class Ocultacoes : public QObject {
 public:
  int n = 0;
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Hide) ++n;
    return false;
  }
};

}  // namespace

class TesteJanelaRelatorios : public QObject {
  Q_OBJECT
  std::unique_ptr<AmbienteTeste> amb;
  Frmprincipal* principal = nullptr;

  Frmrelatorios* janela() { return janelas::existente<Frmrelatorios>(QStringLiteral("frmrelatorios")); }
  Frmrelatorios* abre() {
    auto* w = janelas::instancia<Frmrelatorios>(QStringLiteral("frmrelatorios"));
    janelas::mostra(w);
    return w;
  }
  void menu(const char* nome) { principal->item(QLatin1String(nome))->trigger(); }
  void periodo(Frmrelatorios* w, const QString& d0, int m0, const QString& a0, const QString& d1, int m1,
               const QString& a1) {
    w->combodias[0]->setCurrentText(d0);
    w->combomes[0]->setCurrentIndex(m0 - 1);
    w->comboano[0]->setCurrentText(a0);
    w->combodias[1]->setCurrentText(d1);
    w->combomes[1]->setCurrentIndex(m1 - 1);
    w->comboano[1]->setCurrentText(a1);
  }
  QStringList mensagens() const {
    QStringList r;
    for (const auto& m : amb->plataforma.mensagens) r << m.texto;
    return r;
  }
  void fixture() {
    banco::insere(db(), "injecao",
                  {{"codigo", "00001/26"},
                   {"operador", "00007"},
                   {"valor", "50,00"},
                   {"tipo", 0},
                   {"data", "10/12/2026"},
                   {"fechado", 0}});
    banco::insere(db(), "entrada",
                  {{"codigo", "00001/26"},
                   {"data", "14/12/2026"},
                   {"hora", "08:00:00"},
                   {"placa", "ABC1234"},
                   {"operador", "00007"},
                   {"tipo", "0"}});
    banco::insere(db(), "saida",
                  {{"codigo", "00001/26"},
                   {"data", "14/12/2026"},
                   {"hora", "09:10:00"},
                   {"placa", "ABC1234"},
                   {"operador", "00007"},
                   {"valor", "8,00"}});
    const auto contrato = [](const char* codigo, const char* nome, int cancelado) {
      banco::insere(db(), "mensalidades",
                    {{"codigo", codigo},
                     {"serial", "ABC1234"},
                     {"nomecliente", nome},
                     {"vencimento", "10"},
                     {"valor", "150,00"},
                     {"expira", "31/12/2026"},
                     {"cancelado", cancelado}});
    };
    contrato("0001", "João da Silva", 0);
    contrato("0002", "Maria Lima", 1);
    contrato("0003", "Pedro Alves", 0);
  }
  QStringList lista(Frmrelatorios* w) {
    QStringList r;
    for (int i = 0; i < w->listamensalidades->topLevelItemCount(); ++i) {
      const QTreeWidgetItem* it = w->listamensalidades->topLevelItem(i);
      r << it->text(0) + (it->checkState(0) == Qt::Checked ? "+" : "-");
    }
    return r;
  }

 private slots:
  void init() {
    amb = std::make_unique<AmbienteTeste>();
    amb->plataforma.relogio = QDateTime(QDate(2026, 12, 14), QTime(10, 0, 0));
    banco::insere(db(), "operadores", {{"codigo", "00007"}, {"nome", "Ana Souza"}});
    sessao().entra(QStringLiteral("00007"), QString());
    fixture();
    principal = abreprincipalcomtodasaspermissoes();
  }
  void cleanup() {
    fechatudo();
    principal = nullptr;
    amb.reset();
  }

  // The start of the month up to yesterday; on the first day, that day alone.
  void periodoinicial_data() {
    QTest::addColumn<QDate>("hoje");
    QTest::addColumn<QString>("diafinal");
    QTest::newRow("meio do mês") << QDate(2026, 3, 15) << "14";
    QTest::newRow("primeiro dia") << QDate(2026, 3, 1) << "01";
    QTest::newRow("dia 2") << QDate(2026, 3, 2) << "01";
    QTest::newRow("fim do ano") << QDate(2026, 12, 31) << "30";
  }
  void periodoinicial() {
    QFETCH(QDate, hoje);
    QFETCH(QString, diafinal);
    amb->plataforma.relogio = QDateTime(hoje, QTime(10, 0, 0));
    Frmrelatorios* w = abre();
    for (int i = 0; i < 2; ++i) {
      QCOMPARE(w->combomes[i]->currentIndex(), hoje.month() - 1);
      QCOMPARE(w->comboano[i]->currentText(), QString::number(hoje.year()));
      QCOMPARE(w->comboano[i]->itemText(w->comboano[i]->count() - 1), QString::number(hoje.year() + 2));
      QCOMPARE(w->combodias[i]->count(), 31);
    }
    QCOMPARE(w->combodias[0]->currentText(), QStringLiteral("01"));
    QCOMPARE(w->combodias[1]->currentText(), diafinal);
  }

  // No type at first; each type button shows its frames; the menu "Fluxo
  // por Operador" selects the plain cash flow.
  void tipos() {
    menu("mnurelatoriofluxodecaixa");
    Frmrelatorios* w = janela();
    QVERIFY(w);
    QVERIFY(!w->Frameperiodo->isHidden());
    fechatudo();
    principal = abreprincipalcomtodasaspermissoes();

    w = abre();
    QCOMPARE(w->windowTitle(), QStringLiteral("Relatórios Parvela"));
    QCOMPARE(w->tiporelatorio(), -1);
    QVERIFY(!w->cmdgerarelatorio->isEnabled());
    QVERIFY(w->Frameperiodo->isHidden());
    QVERIFY(w->Frameseleciona->isHidden());
    PARVELA_VERIFICA_JANELA(w, QStringLiteral("Sem tipo"));
    const struct {
      int botao;
      bool seleciona, saida;
    } casos[] = {{0, false, false}, {1, true, false}, {2, false, true}};
    for (const auto& c : casos) {
      QTest::mouseClick(w->cmdtiporelatorio[c.botao], Qt::LeftButton);
      QCOMPARE(w->tiporelatorio(), c.botao);
      QVERIFY(!w->Frameperiodo->isHidden());
      QCOMPARE(!w->Frameseleciona->isHidden(), c.seleciona);
      QCOMPARE(!w->chkverificasaida->isHidden(), c.saida);
      QVERIFY(w->cmdgerarelatorio->isEnabled());
      PARVELA_VERIFICA_JANELA(w, w->cmdtiporelatorio[c.botao]->text());
    }
    QTest::mouseClick(w->cmdtiporelatorio[1], Qt::LeftButton);
    menu("mnufluxoporoperador");
    QCOMPARE(janela(), w);
    QCOMPARE(w->tiporelatorio(), 0);
    QVERIFY(w->Frameseleciona->isHidden());
    menu("mnuacessos");
    QCOMPARE(w->tiporelatorio(), 2);
    QVERIFY(!w->chkverificasaida->isHidden());
  }

  // The search window hands the operator back into the code box; the name
  // shows in light blue; an unknown code clears it.
  void operador() {
    Frmrelatorios* w = abre();
    QTest::mouseClick(w->cmdtiporelatorio[1], Qt::LeftButton);
    QTest::mouseClick(w->cmdprocurar, Qt::LeftButton);
    auto* busca = janelas::existente<Frmlocaliza>(QStringLiteral("frmlocaliza"));
    QVERIFY(busca);
    QCOMPARE(busca->tipo(), 4);
    QTest::keyClicks(busca->txtnome, QStringLiteral("Ana"));
    QTest::mouseClick(busca->cmdbuscar, Qt::LeftButton);
    QCOMPARE(busca->lista->linhas(), 1);
    busca->lista->escolhe(0);
    QTest::mouseClick(busca->cmdselecionado, Qt::LeftButton);
    QCOMPARE(w->txtcodigooperador->text(), QStringLiteral("00007"));
    QCOMPARE(w->txtnomeoperador->text(), QStringLiteral("Ana Souza"));
    const QColor azul(0xC0, 0xC0, 0xFF);
    QCOMPARE(w->txtcodigooperador->palette().color(QPalette::Base), azul);
    QCOMPARE(w->txtnomeoperador->palette().color(QPalette::Base), azul);
    PARVELA_VERIFICA_JANELA(w, QStringLiteral("Operador escolhido"));
    w->txtcodigooperador->setText(QStringLiteral("00099"));
    QVERIFY(w->txtnomeoperador->text().isEmpty());
    QVERIFY(w->txtcodigooperador->palette().color(QPalette::Base) != azul);
  }

  // The chosen period and type reach the report; the main window is hidden
  // while it builds and back afterwards; the sheet gets the text, the
  // success message and the focus, and prints.
  void fluxo() {
    Frmrelatorios* w = abre();
    QTest::mouseClick(w->cmdtiporelatorio[1], Qt::LeftButton);
    w->txtcodigooperador->setText(QStringLiteral("00007"));
    periodo(w, "01", 1, "2026", "31", 12, "2026");
    Ocultacoes ocultacoes;
    principal->installEventFilter(&ocultacoes);
    QTest::mouseClick(w->cmdgerarelatorio, Qt::LeftButton);
    principal->removeEventFilter(&ocultacoes);
    QCOMPARE(ocultacoes.n, 1);
    QVERIFY(principal->isVisible());
    QVERIFY(!janelas::existente(QStringLiteral("frmaguarde")));
    QCOMPARE(mensagens(), QStringList{"Relatório Emitido com sucesso!"});
    QCOMPARE(amb->plataforma.mensagens.last().icone, Icone::Informacao);
    const QString t = folha();
    QCOMPARE(t, nafolha(relatorios::textofluxocaixa(QDate(2026, 1, 1), QDate(2026, 12, 31), "00007")));
    QVERIFY(t.contains("PERÍODO DE:  1 de Janeiro de 2026  ATÉ:  31 de Dezembro de 2026 \n"));
    QVERIFY(t.contains("OPERADOR: Ana Souza\n"));
    QVERIFY(t.contains("Abertura de Caixa Operador:00007"));
    auto* f = janelas::existente<Frmfolhaderelatorio>(QStringLiteral("frmfolhaderelatorio"));
    // The keyboard goes to the sheet as soon as its window is the active one.
    QCOMPARE(f->window()->focusWidget(), f->txtrelatorio);

    f->imprimir();
    QCOMPARE(amb->impressora.trabalhos.size(), 1);
    QVERIFY(amb->impressora.trabalhos.first().join("\n").contains("FLUXO DE CAIXA POR PERÍODO"));
    QVERIFY(QFileInfo(amb->impressora.arquivos.first()).size() > 0);
  }

  // The accesses report takes the operator left in the hidden box by an
  // earlier choice, and the exit check.
  void acessos() {
    Frmrelatorios* w = abre();
    QTest::mouseClick(w->cmdtiporelatorio[1], Qt::LeftButton);
    w->txtcodigooperador->setText(QStringLiteral("00007"));
    QTest::mouseClick(w->cmdtiporelatorio[2], Qt::LeftButton);
    w->chkverificasaida->setChecked(true);
    periodo(w, "14", 12, "2026", "14", 12, "2026");
    QTest::mouseClick(w->cmdgerarelatorio, Qt::LeftButton);
    const QString t = folha();
    QCOMPARE(t, nafolha(relatorios::textoacessos(QDate(2026, 12, 14), QDate(2026, 12, 14), "00007", true)));
    QVERIFY(t.contains("EMITIDO PELO OPERADOR: Ana Souza\n"));
    QVERIFY(t.contains("ABC1234     Ana Souza         14/12/2026    08:00:00     14/12/2026   09:10:00\n"));
  }

  // A date that names no day, or a start after the end: a message, no
  // report, the main window never hidden.
  void datasrecusadas_data() {
    QTest::addColumn<QString>("dia");
    QTest::addColumn<QString>("ano");
    QTest::addColumn<QString>("diafinal");
    QTest::addColumn<QString>("mensagem");
    QTest::newRow("31 de fevereiro") << "31"
                                     << "2026"
                                     << "28" << relatorios::textodatainvalida("31/02/2026");
    QTest::newRow("dia vazio") << ""
                               << "2026"
                               << "28" << relatorios::textodatainvalida("/02/2026");
    QTest::newRow("dia não numérico") << "1a"
                                      << "2026"
                                      << "28" << relatorios::textodatainvalida("1a/02/2026");
    QTest::newRow("ano não numérico") << "01"
                                      << "20x6"
                                      << "28" << relatorios::textodatainvalida("01/02/20x6");
    QTest::newRow("ano vazio") << "01"
                               << ""
                               << "28" << relatorios::textodatainvalida("01/02/");
    QTest::newRow("final inválida") << "01"
                                    << "2026"
                                    << "30" << relatorios::textodatainvalida("30/02/2026");
    QTest::newRow("inicial maior") << "20"
                                   << "2026"
                                   << "10"
                                   << "A data inicial é maior que a data final!";
  }
  void datasrecusadas() {
    QFETCH(QString, dia);
    QFETCH(QString, ano);
    QFETCH(QString, diafinal);
    QFETCH(QString, mensagem);
    Frmrelatorios* w = abre();
    for (int tipo : {0, 2}) {
      amb->plataforma.mensagens.clear();
      QTest::mouseClick(w->cmdtiporelatorio[tipo], Qt::LeftButton);
      periodo(w, dia, 2, ano, diafinal, 2, "2026");
      Ocultacoes ocultacoes;
      principal->installEventFilter(&ocultacoes);
      QTest::mouseClick(w->cmdgerarelatorio, Qt::LeftButton);
      principal->removeEventFilter(&ocultacoes);
      QCOMPARE(mensagens(), QStringList{mensagem});
      QCOMPARE(amb->plataforma.mensagens.first().icone, Icone::Exclamacao);
      QCOMPARE(ocultacoes.n, 0);
      QVERIFY(!janelas::existente(QStringLiteral("frmfolhaderelatorio")));
    }
  }

  // A report that fails half-way still gives back the main window and takes
  // the wait window away.
  void falha() {
    banco::executa(db(), QStringLiteral("DROP TABLE mensal"));
    Frmrelatorios* w = abre();
    QTest::mouseClick(w->cmdtiporelatorio[0], Qt::LeftButton);
    QTest::mouseClick(w->cmdgerarelatorio, Qt::LeftButton);
    QVERIFY(principal->isVisible());
    QVERIFY(!janelas::existente(QStringLiteral("frmaguarde")));
    QVERIFY(!janelas::existente(QStringLiteral("frmfolhaderelatorio")));
    QCOMPARE(amb->plataforma.mensagens.size(), 1);
    QVERIFY(amb->plataforma.mensagens.first().texto != QLatin1String("Relatório Emitido com sucesso!"));
  }

  // A long report shows its progress in a modal dialog once its rows pass a
  // thousand, and the operator may stop it: by Esc, or by the dialog's
  // "Cancelar" (pressed with Enter, as every button). Cancelled: no report
  // sheet, no message, the main window back and the reports window as it
  // was, with the keyboard on the command. Run again without cancelling, the
  // same report comes whole.
  void cancelado_data() {
    QTest::addColumn<int>("tipo");
    QTest::addColumn<bool>("esc");
    QTest::newRow("fluxo, Esc") << 0 << true;
    QTest::newRow("fluxo, Cancelar") << 0 << false;
    QTest::newRow("acessos, Esc") << 2 << true;
    QTest::newRow("acessos, Cancelar") << 2 << false;
  }
  void cancelado() {
    QFETCH(int, tipo);
    QFETCH(bool, esc);
    muitaslinhas();
    Frmrelatorios* w = abre();
    w->cmdtiporelatorio[tipo]->setFocus();
    QTest::keyClick(w->cmdtiporelatorio[tipo], Qt::Key_Return);
    QCOMPARE(w->tiporelatorio(), tipo);
    w->chkverificasaida->setChecked(true);
    periodo(w, "10", 12, "2026", "20", 12, "2026");
    w->cmdgerarelatorio->setFocus();
    {
      Vigia vigia([esc](QProgressDialog* d) {
        if (esc) {
          QTest::keyClick(d, Qt::Key_Escape);
        } else {
          auto* cancelar = d->findChild<QPushButton*>();
          QVERIFY(cancelar);
          QCOMPARE(cancelar->text(), QStringLiteral("Cancelar"));
          cancelar->setFocus();
          QTest::keyClick(cancelar, Qt::Key_Return);
        }
      });
      QTest::keyClick(w->cmdgerarelatorio, Qt::Key_Return);
      QVERIFY(vigia.feito);
      // Shown after the first day, whose 1,200 rows passed the threshold.
      QCOMPARE(vigia.valor, 1);
      QCOMPARE(vigia.titulo, QStringLiteral("Parvela"));
      QCOMPARE(vigia.texto, QStringLiteral("Gerando o relatório..."));
      QVERIFY(vigia.modal);
    }
    QVERIFY(!progresso());
    QVERIFY(!janelas::existente(QStringLiteral("frmfolhaderelatorio")));
    QVERIFY(mensagens().isEmpty());
    QVERIFY(principal->isVisible());
    QCOMPARE(janela(), w);
    QVERIFY(w->isVisible());
    QCOMPARE(w->tiporelatorio(), tipo);
    QCOMPARE(w->combodias[0]->currentText(), QStringLiteral("10"));
    QCOMPARE(w->combodias[1]->currentText(), QStringLiteral("20"));
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w->cmdgerarelatorio));

    // The honest road: the dialog shows and goes, the report comes whole.
    {
      Vigia vigia([](QProgressDialog*) {});
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
      QVERIFY(vigia.feito);
    }
    QVERIFY(!progresso());
    const QString esperado = tipo == 0
                                 ? relatorios::textofluxocaixa(QDate(2026, 12, 10), QDate(2026, 12, 20), QString())
                                 : relatorios::textoacessos(QDate(2026, 12, 10), QDate(2026, 12, 20), QString(), true);
    QCOMPARE(folha(), nafolha(esperado));
    QVERIFY(esperado.contains(tipo == 0 ? "Total de Recebimentos:  R$ 1228,00" : "Total de Veículos no Período: 1211"));
    QCOMPARE(mensagens(), QStringList{"Relatório Emitido com sucesso!"});
  }

  // A report of a few rows shows no progress dialog, over a long period too.
  void semdialogo() {
    Frmrelatorios* w = abre();
    for (int tipo : {0, 2}) {
      QTest::mouseClick(w->cmdtiporelatorio[tipo], Qt::LeftButton);
      periodo(w, "01", 1, "2020", "31", 12, "2026");
      Vigia vigia([](QProgressDialog*) {});
      QTest::mouseClick(w->cmdgerarelatorio, Qt::LeftButton);
      QVERIFY(!vigia.feito);
      QVERIFY(folha().contains("PERÍODO DE:  1 de Janeiro de 2020  ATÉ:  31 de Dezembro de 2026 \n"));
    }
  }

  // The subscriber sheet of over a thousand contracts shows its progress
  // too and may be cancelled the same way.
  void mensalistascancelado() {
    muitaslinhas();
    menu("mnurelatoriomensalistas");
    Frmrelatorios* w = janela();
    QTest::mouseClick(w->cmdfiltra, Qt::LeftButton);
    QCOMPARE(w->listamensalidades->topLevelItemCount(), 1203);
    w->activateWindow();
    w->cmdgerarealtoriomensalista->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w->cmdgerarealtoriomensalista));
    {
      Vigia vigia([](QProgressDialog* d) { QTest::keyClick(d, Qt::Key_Escape); });
      QTest::keyClick(w->cmdgerarealtoriomensalista, Qt::Key_Return);
      QVERIFY(vigia.feito);
    }
    QVERIFY(!progresso());
    QVERIFY(!janelas::existente(QStringLiteral("frmfolhaderelatorio")));
    QVERIFY(mensagens().isEmpty());
    QCOMPARE(w->listamensalidades->topLevelItemCount(), 1203);
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w->cmdgerarealtoriomensalista));
    {
      Vigia vigia([](QProgressDialog*) {});
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
      QVERIFY(vigia.feito);
    }
    relatorios::Campos campos{true, true, true, true, true, true};
    QCOMPARE(folha(), nafolha(relatorios::textomensalistas(relatorios::listamensalidades(), campos)));
  }

  // "Entradas e Saídas do Dia": today's accesses with exit times, headed by
  // the signed-in operator, and no reports window left open.
  void entradasesaidasdodia() {
    // The same plate in again after its first exit.
    banco::insere(db(), "entrada",
                  {{"codigo", "00002/26"},
                   {"data", "14/12/2026"},
                   {"hora", "17:31:23"},
                   {"placa", "ABC1234"},
                   {"operador", "00007"},
                   {"tipo", "0"}});
    banco::insere(db(), "saida",
                  {{"codigo", "00002/26"},
                   {"data", "14/12/2026"},
                   {"hora", "17:38:18"},
                   {"placa", "ABC1234"},
                   {"operador", "00007"},
                   {"valor", "8,00"}});
    menu("mnurelatentradasadsaidadia");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!janela());
    QVERIFY(principal->isVisible());
    const QString t = folha();
    QCOMPARE(t, nafolha(relatorios::textoacessos(QDate(2026, 12, 14), QDate(2026, 12, 14), "00007", true)));
    QVERIFY(t.contains("EMITIDO PELO OPERADOR: Ana Souza\n"));
    QVERIFY(t.contains("  DATA SAIDA   HORA SAIDA\n"));
    QVERIFY(t.contains("ABC1234     Ana Souza         14/12/2026    08:00:00     14/12/2026   09:10:00\n"));
    QVERIFY(t.contains("ABC1234     Ana Souza         14/12/2026    17:31:23     14/12/2026   17:38:18\n"));
  }

  // The subscriber panel: empty until "&Filtrar"; each filter reloads the
  // list (a mark changed by hand does not survive); the sheet lists every
  // row left, ticked or not, with the ticked fields.
  void mensalistas() {
    menu("mnurelatoriomensalistas");
    Frmrelatorios* w = janela();
    QVERIFY(w);
    QVERIFY(w->Frameprincipalrelatorios->isHidden());
    QVERIFY(!w->Framerelatoriodados->isHidden());
    QCOMPARE(w->listamensalidades->topLevelItemCount(), 0);
    QVERIFY(!w->cmdgerarealtoriomensalista->isEnabled());
    QVERIFY(w->optfiltro[0]->isChecked());
    for (QCheckBox* c : w->chkopcoes) QVERIFY(c->isChecked());
    PARVELA_VERIFICA_JANELA(w, QStringLiteral("Mensalistas vazia"));

    const struct {
      int filtro;
      QStringList linhas;
    } casos[] = {{1, {"0001+", "0003+"}}, {2, {"0002-"}}, {0, {"0001+", "0002-", "0003+"}}};
    for (const auto& c : casos) {
      if (w->listamensalidades->topLevelItemCount() > 0)
        w->listamensalidades->topLevelItem(0)->setCheckState(0, Qt::Unchecked);
      w->optfiltro[c.filtro]->setChecked(true);
      QTest::mouseClick(w->cmdfiltra, Qt::LeftButton);
      QCOMPARE(lista(w), c.linhas);
      QVERIFY(w->cmdgerarealtoriomensalista->isEnabled());
    }
    PARVELA_VERIFICA_JANELA(w, QStringLiteral("Mensalistas listados"));

    // A period type chosen from the menu now leaves the period panel hidden.
    menu("mnuacessos");
    QVERIFY(w->Frameprincipalrelatorios->isHidden());

    w->listamensalidades->topLevelItem(0)->setCheckState(0, Qt::Unchecked);
    w->chkopcoes[relatorios::CampoVeiculo]->setChecked(false);
    w->chkopcoes[relatorios::CampoValor]->setChecked(false);
    QTest::mouseClick(w->cmdgerarealtoriomensalista, Qt::LeftButton);
    relatorios::Campos campos{true, false, true, true, false, true};
    QList<relatorios::LinhaMensalista> linhas = relatorios::listamensalidades();
    QCOMPARE(folha(), nafolha(relatorios::textomensalistas(linhas, campos)));
    QVERIFY(
        folha().contains("\n0001\nNome Cliente :  João da Silva\nVencimento   :  10\nExpiração    :  31/12/2026\n"));
    QCOMPARE(mensagens(), QStringList{"Relatório Emitido com sucesso!"});
  }

  // Each report of this month as a person runs it: on the report sheet,
  // then printed from the sheet's toolbar.
  void relatoriosdomes() {
    const struct {
      const char* nome;
      int tipo;  // -1: the subscriber sheet
      const char* titulo;
    } casos[] = {{"Fluxo de Caixa", 0, "FLUXO DE CAIXA POR PERÍODO"},
                 {"Fluxo do Operador", 1, "OPERADOR: Ana Souza"},
                 {"Acessos", 2, "ACESSOS DE VEÍCULOS POR PERÍODO"},
                 {"Mensalistas", -1, "DADOS DE CADASTRO DE MENSALISTAS"}};
    for (const auto& c : casos) {
      Frmrelatorios* w = abre();
      if (c.tipo >= 0) {
        QTest::mouseClick(w->cmdtiporelatorio[c.tipo], Qt::LeftButton);
        w->txtcodigooperador->setText(QStringLiteral("00007"));
        w->chkverificasaida->setChecked(true);
        w->combodias[1]->setCurrentText(QStringLiteral("31"));
        QTest::mouseClick(w->cmdgerarelatorio, Qt::LeftButton);
      } else {
        w->janelarelatoriomensalistas();
        QTest::mouseClick(w->cmdfiltra, Qt::LeftButton);
        QTest::mouseClick(w->cmdgerarealtoriomensalista, Qt::LeftButton);
      }
      auto* f = janelas::existente<Frmfolhaderelatorio>(QStringLiteral("frmfolhaderelatorio"));
      QVERIFY(f);
      QVERIFY(f->txtrelatorio->toPlainText().contains(QString::fromUtf8(c.titulo)));
      verificajanela::maximiza(f);
      PARVELA_VERIFICA_JANELA(f, QString::fromUtf8(c.nome));
      const int trabalhos = amb->impressora.trabalhos.size();
      f->botao(6)->trigger();
      QTRY_COMPARE(amb->impressora.trabalhos.size(), trabalhos + 1);
      QVERIFY(amb->impressora.trabalhos.last().join("\n").contains(QString::fromUtf8(c.titulo)));
      if (const QByteArray pasta = qgetenv("PARVELA_GALERIA"); !pasta.isEmpty())
        QFile::copy(amb->impressora.arquivos.last(),
                    QString::fromLocal8Bit(pasta) + QStringLiteral("/relatorio_%1.pdf").arg(c.nome));
      fechatudo();
      principal = abreprincipalcomtodasaspermissoes();
    }
  }

  // "&Sair" shows the main window's button bar again and closes the window.
  void sair() {
    menu("mnuacessos");
    Frmrelatorios* w = janela();
    QTRY_VERIFY(principal->picbotoes->isHidden());
    QTest::mouseClick(w->cmdsair[1], Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!janela());
    QVERIFY(!principal->picbotoes->isHidden());
  }
};

PARVELA_TESTE_TELA(TesteJanelaRelatorios)
#include "test_relatoriosjanela.moc"
