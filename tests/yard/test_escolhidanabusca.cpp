// What the search hands back is the row the operator chose: over an older
// folder's twins (two rows under one code), each window that receives a
// choice acts on the twin chosen, never on the first row of its code. A
// registration window shows the twin chosen and its next change writes that
// one alone; a row changed at another counter between the choice and the
// window taking it is refused and told, and one changed after the window
// showed it is refused at the save; nothing changed, the save is done.
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTreeWidget>
#include <QtTest>
#include <functional>
#include <memory>

#include "cashbox/frmrelatorios.h"
#include "clients/frmcadastroclientes.h"
#include "clients/frmcadastroveiculos.h"
#include "core/banco.h"
#include "core/cadastro.h"
#include "core/consultas.h"
#include "core/consultaslocaliza.h"
#include "core/frmlocaliza.h"
#include "core/janelas.h"
#include "core/opcoes.h"
#include "operators/frmcadastrooperadores.h"
#include "payables/frmcadastrofornecedores.h"
#include "payables/frmcadastropagamentos.h"
#include "subscribers/frmcadastromensalidades.h"
#include "subscribers/funcoescadastromensalidades.h"
#include "tests/cashbox/outrobalcao.h"
#include "tests/support/ambiente.h"
#include "tests/support/principal.h"
#include "tests/support/teclas.h"
#include "yard/frmentrada.h"
#include "yard/frmprincipal.h"
#include "yard/funcoesentrada.h"
#include "yard/listapatio.h"

namespace {

QSqlDatabase db() { return funcoesconexao::conexao(funcoesconexao::Base::Cadastros); }

QList<QVariantMap> linhas(const QString& tabela, const QString& codigo) {
  return banco::linhas(db(), QStringLiteral("SELECT * FROM %1 WHERE codigo = :c ORDER BY rowid").arg(tabela),
                       {{QStringLiteral(":c"), codigo}});
}

QList<qint64> posicoes(const QString& tabela, const QString& codigo) {
  QList<qint64> r;
  for (const QVariantMap& m :
       banco::linhas(db(), QStringLiteral("SELECT rowid AS r FROM %1 WHERE codigo = :c ORDER BY rowid").arg(tabela),
                     {{QStringLiteral(":c"), codigo}}))
    r << m.value(QStringLiteral("r")).toLongLong();
  return r;
}

// A registration window as these tests drive it: the menu item that opens
// it, its name, its table and the UNIQUE index of the code an older folder
// lacks, a row (%1 the code, %2 the text the search shows), the code the
// twins share, the box that shows the searched text, and the field the
// change edits, with its box.
struct Janela {
  QString menu;
  QString nome;
  QString tabela;
  QString indice;
  QString linha;
  QString codigo;
  // The row's text in the list, from the text of the row.
  std::function<QString(const QString&)> mostrada;
  std::function<QLineEdit*(QWidget*)> caixa;
  // The field the list shows.
  QString mostrado;
  QString campo;
  std::function<QLineEdit*(QWidget*)> editada;
};

QHash<QString, Janela> janelasdeteste() {
  QHash<QString, Janela> j;
  const auto igual = [](const QString& t) { return t; };
  j.insert(QStringLiteral("veiculos"),
           {QStringLiteral("mnucadastroveiculos"), QStringLiteral("frmcadastroveiculos"), QStringLiteral("veiculos"),
            QStringLiteral("veiculos_codigo"),
            QStringLiteral("INSERT INTO veiculos (codigo, placa, tipo, cor) VALUES ('%1', '%2', '0', 'Preto')"),
            QStringLiteral("00007"), igual,
            [](QWidget* w) {
              auto* v = qobject_cast<Frmcadastroveiculos*>(w);
              return v->txtplaca[0];
            },
            QStringLiteral("placa"), QStringLiteral("cor"),
            [](QWidget* w) { return qobject_cast<Frmcadastroveiculos*>(w)->txtcor; }});
  // The others: the name is shown, and changed.
  const auto nome = [&j, igual](const char* chave, const char* menu, const char* janela, const char* tabela,
                                const char* linha, const char* codigo, const char* campo,
                                std::function<QLineEdit*(QWidget*)> caixa,
                                std::function<QString(const QString&)> mostrada = {}) {
    j.insert(QString::fromUtf8(chave),
             {QString::fromLatin1(menu), QString::fromLatin1(janela), QString::fromLatin1(tabela),
              QString::fromLatin1(tabela) + QStringLiteral("_codigo"), QString::fromLatin1(linha),
              QString::fromLatin1(codigo), mostrada ? mostrada : igual, caixa, QString::fromLatin1(campo),
              QString::fromLatin1(campo), caixa});
  };
  nome("clientes", "mnuclientes", "frmcadastroclientes", "clientes",
       "INSERT INTO clientes (codigo, razaosocial, tipopessoa) VALUES ('%1', '%2', 0)", "00007", "razaosocial",
       [](QWidget* w) { return qobject_cast<Frmcadastroclientes*>(w)->txtrazaosocial; });
  nome("operadores", "mnuoperadores", "frmcadastrooperadores", "operadores",
       "INSERT INTO operadores (codigo, nome, ativo) VALUES ('%1', '%2', 1)", "0007", "nome",
       [](QWidget* w) { return qobject_cast<Frmcadastrooperadores*>(w)->txtnome; });
  nome("fornecedores", "mnucadastrofornecedores", "frmcadastrofornecedores", "fornecedores",
       "INSERT INTO fornecedores (codigo, razaosocial, tipopessoa) VALUES ('%1', '%2', 1)", "00007", "razaosocial",
       [](QWidget* w) { return qobject_cast<Frmcadastrofornecedores*>(w)->txtrazaosocial; });
  nome("formas de pagamento", "mnucadformasdepagamento", "frmcadastropagamentos", "pagamentos",
       "INSERT INTO pagamentos (codigo, descricao, avista) VALUES ('%1', '%2', 1)", "0007", "descricao",
       [](QWidget* w) { return qobject_cast<Frmcadastropagamentos*>(w)->txtdescricao; });
  nome(
      "contratos", "mnucadamenlistas", "frmcadastromensalidades", "mensalidades",
      "INSERT INTO mensalidades (codigo, serial, datacadastro, codigocliente, nomecliente, valor, confirmado, "
      "cancelado) VALUES ('%1', 'AAA1111', '01/12/2026', '00001', '%2', '150,00', 0, 0)",
      "0007", "nomecliente", [](QWidget* w) { return qobject_cast<Frmcadastromensalidades*>(w)->txtnomecliente; },
      [](const QString& t) { return QStringLiteral("AAA1111 - ") + t; });
  return j;
}

// The texts the twins show, first and second under the code.
QString texto(const QString& janela, int i) {
  if (janela == QLatin1String("veiculos")) return i == 0 ? QStringLiteral("HAA0007") : QStringLiteral("ZAA0025");
  return i == 0 ? QStringLiteral("Ana") : QStringLiteral("Bia");
}

// The permission check in force, which runs `entre` once at the first
// permission asked after it is armed: what another counter does between
// the operator's Enter in the search and the window taking the row.
class AcessoComIntervalo : public ConsultasAcesso {
 public:
  explicit AcessoComIntervalo(ConsultasAcesso* antes) : antes_(antes) {}
  bool disponivel() const override { return antes_->disponivel(); }
  bool permite(const QString& nome) override {
    if (auto e = std::exchange(entre, {})) e();
    return antes_->permite(nome);
  }
  std::function<void()> entre;

 private:
  ConsultasAcesso* antes_;
};

// In the search window opened: `busca` typed and searched with Enter, the
// arrows down to the row that shows `mostra` (the one after `vez` others
// that show it too), Enter. False when it could not get there.
bool escolhe(const QString& busca, const QString& mostra, int vez = 0) {
  Frmlocaliza* f = janelas::existente<Frmlocaliza>(QStringLiteral("frmlocaliza"));
  if (!f || !QTest::qWaitForWindowActive(f)) return false;
  if (!QTest::qWaitFor([f] { return f->txtnome->hasFocus(); }, 10000)) return false;
  f->txtnome->selectAll();
  QTest::keyClicks(f->txtnome, busca);
  QTest::keyClick(f->txtnome, Qt::Key_Return);
  if (!QTest::qWaitFor([f] { return f->lista->linhas() > 0 && f->listacompleta(); }, 10000)) return false;
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
  if (!QTest::qWaitFor([f] { return f->lista->hasFocus(); }, 10000)) return false;
  for (int i = 0; i < f->lista->linhas(); ++i) {
    if (f->lista->texto(f->lista->linhaatual(), 0) == mostra && vez-- == 0) break;
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
  }
  if (f->lista->texto(f->lista->linhaatual(), 0) != mostra || !f->lista->escolhida()) return false;
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  return true;
}

}  // namespace

class TesteEscolhidaNaBusca : public QObject {
  Q_OBJECT
  std::unique_ptr<AmbienteTeste> amb;

  // Twin contracts 0002 BBB0002 (20,00) of client 00001 Ana and 0002
  // CCC0003 (30,00) of client 00002 Bia.
  static void contratosgemeos() {
    banco::executa(db(), QStringLiteral("DROP INDEX mensalidades_codigo"));
    for (const auto& [c, nome] : {std::pair{"00001", "Ana"}, std::pair{"00002", "Bia"}})
      banco::executa(db(),
                     QStringLiteral("INSERT INTO clientes (codigo, razaosocial, tipopessoa) VALUES ('%1', '%2', 0)")
                         .arg(QLatin1String(c), QLatin1String(nome)));
    for (const auto& [p, v, c, nome] :
         {std::tuple{"BBB0002", "20,00", "00001", "Ana"}, std::tuple{"CCC0003", "30,00", "00002", "Bia"}})
      banco::executa(db(), QStringLiteral("INSERT INTO mensalidades (codigo, serial, datacadastro, codigocliente, "
                                          "nomecliente, valor, vencimento, confirmado, cancelado) VALUES ('0002', "
                                          "'%1', '01/12/2026', '%3', '%4', '%2', '10', 1, 0)")
                               .arg(QLatin1String(p), QLatin1String(v), QLatin1String(c), QLatin1String(nome)));
    funcoesconexao::fechaconexoes();
  }

 private slots:
  void init() { amb = std::make_unique<AmbienteTeste>(); }
  void cleanup() {
    for (const char* nome :
         {"frmlocaliza", "frmcadastroveiculos", "frmcadastroclientes", "frmcadastrooperadores",
          "frmcadastrofornecedores", "frmcadastropagamentos", "frmcadastromensalidades", "frmprincipal"})
      janelas::fecha(QString::fromLatin1(nome));
    processa();
    amb.reset();
  }

  // Twins under one code, one of them chosen in the window's search by its
  // keys (F4, the text, Enter, the arrows, Enter). entre: what another
  // counter does to the chosen twin ("" nothing; "na escolha" between Enter
  // and the window taking it; "na edicao" after the window showed it).
  void registroEscolhidoEntreGemeos_data() {
    QTest::addColumn<QString>("janela");
    QTest::addColumn<int>("escolhida");
    QTest::addColumn<QString>("entre");
    for (const char* nome :
         {"veiculos", "clientes", "operadores", "fornecedores", "formas de pagamento", "contratos"}) {
      QTest::addRow("%s, a primeira", nome) << QString::fromUtf8(nome) << 0 << "";
      QTest::addRow("%s, a segunda", nome) << QString::fromUtf8(nome) << 1 << "";
      QTest::addRow("%s, a segunda mudou na escolha", nome) << QString::fromUtf8(nome) << 1 << "na escolha";
      QTest::addRow("%s, a segunda mudou na edicao", nome) << QString::fromUtf8(nome) << 1 << "na edicao";
    }
  }
  void registroEscolhidoEntreGemeos() {
    QFETCH(QString, janela);
    QFETCH(int, escolhida);
    QFETCH(QString, entre);
    const Janela j = janelasdeteste().value(janela);
    banco::executa(db(), QStringLiteral("DROP INDEX ") + j.indice);
    for (int i = 0; i < 2; ++i) banco::executa(db(), j.linha.arg(j.codigo, texto(janela, i)));
    funcoesconexao::fechaconexoes();
    QList<QVariantMap> antes = linhas(j.tabela, j.codigo);
    const QList<qint64> lugares = posicoes(j.tabela, j.codigo);
    // Another counter renames the chosen twin, or changes a field it does
    // not show in the list.
    const auto outrobalcaosql = [&](const QString& campo) {
      return QStringLiteral("UPDATE %1 SET %2 = 'Outro' WHERE rowid = %3")
          .arg(j.tabela, campo)
          .arg(lugares.at(escolhida));
    };

    Frmprincipal* p = abreprincipalcomtodasaspermissoes();
    p->item(j.menu)->trigger();
    QWidget* w = janelas::existente(j.nome);
    QVERIFY(w);
    QTRY_VERIFY_WITH_TIMEOUT(w->isAncestorOf(QApplication::focusWidget()), 10000);
    AcessoComIntervalo acesso(&consultas::acesso());
    ConsultasAcesso* anterior = consultas::instala(&acesso);
    const auto volta = qScopeGuard([anterior] { consultas::instala(anterior); });
    const auto tecla = [w](Qt::Key k) { teclanajanela(w, k); };
    tecla(Qt::Key_F4);
    if (entre == QLatin1String("na escolha"))
      acesso.entre = [&] { outrobalcao(amb->caminho(QStringLiteral("cadastros.mdb")), {outrobalcaosql(j.mostrado)}); };
    const QString mostrada = j.mostrada(texto(janela, escolhida));
    // The search lists both twins: only what the row shows tells them apart.
    QVERIFY(escolhe(QString(), mostrada));

    if (entre == QLatin1String("na escolha")) {
      // Nothing taken: the window stays on its new record, the search open.
      QTRY_COMPARE_WITH_TIMEOUT(amb->plataforma.ultimaMensagem(), consultaslocaliza::textonaoguardada(), 10000);
      QVERIFY(janelas::existente<Frmlocaliza>(QStringLiteral("frmlocaliza")));
      QVERIFY(j.caixa(w)->text().isEmpty());
      return;
    }
    auto* status = w->findChild<QLabel*>(QStringLiteral("lblstatus"));
    QVERIFY(status);
    QTRY_COMPARE_WITH_TIMEOUT(j.caixa(w)->text(), texto(janela, escolhida).left(j.caixa(w)->maxLength()), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(!janelas::existente<Frmlocaliza>(QStringLiteral("frmlocaliza")), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(w->isActiveWindow() || w->isAncestorOf(QApplication::focusWidget()), 10000);

    tecla(Qt::Key_F7);
    QTRY_COMPARE_WITH_TIMEOUT(status->text(), QStringLiteral("Modificando Registro"), 10000);
    QLineEdit* editada = j.editada(w);
    editada->setFocus();
    QTRY_VERIFY_WITH_TIMEOUT(editada->hasFocus(), 10000);
    editada->selectAll();
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Azul"));
    if (entre == QLatin1String("na edicao")) {
      outrobalcao(amb->caminho(QStringLiteral("cadastros.mdb")), {outrobalcaosql(j.campo)});
      antes[escolhida].insert(j.campo, QStringLiteral("Outro"));
    }
    const int mensagens = amb->plataforma.mensagens.size();
    amb->plataforma.respostas << Resposta::Sim << Resposta::Sim;
    tecla(Qt::Key_F5);
    QTRY_VERIFY_WITH_TIMEOUT(amb->plataforma.mensagens.size() > mensagens, 10000);
    const QList<QVariantMap> agora = linhas(j.tabela, j.codigo);
    QCOMPARE(agora.size(), 2);
    // The other twin is never touched; the chosen one is changed only while
    // it is as the window showed it.
    QCOMPARE(agora.at(1 - escolhida), antes.at(1 - escolhida));
    if (entre.isEmpty()) {
      QCOMPARE(agora.at(escolhida).value(j.campo).toString(), QStringLiteral("Azul"));
      if (j.mostrado != j.campo) QCOMPARE(agora.at(escolhida).value(j.mostrado), antes.at(escolhida).value(j.mostrado));
    } else {
      QCOMPARE(agora.at(escolhida), antes.at(escolhida));
    }
  }

  // "Mudar de Carro" on AAA0001's yard row, the vehicle chosen in the
  // search among twins HAA0007 and ZAA0025 under 00007: the entry takes the
  // plate of the row chosen, and the "already in the yard" check runs on
  // that plate. patio: the plate another entry holds in the yard ("" none).
  void mudarDeCarroEntreGemeos_data() {
    QTest::addColumn<QString>("escolhida");
    QTest::addColumn<QString>("patio");
    QTest::addColumn<QString>("placa");  // the entry's plate after; the old one when refused
    QTest::newRow("a segunda, a primeira no patio") << "ZAA0025"
                                                    << "HAA0007"
                                                    << "ZAA0025";
    QTest::newRow("a segunda, ela no patio") << "ZAA0025"
                                             << "ZAA0025"
                                             << "AAA0001";
    QTest::newRow("a primeira") << "HAA0007"
                                << ""
                                << "HAA0007";
  }
  void mudarDeCarroEntreGemeos() {
    QFETCH(QString, escolhida);
    QFETCH(QString, patio);
    QFETCH(QString, placa);
    banco::executa(db(), QStringLiteral("DROP INDEX veiculos_codigo"));
    for (const char* p : {"HAA0007", "ZAA0025"})
      banco::executa(db(), QStringLiteral("INSERT INTO veiculos (codigo, placa, tipo) VALUES ('00007', '%1', '0')")
                               .arg(QLatin1String(p)));
    const auto entrada = [](const QString& codigo, const QString& p) {
      banco::insere(db(), QStringLiteral("entrada"),
                    {{QStringLiteral("codigo"), codigo},
                     {QStringLiteral("placa"), p},
                     {QStringLiteral("hora"), QStringLiteral("08:00:00")},
                     {QStringLiteral("data"), QStringLiteral("14/12/2026")},
                     {QStringLiteral("operador"), QStringLiteral("00001")},
                     {QStringLiteral("codigocliente"), QStringLiteral("0000")},
                     {QStringLiteral("finalizado"), 0}});
    };
    entrada(QStringLiteral("00001/26"), QStringLiteral("AAA0001"));
    if (!patio.isEmpty()) entrada(QStringLiteral("00002/26"), patio);
    funcoesconexao::fechaconexoes();

    Frmprincipal* p = abreprincipalcomtodasaspermissoes();
    funcoesentrada::carregalistatemporeal(p->listatemporeal);
    QTreeWidgetItem* linha = nullptr;
    for (int i = 0; i < p->listatemporeal->topLevelItemCount(); ++i)
      if (p->listatemporeal->topLevelItem(i)->text(1) == QLatin1String("AAA-0001"))
        linha = p->listatemporeal->topLevelItem(i);
    QVERIFY(linha);
    p->listatemporeal->setCurrentItem(linha);
    linha->setSelected(true);
    amb->plataforma.respostas << Resposta::Sim;
    QPushButton* muda = p->findChild<QPushButton*>(QStringLiteral("cmdmudacarro"));
    QVERIFY(muda);
    muda->click();
    QVERIFY(escolhe(QString(), escolhida));
    const QString aceito = QStringLiteral("Cliente Alterado com Sucesso!");
    const QString recusado = QStringLiteral(
                                 "O veículo placa %1 já possui entrada registrada!\nSelecione um veículo "
                                 "não utilizado!")
                                 .arg(escolhida);
    QTRY_COMPARE_WITH_TIMEOUT(amb->plataforma.ultimaMensagem(), placa == escolhida ? aceito : recusado, 10000);
    const QList<QVariantMap> e = linhas(QStringLiteral("entrada"), QStringLiteral("00001/26"));
    QCOMPARE(e.size(), 1);
    QCOMPARE(e.at(0).value(QStringLiteral("placa")).toString(), placa);
  }

  // Twin contracts 0002 BBB0002 (20,00) and 0002 CCC0003 (30,00) of two
  // clients: the one chosen in the receiving panel's search is the one the
  // panel shows, and the one its payment is stored for.
  void recebimentoEntreContratosGemeos_data() {
    QTest::addColumn<QString>("placa");
    QTest::addColumn<QString>("valor");
    QTest::addColumn<QString>("cliente");
    QTest::newRow("a segunda") << "CCC0003"
                               << "30,00"
                               << "00002";
    QTest::newRow("a primeira") << "BBB0002"
                                << "20,00"
                                << "00001";
  }
  void recebimentoEntreContratosGemeos() {
    QFETCH(QString, placa);
    QFETCH(QString, valor);
    QFETCH(QString, cliente);
    contratosgemeos();
    Frmprincipal* p = abreprincipalcomtodasaspermissoes();
    p->item(QStringLiteral("mnurecebimento"))->trigger();
    auto* w = janelas::existente<Frmcadastromensalidades>(QStringLiteral("frmcadastromensalidades"));
    QVERIFY(w);
    QTRY_VERIFY_WITH_TIMEOUT(w->isVisible(), 10000);
    w->cmdbuscarclientemensalidade->click();
    QVERIFY(escolhe(QString(), placa + QStringLiteral(" - ") + (cliente == QLatin1String("00001") ? "Ana" : "Bia")));
    QTRY_COMPARE_WITH_TIMEOUT(w->lblplaca->text(), placa, 10000);
    QCOMPARE(w->lblvalornormal->text(), valor);
    QCOMPARE(w->txtcodigocliente2->text(), cliente);
    QTRY_VERIFY_WITH_TIMEOUT(!janelas::existente<Frmlocaliza>(QStringLiteral("frmlocaliza")), 10000);

    // Received: the payment is the chosen contract's.
    amb->plataforma.respostas << Resposta::Sim << Resposta::Sim;
    w->cmdbaixa->click();
    QTRY_COMPARE_WITH_TIMEOUT(amb->plataforma.ultimaMensagem(), QStringLiteral("Mensalidade recebida com sucesso!"),
                              10000);
    const QList<QVariantMap> pagos =
        banco::linhas(funcoesconexao::abreconexaomensal(), QStringLiteral("SELECT placa, codigocliente FROM mensal"));
    QCOMPARE(pagos.size(), 1);
    QCOMPARE(pagos.at(0).value(QStringLiteral("placa")).toString(), placa);
    QCOMPARE(pagos.at(0).value(QStringLiteral("codigocliente")).toString(), cliente);
  }

  // The same twins chosen in the main window's search of received payments
  // (and of their reversal): the subscriber window lists the payments of
  // the chosen contract's client.
  void recebidasEntreContratosGemeos_data() {
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QString>("linha");
    QTest::addColumn<QString>("cliente");
    QTest::addColumn<QString>("nome");
    for (const char* menu : {"mnumensalidaderecebidas", "mnuestornamensalide"}) {
      QTest::addRow("%s, a segunda", menu) << menu << "CCC0003 - Bia"
                                           << "00002"
                                           << "Bia";
      QTest::addRow("%s, a primeira", menu) << menu << "BBB0002 - Ana"
                                            << "00001"
                                            << "Ana";
    }
  }
  void recebidasEntreContratosGemeos() {
    QFETCH(QString, menu);
    QFETCH(QString, linha);
    QFETCH(QString, cliente);
    QFETCH(QString, nome);
    contratosgemeos();
    Frmprincipal* p = abreprincipalcomtodasaspermissoes();
    QVERIFY(p->item(menu));
    p->item(menu)->trigger();
    QVERIFY(escolhe(QString(), linha));
    Frmcadastromensalidades* w = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT(
        (w = janelas::existente<Frmcadastromensalidades>(QStringLiteral("frmcadastromensalidades"))) != nullptr, 10000);
    QTRY_COMPARE_WITH_TIMEOUT(w->lblcodigocliente->text(), cliente, 10000);
    QCOMPARE(w->lblnomecliente->text(), nome);
  }

  // Twins that look alike in the list (the same code and shown text) and
  // differ in a field it does not show: the second one chosen in the
  // window's search is the one loaded, and F7/F5 change it, F6 deletes it,
  // the other never touched; the first one chosen, the first.
  void gemeosParecidosNaLista_data() {
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QString>("janela");
    QTest::addColumn<QString>("tabela");
    QTest::addColumn<QString>("linha");  // %1 the field that tells them apart
    QTest::addColumn<QString>("mostrada");
    QTest::addColumn<QString>("campo");
    QTest::addColumn<QStringList>("valores");
    QTest::addColumn<QString>("editada");  // the box F7 changes, and its field
    QTest::addColumn<QString>("editado");
    QTest::addColumn<int>("escolhida");
    QTest::addColumn<QString>("tecla");
    const struct {
      const char *nome, *menu, *janela, *tabela, *linha, *mostrada, *campo;
      QStringList valores;
      const char *editada, *editado;
    } casos[] = {
        {"veículos pela cor",
         "mnucadastroveiculos",
         "frmcadastroveiculos",
         "veiculos",
         "INSERT INTO veiculos (codigo, placa, tipo, cor) VALUES ('00007', 'HAA0007', '0', '%1')",
         "HAA0007",
         "cor",
         {"Azul", "Verde"},
         "txtmarca",
         "marca"},
        {"fornecedores pelo telefone",
         "mnucadastrofornecedores",
         "frmcadastrofornecedores",
         "fornecedores",
         "INSERT INTO fornecedores (codigo, razaosocial, tipopessoa, tel) VALUES ('00007', 'Ana', 1, '%1')",
         "Ana",
         "tel",
         {"1111", "2222"},
         "txtrazaosocial",
         "razaosocial"},
        {"formas de pagamento pelas parcelas",
         "mnucadformasdepagamento",
         "frmcadastropagamentos",
         "pagamentos",
         "INSERT INTO pagamentos (codigo, descricao, avista, numparcelas) VALUES ('0007', 'Cartão', 0, '%1')",
         "Cartão",
         "numparcelas",
         {"2", "3"},
         "txtdescricao",
         "descricao"},
        {"operadores pelo telefone",
         "mnuoperadores",
         "frmcadastrooperadores",
         "operadores",
         "INSERT INTO operadores (codigo, nome, ativo, tel) VALUES ('0007', 'Ana', 1, '%1')",
         "Ana",
         "tel",
         {"1111", "2222"},
         "txtnome",
         "nome"},
        {"contratos pelo valor",
         "mnucadamenlistas",
         "frmcadastromensalidades",
         "mensalidades",
         "INSERT INTO mensalidades (codigo, serial, datacadastro, codigocliente, nomecliente, valor, confirmado, "
         "cancelado) VALUES ('0007', 'AAA1111', '01/12/2026', '00001', 'Ana', '%1', 0, 0)",
         "AAA1111 - Ana",
         "valor",
         {"20,00", "30,00"},
         "txtnomecliente",
         "nomecliente"},
    };
    for (const auto& c : casos)
      for (const int escolhida : {1, 0})
        for (const char* tecla : {"F5", "F6"})
          QTest::addRow("%s, a %s, %s", c.nome, escolhida ? "segunda" : "primeira", tecla)
              << c.menu << c.janela << c.tabela << c.linha << QString::fromUtf8(c.mostrada) << c.campo << c.valores
              << c.editada << c.editado << escolhida << tecla;
  }
  void gemeosParecidosNaLista() {
    QFETCH(QString, menu);
    QFETCH(QString, janela);
    QFETCH(QString, tabela);
    QFETCH(QString, linha);
    QFETCH(QString, mostrada);
    QFETCH(QString, campo);
    QFETCH(QStringList, valores);
    QFETCH(QString, editada);
    QFETCH(QString, editado);
    QFETCH(int, escolhida);
    QFETCH(QString, tecla);
    banco::executa(db(), QStringLiteral("DROP INDEX %1_codigo").arg(tabela));
    for (const QString& v : valores) banco::executa(db(), linha.arg(v));
    funcoesconexao::fechaconexoes();
    const QString codigo = tabela == QLatin1String("veiculos") || tabela == QLatin1String("fornecedores")
                               ? QStringLiteral("00007")
                               : QStringLiteral("0007");
    const QList<QVariantMap> antes = linhas(tabela, codigo);
    QCOMPARE(antes.size(), 2);

    Frmprincipal* p = abreprincipalcomtodasaspermissoes();
    p->item(menu)->trigger();
    QWidget* w = janelas::existente(janela);
    QVERIFY(w);
    QTRY_VERIFY_WITH_TIMEOUT(w->isAncestorOf(QApplication::focusWidget()), 10000);
    teclanajanela(w, Qt::Key_F4);
    // Both rows show the same texts: only their place tells them apart.
    QVERIFY(escolhe(QString(), mostrada, escolhida));
    QTRY_VERIFY_WITH_TIMEOUT(!janelas::existente<Frmlocaliza>(QStringLiteral("frmlocaliza")), 10000);
    auto* status = w->findChild<QLabel*>(QStringLiteral("lblstatus"));
    QVERIFY(status);
    QTRY_VERIFY_WITH_TIMEOUT(w->isActiveWindow() || w->isAncestorOf(QApplication::focusWidget()), 10000);
    const int mensagens = amb->plataforma.mensagens.size();
    amb->plataforma.respostas << Resposta::Sim << Resposta::Sim;
    if (tecla == QLatin1String("F6")) {
      teclanajanela(w, Qt::Key_F6);
    } else {
      teclanajanela(w, Qt::Key_F7);
      QTRY_COMPARE_WITH_TIMEOUT(status->text(), QStringLiteral("Modificando Registro"), 10000);
      auto* caixa = w->findChild<QLineEdit*>(editada);
      QVERIFY(caixa);
      caixa->setFocus();
      QTRY_VERIFY_WITH_TIMEOUT(caixa->hasFocus(), 10000);
      caixa->selectAll();
      QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Outro"));
      teclanajanela(w, Qt::Key_F5);
    }
    QTRY_VERIFY_WITH_TIMEOUT(amb->plataforma.mensagens.size() > mensagens, 10000);
    const QList<QVariantMap> agora = linhas(tabela, codigo);
    // The twin not chosen is never touched.
    QVERIFY(agora.contains(antes.at(1 - escolhida)));
    if (tecla == QLatin1String("F6")) {
      QCOMPARE(agora, QList<QVariantMap>{antes.at(1 - escolhida)});
      return;
    }
    QCOMPARE(agora.size(), 2);
    QVariantMap mudada = agora.at(0) == antes.at(1 - escolhida) ? agora.at(1) : agora.at(0);
    QCOMPARE(mudada.value(campo).toString(), valores.at(escolhida));
    QCOMPARE(mudada.value(editado).toString(), QStringLiteral("Outro"));
  }

  // Twin clients 00001 Ana and 00001 Bia (and twin operators 0007 Ana and
  // Bia): a code box filled from the search shows the name of the row
  // chosen, the one a contract stores, and the vehicle's "Visualizar" shows
  // that client.
  void caixaDeCodigoMostraOEscolhido_data() {
    QTest::addColumn<QString>("caixa");
    QTest::addColumn<int>("escolhida");
    for (const char* c : {"contrato", "dono do veiculo", "operador dos relatorios", "painel da entrada"}) {
      QTest::addRow("%s, a segunda", c) << c << 1;
      QTest::addRow("%s, a primeira", c) << c << 0;
    }
  }
  void caixaDeCodigoMostraOEscolhido() {
    QFETCH(QString, caixa);
    QFETCH(int, escolhida);
    const QStringList nomes{QStringLiteral("Ana"), QStringLiteral("Bia")};
    const QString nome = nomes.at(escolhida);
    banco::executa(db(), QStringLiteral("DROP INDEX clientes_codigo"));
    banco::executa(db(), QStringLiteral("DROP INDEX operadores_codigo"));
    for (const QString& n : nomes) {
      banco::executa(
          db(),
          QStringLiteral("INSERT INTO clientes (codigo, razaosocial, tipopessoa) VALUES ('00001', '%1', 0)").arg(n));
      banco::executa(db(),
                     QStringLiteral("INSERT INTO operadores (codigo, nome, ativo) VALUES ('0007', '%1', 1)").arg(n));
    }
    banco::executa(db(), QStringLiteral("INSERT INTO clientes (codigo, razaosocial, tipopessoa) VALUES ('00002', "
                                        "'Caio', 0)"));
    banco::executa(db(), QStringLiteral("INSERT INTO mensalidades (codigo, serial, datacadastro, codigocliente, "
                                        "nomecliente, valor, confirmado, cancelado) VALUES ('0003', 'AAA1111', "
                                        "'01/12/2026', '00002', 'Caio', '150,00', 0, 0)"));
    funcoesconexao::fechaconexoes();
    Frmprincipal* p = abreprincipalcomtodasaspermissoes();

    if (caixa == QLatin1String("painel da entrada")) {
      // Rental mode: Caio's known vehicle typed, the client search opens
      // for the panel.
      opcao::modoaluguel.grava(true);
      banco::executa(db(), QStringLiteral("INSERT INTO veiculos (codigo, placa, tipo, codcliente) VALUES ('00001', "
                                          "'CAR0001', '2', '00002')"));
      funcoesconexao::fechaconexoes();
      p->item(QStringLiteral("mnuentradaveiculos"))->trigger();
      auto* w = janelas::existente<Frmentrada>(QStringLiteral("frmentrada"));
      QVERIFY(w);
      QTRY_VERIFY_WITH_TIMEOUT(w->isAncestorOf(QApplication::focusWidget()), 10000);
      QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("CAR"));
      QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("0001"));
      Frmlocaliza* f = nullptr;
      QTRY_VERIFY_WITH_TIMEOUT((f = janelas::existente<Frmlocaliza>(QStringLiteral("frmlocaliza"))) != nullptr, 10000);
      // The operator goes to the search the plate opened.
      f->activateWindow();
      f->txtnome->setFocus();
      QVERIFY(escolhe(QString(), nome));
      QTRY_COMPARE_WITH_TIMEOUT(w->entrada->lblcodigocliente->text(), QStringLiteral("00001"), 10000);
      QCOMPARE(w->entrada->lblnomecliente->text(), nome);
      return;
    }
    if (caixa == QLatin1String("operador dos relatorios")) {
      p->item(QStringLiteral("mnufluxoporoperador"))->trigger();
      auto* w = janelas::existente<Frmrelatorios>(QStringLiteral("frmrelatorios"));
      QVERIFY(w);
      QTRY_VERIFY_WITH_TIMEOUT(w->isVisible(), 10000);
      // The report by operator shows its operator box.
      w->cmdtiporelatorio[1]->click();
      QTRY_VERIFY_WITH_TIMEOUT(w->cmdprocurar->isVisible(), 10000);
      w->cmdprocurar->click();
      QVERIFY(escolhe(QString(), nome));
      QTRY_COMPARE_WITH_TIMEOUT(w->txtcodigooperador->text(), QStringLiteral("0007"), 10000);
      QCOMPARE(w->txtnomeoperador->text(), nome);
      return;
    }
    if (caixa == QLatin1String("dono do veiculo")) {
      p->item(QStringLiteral("mnucadastroveiculos"))->trigger();
      auto* w = janelas::existente<Frmcadastroveiculos>(QStringLiteral("frmcadastroveiculos"));
      QVERIFY(w);
      QTRY_VERIFY_WITH_TIMEOUT(w->isAncestorOf(QApplication::focusWidget()), 10000);
      w->cmdbuscarcliente->click();
      QVERIFY(escolhe(QString(), nome));
      QTRY_COMPARE_WITH_TIMEOUT(w->txtcodigocliente->text(), QStringLiteral("00001"), 10000);
      QCOMPARE(w->txtnomecliente->text(), nome);
      QTRY_VERIFY_WITH_TIMEOUT(!janelas::existente<Frmlocaliza>(QStringLiteral("frmlocaliza")), 10000);
      w->cmdvisualizacadastro->click();
      Frmcadastroclientes* c = nullptr;
      QTRY_VERIFY_WITH_TIMEOUT(
          (c = janelas::existente<Frmcadastroclientes>(QStringLiteral("frmcadastroclientes"))) != nullptr, 10000);
      QTRY_COMPARE_WITH_TIMEOUT(c->txtrazaosocial->text(), nome, 10000);
      QCOMPARE(c->findChild<QLineEdit*>(QStringLiteral("txtcodigo"))->text(), QStringLiteral("00001"));
      return;
    }
    // The contract 0003 of Caio loaded, F7, its client searched and chosen,
    // F5: the contract stores the client chosen, code and name.
    p->item(QStringLiteral("mnucadamenlistas"))->trigger();
    auto* w = janelas::existente<Frmcadastromensalidades>(QStringLiteral("frmcadastromensalidades"));
    QVERIFY(w);
    QTRY_VERIFY_WITH_TIMEOUT(w->isAncestorOf(QApplication::focusWidget()), 10000);
    teclanajanela(w, Qt::Key_F4);
    QVERIFY(escolhe(QString(), QStringLiteral("AAA1111 - Caio")));
    QTRY_COMPARE_WITH_TIMEOUT(w->txtnomecliente->text(), QStringLiteral("Caio"), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(!janelas::existente<Frmlocaliza>(QStringLiteral("frmlocaliza")), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(w->isActiveWindow() || w->isAncestorOf(QApplication::focusWidget()), 10000);
    auto* status = w->findChild<QLabel*>(QStringLiteral("lblstatus"));
    QVERIFY(status);
    teclanajanela(w, Qt::Key_F7);
    QTRY_COMPARE_WITH_TIMEOUT(status->text(), QStringLiteral("Modificando Registro"), 10000);
    w->cmdbuscavenda->click();
    QVERIFY(escolhe(QString(), nome));
    QTRY_COMPARE_WITH_TIMEOUT(w->txtcodigocliente->text(), QStringLiteral("00001"), 10000);
    QCOMPARE(w->txtnomecliente->text(), nome);
    QTRY_VERIFY_WITH_TIMEOUT(!janelas::existente<Frmlocaliza>(QStringLiteral("frmlocaliza")), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(w->isActiveWindow() || w->isAncestorOf(QApplication::focusWidget()), 10000);
    const int mensagens = amb->plataforma.mensagens.size();
    amb->plataforma.respostas << Resposta::Sim << Resposta::Sim;
    teclanajanela(w, Qt::Key_F5);
    QTRY_VERIFY_WITH_TIMEOUT(amb->plataforma.mensagens.size() > mensagens, 10000);
    const QList<QVariantMap> agora = linhas(QStringLiteral("mensalidades"), QStringLiteral("0003"));
    QCOMPARE(agora.size(), 1);
    QCOMPARE(agora.at(0).value(QStringLiteral("codigocliente")).toString() + QLatin1Char('|') +
                 agora.at(0).value(QStringLiteral("nomecliente")).toString(),
             QStringLiteral("00001|") + nome);
  }

  // A vehicle alone under its code, chosen, searched again and left open
  // behind, changed in a field the list does not show and saved (the row is
  // written anew), then chosen again from the list the search kept: the
  // record is loaded, as stored now.
  void registroSozinhoMudadoEEscolhidoDeNovo() {
    banco::executa(db(), QStringLiteral("INSERT INTO veiculos (codigo, placa, tipo, cor) "
                                        "VALUES ('00008', 'HAA0008', '0', 'Azul')"));
    funcoesconexao::fechaconexoes();
    Frmprincipal* p = abreprincipalcomtodasaspermissoes();
    p->item(QStringLiteral("mnucadastroveiculos"))->trigger();
    auto* w = janelas::existente<Frmcadastroveiculos>(QStringLiteral("frmcadastroveiculos"));
    QVERIFY(w);
    QTRY_VERIFY_WITH_TIMEOUT(w->isAncestorOf(QApplication::focusWidget()), 10000);
    teclanajanela(w, Qt::Key_F4);
    QVERIFY(escolhe(QStringLiteral("HAA"), QStringLiteral("HAA0008")));
    QTRY_COMPARE_WITH_TIMEOUT(w->txtcor->text(), QStringLiteral("Azul"), 10000);
    auto* status = w->findChild<QLabel*>(QStringLiteral("lblstatus"));
    const auto guardada = [] {
      return linhas(QStringLiteral("veiculos"), QStringLiteral("00008"))
          .value(0)
          .value(QStringLiteral("cor"))
          .toString();
    };
    // F7, the colour typed, F5 answered "Sim": stored.
    const auto mudacor = [&](const QString& cor) {
      QTRY_VERIFY_WITH_TIMEOUT(w->isAncestorOf(QApplication::focusWidget()), 10000);
      teclanajanela(w, Qt::Key_F7);
      QTRY_COMPARE_WITH_TIMEOUT(status->text(), QStringLiteral("Modificando Registro"), 10000);
      w->txtcor->setFocus();
      QTRY_VERIFY_WITH_TIMEOUT(w->txtcor->hasFocus(), 10000);
      w->txtcor->selectAll();
      QTest::keyClicks(QApplication::focusWidget(), cor);
      amb->plataforma.respostas << Resposta::Sim << Resposta::Sim;
      teclanajanela(w, Qt::Key_F5);
      QTRY_COMPARE_WITH_TIMEOUT(guardada(), cor, 10000);
    };
    QTRY_VERIFY_WITH_TIMEOUT(w->isAncestorOf(QApplication::focusWidget()), 10000);
    // A choice closes the search: its list is read again, and the search
    // left open behind the window, which a click brings back.
    teclanajanela(w, Qt::Key_F4);
    Frmlocaliza* f = janelas::existente<Frmlocaliza>(QStringLiteral("frmlocaliza"));
    QVERIFY(f);
    QVERIFY(QTest::qWaitForWindowActive(f));
    QTRY_VERIFY_WITH_TIMEOUT(f->txtnome->hasFocus(), 10000);
    QTest::keyClicks(f->txtnome, QStringLiteral("HAA"));
    QTest::keyClick(f->txtnome, Qt::Key_Return);
    QTRY_VERIFY_WITH_TIMEOUT(f->lista->linhas() == 1 && f->listacompleta(), 10000);
    QTest::mouseClick(w->txtcor, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(w->txtcor->hasFocus(), 10000);
    mudacor(QStringLiteral("Verde"));
    if (QTest::currentTestFailed()) return;
    // The search again: the same list, its row chosen.
    const int antes = amb->plataforma.mensagens.size();
    teclanajanela(w, Qt::Key_F4);
    QCOMPARE(janelas::existente<Frmlocaliza>(QStringLiteral("frmlocaliza")), f);
    QVERIFY(QTest::qWaitForWindowActive(f));
    f->lista->setFocus();
    QTRY_VERIFY_WITH_TIMEOUT(f->lista->hasFocus(), 10000);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTRY_VERIFY_WITH_TIMEOUT(
        !janelas::existente<Frmlocaliza>(QStringLiteral("frmlocaliza")) || amb->plataforma.mensagens.size() > antes,
        10000);
    QCOMPARE(amb->plataforma.mensagens.size(), antes);
    QCOMPARE(w->txtcor->text(), QStringLiteral("Verde"));
    // Held as loaded: the next change finds the row as stored.
    mudacor(QStringLiteral("Roxo"));
  }

  // The vehicle window's search (F4) with a vehicle row chosen, then its
  // owner's "Buscar": the search, now of clients, lists no vehicle, and
  // Enter writes nothing into the owner box; a client searched and chosen
  // there is written.
  void donoDepoisDaBuscaDeVeiculos() {
    banco::executa(db(), QStringLiteral("INSERT INTO veiculos (codigo, placa, tipo) VALUES ('00007', 'HAA0007', '0')"));
    banco::executa(db(),
                   QStringLiteral("INSERT INTO clientes (codigo, razaosocial, tipopessoa) VALUES ('00003', 'Ana', 0)"));
    funcoesconexao::fechaconexoes();
    Frmprincipal* p = abreprincipalcomtodasaspermissoes();
    p->item(QStringLiteral("mnucadastroveiculos"))->trigger();
    auto* w = janelas::existente<Frmcadastroveiculos>(QStringLiteral("frmcadastroveiculos"));
    QVERIFY(w);
    QTRY_VERIFY_WITH_TIMEOUT(w->isAncestorOf(QApplication::focusWidget()), 10000);
    teclanajanela(w, Qt::Key_F4);
    Frmlocaliza* f = janelas::existente<Frmlocaliza>(QStringLiteral("frmlocaliza"));
    QVERIFY(f);
    QVERIFY(QTest::qWaitForWindowActive(f));
    QTRY_VERIFY_WITH_TIMEOUT(f->txtnome->hasFocus(), 10000);
    QTest::keyClicks(f->txtnome, QStringLiteral("HAA"));
    QTest::keyClick(f->txtnome, Qt::Key_Return);
    QTRY_COMPARE_WITH_TIMEOUT(f->lista->linhas(), 1, 10000);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QTRY_VERIFY_WITH_TIMEOUT(f->lista->escolhida(), 10000);

    w->cmdbuscarcliente->click();
    QCOMPARE(janelas::existente<Frmlocaliza>(QStringLiteral("frmlocaliza")), f);
    QCOMPARE(f->lbltitulo->text(), QStringLiteral("Busca de Clientes"));
    QCOMPARE(f->lista->linhas(), 0);
    f->lista->setFocus();
    QTRY_VERIFY_WITH_TIMEOUT(f->lista->hasFocus(), 10000);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QVERIFY(w->txtcodigocliente->text().isEmpty());

    f->txtnome->setFocus();
    QVERIFY(escolhe(QStringLiteral("Ana"), QStringLiteral("Ana")));
    QTRY_COMPARE_WITH_TIMEOUT(w->txtcodigocliente->text(), QStringLiteral("00003"), 10000);
  }

  // The search opened again from a record window at once, in the same turn
  // as the choice that closed it (keys typed ahead of the load), then left
  // by a choice, by "Sair" or by Esc answered for a new record: the keyboard
  // goes back to the record window, to the control that last had it, and
  // the next key the operator types reaches it there.
  void focoDepoisDaSegundaBusca_data() {
    QTest::addColumn<QString>("sai");
    QTest::newRow("escolha") << "escolha";
    QTest::newRow("Sair") << "Sair";
    QTest::newRow("Esc e novo cadastro") << "Esc";
  }
  void focoDepoisDaSegundaBusca() {
    QFETCH(QString, sai);
    for (const char* placa : {"HAA0008", "HAA0009"})
      banco::executa(db(), QStringLiteral("INSERT INTO veiculos (codigo, placa, tipo, cor) VALUES ('%1', '%2', '0', "
                                          "'Azul')")
                               .arg(QStringLiteral("0000") + QLatin1Char(placa[6]), QLatin1String(placa)));
    funcoesconexao::fechaconexoes();
    Frmprincipal* p = abreprincipalcomtodasaspermissoes();
    p->item(QStringLiteral("mnucadastroveiculos"))->trigger();
    auto* w = janelas::existente<Frmcadastroveiculos>(QStringLiteral("frmcadastroveiculos"));
    QVERIFY(w);
    QTRY_VERIFY_WITH_TIMEOUT(w->isAncestorOf(QApplication::focusWidget()), 10000);
    teclanajanela(w, Qt::Key_F4);
    QVERIFY(escolhe(QStringLiteral("HAA"), QStringLiteral("HAA0008")));
    QCOMPARE(w->txtplaca[0]->text() + w->txtplaca[1]->text(), QStringLiteral("HAA0008"));
    // On to the colour box, and F4 again, before anything else runs.
    QVERIFY(w->isAncestorOf(QApplication::focusWidget()));
    for (int i = 0; i < 40 && QApplication::focusWidget() != w->txtcor; ++i)
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), w->txtcor);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F4);
    // A search the work area keeps, not the one just closed.
    Frmlocaliza* segunda = janelas::existente<Frmlocaliza>(QStringLiteral("frmlocaliza"));
    QVERIFY(segunda);
    QVERIFY(janelas::areamdi()->subWindowList().contains(qobject_cast<QMdiSubWindow*>(segunda->parentWidget())));
    if (sai == QLatin1String("escolha")) {
      QVERIFY(escolhe(QStringLiteral("HAA"), QStringLiteral("HAA0009")));
      QTRY_COMPARE_WITH_TIMEOUT(w->txtplaca[0]->text() + w->txtplaca[1]->text(), QStringLiteral("HAA0009"), 10000);
    } else {
      Frmlocaliza* f = janelas::existente<Frmlocaliza>(QStringLiteral("frmlocaliza"));
      QVERIFY(f);
      QVERIFY(QTest::qWaitForWindowActive(f));
      QTRY_VERIFY_WITH_TIMEOUT(f->isAncestorOf(QApplication::focusWidget()), 10000);
      if (sai == QLatin1String("Sair")) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::AltModifier);
      } else {
        amb->plataforma.respostas << Resposta::Sim;
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
      }
    }
    // Left without a choice, the box the operator was in; a choice loads
    // the row, and the window puts the keyboard where its load does.
    QWidget* controle = sai == QLatin1String("Sair") ? w->txtcor : w->focusWidget();
    QVERIFY(controle);
    QTRY_VERIFY_WITH_TIMEOUT(!janelas::existente<Frmlocaliza>(QStringLiteral("frmlocaliza")), 10000);
    QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), controle, 10000);
    QCOMPARE(janelas::areamdi()->activeSubWindow(), w->parentWidget());
    // The next key reaches the window.
    auto* status = w->findChild<QLabel*>(QStringLiteral("lblstatus"));
    QVERIFY(status);
    amb->plataforma.respostas << Resposta::Sim << Resposta::Sim;
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F7);
    QTRY_COMPARE_WITH_TIMEOUT(status->text(), QStringLiteral("Modificando Registro"), 10000);
  }

  // Several windows open, the operator back in one of them by a click on
  // its colour box, the search opened there and left by "Sair": the
  // keyboard goes back to that window and box, and a key typed reaches it.
  void focoVoltaAJanelaDaBusca() {
    Frmprincipal* p = abreprincipalcomtodasaspermissoes();
    p->item(QStringLiteral("mnucadastroveiculos"))->trigger();
    auto* w = janelas::existente<Frmcadastroveiculos>(QStringLiteral("frmcadastroveiculos"));
    QVERIFY(w);
    QTRY_VERIFY_WITH_TIMEOUT(w->isAncestorOf(QApplication::focusWidget()), 10000);
    for (const char* menu : {"mnuclientes", "mnucadastrofornecedores"}) {
      p->item(QString::fromLatin1(menu))->trigger();
      QTRY_VERIFY_WITH_TIMEOUT(
          janelas::areamdi()->activeSubWindow() && janelas::areamdi()->activeSubWindow()->widget() != w &&
              janelas::areamdi()->activeSubWindow()->widget()->isAncestorOf(QApplication::focusWidget()),
          10000);
    }
    QTest::mouseClick(w->txtcor, Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), w->txtcor, 10000);
    QCOMPARE(janelas::areamdi()->activeSubWindow()->widget(), w);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F4);
    Frmlocaliza* f = janelas::existente<Frmlocaliza>(QStringLiteral("frmlocaliza"));
    QVERIFY(f);
    QTRY_VERIFY_WITH_TIMEOUT(f->isAncestorOf(QApplication::focusWidget()), 10000);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::AltModifier);
    QTRY_VERIFY_WITH_TIMEOUT(!janelas::existente<Frmlocaliza>(QStringLiteral("frmlocaliza")), 10000);
    QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), w->txtcor, 10000);
    QCOMPARE(janelas::areamdi()->activeSubWindow(), w->parentWidget());
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("x"));
    QCOMPARE(w->txtcor->text(), QStringLiteral("x"));
  }
};

PARVELA_TESTE_TELA(TesteEscolhidaNaBusca)
#include "test_escolhidanabusca.moc"
