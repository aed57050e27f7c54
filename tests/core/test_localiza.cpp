// The search window: opening by kind, its state across openings, the
// queries of each option and kind, keys and sorting, and the hand-back of
// the chosen code through the receivers core offers (a registration window
// shows the record, a box takes the code) and the permission asked first.
#include <QApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QThread>
#include <QToolBar>
#include <QTreeWidget>
#include <QtTest>
#include <atomic>
#include <cstdlib>
#include <memory>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "core/banco.h"
#include "core/consultas.h"
#include "core/frmlocaliza.h"
#include "core/funcoeslocaliza.h"
#include "core/janelas.h"
#include "core/ordemcolacao.h"
#include "tests/cashbox/outrobalcao.h"
#include "tests/support/ambiente.h"
#include "tests/support/devolucoes.h"

using devolucoes::Cadastro;
using devolucoes::chamadas;
using devolucoes::destino;
using devolucoes::Mensalidades;
using devolucoes::registraChamada;
using devolucoes::registraRotina;
using devolucoes::rotinas;
using funcoeslocaliza::Devolucao;

namespace {

// The search opened by a caller that takes nothing back; the choice is the
// work of the caller's window.
void abrelocaliza(const QString& nome, int tipo) { funcoeslocaliza::abrelocaliza(nome, tipo, {nome, {}}); }

void descarta() {
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QCoreApplication::processEvents();
}

// A registration window showing the chosen record, as those windows hand it.
Devolucao cadastro(const QString& nome) { return {nome, funcoeslocaliza::carregaregistro(janelas::existente(nome))}; }

// The search opened for a registration window that shows the chosen
// record, as those windows open it.
void abrecadastro(const QString& nome, int tipo) {
  funcoeslocaliza::abrelocaliza(nome, tipo, {nome, funcoeslocaliza::carregaregistro(janelas::existente(nome))});
}

// The operator window is built: its loader is always there.
class Operadores : public Cadastro {
  Q_OBJECT
 public:
  Operadores()
      : Cadastro(QStringLiteral("frmcadastrooperadores"), {"txtcodigo"},
                 QStringLiteral("frmcadastrooperadores.carregaoperadorcodigo")) {}
  void carregaregistrocodigo(const QString& codigo) override {
    chamadas() << QStringLiteral("frmcadastrooperadores.carregaoperadorcodigo|") + codigo;
  }
};

// Destinations registered under the system's names, as their issues will.
const bool registradas = [] {
  janelas::registra("frmcadastroveiculos", [] {
    return new Cadastro("frmcadastroveiculos", {"txtcodigo", "txtcodigocliente"},
                        "funcoescadastroveiculos.carregaveiculocodigo");
  });
  // The client window has its loader only once a test gives the routine.
  janelas::registra("frmcadastroclientes", []() -> QWidget* {
    const QString carregador = QStringLiteral("funcoescadastroclientes.carregaclientecodigo");
    if (!rotinas().contains(carregador)) return destino("frmcadastroclientes", {"txtcodigo"});
    return new Cadastro("frmcadastroclientes", {"txtcodigo"}, carregador);
  });
  janelas::registra("frmcadastrooperadores", [] { return new Operadores; });
  janelas::registra("frmrelatorios", [] { return destino("frmrelatorios", {"txtcodigooperador"}); });
  janelas::registra("frmcadastrofornecedores", [] { return destino("frmcadastrofornecedores", {"txtcodigo"}); });
  for (const char* n : {"frmentrada", "frmacesso"})
    janelas::registra(QString::fromLatin1(n), [n] {
      return destino(QString::fromLatin1(n), {"lblcodigocliente", "lblnomecliente", "Framecliente"});
    });
  janelas::registra("frmcadastromensalidades", [] { return new Mensalidades; });
  // The search reaches these by the interface they offer.
  janelas::oferece<JanelaMensalidades>(QStringLiteral("frmcadastromensalidades"));
  janelas::oferece<JanelaVeiculos>(QStringLiteral("frmcadastroveiculos"));
  janelas::oferece<JanelaClientes>(QStringLiteral("frmcadastroclientes"));
  janelas::oferece<JanelaPrincipal>(QStringLiteral("frmprincipal"));
  return true;
}();

}  // namespace

class TestLocaliza : public QObject {
  Q_OBJECT
  std::unique_ptr<AmbienteTeste> amb;
  devolucoes::ClientesTeste clientes_;
  devolucoes::VeiculosTeste veiculos_;
  devolucoes::PatioTeste patio_;
  devolucoes::MensalistasTeste mensalistas_;

  Frmlocaliza* busca() { return janelas::existente<Frmlocaliza>(QStringLiteral("frmlocaliza")); }

  // The vehicle search opened for a caller whose receiver keeps every code
  // handed back; nullptr when it did not become the active window.
  Frmlocaliza* buscaveiculos(QStringList& devolvidos) {
    funcoeslocaliza::abrelocaliza(
        QStringLiteral("frmchamadora"), 1,
        {QStringLiteral("frmchamadora"), [&devolvidos](const consultaslocaliza::Escolhida& escolhida) {
           const QString codigo = escolhida.codigo();
           devolvidos << codigo;
           return true;
         }});
    Frmlocaliza* f = busca();
    return QTest::qWaitForWindowActive(f) ? f : nullptr;
  }

  // The clients window's search, opened and run with Enter in its name box,
  // as an operator starts it; nullptr when it did not take the keyboard.
  Frmlocaliza* buscaclientespeloteclado() {
    registraChamada("funcoescadastroclientes.carregaclientecodigo");
    janelas::instancia("frmcadastroclientes");
    abrecadastro(QStringLiteral("frmcadastroclientes"), 2);
    Frmlocaliza* f = busca();
    if (!f || !QTest::qWaitForWindowActive(f)) return nullptr;
    if (!QTest::qWaitFor([f] { return f->txtnome->hasFocus(); }, 5000)) return nullptr;
    QTest::keyClick(f->txtnome, Qt::Key_Return);
    return f;
  }

  void fixture() {
    QSqlDatabase db = amb->cadastros();
    // No payment method, not even the one a new data folder starts with.
    banco::executa(db, QStringLiteral("DELETE FROM pagamentos"));
    auto ins = [&](const char* tabela, const QVariantMap& campos) { banco::insere(db, tabela, campos); };
    ins("veiculos", {{"codigo", "00001"}, {"placa", "ABC1234"}, {"barras", "789"}, {"nome", "Carro A"},
                     {"tel", "2199"}, {"nascimento", "01/01/1990"}});
    ins("veiculos", {{"codigo", "00010"}, {"placa", "XYZ9876"}, {"tel", "3121"}});
    ins("veiculos", {{"codigo", "00012"}, {"placa", "ABD0001"}});
    ins("veiculos", {{"codigo", "00020"}});  // no plate at all
    ins("clientes", {{"codigo", "00001"}, {"razaosocial", "José d'Ávila"}, {"cnpj", "123.456.789-00"},
                     {"tel", "(21) 5555-1234"}, {"versao", "10/10/1980"}});
    ins("clientes", {{"codigo", "00010"}, {"razaosocial", "Maria"}});
    ins("clientes", {{"codigo", "00012"}, {"razaosocial", "Transportes O'Brien"}});
    ins("operadores", {{"codigo", "00001"}, {"nome", "Ana"}});
    ins("operadores", {{"codigo", "00002"}, {"nome", "Bruno"}});
    ins("mensalidades", {{"codigo", "00001"},
                         {"serial", "ABC1234"},
                         {"nomecliente", "José d'Ávila"},
                         {"descricao", "plano A"},
                         {"vencimento", "05"}});
    ins("mensalidades", {{"codigo", "00011"}, {"serial", "XYZ9876"}, {"nomecliente", "Maria"}, {"vencimento", "10"}});
    ins("mensal", {{"codigo", "00001/26"}, {"diavencimento", "05"}, {"nome", "José"}});
  }

  // Every row of the list as it shows it when it comes into view
  // ("text|code|third"), each read now: a row found gone then leaves the
  // list, a moment later.
  QStringList linhas() {
    QStringList r;
    ListaLocaliza* l = busca()->lista;
    l->modelo()->garante(0, l->linhas() - 1, true);
    const auto saiu = [l] {
      for (int i = 0; i < l->linhas(); ++i)
        if (l->modelo()->perdida(i)) return false;
      return true;
    };
    if (!QTest::qWaitFor(saiu, 5000)) return {QStringLiteral("linhas perdidas ficaram na lista")};
    for (int i = 0; i < l->linhas(); ++i) {
      QStringList c;
      for (int k = 0; k < l->colunas(); ++k) c << l->texto(i, k);
      r << c.join(QLatin1Char('|'));
    }
    return r;
  }

  QStringList cabecalhos() {
    QStringList r;
    ListaLocaliza* l = busca()->lista;
    for (int k = 0; k < l->colunas(); ++k) r << l->cabecalho(k);
    return r;
  }

  // One row chosen in an open search window, as the operator would pick it.
  void escolhe(const QString& nome, int tipo, const QString& codigo, Devolucao devolucao) {
    funcoeslocaliza::abrelocaliza(nome, tipo, std::move(devolucao));
    Frmlocaliza* f = busca();
    f->lista->escolhe(f->lista->acrescenta({QStringLiteral("texto"), codigo}));
    f->cmdselecionado->click();
  }

 private slots:
  void init() {
    amb = std::make_unique<AmbienteTeste>();
    chamadas().clear();
    rotinas().clear();
    consultas::instala(&clientes_);
    consultas::instala(&veiculos_);
    consultas::instala(&patio_);
    consultas::instala(&mensalistas_);
  }
  void cleanup() {
    for (const char* n : {"frmlocaliza", "frmcadastroveiculos", "frmcadastroclientes", "frmcadastrooperadores",
                          "frmrelatorios", "frmcadastrofornecedores", "frmentrada", "frmacesso",
                          "frmcadastromensalidades"})
      janelas::fecha(QString::fromLatin1(n));
    descarta();
    rotinas().clear();
    consultas::instala(static_cast<ConsultasClientes*>(nullptr));
    consultas::instala(static_cast<ConsultasVeiculos*>(nullptr));
    consultas::instala(static_cast<ConsultasPatio*>(nullptr));
    consultas::instala(static_cast<ConsultasMensalistas*>(nullptr));
    amb.reset();
  }

  void primeiraAberturaPorTipo_data() {
    QTest::addColumn<int>("tipo");
    QTest::addColumn<QString>("titulo");
    QTest::addColumn<QString>("destino");
    QTest::addColumn<bool>("novo");
    QTest::addColumn<QStringList>("opcoes");  // visible options with their captions
    QTest::addColumn<QString>("coluna1");
    const QStringList todas{"Parte do &Nome", "&Código", "Código de &Barras", "&Telefone", "&Data de Nascimento"};
    QTest::newRow("operadores") << 3 << "Busca de Operadores" << "Cadastro de Operadores" << false << todas << "Nome";
    QTest::newRow("relatorios") << 4 << "Busca de Operadores" << "Relatórios" << false << todas << "Nome";
    QTest::newRow("veiculos") << 1 << "Busca de Veículos" << "Cadastro de Veículos" << true
                              << QStringList{"Placa", "&Código"} << "Placa";
    QStringList clientes = todas;
    clientes[2] = "CPF";
    QTest::newRow("clientes") << 2 << "Busca de Clientes" << "Cadastro de Clientes" << true << clientes << "Nome";
    QStringList mensalistas = todas;
    mensalistas[2] = "Vencimento:";
    QTest::newRow("mensalistas") << 5 << "Busca de Mensalistas" << "Cadastro de Mensalistas" << false
                                 << mensalistas << "Nome";
    QTest::newRow("estorno") << 52 << "Busca de Mensalistas" << "Cadastro de Mensalistas" << false << mensalistas
                             << "Nome";
    // Kind 6 now serves payment methods and 7 suppliers; a kind nobody
    // serves keeps the window as it loaded.
    QTest::newRow("tipo 9") << 9 << "Buscar ..."
                            << "Janela de Destino" << false << todas << "Nome";
    QTest::newRow("pagamentos") << 6 << "Busca de Formas de Pagamento"
                                << "Cadastro de Formas de Pagamento" << false
                                << QStringList{"Parte do &Nome", "&Código"} << "Nome";
    QTest::newRow("fornecedores") << 7 << "Busca de Fornecedores"
                                  << "Cadastro de Fornecedores" << false << QStringList{"Parte do &Nome", "&Código"}
                                  << "Nome";
  }
  void primeiraAberturaPorTipo() {
    QFETCH(int, tipo);
    QFETCH(QString, titulo);
    QFETCH(QString, destino);
    QFETCH(bool, novo);
    QFETCH(QStringList, opcoes);
    QFETCH(QString, coluna1);
    abrelocaliza(QStringLiteral("frmchamadora"), tipo);
    Frmlocaliza* f = busca();
    QVERIFY(f);
    QCOMPARE(f->windowTitle(), QStringLiteral("Localizador Parvela"));
    QCOMPARE(f->lbltitulo->text(), titulo);
    QCOMPARE(f->lbldestino->text(), destino);
    QCOMPARE(f->cmdnovocadastro->isHidden(), !novo);
    QCOMPARE(f->lblnomedoform->text(), QStringLiteral("frmchamadora"));
    QCOMPARE(f->lbltipo->text(), QString::number(tipo));
    QCOMPARE(f->lblcodigorecibo->text(), QStringLiteral("000"));
    QStringList visiveis;
    for (QRadioButton* o : f->optopcao)
      if (!o->isHidden()) visiveis << o->text();
    QCOMPARE(visiveis, opcoes);
    QVERIFY(f->optopcao[0]->isChecked());
    QCOMPARE(cabecalhos(), (QStringList{coluna1, "Código"}));
  }

  // An open window opened again for the same caller and kind keeps what the
  // operator left in it; for another kind, only the typed text and the
  // context stay: the rows, the choice and the options are the new kind's.
  void reaberturaMantemOEstado() {
    fixture();
    abrelocaliza(QStringLiteral("frmcadastroveiculos"), 1);
    Frmlocaliza* f = busca();
    f->txtnome->setText("AB");
    f->optopcao[1]->setChecked(true);
    f->optopcao[0]->setChecked(true);
    f->cmdbuscar->click();
    QCOMPARE(f->lista->linhas(), 2);
    f->lista->escolhe(1);
    f->lblcodigorecibo->setText("00007/26");

    abrelocaliza(QStringLiteral("frmcadastroveiculos"), 1);
    QCOMPARE(busca(), f);
    QCOMPARE(f->lista->linhas(), 2);
    QCOMPARE(f->lista->linhaatual(), 1);
    QVERIFY(f->lista->escolhida());
    QCOMPARE(f->optopcao[0]->text(), QStringLiteral("Placa"));
    for (int i : {2, 3, 4}) QVERIFY(f->optopcao[i]->isHidden());

    abrelocaliza(QStringLiteral("frmcadastroclientes"), 2);
    QCOMPARE(busca(), f);
    QCOMPARE(f->lbltitulo->text(), QStringLiteral("Busca de Clientes"));
    QCOMPARE(f->lbldestino->text(), QStringLiteral("Cadastro de Clientes"));
    QCOMPARE(f->optopcao[0]->text(), QStringLiteral("Parte do &Nome"));
    QCOMPARE(f->optopcao[2]->text(), QStringLiteral("CPF"));
    for (int i : {2, 3, 4}) QVERIFY(!f->optopcao[i]->isHidden());
    QCOMPARE(cabecalhos(), (QStringList{"Nome", "Código"}));
    QCOMPARE(f->lista->linhas(), 0);
    QCOMPARE(f->lista->linhaatual(), -1);
    QCOMPARE(f->txtnome->text(), QStringLiteral("AB"));
    QCOMPARE(f->lblcodigorecibo->text(), QStringLiteral("00007/26"));
    QVERIFY(!f->cmdnovocadastro->isHidden());

    abrelocaliza(QStringLiteral("frmcadastrooperadores"), 3);
    QVERIFY(f->cmdnovocadastro->isHidden());

    // Closing unloads it: the next opening starts afresh.
    f->cmdsair->click();
    descarta();
    QVERIFY(!busca());
    abrelocaliza(QStringLiteral("frmcadastroclientes"), 2);
    QCOMPARE(busca()->optopcao[0]->text(), QStringLiteral("Parte do &Nome"));
    QVERIFY(!busca()->optopcao[3]->isHidden());
    QCOMPARE(busca()->lista->linhas(), 0);
    QCOMPARE(busca()->lblcodigorecibo->text(), QStringLiteral("000"));

    // Another caller's opening changes the kind of the same window.
    abrelocaliza(QStringLiteral("frmprincipal"), 52);
    QCOMPARE(busca()->lbltitulo->text(), QStringLiteral("Busca de Mensalistas"));
    QCOMPARE(busca()->lbltipo->text(), QStringLiteral("52"));
  }

  // The search opened again for another kind or another receiver of the
  // same window: the rows of the search before are gone, with their choice,
  // and Enter hands nothing to the new receiver; opened again for the same
  // one, the row chosen is handed to it.
  void reaberturaParaOutroDestino_data() {
    QTest::addColumn<QString>("nome1");
    QTest::addColumn<int>("tipo1");
    QTest::addColumn<QString>("qual1");
    QTest::addColumn<QString>("nome2");
    QTest::addColumn<int>("tipo2");
    QTest::addColumn<QString>("qual2");
    QTest::addColumn<QString>("devolvido");  // "": nothing handed back
    QTest::newRow("veículo, depois o dono") << "frmcadastroveiculos" << 1 << ""
                                            << "frmcadastroveiculos" << 2 << ""
                                            << "";
    QTest::newRow("operador, depois relatórios") << "frmcadastrooperadores" << 3 << ""
                                                 << "frmrelatorios" << 4 << ""
                                                 << "";
    QTest::newRow("contrato, depois recebimento") << "frmcadastromensalidades" << 5 << ""
                                                  << "frmcadastromensalidades" << 5 << "recebimento"
                                                  << "";
    QTest::newRow("cliente, depois o dono") << "frmcadastroclientes" << 2 << ""
                                            << "frmcadastroveiculos" << 2 << ""
                                            << "";
    QTest::newRow("o dono de novo") << "frmcadastroveiculos" << 2 << ""
                                    << "frmcadastroveiculos" << 2 << ""
                                    << "00001";
  }
  void reaberturaParaOutroDestino() {
    QFETCH(QString, nome1);
    QFETCH(int, tipo1);
    QFETCH(QString, qual1);
    QFETCH(QString, nome2);
    QFETCH(int, tipo2);
    QFETCH(QString, qual2);
    QFETCH(QString, devolvido);
    fixture();
    funcoeslocaliza::abrelocaliza(nome1, tipo1, {nome1, {}, qual1});
    Frmlocaliza* f = busca();
    QVERIFY(QTest::qWaitForWindowActive(f));
    QTRY_VERIFY(f->txtnome->hasFocus());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTRY_VERIFY(f->lista->linhas() > 0);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QTRY_VERIFY(f->lista->hasFocus());
    QVERIFY(f->lista->escolhida());

    QLineEdit caixa;
    funcoeslocaliza::abrelocaliza(nome2, tipo2, {nome2, funcoeslocaliza::escreve(&caixa, tipo2), qual2});
    QCOMPARE(busca(), f);
    QCOMPARE(f->lista->linhas() > 0, !devolvido.isEmpty());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(caixa.text(), devolvido);
    descarta();
    QCOMPARE(busca() == nullptr, !devolvido.isEmpty());
  }

  void consultas_data() {
    QTest::addColumn<int>("tipo");
    QTest::addColumn<int>("opcao");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QStringList>("esperado");
    QTest::addColumn<QStringList>("colunas");
    const QStringList placa{"Placa", "Código"};
    const QStringList nome{"Nome", "Código"};
    QTest::newRow("placa parte") << 1 << 0 << "AB" << QStringList{"ABC1234|00001", "ABD0001|00012"} << placa;
    QTest::newRow("placa vazio lista todos") << 1 << 0 << ""
                                             << QStringList{"ABC1234|00001", "XYZ9876|00010", "ABD0001|00012"}
                                             << placa;
    QTest::newRow("percent e curinga") << 1 << 0 << "A%1" << QStringList{"ABC1234|00001", "ABD0001|00012"}
                                       << placa;
    QTest::newRow("nome com aspa") << 2 << 0 << "d'Á" << QStringList{"José d'Ávila|00001"} << nome;
    QTest::newRow("so a aspa") << 2 << 0 << "'" << QStringList{"José d'Ávila|00001", "Transportes O'Brien|00012"}
                               << nome;
    QTest::newRow("sql na busca") << 2 << 0 << "x' OR '1'='1" << QStringList{} << nome;
    QTest::newRow("operador nome") << 3 << 0 << "an" << QStringList{"Ana|00001"} << nome;
    // Case and accents do not count, as a Portuguese reader expects.
    QTest::newRow("sem acento acha acentuado") << 2 << 0 << "jose d'avila" << QStringList{"José d'Ávila|00001"}
                                               << nome;
    QTest::newRow("maiusculas acentuadas") << 2 << 0 << "JOSÉ" << QStringList{"José d'Ávila|00001"} << nome;
    QTest::newRow("mensalista sem acento") << 5 << 0 << "jose" << QStringList{"ABC1234 - José d'Ávila|00001"}
                                           << nome;
    QTest::newRow("mensalista nome") << 5 << 0 << "Jos" << QStringList{"ABC1234 - José d'Ávila|00001"} << nome;
    QTest::newRow("codigo um caractere") << 1 << 1 << "1" << QStringList{} << placa;
    QTest::newRow("codigo contem") << 1 << 1 << "01"
                                   << QStringList{"ABC1234|00001", "XYZ9876|00010", "ABD0001|00012"} << placa;
    QTest::newRow("codigo prefixo") << 2 << 1 << "0" << QStringList{"José d'Ávila|00001", "Maria|00010",
                                                                     "Transportes O'Brien|00012"}
                                    << nome;
    QTest::newRow("codigo operador") << 4 << 1 << "2" << QStringList{} << nome;
    QTest::newRow("codigo mensalista contem") << 52 << 1 << "1" << QStringList{"plano A|00001", "|00011"} << nome;
    QTest::newRow("barras inteiro") << 1 << 2 << "789" << QStringList{"Carro A|00001|789"}
                                    << QStringList{"Placa", "Código", "Barras"};
    QTest::newRow("barras parte nada") << 1 << 2 << "78" << QStringList{}
                                       << QStringList{"Placa", "Código", "Barras"};
    QTest::newRow("cpf") << 2 << 2 << "456" << QStringList{"José d'Ávila|00001|123.456.789-00"}
                         << QStringList{"Nome", "Código", "CPF"};
    QTest::newRow("vencimento 5 nao e 05") << 5 << 2 << "5" << QStringList{}
                                           << QStringList{"Nome", "Código", "Vencimento"};
    QTest::newRow("vencimento 05") << 5 << 2 << "05" << QStringList{"ABC1234 - José d'Ávila|00001|05"}
                                   << QStringList{"Nome", "Código", "Vencimento"};
    QTest::newRow("operador barras nada") << 3 << 2 << "" << QStringList{} << nome;
    QTest::newRow("telefone veiculo prefixo") << 1 << 3 << "2" << QStringList{"Carro A|00001|"}
                                              << QStringList{"Placa", "Código", "Telefone"};
    QTest::newRow("telefone cliente") << 2 << 3 << "5555" << QStringList{"José d'Ávila|00001|(21) 5555-1234"}
                                      << QStringList{"Nome", "Código", "Telefone"};
    QTest::newRow("telefone operador") << 3 << 3 << "1" << QStringList{}
                                       << QStringList{"Nome", "Código", "Telefone"};
    QTest::newRow("pis veiculo") << 1 << 4 << "1990" << QStringList{"Carro A|00001|"}
                                 << QStringList{"Placa", "Código", "PIS"};
    QTest::newRow("nascimento cliente") << 2 << 4 << "1980" << QStringList{"José d'Ávila|00001|10/10/1980"}
                                        << QStringList{"Nome", "Código", "Nascimento"};
    QTest::newRow("tipo 6 nada") << 6 << 0 << "" << QStringList{} << nome;
    QTest::newRow("tipo 6 telefone") << 6 << 3 << "" << QStringList{} << QStringList{"Nome", "Código", "Telefone"};
  }
  void consultas() {
    QFETCH(int, tipo);
    QFETCH(int, opcao);
    QFETCH(QString, texto);
    QFETCH(QStringList, esperado);
    QFETCH(QStringList, colunas);
    fixture();
    abrelocaliza(QStringLiteral("frmchamadora"), tipo);
    Frmlocaliza* f = busca();
    f->txtnome->setText(texto);
    f->optopcao[opcao]->setChecked(true);  // hidden options run too
    f->cmdbuscar->click();
    QCOMPARE(linhas(), esperado);
    QCOMPARE(cabecalhos(), colunas);
    QVERIFY(amb->plataforma.mensagens.isEmpty());
  }

  // A plate is found in any spelling, typed in the window and searched with
  // Enter: older rows hold it with a separator or in small letters beside the
  // plate as the counter stores it; a text that is no whole plate finds what
  // it found before, wildcards included.
  void placaEmQualquerGrafia_data() {
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QStringList>("esperado");
    const QStringList xyz{"XYZ9876|00010", "XYZ-9876|00030", "xyz9876|00031", "xyz 98.76|00033"};
    QTest::newRow("como guardada") << "XYZ9876" << xyz;
    QTest::newRow("com traço e minúsculas") << "xyz-9876" << xyz;
    QTest::newRow("uma parte") << "YZ98" << xyz;
    QTest::newRow("parte com traço") << "Z-98" << xyz;
    QTest::newRow("parte com espaço") << "z 9876" << xyz;
    QTest::newRow("curinga por cento") << "X%6" << xyz;
    QTest::newRow("curinga no traço") << "XYZ_9876" << QStringList{"XYZ-9876|00030"};
    QTest::newRow("letras") << "abc" << QStringList{"ABC1234|00001", "abc-1234|00032"};
    QTest::newRow("placa antiga") << "ABC1234" << QStringList{"ABC1234|00001", "abc-1234|00032"};
    QTest::newRow("nenhuma") << "QZQZ" << QStringList{};
  }
  void placaEmQualquerGrafia() {
    QFETCH(QString, texto);
    QFETCH(QStringList, esperado);
    fixture();
    QSqlDatabase db = amb->cadastros();
    for (const auto& [codigo, placa] : {std::pair{"00030", "XYZ-9876"}, std::pair{"00031", "xyz9876"},
                                        std::pair{"00032", "abc-1234"}, std::pair{"00033", "xyz 98.76"}})
      banco::insere(db, QStringLiteral("veiculos"),
                    {{QStringLiteral("codigo"), QString::fromLatin1(codigo)},
                     {QStringLiteral("placa"), QString::fromLatin1(placa)}});
    abrelocaliza(QStringLiteral("frmcadastroveiculos"), 1);
    Frmlocaliza* f = busca();
    QVERIFY(QTest::qWaitForWindowActive(f));
    QTRY_VERIFY(f->txtnome->hasFocus());
    QTest::keyClicks(QApplication::focusWidget(), texto);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(linhas(), esperado);
    QVERIFY(amb->plataforma.mensagens.isEmpty());
  }

  // Every kind the window offers, typed and searched with Enter: an empty
  // text lists every row holding the field, in table order; a part of it,
  // a text in another spelling and a text nothing holds list what they
  // always listed. The arrows then reach the rows and Enter hands the code
  // of the row stood on back to the window that opened the search.
  void listaEDevolucaoPeloTeclado_data() {
    QTest::addColumn<int>("tipo");
    QTest::addColumn<int>("opcao");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QStringList>("esperado");
    QTest::addColumn<int>("descidas");  // arrows after the one that reaches the first row
    const QStringList veiculos{"ABC1234|00001", "XYZ9876|00010", "ABD0001|00012", "XYZ-9876|00030",
                               "abc-1234|00032"};
    QTest::newRow("veículos vazio") << 1 << 0 << "" << veiculos << 4;
    QTest::newRow("veículos parte") << 1 << 0 << "AB" << QStringList{"ABC1234|00001", "ABD0001|00012", "abc-1234|00032"}
                                    << 2;
    QTest::newRow("veículos outra grafia") << 1 << 0 << "xyz-98" << QStringList{"XYZ9876|00010", "XYZ-9876|00030"}
                                           << 1;
    QTest::newRow("veículos nada") << 1 << 0 << "QZQZ" << QStringList{} << 0;
    QTest::newRow("veículos código vazio") << 1 << 1 << "" << QStringList{veiculos.mid(0, 3)} + QStringList{"|00020"} +
                                                                 veiculos.mid(3)
                                           << 3;
    QTest::newRow("veículos código prefixo") << 1 << 1 << "0" << QStringList{veiculos.mid(0, 3)} +
                                                                     QStringList{"|00020"} + veiculos.mid(3)
                                             << 0;
    const QStringList clientes{"José d'Ávila|00001", "Maria|00010", "Transportes O'Brien|00012"};
    QTest::newRow("clientes vazio") << 2 << 0 << "" << clientes << 2;
    QTest::newRow("clientes parte") << 2 << 0 << "Mar" << QStringList{"Maria|00010"} << 0;
    QTest::newRow("clientes sem acento") << 2 << 0 << "JOSE D'AVILA" << QStringList{"José d'Ávila|00001"} << 0;
    QTest::newRow("clientes nada") << 2 << 0 << "zzz" << QStringList{} << 0;
    QTest::newRow("clientes telefone vazio") << 2 << 3 << "" << QStringList{"José d'Ávila|00001|(21) 5555-1234"} << 0;
    QTest::newRow("operadores vazio") << 3 << 0 << "" << QStringList{"Ana|00001", "Bruno|00002"} << 1;
    QTest::newRow("relatórios parte") << 4 << 0 << "run" << QStringList{"Bruno|00002"} << 0;
    QTest::newRow("mensalistas vazio") << 5 << 0 << ""
                                       << QStringList{"ABC1234 - José d'Ávila|00001", "XYZ9876 - Maria|00011"} << 1;
    QTest::newRow("estorno nada") << 52 << 0 << "qzqz" << QStringList{} << 0;
    QTest::newRow("mensalistas vencimento") << 5 << 2 << "05" << QStringList{"ABC1234 - José d'Ávila|00001|05"} << 0;
    QTest::newRow("pagamentos vazio") << 6 << 0 << "" << QStringList{"Dinheiro|01", "Cheque|02"} << 1;
    QTest::newRow("pagamentos código") << 6 << 1 << "02" << QStringList{"Cheque|02"} << 0;
    QTest::newRow("fornecedores vazio") << 7 << 0 << "" << QStringList{"Ótica Sul|00001", "Papelaria|00002"} << 1;
    QTest::newRow("fornecedores sem acento") << 7 << 0 << "otica" << QStringList{"Ótica Sul|00001"} << 0;
    QTest::newRow("fornecedores nada") << 7 << 0 << "zzz" << QStringList{} << 0;
  }
  void listaEDevolucaoPeloTeclado() {
    QFETCH(int, tipo);
    QFETCH(int, opcao);
    QFETCH(QString, texto);
    QFETCH(QStringList, esperado);
    QFETCH(int, descidas);
    fixture();
    QSqlDatabase db = amb->cadastros();
    for (const auto& [codigo, placa] : {std::pair{"00030", "XYZ-9876"}, std::pair{"00032", "abc-1234"}})
      banco::insere(db, QStringLiteral("veiculos"),
                    {{QStringLiteral("codigo"), QString::fromLatin1(codigo)},
                     {QStringLiteral("placa"), QString::fromLatin1(placa)}});
    banco::insere(db, QStringLiteral("pagamentos"), {{"codigo", "01"}, {"descricao", "Dinheiro"}});
    banco::insere(db, QStringLiteral("pagamentos"), {{"codigo", "02"}, {"descricao", "Cheque"}});
    banco::insere(db, QStringLiteral("fornecedores"), {{"codigo", "00001"}, {"razaosocial", QStringLiteral("Ótica Sul")}});
    banco::insere(db, QStringLiteral("fornecedores"), {{"codigo", "00002"}, {"razaosocial", "Papelaria"}});
    QStringList devolvidos;
    funcoeslocaliza::abrelocaliza(
        QStringLiteral("frmchamadora"), tipo,
        {QStringLiteral("frmchamadora"), [&devolvidos](const consultaslocaliza::Escolhida& escolhida) {
           const QString codigo = escolhida.codigo();
           devolvidos << codigo;
           return true;
         }});
    Frmlocaliza* f = busca();
    QVERIFY(QTest::qWaitForWindowActive(f));
    QTRY_VERIFY(f->txtnome->hasFocus());
    f->optopcao[opcao]->setChecked(true);
    QTest::keyClicks(QApplication::focusWidget(), texto);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(linhas(), esperado);
    QVERIFY(f->listacompleta());
    QVERIFY(amb->plataforma.mensagens.isEmpty());
    if (esperado.isEmpty()) {
      // Nothing to stand on: the arrows stay in the box, Enter searches again.
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
      QVERIFY(f->txtnome->hasFocus());
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
      QVERIFY(devolvidos.isEmpty());
      QVERIFY(busca());
      return;
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QTRY_VERIFY(f->lista->hasFocus());
    for (int i = 0; i < descidas; ++i) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(devolvidos, QStringList{esperado.at(descidas).section(QLatin1Char('|'), 1, 1)});
    descarta();
    QVERIFY(!busca());
  }

  // Rows of a kind in a number that fills many screens, each as the list
  // shows it ("text|code"), in table order: codes out of table order, texts
  // repeated, some in an older spelling and one in thirty without the
  // searched field (which the empty search leaves out).
  QStringList muitas(int tipo, int total) {
    QSqlDatabase db = amb->cadastros();
    QStringList mostradas;
    banco::Transacao t(db);
    for (int i = 0; i < total; ++i) {
      const QString codigo = QStringLiteral("%1").arg((i * 7919) % 100000, 5, 10, QLatin1Char('0'));
      QString texto = QStringLiteral("%1%2%3").arg(QChar('A' + i % 7)).arg(QChar('B' + i % 5)).arg(QChar('C' + i % 3)) +
                      QStringLiteral("%1").arg(i % 400, 4, 10, QLatin1Char('0'));
      if (i % 11 == 0) texto = texto.left(3).toLower() + QLatin1Char('-') + texto.mid(3);
      const bool sem = i % 30 == 0;
      if (tipo == 1) {
        QVariantMap campos{{QStringLiteral("codigo"), codigo}};
        if (!sem) campos.insert(QStringLiteral("placa"), texto);
        banco::insere(db, QStringLiteral("veiculos"), campos);
      } else if (tipo == 2) {
        QVariantMap campos{{QStringLiteral("codigo"), codigo},
                           {QStringLiteral("tel"), QStringLiteral("9%1").arg(i % 7)}};
        if (!sem) campos.insert(QStringLiteral("razaosocial"), QStringLiteral("Cliente ") + texto);
        banco::insere(db, QStringLiteral("clientes"), campos);
        texto = QStringLiteral("Cliente ") + texto;
      } else {
        QVariantMap campos{{QStringLiteral("codigo"), codigo}};
        if (!sem) {
          campos.insert(QStringLiteral("serial"), texto);
          campos.insert(QStringLiteral("nomecliente"), QStringLiteral("José %1").arg(i % 13));
        }
        banco::insere(db, QStringLiteral("mensalidades"), campos);
        texto = texto + QStringLiteral(" - José %1").arg(i % 13);
      }
      if (!sem) mostradas << texto + QLatin1Char('|') + codigo;
    }
    t.confirma();
    return mostradas;
  }

  // The rows in the order of the widget's own sort of a column (stable: ties
  // in table order), which the list's order must equal.
  // Rows for a case in table order and sorted by plate, each with a flag
  // named `coluna` true and false.
  static void ordemEDuasVias(const char* coluna, const char* sim, const char* nao) {
    QTest::addColumn<int>("coluna");
    QTest::addColumn<bool>(coluna);
    for (const int c : {-1, 0})
      for (const bool b : {false, true})
        QTest::newRow(qPrintable(
            QStringLiteral("%1, %2").arg(c < 0 ? QStringLiteral("ordem da tabela") : QStringLiteral("pela placa"),
                                         QString::fromUtf8(b ? sim : nao))))
            << c << b;
  }
  static QStringList ordenadas(const QStringList& linhas, int coluna) {
    if (coluna < 0) return linhas;
    QTreeWidget comparacao;
    comparacao.setColumnCount(2);
    for (const QString& l : linhas) new QTreeWidgetItem(&comparacao, l.split(QLatin1Char('|')));
    comparacao.sortItems(coluna, Qt::AscendingOrder);
    QStringList r;
    for (int i = 0; i < comparacao.topLevelItemCount(); ++i)
      r << comparacao.topLevelItem(i)->text(0) + QLatin1Char('|') + comparacao.topLevelItem(i)->text(1);
    return r;
  }

  // The rows on screen, each with its texts read.
  static bool visiveislidas(ListaLocaliza* l) {
    const QModelIndex primeira = l->indexAt(QPoint(1, 1));
    const QModelIndex ultima = l->indexAt(QPoint(1, l->viewport()->height() - 1));
    if (!primeira.isValid()) return false;
    const int ate = ultima.isValid() ? ultima.row() : l->linhas() - 1;
    for (int i = primeira.row(); i <= ate; ++i)
      if (!l->modelo()->lida(i)) return false;
    return true;
  }

  // A search of many screens, opened for a receiver that records the codes
  // handed back, sorted by `coluna` and run with Enter in its box.
  Frmlocaliza* buscamuitas(int tipo, int coluna, QStringList& devolvidos) {
    funcoeslocaliza::abrelocaliza(
        QStringLiteral("frmchamadora"), tipo,
        {QStringLiteral("frmchamadora"), [&devolvidos](const consultaslocaliza::Escolhida& escolhida) {
           const QString codigo = escolhida.codigo();
           devolvidos << codigo;
           return true;
         }});
    Frmlocaliza* f = busca();
    if (!QTest::qWaitForWindowActive(f)) return nullptr;
    if (coluna >= 0) f->lista->header()->sectionClicked(coluna);
    if (!QTest::qWaitFor([f] { return f->txtnome->hasFocus(); }, 5000)) return nullptr;
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    return f;
  }

  // A list longer than the window shows its first screen having read only
  // those rows; End, Ctrl+End or the scroll bar pulled to its end reach the
  // last row at once, in every kind and order, the bar spanning the whole
  // list, and only the rows shown are read. Enter then hands back the last
  // row's own code; Home and PageDown move among the rows as read.
  void fimChegaAUltimaLinha_data() {
    QTest::addColumn<int>("tipo");
    QTest::addColumn<int>("coluna");
    QTest::addColumn<QString>("modo");
    const struct {
      const char* nome;
      int tipo;
    } tipos[] = {{"veículos", 1}, {"clientes", 2}, {"mensalistas", 5}};
    const struct {
      const char* nome;
      int coluna;
    } ordens[] = {{"ordem da tabela", -1}, {"pelo texto", 0}, {"pelo código", 1}};
    const char* modos[] = {"End", "Ctrl+End", "barra"};
    int n = 0;
    for (const auto& t : tipos)
      for (const auto& o : ordens) {
        const QString m = QString::fromLatin1(modos[n++ % 3]);
        QTest::newRow(
            qPrintable(QStringLiteral("%1, %2, %3").arg(QString::fromUtf8(t.nome), QString::fromUtf8(o.nome), m)))
            << t.tipo << o.coluna << m;
      }
  }
  void fimChegaAUltimaLinha() {
    QFETCH(int, tipo);
    QFETCH(int, coluna);
    QFETCH(QString, modo);
    const QStringList esperadas = ordenadas(muitas(tipo, 3000), coluna);
    const int total = int(esperadas.size());
    QStringList devolvidos;
    Frmlocaliza* f = buscamuitas(tipo, coluna, devolvidos);
    QVERIFY(f);
    ListaLocaliza* l = f->lista;
    QTRY_VERIFY(l->linhas() > 0);
    // Its first screens read, no more.
    QVERIFY2(l->lidas() < total / 10, qPrintable(QString::number(l->lidas())));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QTRY_VERIFY(l->hasFocus());
    QCOMPARE(l->linhaatual(), 0);

    if (modo == QLatin1String("barra")) {
      QScrollBar* barra = l->verticalScrollBar();
      QTRY_COMPARE(l->linhas(), total);
      barra->setValue(barra->maximum());
      QTRY_VERIFY(l->indexAt(QPoint(1, l->viewport()->height() - 1)).row() == total - 1 ||
                  l->visualRect(l->modelo()->index(total - 1, 0)).bottom() < l->viewport()->height());
      QTRY_VERIFY(visiveislidas(l));
      const QRect ultima = l->visualRect(l->modelo()->index(total - 1, 0));
      QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, ultima.center());
    } else {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_End,
                      modo == QLatin1String("End") ? Qt::NoModifier : Qt::ControlModifier);
    }
    QTRY_COMPARE(l->linhaatual(), total - 1);
    QCOMPARE(l->linhas(), total);
    QVERIFY(f->listacompleta());
    QTRY_VERIFY(visiveislidas(l));
    // The bar spans the whole list: its positions and a page of rows.
    QScrollBar* barra = l->verticalScrollBar();
    QCOMPARE(barra->value(), barra->maximum());
    QVERIFY2(barra->maximum() + barra->pageStep() >= total - 1 && barra->maximum() < total,
             qPrintable(QStringLiteral("%1 %2").arg(barra->maximum()).arg(barra->pageStep())));
    QVERIFY2(l->lidas() < total / 5, qPrintable(QString::number(l->lidas())));
    QCOMPARE(l->texto(total - 1, 0) + QLatin1Char('|') + l->texto(total - 1, 1), esperadas.last());

    // Home and PageDown, from the focused list.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Home);
    QCOMPARE(l->linhaatual(), 0);
    QTRY_VERIFY(visiveislidas(l));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageDown);
    QVERIFY(l->linhaatual() > 1);
    QTRY_VERIFY(visiveislidas(l));
    QCOMPARE(l->texto(l->linhaatual(), 1), esperadas.at(l->linhaatual()).section(QLatin1Char('|'), 1));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);
    QCOMPARE(l->linhaatual(), total - 1);

    // The whole list, each row once, in the order of the whole.
    QCOMPARE(linhas(), esperadas);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(devolvidos, QStringList{esperadas.last().section(QLatin1Char('|'), 1)});
    descarta();
    QVERIFY(!busca());
  }

  // Far down, a header click: the same row, still chosen, then handed back.
  void cabecalhoLongeMantemALinha() {
    muitas(1, 3000);
    registraChamada("funcoescadastroveiculos.carregaveiculocodigo");
    janelas::instancia("frmcadastroveiculos");
    abrecadastro(QStringLiteral("frmcadastroveiculos"), 1);
    Frmlocaliza* f = busca();
    QVERIFY(QTest::qWaitForWindowActive(f));
    QTRY_VERIFY(f->txtnome->hasFocus());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QTRY_VERIFY(f->lista->hasFocus());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
    const int antes = f->lista->linhaatual();
    const QString codigo = f->lista->texto(antes, 1);
    QHeaderView* h = f->lista->header();
    QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, QPoint(h->sectionViewportPosition(0) + 5, h->height() / 2));
    // The click returns before the sorted list has come from its thread.
    QVERIFY(!f->lista->completa());
    QTRY_VERIFY(f->lista->completa() && f->lista->linhaatual() >= 0);
    QVERIFY(f->lista->linhaatual() != antes);
    QCOMPARE(f->lista->texto(f->lista->linhaatual(), 1), codigo);
    QVERIFY(f->lista->escolhida());
    QTRY_VERIFY(visiveislidas(f->lista));
    QVERIFY(f->lista->visualRect(f->lista->currentIndex()).intersects(f->lista->viewport()->rect()));
    QVERIFY2(f->lista->lidas() < 300, qPrintable(QString::number(f->lista->lidas())));
    QTRY_VERIFY(f->lista->hasFocus());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(chamadas(), QStringList{"funcoescadastroveiculos.carregaveiculocodigo|" + codigo});
    descarta();
  }

  // Another counter adds rows that sort before the one chosen, and deletes
  // one, between the list's load and Enter: Enter hands back the row shown.
  void outroBalcaoAntesDoEnter_data() {
    QTest::addColumn<int>("coluna");
    QTest::addColumn<bool>("depoisdofim");
    QTest::newRow("ordem da tabela, antes do End") << -1 << false;
    QTest::newRow("pelo nome, antes do End") << 0 << false;
    QTest::newRow("pelo nome, depois do End") << 0 << true;
    QTest::newRow("pelo código, depois do End") << 1 << true;
  }
  void outroBalcaoAntesDoEnter() {
    QFETCH(int, coluna);
    QFETCH(bool, depoisdofim);
    const QStringList esperadas = ordenadas(muitas(2, 2000), coluna);
    QStringList devolvidos;
    Frmlocaliza* f = buscamuitas(2, coluna, devolvidos);
    QVERIFY(f);
    QTRY_VERIFY(f->lista->linhas() > 0);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QTRY_VERIFY(f->lista->hasFocus());
    if (depoisdofim) QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);
    QStringList comandos;
    for (int i = 0; i < 40; ++i)
      comandos << QStringLiteral("INSERT INTO clientes (codigo, razaosocial) VALUES ('9%1', 'AAA %1')")
                      .arg(i, 4, 10, QLatin1Char('0'));
    comandos << QStringLiteral("DELETE FROM clientes WHERE codigo = '%1'")
                    .arg(esperadas.first().section(QLatin1Char('|'), 1));
    outrobalcao(amb->caminho(QStringLiteral("cadastros.mdb")), comandos);
    if (!depoisdofim) QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);
    QTRY_VERIFY(f->listacompleta());
    QTRY_VERIFY(visiveislidas(f->lista));
    QTRY_COMPARE(f->lista->linhaatual(), f->lista->linhas() - 1);
    const int atual = f->lista->linhaatual();
    const QString mostrado = f->lista->texto(atual, 1);
    // Shown rows are rows of the table, with their own texts.
    QVERIFY(esperadas.contains(f->lista->texto(atual, 0) + QLatin1Char('|') + mostrado) ||
            mostrado.startsWith(QLatin1Char('9')));
    if (depoisdofim) QCOMPARE(mostrado, esperadas.last().section(QLatin1Char('|'), 1));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(devolvidos, QStringList{mostrado});
  }

  // A double click on a row hands its code back, the last row reached by
  // End as well as one of the first.
  void duploCliqueDevolveALinha() {
    QSqlDatabase db = amb->cadastros();
    {
      banco::Transacao t(db);
      for (int i = 0; i < 500; ++i)
        banco::insere(db, QStringLiteral("operadores"),
                      {{QStringLiteral("codigo"), QStringLiteral("%1").arg(i, 5, 10, QLatin1Char('0'))},
                       {QStringLiteral("nome"), QStringLiteral("Operador %1").arg(i)}});
      t.confirma();
    }
    QStringList devolvidos;
    funcoeslocaliza::abrelocaliza(
        QStringLiteral("frmrelatorios"), 4,
        {QStringLiteral("frmrelatorios"), [&devolvidos](const consultaslocaliza::Escolhida& escolhida) {
           const QString codigo = escolhida.codigo();
           devolvidos << codigo;
           return true;
         }});
    Frmlocaliza* f = busca();
    QVERIFY(QTest::qWaitForWindowActive(f));
    f->cmdbuscar->click();
    f->lista->setFocus();
    QTest::keyClick(f->lista, Qt::Key_End);
    QTRY_COMPARE(f->lista->linhaatual(), 499);
    const QString codigo = f->lista->texto(499, 1);
    QCOMPARE(codigo, QStringLiteral("00499"));
    const QPoint ponto = f->lista->visualRect(f->lista->currentIndex()).center();
    QTest::mouseClick(f->lista->viewport(), Qt::LeftButton, {}, ponto);
    QTest::mouseDClick(f->lista->viewport(), Qt::LeftButton, {}, ponto);
    QCOMPARE(devolvidos, QStringList{codigo});
    descarta();
    QVERIFY(!busca());
  }

  // A window made taller than its first read reads the rows that come into
  // view, and no others.
  void janelaMaiorLeAteEncher() {
    QSqlDatabase db = amb->cadastros();
    {
      banco::Transacao t(db);
      for (int i = 0; i < 2000; ++i)
        banco::insere(db, QStringLiteral("operadores"),
                      {{QStringLiteral("codigo"), QStringLiteral("%1").arg(i, 5, 10, QLatin1Char('0'))},
                       {QStringLiteral("nome"), QStringLiteral("Operador %1").arg(i)}});
      t.confirma();
    }
    abrelocaliza(QStringLiteral("frmchamadora"), 3);
    Frmlocaliza* f = busca();
    QVERIFY(QTest::qWaitForWindowActive(f));
    f->cmdbuscar->click();
    QTRY_VERIFY(visiveislidas(f->lista));
    const int primeiras = f->lista->lidas();
    QVERIFY(primeiras > 0);
    const int altura = f->lista->visualRect(f->lista->modelo()->index(0, 0)).height();
    f->resize(f->width(), f->height() + 4 * altura * primeiras);
    QTRY_COMPARE(f->lista->linhas(), 2000);
    QTRY_VERIFY(visiveislidas(f->lista));
    QVERIFY(f->lista->lidas() > primeiras);
    QVERIFY2(f->lista->lidas() < 2000 / 2, qPrintable(QString::number(f->lista->lidas())));
  }

  // Rows another counter adds or takes away while the list is read: no row
  // repeats, none of those that stayed is hidden, a row gone before it was
  // shown never shows, and the list keeps its order.
  void outroBalcaoEntreAsLeituras() {
    QSqlDatabase db = amb->cadastros();
    {
      banco::Transacao t(db);
      for (int i = 0; i < 1000; ++i)
        banco::insere(db, QStringLiteral("clientes"),
                      {{QStringLiteral("codigo"), QStringLiteral("%1").arg(i, 5, 10, QLatin1Char('0'))},
                       {QStringLiteral("razaosocial"), QStringLiteral("Cliente %1").arg(i, 4, 10, QLatin1Char('0'))}});
      t.confirma();
    }
    abrelocaliza(QStringLiteral("frmchamadora"), 2);
    Frmlocaliza* f = busca();
    QVERIFY(QTest::qWaitForWindowActive(f));
    f->lista->header()->sectionClicked(0);
    f->cmdbuscar->click();
    QVERIFY(f->lista->lidas() < 1000);
    outrobalcao(amb->caminho(QStringLiteral("cadastros.mdb")),
                {QStringLiteral("DELETE FROM clientes WHERE codigo IN ('00000', '00999')"),
                 QStringLiteral("INSERT INTO clientes (codigo, razaosocial) VALUES ('01000', 'Cliente 0500a')")});
    f->lista->setFocus();
    QTest::keyClick(f->lista, Qt::Key_End);
    QTRY_VERIFY(f->listacompleta());
    QStringList nomes;
    for (const QString& l : linhas()) nomes << l.section(QLatin1Char('|'), 0, 0);
    QVERIFY(!nomes.contains(QStringLiteral("Cliente 0999")));
    QStringList semrepetir = nomes;
    semrepetir.removeDuplicates();
    QCOMPARE(semrepetir, nomes);
    QStringList emordem = nomes;
    std::sort(emordem.begin(), emordem.end());
    QCOMPARE(nomes, emordem);
    for (int i = 1; i < 999; ++i) QVERIFY(nomes.contains(QStringLiteral("Cliente %1").arg(i, 4, 10, QLatin1Char('0'))));
  }

  // The third column follows each option's rule across searches.
  void terceiraColuna() {
    fixture();
    abrelocaliza(QStringLiteral("frmchamadora"), 2);
    Frmlocaliza* f = busca();
    f->optopcao[3]->setChecked(true);
    f->cmdbuscar->click();
    QCOMPARE(f->lista->colunas(), 3);
    // Kinds 3 and 4 leave a third column alone with options 2 and 4 ...
    f->lbltipo->setText("3");
    f->optopcao[2]->setChecked(true);
    f->cmdbuscar->click();
    QCOMPARE(cabecalhos(), (QStringList{"Nome", "Código", "Telefone"}));
    f->optopcao[4]->setChecked(true);
    f->cmdbuscar->click();
    QCOMPARE(cabecalhos(), (QStringList{"Nome", "Código", "Telefone"}));
    // ... and options 0 and 1 take it away for any kind.
    f->optopcao[1]->setChecked(true);
    f->cmdbuscar->click();
    QCOMPARE(cabecalhos(), (QStringList{"Nome", "Código"}));
    QCOMPARE(linhas(), (QStringList{"Ana|00001", "Bruno|00002"}));
  }

  void falhaDoBancoViraMensagem() {
    abrelocaliza(QStringLiteral("frmchamadora"), 2);
    QSqlDatabase db = amb->cadastros();
    banco::executa(db, "DROP TABLE clientes");
    funcoesconexao::fechaconexoes();
    busca()->cmdbuscar->click();
    QCOMPARE(amb->plataforma.mensagens.size(), 1);
    QCOMPARE(amb->plataforma.mensagens.first().icone, Icone::Critico);
  }

  // A search that fails in its own statement (here a table without the
  // searched field) is told to the operator like any failure of the database.
  void falhaDaConsultaViraMensagem() {
    abrelocaliza(QStringLiteral("frmchamadora"), 2);
    QSqlDatabase db = amb->cadastros();
    banco::executa(db, "DROP TABLE clientes");
    banco::executa(db, "CREATE TABLE clientes (codigo TEXT)");
    busca()->cmdbuscar->click();
    QCOMPARE(busca()->lista->linhas(), 0);
    QCOMPARE(amb->plataforma.mensagens.size(), 1);
    QCOMPARE(amb->plataforma.mensagens.first().icone, Icone::Critico);
    QVERIFY(amb->plataforma.mensagens.first().texto.contains(QStringLiteral("razaosocial")));
  }

  // A click on a header puts a listed result in the collation's order once
  // it has come from the list's thread, the rows shown staying meanwhile, and
  // leaves the keyboard on the row it stood on, which Enter then hands back.
  void cliqueNoCabecalhoMantemALinha() {
    fixture();
    banco::insere(amb->cadastros(), "clientes", {{"codigo", "00005"}, {"razaosocial", QStringLiteral("Ângela")}});
    Frmlocaliza* f = buscaclientespeloteclado();
    QVERIFY(f);
    QCOMPARE(linhas(), (QStringList{"José d'Ávila|00001", "Maria|00010", "Transportes O'Brien|00012", "Ângela|00005"}));
    QTest::keyClick(f->txtnome, Qt::Key_Down);
    QTRY_VERIFY(f->lista->hasFocus());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QCOMPARE(f->lista->texto(f->lista->linhaatual(), 1), QStringLiteral("00010"));
    QHeaderView* h = f->lista->header();
    QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, QPoint(h->sectionViewportPosition(0) + 5, h->height() / 2));
    QVERIFY(!f->lista->completa());
    QTRY_VERIFY(f->lista->completa());
    QCOMPARE(linhas(), (QStringList{"Ângela|00005", "José d'Ávila|00001", "Maria|00010", "Transportes O'Brien|00012"}));
    QCOMPARE(f->lista->linhaatual(), 2);
    QVERIFY(f->lista->escolhida());
    QTRY_VERIFY(f->lista->hasFocus());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(chamadas(), QStringList{"funcoescadastroclientes.carregaclientecodigo|00010"});
    descarta();
  }

  // The vehicles of the changes below, "plate|code" in table order: every
  // plate holds "E", in an order of its own.
  QStringList veiculosE(int total) {
    QSqlDatabase db = amb->cadastros();
    QStringList r;
    banco::Transacao t(db);
    for (int i = 1; i <= total; ++i) {
      const QString codigo = QStringLiteral("%1").arg(i, 5, 10, QLatin1Char('0'));
      const QString placa = QStringLiteral("E%1%2%3")
                                .arg(QChar('A' + (i * 7) % 26))
                                .arg(QChar('A' + (i * 11) % 26))
                                .arg(i, 4, 10, QLatin1Char('0'));
      banco::insere(db, QStringLiteral("veiculos"),
                    {{QStringLiteral("codigo"), codigo}, {QStringLiteral("placa"), placa}});
      r << placa + QLatin1Char('|') + codigo;
    }
    t.confirma();
    return r;
  }

  // The scroll bar's handle, where the operator takes it.
  static QRect alca(QScrollBar* barra) {
    QStyleOptionSlider opcao;
    opcao.initFrom(barra);
    opcao.orientation = barra->orientation();
    opcao.minimum = barra->minimum();
    opcao.maximum = barra->maximum();
    opcao.sliderPosition = barra->sliderPosition();
    opcao.sliderValue = barra->value();
    opcao.singleStep = barra->singleStep();
    opcao.pageStep = barra->pageStep();
    opcao.subControls = QStyle::SC_All;
    return barra->style()->subControlRect(QStyle::CC_ScrollBar, &opcao, QStyle::SC_ScrollBarSlider, barra);
  }

  // The operator drags the scroll bar's handle by dy pixels with the mouse.
  static void arrasta(QScrollBar* barra, int dy) {
    const QPoint de = alca(barra).center(), ate(de.x(), de.y() + dy);
    QTest::mousePress(barra, Qt::LeftButton, {}, de);
    QTest::mouseMove(barra, QPoint(de.x(), (de.y() + ate.y()) / 2));
    QTest::mouseMove(barra, ate);
    QTest::mouseRelease(barra, Qt::LeftButton, {}, ate);
  }

  // The operator drags the scroll bar's handle with the mouse to its end,
  // or to the middle of the bar.
  static void arrastaaofim(QScrollBar* barra, bool meio = false) {
    const QRect a = alca(barra);
    arrasta(barra, (meio ? barra->height() / 2 : barra->height() + a.height()) - a.center().y());
  }

  // The operator turns the mouse wheel over the list by `entalhes` notches,
  // towards its end when positive.
  static void gira(ListaLocaliza* l, int entalhes) {
    const QPointF ponto = l->viewport()->rect().center();
    for (int i = 0; i < std::abs(entalhes); ++i) {
      QWheelEvent roda(ponto, l->viewport()->mapToGlobal(ponto), QPoint(), QPoint(0, entalhes > 0 ? -120 : 120),
                       Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
      QApplication::sendEvent(l->viewport(), &roda);
    }
  }

  // Whether the row is on the list's screen.
  static bool emvista(ListaLocaliza* l, int linha) {
    return l->visualRect(l->modelo()->index(linha, 0)).intersects(l->viewport()->rect());
  }

  // The list settled: whole, the rows on screen read, none about to leave.
  static bool assentada(ListaLocaliza* l) {
    if (!l->completa() || !visiveislidas(l)) return false;
    for (int i = 0; i < l->linhas(); ++i)
      if (l->modelo()->perdida(i)) return false;
    return true;
  }

  // Another counter deletes, adds or renames vehicles between the search's
  // load and the operator's keys, before or after the list has read its
  // whole length, in table order and sorted by plate. The list then holds
  // the records still found, each once with its current text, a renamed one
  // at its old place; the keyboard stands on a row of the list, with its
  // text; Enter hands back the code of the row shown.
  void outroBalcaoMudaAsLinhas_data() {
    QTest::addColumn<int>("coluna");
    QTest::addColumn<bool>("depois");
    QTest::addColumn<QString>("mudanca");
    QTest::addColumn<QList<int>>("teclas");
    const struct {
      const char* nome;
      const char* mudanca;
      QList<int> teclas;
    } casos[] = {
        {"as três últimas apagadas, End", "apagafim", {Qt::Key_End, Qt::Key_Up, Qt::Key_Down}},
        {"as do meio apagadas, PageDown",
         "apagameio",
         {Qt::Key_Down, Qt::Key_PageDown, Qt::Key_PageDown, Qt::Key_PageDown, Qt::Key_Up}},
        {"rowid da mais nova dado a outra", "rowid", {Qt::Key_End, Qt::Key_Home, Qt::Key_End}},
        {"renomeada ainda achada", "renomeia", {Qt::Key_End}},
        {"renomeada fora da busca", "renomeiafora", {Qt::Key_End, Qt::Key_Up, Qt::Key_End}},
    };
    for (const auto& c : casos)
      for (const int coluna : {-1, 0})
        for (const bool depois : {false, true})
          QTest::newRow(
              qPrintable(QStringLiteral("%1, %2, %3")
                             .arg(QString::fromUtf8(c.nome),
                                  coluna < 0 ? QStringLiteral("ordem da tabela") : QStringLiteral("pela placa"),
                                  depois ? QStringLiteral("lida toda") : QStringLiteral("antes de lida toda"))))
              << coluna << depois << QString::fromLatin1(c.mudanca) << c.teclas;
  }
  void outroBalcaoMudaAsLinhas() {
    QFETCH(int, coluna);
    QFETCH(bool, depois);
    QFETCH(QString, mudanca);
    QFETCH(QList<int>, teclas);
    const QStringList tabela = veiculosE(100);
    QStringList esperadas = ordenadas(tabela, coluna);
    QStringList devolvidos;
    Frmlocaliza* f = buscaveiculos(devolvidos);
    QVERIFY(f);
    ListaLocaliza* l = f->lista;
    QAbstractItemModelTester testador(l->modelo(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    if (coluna >= 0) l->header()->sectionClicked(coluna);
    QTRY_VERIFY(f->txtnome->hasFocus());
    QTest::keyClicks(f->txtnome, QStringLiteral("E"));
    QTest::keyClick(f->txtnome, Qt::Key_Return);
    QVERIFY(l->linhas() > 0 && l->linhas() < 100);
    if (depois) QTRY_VERIFY(l->completa());
    else QVERIFY(!l->completa());

    const auto codigo = [](const QString& linha) { return linha.section(QLatin1Char('|'), 1); };
    QStringList comandos;
    const auto apaga = [&](const QString& linha) {
      comandos << QStringLiteral("DELETE FROM veiculos WHERE codigo = '%1'").arg(codigo(linha));
      esperadas.removeOne(linha);
    };
    if (mudanca == QLatin1String("apagafim")) {
      for (const QString& linha : esperadas.mid(97)) apaga(linha);
    } else if (mudanca == QLatin1String("apagameio")) {
      for (const QString& linha : esperadas.mid(25, 36)) apaga(linha);
    } else if (mudanca == QLatin1String("rowid")) {
      // The newest vehicle goes; the next one added takes its rowid, and is
      // no vehicle this search finds.
      apaga(tabela.last());
      comandos << QStringLiteral("INSERT INTO veiculos (codigo, placa) VALUES ('00101', 'ZZZ9999')");
    } else {
      const int i = int(esperadas.size()) - 1;
      const QString placa =
          mudanca == QLatin1String("renomeia") ? QStringLiteral("EQQ1234") : QStringLiteral("ZZZ9999");
      comandos
          << QStringLiteral("UPDATE veiculos SET placa = '%1' WHERE codigo = '%2'").arg(placa, codigo(esperadas[i]));
      if (mudanca == QLatin1String("renomeia")) esperadas[i] = placa + QLatin1Char('|') + codigo(esperadas[i]);
      else esperadas.removeAt(i);
    }
    outrobalcao(amb->caminho(QStringLiteral("cadastros.mdb")), comandos);
    // A whole list read after the change has a renamed row at its new place.
    QStringList agora = tabela;
    for (int i = 0; i < agora.size(); ++i) {
      const int j = int(esperadas.indexOf(QRegularExpression(QStringLiteral(".*\\|") + codigo(agora[i]))));
      if (j < 0) agora.removeAt(i--);
      else agora[i] = esperadas[j];
    }
    agora = ordenadas(agora, coluna);

    QTest::keyClick(f->txtnome, Qt::Key_Down);
    QVERIFY(l->hasFocus());
    for (const int k : teclas) {
      QTest::keyClick(l, Qt::Key(k));
      QTRY_VERIFY(assentada(l));
    }
    const QStringList mostradas = linhas();
    if (!depois && mostradas == agora) esperadas = agora;
    QCOMPARE(mostradas, esperadas);
    const int atual = l->linhaatual();
    QVERIFY2(atual >= 0 && atual < l->linhas(), qPrintable(QString::number(atual)));
    if (teclas.last() == Qt::Key_End) QCOMPARE(atual, l->linhas() - 1);
    QCOMPARE(l->texto(atual, 0) + QLatin1Char('|') + l->texto(atual, 1), esperadas.at(atual));
    QVERIFY(l->escolhida());
    QTest::keyClick(l, Qt::Key_Return);
    QCOMPARE(devolvidos, QStringList{codigo(esperadas.at(atual))});
    QVERIFY(amb->plataforma.mensagens.isEmpty());
  }

  // The row stood on goes, or leaves the search, at another counter after it
  // was shown: Enter says so and hands nothing back, and the row leaves the
  // list; the next Enter hands back the row then shown.
  void enterNaLinhaQueSaiu_data() {
    QTest::addColumn<QString>("comando");
    QTest::newRow("apagada") << "DELETE FROM veiculos WHERE codigo = '%1'";
    QTest::newRow("renomeada fora da busca") << "UPDATE veiculos SET placa = 'ZZZ9999' WHERE codigo = '%1'";
  }
  void enterNaLinhaQueSaiu() {
    QFETCH(QString, comando);
    const QStringList tabela = veiculosE(40);
    QStringList devolvidos;
    Frmlocaliza* f = buscaveiculos(devolvidos);
    QVERIFY(f);
    ListaLocaliza* l = f->lista;
    QAbstractItemModelTester testador(l->modelo(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    QTRY_VERIFY(f->txtnome->hasFocus());
    QTest::keyClicks(f->txtnome, QStringLiteral("E"));
    QTest::keyClick(f->txtnome, Qt::Key_Return);
    QTest::keyClick(f->txtnome, Qt::Key_Down);
    QTest::keyClick(l, Qt::Key_Down);
    QCOMPARE(l->linhaatual(), 1);
    outrobalcao(amb->caminho(QStringLiteral("cadastros.mdb")), {comando.arg(QStringLiteral("00002"))});
    QTest::keyClick(l, Qt::Key_Return);
    QVERIFY(devolvidos.isEmpty());
    QCOMPARE(amb->plataforma.mensagens.size(), 1);
    QCOMPARE(amb->plataforma.mensagens.first().icone, Icone::Exclamacao);
    QVERIFY(amb->plataforma.mensagens.first().texto.contains(QStringLiteral("outro balcão")));
    QVERIFY(busca());
    QTRY_VERIFY(assentada(l));
    QStringList esperadas = tabela;
    esperadas.removeAt(1);
    QCOMPARE(linhas(), esperadas);
    // The keyboard stands on a row of the list, but none is chosen: the
    // Enter that follows the message hands back no other record.
    QVERIFY(l->linhaatual() >= 0 && l->linhaatual() < l->linhas());
    QVERIFY(!l->escolhida());
    QTest::keyClick(l, Qt::Key_Return);
    QVERIFY(devolvidos.isEmpty());
    // The row the operator then chooses is the one handed back.
    QTest::keyClick(l, Qt::Key_Down);
    const int atual = l->linhaatual();
    QVERIFY(l->escolhida());
    QTest::keyClick(l, Qt::Key_Return);
    QCOMPARE(devolvidos, QStringList{esperadas.at(atual).section(QLatin1Char('|'), 1)});
  }

  // Whether the view was told that row changed.
  static bool avisou(const QSignalSpy& avisos, int linha) {
    for (const QList<QVariant>& a : avisos)
      if (a.at(0).toModelIndex().row() <= linha && a.at(1).toModelIndex().row() >= linha) return true;
    return false;
  }

  // The row stood on is read again at Enter, and must still show the record
  // stored under its code. Another counter deleted it and stored a new one
  // under the same code (the next code is the highest + 1), or changed it:
  // Enter hands back nothing and says so, the row shows what is stored now
  // (the view told) and is not chosen, or leaves the list when the search
  // no longer finds it. Read again as it comes back into view, the row
  // shows the new record, which Enter then hands back; unchanged, Enter
  // hands back its code.
  void enterNoRegistroMostrado_data() {
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QStringList>("comandos");
    QTest::addColumn<bool>("relida");     // Home and End before Enter
    QTest::addColumn<QString>("depois");  // the last row then; "" unchanged, "-" gone
    QTest::addColumn<QString>("mensagem");
    const QString apaga = QStringLiteral("DELETE FROM veiculos WHERE codigo = '00060'");
    const QString nova = QStringLiteral("INSERT INTO veiculos (codigo, placa) VALUES ('00060', '%1')");
    const QString mudou = QStringLiteral(
        "Este registro foi alterado em outra janela ou em outro balcão. A lista mostra agora o que está gravado, e "
        "nada foi devolvido.");
    const QString saiu = QStringLiteral(
        "Este registro foi excluído ou alterado em outra janela ou em outro balcão e não faz mais parte desta busca. "
        "Ele foi retirado da lista.");
    QTest::newRow("sem mudança") << "" << QStringList{} << false << ""
                                 << "";
    QTest::newRow("código dado a outro") << "" << QStringList{apaga, nova.arg("NEW1234")} << false << "NEW1234|00060"
                                         << mudou;
    QTest::newRow("código dado a outro, relida")
        << "" << QStringList{apaga, nova.arg("NEW1234")} << true << "NEW1234|00060"
        << "";
    QTest::newRow("renomeado") << "" << QStringList{"UPDATE veiculos SET placa = 'EQQ1234' WHERE codigo = '00060'"}
                               << false << "EQQ1234|00060" << mudou;
    QTest::newRow("código dado a outro fora da busca")
        << "E" << QStringList{apaga, nova.arg("KLX1234")} << false << "-" << saiu;
  }
  void enterNoRegistroMostrado() {
    QFETCH(QString, texto);
    QFETCH(QStringList, comandos);
    QFETCH(bool, relida);
    QFETCH(QString, depois);
    QFETCH(QString, mensagem);
    const QStringList tabela = veiculosE(60);
    QStringList devolvidos;
    Frmlocaliza* f = buscaveiculos(devolvidos);
    QVERIFY(f);
    ListaLocaliza* l = f->lista;
    QAbstractItemModelTester testador(l->modelo(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    QTRY_VERIFY(f->txtnome->hasFocus());
    QTest::keyClicks(f->txtnome, texto);
    QTest::keyClick(f->txtnome, Qt::Key_Return);
    QTest::keyClick(f->txtnome, Qt::Key_Down);
    QVERIFY(l->hasFocus());
    QTest::keyClick(l, Qt::Key_End);
    QTRY_VERIFY(assentada(l) && l->linhaatual() == 59);
    const auto mostrada = [l](int i) { return l->texto(i, 0) + QLatin1Char('|') + l->texto(i, 1); };
    QCOMPARE(mostrada(59), tabela.last());
    outrobalcao(amb->caminho(QStringLiteral("cadastros.mdb")), comandos);
    QSignalSpy avisos(l->modelo(), &QAbstractItemModel::dataChanged);
    if (relida) {
      QTest::keyClick(l, Qt::Key_Home);
      QTRY_VERIFY(assentada(l));
      QTest::keyClick(l, Qt::Key_End);
      QTRY_VERIFY(assentada(l));
      QVERIFY(avisou(avisos, 59));
      QCOMPARE(mostrada(59), depois);
    }
    QTest::keyClick(l, Qt::Key_Return);
    if (mensagem.isEmpty()) {
      QCOMPARE(devolvidos, QStringList{QStringLiteral("00060")});
      QVERIFY(amb->plataforma.mensagens.isEmpty());
      return;
    }
    QVERIFY(devolvidos.isEmpty());
    QCOMPARE(amb->plataforma.mensagens.size(), 1);
    QCOMPARE(amb->plataforma.mensagens.first().texto, mensagem);
    QCOMPARE(amb->plataforma.mensagens.first().icone, Icone::Exclamacao);
    QTRY_VERIFY(assentada(l));
    QVERIFY(!l->escolhida());
    QTest::keyClick(l, Qt::Key_Return);
    QVERIFY(devolvidos.isEmpty());
    if (depois == QLatin1String("-")) {
      QCOMPARE(linhas(), tabela.mid(0, 59));
      return;
    }
    QCOMPARE(l->linhas(), 60);
    QCOMPARE(l->linhaatual(), 59);
    QVERIFY(avisou(avisos, 59));
    QCOMPARE(mostrada(59), depois);
    // Chosen now that it shows it, the record is handed back.
    QTest::keyClick(l, Qt::Key_Up);
    QTest::keyClick(l, Qt::Key_Down);
    QVERIFY(l->escolhida());
    QTest::keyClick(l, Qt::Key_Return);
    QCOMPARE(devolvidos, QStringList{QStringLiteral("00060")});
    QCOMPARE(amb->plataforma.mensagens.size(), 1);
  }

  // An older data folder's rows under one code (twins), each showing its
  // own record: another counter deletes one. The others stay in their
  // places with their texts, the rows after them too, and Enter on one of
  // them hands back the code, right away or after the list was read again.
  void gemeosDeUmCodigo_data() { ordemEDuasVias("relida", "relida", "Enter logo"); }
  void gemeosDeUmCodigo() {
    QFETCH(int, coluna);
    QFETCH(bool, relida);
    QSqlDatabase db = amb->cadastros();
    banco::executa(db, QStringLiteral("DROP INDEX veiculos_codigo"));
    QStringList tabela;
    for (int i = 1; i <= 40; ++i) {
      QString codigo = QStringLiteral("%1").arg(100 + i, 5, 10, QLatin1Char('0'));
      QString placa = QStringLiteral("E%1%2").arg(QChar('Z' - i % 26)).arg(i, 5, 10, QLatin1Char('0'));
      if (i == 7 || i == 25 || i == 35) {
        codigo = QStringLiteral("00007");
        placa = QStringLiteral("%1%2")
                    .arg(QLatin1String(i == 7    ? "HAA"
                                       : i == 25 ? "ZAA"
                                                 : "JBA"))
                    .arg(i, 4, 10, QLatin1Char('0'));
      }
      banco::insere(db, QStringLiteral("veiculos"),
                    {{QStringLiteral("codigo"), codigo}, {QStringLiteral("placa"), placa}});
      tabela << placa + QLatin1Char('|') + codigo;
    }
    QStringList esperadas = ordenadas(tabela, coluna);
    QStringList devolvidos;
    Frmlocaliza* f = buscamuitas(1, coluna, devolvidos);
    QVERIFY(f);
    ListaLocaliza* l = f->lista;
    QAbstractItemModelTester testador(l->modelo(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    QTRY_VERIFY(assentada(l));
    QCOMPARE(linhas(), esperadas);
    outrobalcao(amb->caminho(QStringLiteral("cadastros.mdb")),
                {QStringLiteral("DELETE FROM veiculos WHERE placa = 'HAA0007'")});
    const qsizetype alvo = esperadas.indexOf(QStringLiteral("JBA0035|00007"));
    esperadas.removeOne(QStringLiteral("HAA0007|00007"));
    QTest::keyClick(f->txtnome, Qt::Key_Down);
    QVERIFY(l->hasFocus());
    int descidas = int(alvo);
    if (relida) {
      QTest::keyClick(l, Qt::Key_End);
      QTRY_VERIFY(assentada(l));
      QTest::keyClick(l, Qt::Key_Home);
      QTRY_VERIFY(assentada(l));
      QCOMPARE(linhas(), esperadas);
      descidas = int(esperadas.indexOf(QStringLiteral("JBA0035|00007")));
    }
    for (int i = 0; i < descidas; ++i) QTest::keyClick(l, Qt::Key_Down);
    QCOMPARE(l->texto(l->linhaatual(), 0), QStringLiteral("JBA0035"));
    QVERIFY(l->escolhida());
    QTest::keyClick(l, Qt::Key_Return);
    QCOMPARE(devolvidos, QStringList{QStringLiteral("00007")});
    QVERIFY(amb->plataforma.mensagens.isEmpty());
  }

  // Twins under 00007 (HAA0007 first, ZAA0025 second): Enter on one hands
  // back that row, what it showed and its kind, and the one rule finds
  // that stored row, not the first of its code; renamed at another counter
  // before its receiver reads it, it finds none, while a change to the other
  // twin leaves it found.
  void devolveALinhaEscolhidaEntreGemeos_data() {
    QTest::addColumn<QString>("alvo");
    QTest::addColumn<QString>("renomeia");  // the plate another counter renames meanwhile ("" none)
    QTest::addColumn<bool>("achada");
    QTest::newRow("a segunda") << "ZAA0025"
                               << "" << true;
    QTest::newRow("a primeira") << "HAA0007"
                                << "" << true;
    QTest::newRow("a segunda renomeada") << "ZAA0025"
                                         << "ZAA0025" << false;
    QTest::newRow("a primeira renomeada, a segunda escolhida") << "ZAA0025"
                                                               << "HAA0007" << true;
  }
  void devolveALinhaEscolhidaEntreGemeos() {
    QFETCH(QString, alvo);
    QFETCH(QString, renomeia);
    QFETCH(bool, achada);
    QSqlDatabase db = amb->cadastros();
    banco::executa(db, QStringLiteral("DROP INDEX veiculos_codigo"));
    for (const auto& [codigo, placa] :
         {std::pair{"00001", "ABC1234"}, std::pair{"00007", "HAA0007"}, std::pair{"00007", "ZAA0025"}})
      banco::insere(
          db, QStringLiteral("veiculos"),
          {{QStringLiteral("codigo"), QLatin1String(codigo)}, {QStringLiteral("placa"), QLatin1String(placa)}});
    std::optional<consultaslocaliza::Escolhida> recebida;
    std::optional<QVariantMap> guardada;
    funcoeslocaliza::abrelocaliza(
        QStringLiteral("frmchamadora"), 1,
        {QStringLiteral("frmchamadora"), [&](const consultaslocaliza::Escolhida& e) {
           recebida = e;
           if (!renomeia.isEmpty())
             outrobalcao(amb->caminho(QStringLiteral("cadastros.mdb")),
                         {QStringLiteral("UPDATE veiculos SET placa = 'XXX9999' WHERE placa = '%1'").arg(renomeia)});
           guardada = e.guardada();
           return true;
         }});
    Frmlocaliza* f = busca();
    QVERIFY(QTest::qWaitForWindowActive(f));
    QTRY_VERIFY(f->txtnome->hasFocus());
    QTest::keyClick(f->txtnome, Qt::Key_Return);
    QTRY_COMPARE(f->lista->linhas(), 3);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QTRY_VERIFY(f->lista->hasFocus());
    while (f->lista->texto(f->lista->linhaatual(), 0) != alvo && f->lista->linhaatual() < 2)
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QCOMPARE(f->lista->texto(f->lista->linhaatual(), 0), alvo);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QVERIFY(recebida);
    QCOMPARE(recebida->tipo(), 1);
    QCOMPARE(recebida->codigo(), QStringLiteral("00007"));
    QCOMPARE(recebida->textos(), (QStringList{alvo, QStringLiteral("00007")}));
    QCOMPARE(guardada.has_value(), achada);
    if (achada) QCOMPARE(guardada->value(QStringLiteral("placa")).toString(), alvo);
  }

  // Twins under 00007 that look alike in the list (HAA0007 both) and
  // differ in a field it does not show: Azul first, Verde second. The row
  // chosen is the stored row handed back (its receiver reads Verde for the
  // second), also once the list was sorted after the choice; changed in
  // place at another counter it is handed back as stored now; the other
  // twin deleted, it still is; deleted itself, Enter hands nothing back,
  // never the twin that only looks like it, until the operator chooses
  // that twin as it shows.
  void gemeosParecidosNaLista_data() {
    QTest::addColumn<int>("atual");  // 1 Azul, 2 Verde
    QTest::addColumn<bool>("ordenada");
    QTest::addColumn<QString>("comando");    // at another counter, before Enter
    QTest::addColumn<QString>("devolvida");  // the colour read; "" nothing handed back
    QTest::newRow("a segunda") << 2 << false << ""
                               << "Verde";
    QTest::newRow("a primeira") << 1 << false << ""
                                << "Azul";
    QTest::newRow("a segunda, ordenada") << 2 << true << ""
                                         << "Verde";
    QTest::newRow("a primeira, ordenada") << 1 << true << ""
                                          << "Azul";
    QTest::newRow("a segunda mudada no lugar") << 2 << false << "UPDATE veiculos SET cor = 'Roxo' WHERE cor = 'Verde'"
                                               << "Roxo";
    QTest::newRow("a primeira apagada, a segunda escolhida") << 2 << false << "DELETE FROM veiculos WHERE cor = 'Azul'"
                                                             << "Verde";
    QTest::newRow("a segunda apagada") << 2 << false << "DELETE FROM veiculos WHERE cor = 'Verde'"
                                       << "";
    QTest::newRow("a segunda apagada, ordenada") << 2 << true << "DELETE FROM veiculos WHERE cor = 'Verde'"
                                                 << "";
  }
  void gemeosParecidosNaLista() {
    QFETCH(int, atual);
    QFETCH(bool, ordenada);
    QFETCH(QString, comando);
    QFETCH(QString, devolvida);
    QSqlDatabase db = amb->cadastros();
    banco::executa(db, QStringLiteral("DROP INDEX veiculos_codigo"));
    for (const char* valores : {"('00001', 'AAA0001', 'Preto')", "('00007', 'HAA0007', 'Azul')",
                                "('00007', 'HAA0007', 'Verde')", "('00009', 'BBB0009', 'Preto')"})
      banco::executa(db,
                     QStringLiteral("INSERT INTO veiculos (codigo, placa, cor) VALUES %1").arg(QLatin1String(valores)));
    QStringList devolvidas;
    funcoeslocaliza::abrelocaliza(
        QStringLiteral("frmchamadora"), 1,
        {QStringLiteral("frmchamadora"), [&devolvidas](const consultaslocaliza::Escolhida& e) {
           const std::optional<QVariantMap> g = e.guardada();
           devolvidas << (g ? g->value(QStringLiteral("cor")).toString() : QStringLiteral("nenhuma"));
           return true;
         }});
    Frmlocaliza* f = busca();
    QVERIFY(QTest::qWaitForWindowActive(f));
    ListaLocaliza* l = f->lista;
    QAbstractItemModelTester testador(l->modelo(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    QTRY_VERIFY(f->txtnome->hasFocus());
    QTest::keyClick(f->txtnome, Qt::Key_Return);
    QTRY_VERIFY(assentada(l));
    QCOMPARE(linhas(), (QStringList{"AAA0001|00001", "HAA0007|00007", "HAA0007|00007", "BBB0009|00009"}));
    QTest::keyClick(f->txtnome, Qt::Key_Down);
    QVERIFY(l->hasFocus());
    for (int i = 0; i < atual; ++i) QTest::keyClick(l, Qt::Key_Down);
    QCOMPARE(l->linhaatual(), atual);
    QVERIFY(l->escolhida());
    int linha = atual;
    if (ordenada) {
      // By plate: AAA0001, BBB0009, then the twins in table order.
      clicacabecalho(l, 0);
      QTRY_VERIFY_WITH_TIMEOUT(assentada(l) && !l->modelo()->ordenando(), 60000);
      linha = atual + 1;
      QCOMPARE(linhas(), (QStringList{"AAA0001|00001", "BBB0009|00009", "HAA0007|00007", "HAA0007|00007"}));
      QCOMPARE(l->linhaatual(), linha);
      QVERIFY(l->escolhida());
    }
    if (!comando.isEmpty()) outrobalcao(amb->caminho(QStringLiteral("cadastros.mdb")), {comando});
    QTest::keyClick(l, Qt::Key_Return);
    if (!devolvida.isEmpty()) {
      QCOMPARE(devolvidas, QStringList{devolvida});
      QVERIFY(amb->plataforma.mensagens.isEmpty());
      return;
    }
    // Gone: told, and nothing handed back; the twin left stands in the list,
    // handed back only once the operator chooses it as it shows.
    QVERIFY(devolvidas.isEmpty());
    QCOMPARE(amb->plataforma.mensagens.size(), 1);
    QVERIFY(!l->escolhida());
    QTRY_VERIFY(assentada(l) && l->linhas() == 3);
    QTest::keyClick(l, Qt::Key_Return);
    QVERIFY(devolvidas.isEmpty());
    l->escolhe(ordenada ? 2 : 1);
    QCOMPARE(mostrada(l, l->linhaatual()), QStringLiteral("HAA0007|00007"));
    QTest::keyClick(l, Qt::Key_Return);
    QCOMPARE(devolvidas, QStringList{QStringLiteral("Azul")});
  }

  // A table renamed at another counter under an open list: every turn of
  // the wheel brings rows that cannot be read. The operator is told once,
  // not once per step; once a read succeeds (the table back), a failure is
  // told again.
  void leituraQueFalhaDitaUmaVez() {
    veiculosE(3000);
    QStringList devolvidos;
    Frmlocaliza* f = buscaveiculos(devolvidos);
    QVERIFY(f);
    ListaLocaliza* l = f->lista;
    QTRY_VERIFY(f->txtnome->hasFocus());
    QTest::keyClick(f->txtnome, Qt::Key_Return);
    QTRY_VERIFY_WITH_TIMEOUT(assentada(l) && l->verticalScrollBar()->isVisible(), 30000);
    const QString arquivo = amb->caminho(QStringLiteral("cadastros.mdb"));
    outrobalcao(arquivo, {QStringLiteral("ALTER TABLE veiculos RENAME TO veiculos_fora")});
    for (int i = 0; i < 30; ++i) gira(l, 1);
    QVERIFY(!visiveislidas(l));
    QCOMPARE(amb->plataforma.mensagens.size(), 1);
    QCOMPARE(amb->plataforma.mensagens.first().icone, Icone::Critico);
    // The honest road: the table back, the rows in view are read.
    outrobalcao(arquivo, {QStringLiteral("ALTER TABLE veiculos_fora RENAME TO veiculos")});
    gira(l, 1);
    QTRY_VERIFY(assentada(l));
    QCOMPARE(amb->plataforma.mensagens.size(), 1);
    outrobalcao(arquivo, {QStringLiteral("ALTER TABLE veiculos RENAME TO veiculos_fora")});
    for (int i = 0; i < 5; ++i) gira(l, 1);
    QCOMPARE(amb->plataforma.mensagens.size(), 2);
  }

  // A list sorted by "Código" for one receiver; the search opened again
  // for another receiver and searched again lists in table order, not by
  // the column clicked for the other.
  void reabertaParaOutroNaoFicaOrdenada() {
    QSqlDatabase db = amb->cadastros();
    for (const char* valores : {"('00003', 'CCC0003')", "('00001', 'BBB0001')", "('00002', 'AAA0002')"})
      banco::executa(db, QStringLiteral("INSERT INTO veiculos (codigo, placa) VALUES %1").arg(QLatin1String(valores)));
    const QStringList tabela{"CCC0003|00003", "BBB0001|00001", "AAA0002|00002"};
    const auto abre = [this](const QString& caixa) {
      funcoeslocaliza::abrelocaliza(QStringLiteral("frmchamadora"), 1, {QStringLiteral("frmchamadora"), {}, caixa});
      Frmlocaliza* f = busca();
      if (!QTest::qWaitForWindowActive(f)) return static_cast<Frmlocaliza*>(nullptr);
      f->txtnome->setFocus();
      if (!QTest::qWaitFor([f] { return f->txtnome->hasFocus(); }, 10000)) return static_cast<Frmlocaliza*>(nullptr);
      QTest::keyClick(f->txtnome, Qt::Key_Return);
      return f;
    };
    Frmlocaliza* f = abre(QStringLiteral("uma"));
    QVERIFY(f);
    ListaLocaliza* l = f->lista;
    QTRY_VERIFY(assentada(l));
    QCOMPARE(linhas(), tabela);
    clicacabecalho(l, 1);
    QTRY_VERIFY_WITH_TIMEOUT(assentada(l) && !l->modelo()->ordenando(), 60000);
    QCOMPARE(linhas(), (QStringList{"BBB0001|00001", "AAA0002|00002", "CCC0003|00003"}));
    QCOMPARE(f->colunaordenada(), 1);
    f = abre(QStringLiteral("outra"));
    QVERIFY(f);
    QTRY_VERIFY(assentada(l));
    QCOMPARE(f->colunaordenada(), -1);
    QCOMPARE(linhas(), tabela);
  }

  // End means the last row: rows under it that another counter deleted
  // leave, and the keyboard stands on the last row as stored, chosen, which
  // Enter hands back; the list read whole or not yet.
  void fimSobreLinhasApagadas_data() { ordemEDuasVias("depois", "lida toda", "antes de lida toda"); }
  void fimSobreLinhasApagadas() {
    QFETCH(int, coluna);
    QFETCH(bool, depois);
    QStringList esperadas = ordenadas(veiculosE(100), coluna);
    QStringList devolvidos;
    Frmlocaliza* f = buscaveiculos(devolvidos);
    QVERIFY(f);
    ListaLocaliza* l = f->lista;
    QAbstractItemModelTester testador(l->modelo(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    if (coluna >= 0) l->header()->sectionClicked(coluna);
    QTRY_VERIFY(f->txtnome->hasFocus());
    QTest::keyClick(f->txtnome, Qt::Key_Return);
    if (depois) QTRY_VERIFY(l->completa());
    QStringList comandos;
    for (const QString& linha : esperadas.mid(97))
      comandos << QStringLiteral("DELETE FROM veiculos WHERE codigo = '%1'").arg(linha.section(QLatin1Char('|'), 1));
    esperadas = esperadas.mid(0, 97);
    outrobalcao(amb->caminho(QStringLiteral("cadastros.mdb")), comandos);
    QTest::keyClick(f->txtnome, Qt::Key_Down);
    QVERIFY(l->hasFocus());
    QTest::keyClick(l, Qt::Key_End);
    QTRY_VERIFY(assentada(l) && l->linhas() == 97);
    QCOMPARE(l->linhaatual(), 96);
    QVERIFY(l->escolhida());
    QCOMPARE(l->texto(96, 0) + QLatin1Char('|') + l->texto(96, 1), esperadas.last());
    QTest::keyClick(l, Qt::Key_Return);
    QCOMPARE(devolvidos, QStringList{esperadas.last().section(QLatin1Char('|'), 1)});
    QVERIFY(amb->plataforma.mensagens.isEmpty());
  }

  // Reaching the end of the rows known before the whole list has come (Down
  // past the last of them, PageDown, the mouse wheel) is no End: once the
  // list comes, the view stays where it was, the current row with it, and
  // Enter hands back the row on screen.
  void fimDasConhecidasNaoEFim_data() {
    QTest::addColumn<QString>("modo");
    QTest::newRow("Down") << "Down";
    QTest::newRow("PageDown") << "PageDown";
    QTest::newRow("roda do mouse") << "roda";
  }
  void fimDasConhecidasNaoEFim() {
    QFETCH(QString, modo);
    const QStringList esperadas = muitas(1, 3000);
    QStringList devolvidos;
    Frmlocaliza* f = buscamuitas(1, -1, devolvidos);
    QVERIFY(f);
    ListaLocaliza* l = f->lista;
    QAbstractItemModelTester testador(l->modelo(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    QScrollBar* barra = l->verticalScrollBar();
    QTRY_VERIFY(barra->isVisible());
    QTest::keyClick(f->txtnome, Qt::Key_Return);
    QTest::keyClick(f->txtnome, Qt::Key_Down);
    QVERIFY(l->hasFocus());
    QVERIFY(!l->completa());
    const int conhecidas = l->linhas();
    if (modo == QLatin1String("Down")) {
      for (int i = 0; i < conhecidas + 2; ++i) QTest::keyClick(l, Qt::Key_Down);
    } else if (modo == QLatin1String("PageDown")) {
      for (int i = 0; i < 10; ++i) QTest::keyClick(l, Qt::Key_PageDown);
    } else {
      for (int i = 0; i < 3 * conhecidas && barra->value() < barra->maximum(); ++i) {
        const QPointF ponto = l->viewport()->rect().center();
        QWheelEvent roda(ponto, l->viewport()->mapToGlobal(ponto), QPoint(), QPoint(0, -120), Qt::NoButton,
                         Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(l->viewport(), &roda);
      }
      QVERIFY(barra->value() > 0 && barra->value() == barra->maximum());
    }
    QVERIFY(!l->completa());
    const int atual = l->linhaatual(), valor = barra->value(), topo = l->indexAt(QPoint(1, 1)).row();
    if (modo != QLatin1String("roda")) QCOMPARE(atual, conhecidas - 1);
    QTRY_VERIFY(l->completa());
    QTRY_VERIFY(visiveislidas(l));
    QCOMPARE(l->linhas(), int(esperadas.size()));
    QCOMPARE(l->linhaatual(), atual);
    QCOMPARE(barra->value(), valor);
    QCOMPARE(l->indexAt(QPoint(1, 1)).row(), topo);
    if (modo == QLatin1String("roda")) return;
    QVERIFY(l->visualRect(l->currentIndex()).intersects(l->viewport()->rect()));
    QCOMPARE(l->texto(atual, 0) + QLatin1Char('|') + l->texto(atual, 1), esperadas.at(atual));
    QTest::keyClick(l, Qt::Key_Return);
    QCOMPARE(devolvidos, QStringList{esperadas.at(atual).section(QLatin1Char('|'), 1)});
  }

  // The keyboard left on a neighbour, not chosen, when the chosen row left
  // the list: a header click sorts on the list's thread and returns at
  // once; the sorted list puts the keyboard back on that row, still not
  // chosen, and Enter hands back nothing.
  void ordenaSemEscolherOQueNaoFoiEscolhido() {
    const QStringList tabela = veiculosE(100);
    QStringList devolvidos;
    Frmlocaliza* f = buscaveiculos(devolvidos);
    QVERIFY(f);
    ListaLocaliza* l = f->lista;
    QAbstractItemModelTester testador(l->modelo(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    QTRY_VERIFY(f->txtnome->hasFocus());
    QTest::keyClick(f->txtnome, Qt::Key_Return);
    QTRY_VERIFY(assentada(l));
    QTest::keyClick(f->txtnome, Qt::Key_Down);
    QTest::keyClick(l, Qt::Key_Down);
    QVERIFY(l->escolhida());
    outrobalcao(amb->caminho(QStringLiteral("cadastros.mdb")),
                {QStringLiteral("DELETE FROM veiculos WHERE codigo = '00002'")});
    QTest::keyClick(l, Qt::Key_Return);
    QCOMPARE(amb->plataforma.mensagens.size(), 1);
    QTRY_VERIFY(assentada(l));
    QVERIFY(!l->escolhida());
    QCOMPARE(l->texto(l->linhaatual(), 0) + QLatin1Char('|') + l->texto(l->linhaatual(), 1), tabela.at(2));
    QHeaderView* h = l->header();
    QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, QPoint(h->sectionViewportPosition(0) + 5, h->height() / 2));
    QVERIFY(!l->completa());
    QTRY_VERIFY(l->completa() && l->linhaatual() >= 0);
    QTRY_VERIFY(visiveislidas(l));
    QCOMPARE(l->texto(l->linhaatual(), 0) + QLatin1Char('|') + l->texto(l->linhaatual(), 1), tabela.at(2));
    QVERIFY(l->visualRect(l->currentIndex()).intersects(l->viewport()->rect()));
    QVERIFY(!l->escolhida());
    QTest::keyClick(l, Qt::Key_Return);
    QVERIFY(devolvidos.isEmpty());
    QCOMPARE(amb->plataforma.mensagens.size(), 1);
  }

  // The thread cannot read the whole list (its file cannot be opened): the
  // list reads it on the window's thread instead, once told. Another
  // counter changed the rows meanwhile, so the list is made again: the
  // keyboard stays on its row, not chosen when the operator had not chosen
  // it, and End then reaches the last row, which Enter hands back.
  void leituraTodaAquiQuandoOFioNaoLe() {
    const QStringList tabela = veiculosE(100);
    QStringList devolvidos;
    Frmlocaliza* f = buscaveiculos(devolvidos);
    QVERIFY(f);
    ListaLocaliza* l = f->lista;
    QAbstractItemModelTester testador(l->modelo(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    QTRY_VERIFY(f->txtnome->hasFocus());
    QTest::keyClick(f->txtnome, Qt::Key_Return);
    QTRY_VERIFY(assentada(l));
    const QString arquivo = amb->caminho(QStringLiteral("cadastros.mdb"));
    const QString outronome = arquivo + QStringLiteral(".fora");
    QVERIFY(QFile::rename(arquivo, outronome));
    QTest::keyClick(f->txtnome, Qt::Key_Return);
    // Waited for without running the window's events: the notice of the
    // failure is not taken yet.
    QDeadlineTimer prazo(30000);
    while (!l->modelo()->falhou() && !prazo.hasExpired()) QThread::yieldCurrentThread();
    const bool falhou = l->modelo()->falhou();
    QVERIFY(QFile::rename(outronome, arquivo));
    QVERIFY(falhou);
    QTest::keyClick(f->txtnome, Qt::Key_Down);
    QTest::keyClick(l, Qt::Key_Down);
    QVERIFY(l->escolhida());
    outrobalcao(arquivo, {QStringLiteral("DELETE FROM veiculos WHERE codigo IN ('00002', '00006')")});
    QTest::keyClick(l, Qt::Key_Return);
    QCOMPARE(amb->plataforma.mensagens.size(), 1);
    QVERIFY(!l->escolhida());
    QVERIFY(!l->completa());
    QTRY_VERIFY(l->completa());
    QTRY_VERIFY(assentada(l));
    QStringList esperadas = tabela;
    esperadas.removeAt(5);
    esperadas.removeAt(1);
    QCOMPARE(linhas(), esperadas);
    QCOMPARE(l->texto(l->linhaatual(), 0) + QLatin1Char('|') + l->texto(l->linhaatual(), 1), tabela.at(2));
    QVERIFY(!l->escolhida());
    QTest::keyClick(l, Qt::Key_Return);
    QVERIFY(devolvidos.isEmpty());
    QTest::keyClick(l, Qt::Key_End);
    QTRY_VERIFY(assentada(l));
    QCOMPARE(l->linhaatual(), l->linhas() - 1);
    QTest::keyClick(l, Qt::Key_Return);
    QCOMPARE(devolvidos, QStringList{tabela.last().section(QLatin1Char('|'), 1)});
    QCOMPARE(amb->plataforma.mensagens.size(), 1);
  }

  // An older data folder that repeats a code (no unique index could be
  // made): each row of that code is listed with its own text, in table order
  // and sorted; one deleted at another counter takes one row away, the others
  // keep their texts, and Enter hands back the code as before.
  void codigoRepetido_data() {
    QTest::addColumn<int>("coluna");
    QTest::newRow("ordem da tabela") << -1;
    QTest::newRow("pela placa") << 0;
  }
  void codigoRepetido() {
    QFETCH(int, coluna);
    QSqlDatabase db = amb->cadastros();
    banco::executa(db, QStringLiteral("DROP INDEX veiculos_codigo"));
    QStringList tabela;
    for (int i = 0; i < 60; ++i) {
      const QString codigo =
          i % 20 == 5 ? QStringLiteral("00007") : QStringLiteral("%1").arg(100 + i, 5, 10, QLatin1Char('0'));
      const QString placa = QStringLiteral("E%1%2").arg(QChar('Z' - i % 26)).arg(i, 5, 10, QLatin1Char('0'));
      banco::insere(db, QStringLiteral("veiculos"),
                    {{QStringLiteral("codigo"), codigo}, {QStringLiteral("placa"), placa}});
      tabela << placa + QLatin1Char('|') + codigo;
    }
    QStringList esperadas = ordenadas(tabela, coluna);
    QStringList devolvidos;
    Frmlocaliza* f = buscamuitas(1, coluna, devolvidos);
    QVERIFY(f);
    ListaLocaliza* l = f->lista;
    QAbstractItemModelTester testador(l->modelo(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    QTRY_VERIFY(assentada(l));
    QCOMPARE(linhas(), esperadas);
    // The second of the code's rows in table order goes.
    const QString segunda = tabela.at(25);
    outrobalcao(
        amb->caminho(QStringLiteral("cadastros.mdb")),
        {QStringLiteral("DELETE FROM veiculos WHERE placa = '%1'").arg(segunda.section(QLatin1Char('|'), 0, 0))});
    esperadas.removeOne(segunda);
    QTest::keyClick(f->txtnome, Qt::Key_Down);
    QTest::keyClick(l, Qt::Key_End);
    QTRY_VERIFY(assentada(l));
    QTest::keyClick(l, Qt::Key_Home);
    QTRY_VERIFY(assentada(l));
    const QStringList mostradas = linhas();
    QCOMPARE(mostradas.size(), esperadas.size());
    QCOMPARE(mostradas.filter(QStringLiteral("|00007")).size(), 2);
    for (const QString& m : mostradas) QVERIFY2(tabela.contains(m) && m != segunda, qPrintable(m));
    const int primeira = int(mostradas.indexOf(QRegularExpression(QStringLiteral(".*\\|00007"))));
    QVERIFY(primeira >= 0);
    l->escolhe(primeira);
    QTest::keyClick(l, Qt::Key_Return);
    QCOMPARE(devolvidos, QStringList{QStringLiteral("00007")});
  }

  // End, Ctrl+End or the scroll bar taken to its end before the list knows
  // its length: the window goes on answering (the whole list is not read on
  // its thread), and the last rows show once the length is known.
  void fimAntesDoComprimento_data() {
    QTest::addColumn<QString>("modo");
    QTest::newRow("End") << "End";
    QTest::newRow("Ctrl+End") << "Ctrl+End";
    QTest::newRow("barra") << "barra";
  }
  void fimAntesDoComprimento() {
    QFETCH(QString, modo);
    const QStringList esperadas = muitas(1, 3000);
    const int total = int(esperadas.size());
    QStringList devolvidos;
    Frmlocaliza* f = buscamuitas(1, -1, devolvidos);
    QVERIFY(f);
    ListaLocaliza* l = f->lista;
    QAbstractItemModelTester testador(l->modelo(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    // Searched again once the window shows its scroll bar, as the operator
    // sees it.
    QTRY_VERIFY(l->verticalScrollBar()->isVisible());
    QTest::keyClick(f->txtnome, Qt::Key_Return);
    QTest::keyClick(f->txtnome, Qt::Key_Down);
    QVERIFY(l->hasFocus());
    QVERIFY(!l->completa());
    if (modo == QLatin1String("barra")) {
      arrastaaofim(l->verticalScrollBar());
    } else {
      QTest::keyClick(l, Qt::Key_End, modo == QLatin1String("End") ? Qt::NoModifier : Qt::ControlModifier);
    }
    QVERIFY(!l->completa());
    QTRY_VERIFY(l->completa());
    QTRY_VERIFY(l->verticalScrollBar()->value() == l->verticalScrollBar()->maximum() &&
                l->visualRect(l->modelo()->index(total - 1, 0)).intersects(l->viewport()->rect()));
    QTRY_VERIFY(visiveislidas(l));
    QCOMPARE(l->texto(total - 1, 0) + QLatin1Char('|') + l->texto(total - 1, 1), esperadas.last());
    if (modo == QLatin1String("barra")) {
      QCOMPARE(l->linhaatual(), 0);
    } else {
      QCOMPARE(l->linhaatual(), total - 1);
      QTest::keyClick(l, Qt::Key_Return);
      QCOMPARE(devolvidos, QStringList{esperadas.last().section(QLatin1Char('|'), 1)});
    }
  }

  // The search window closed while its whole list is read on its own
  // thread: the thread is waited for, and no thread of it is left.
  void fechadaDuranteALeituraToda() {
    banco::executa(amb->cadastros(),
                   QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 200000) "
                                  "INSERT INTO veiculos (codigo, placa) SELECT printf('%07d', i), "
                                  "printf('E%c%c%04d', 65 + (i * 7) % 26, 65 + (i * 11) % 26, i % 10000) FROM n"));
    const auto fios = [] {
      return QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size();
    };
    abrelocaliza(QStringLiteral("frmchamadora"), 1);
    Frmlocaliza* f = busca();
    QVERIFY(QTest::qWaitForWindowActive(f));
    f->lista->header()->sectionClicked(0);
    const qsizetype antes = fios();
    f->cmdbuscar->click();
    QVERIFY(!f->listacompleta());
    QCOMPARE(fios(), antes + 1);
    janelas::fecha(QStringLiteral("frmlocaliza"));
    descarta();
    QVERIFY(!busca());
    // A joined thread leaves the process's task list a moment after the
    // join returns: the count is waited for, never read once.
    QTRY_COMPARE(fios(), antes);
  }

  // Once the search window is open, a big block the program frees stays in
  // its heap for the next list instead of going back to the system.
  void memoriaLiberadaFicaComOPrograma() {
#ifdef __GLIBC__
    abrelocaliza(QStringLiteral("frmchamadora"), 2);
    QVERIFY(busca());
    const size_t mapeados = mallinfo2().hblks;
    void* bloco = std::malloc(8 << 20);
    QVERIFY(bloco);
    QCOMPARE(mallinfo2().hblks, mapeados);
    std::free(bloco);
#else
    QSKIP("the allocator's policy is set on the GNU C library only");
#endif
  }

  // Enter searches right after opening; after a click in the list it hands
  // the row back.
  void teclaEnter() {
    fixture();
    registraChamada("funcoescadastroclientes.carregaclientecodigo");
    janelas::instancia("frmcadastroclientes");
    abrecadastro(QStringLiteral("frmcadastroclientes"), 2);
    Frmlocaliza* f = busca();
    QVERIFY(QTest::qWaitForWindowActive(f));
    QTRY_VERIFY(f->txtnome->hasFocus());
    QCOMPARE(f->botaopadrao(), f->cmdbuscar);
    QTest::keyClicks(f->txtnome, "Mar");
    QTest::keyClick(f->txtnome, Qt::Key_Return);
    QCOMPARE(linhas(), QStringList{"Maria|00010"});
    QVERIFY(chamadas().isEmpty());

    QTest::mouseClick(f->lista->viewport(), Qt::LeftButton, {},
                      f->lista->visualRect(f->lista->modelo()->index(0, 0)).center());
    QCOMPARE(f->botaopadrao(), f->cmdselecionado);
    QTest::keyClick(f->lista, Qt::Key_Return);
    QCOMPARE(chamadas(), QStringList{"funcoescadastroclientes.carregaclientecodigo|00010"});
    descarta();
    QVERIFY(!busca());
  }

  // The arrows typed in the search box move through the rows of the list,
  // which takes the focus; Enter then hands back the row stood on.
  void setasDaCaixaChegamALista() {
    fixture();
    Frmlocaliza* f = buscaclientespeloteclado();
    QVERIFY(f);
    QCOMPARE(f->lista->linhas(), 3);
    QTest::keyClick(f->txtnome, Qt::Key_Down);
    QTRY_VERIFY(f->lista->hasFocus());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    const QString codigo = f->lista->texto(1, 1);
    QCOMPARE(f->lista->linhaatual(), 1);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(chamadas(), QStringList{"funcoescadastroclientes.carregaclientecodigo|" + codigo});
    descarta();
    QVERIFY(!busca());
  }

  // Reached by the keyboard, the list's first row is the chosen one: Space
  // or Enter on "Selecionado" hands it back.
  void selecionadoPeloTeclado_data() {
    QTest::addColumn<int>("tecla");
    QTest::newRow("espaço") << int(Qt::Key_Space);
    QTest::newRow("enter") << int(Qt::Key_Return);
  }
  void selecionadoPeloTeclado() {
    QFETCH(int, tecla);
    fixture();
    registraChamada("funcoescadastroclientes.carregaclientecodigo");
    janelas::instancia("frmcadastroclientes");
    abrecadastro(QStringLiteral("frmcadastroclientes"), 2);
    Frmlocaliza* f = busca();
    QVERIFY(QTest::qWaitForWindowActive(f));
    QTest::keyClicks(f->txtnome, "Mar");
    QTest::keyClick(f->txtnome, Qt::Key_Return);
    QCOMPARE(linhas(), QStringList{"Maria|00010"});
    // Tab arrives at the list, then at the button.
    f->lista->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(f->lista->hasFocus());
    f->cmdselecionado->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(f->cmdselecionado->hasFocus());
    QTest::keyClick(f->cmdselecionado, Qt::Key(tecla));
    QTRY_COMPARE(chamadas(), QStringList{"funcoescadastroclientes.carregaclientecodigo|00010"});
  }

  // The choice is work in the window that receives it: refused, nothing is
  // handed back; "Novo Cadastro" asks the same.
  void devolucaoPedePermissao() {
    fixture();
    registraChamada("funcoescadastroclientes.carregaclientecodigo");
    struct Acesso : ConsultasAcesso {
      bool disponivel() const override { return true; }
      bool permite(const QString& nome) override { return nome != QLatin1String("frmcadastroclientes"); }
    } acesso;
    ConsultasAcesso* anterior = consultas::instala(&acesso);
    janelas::instancia("frmcadastroclientes");
    abrecadastro(QStringLiteral("frmcadastroclientes"), 2);
    Frmlocaliza* f = busca();
    f->txtnome->setText(QStringLiteral("Mar"));
    f->cmdbuscar->click();
    f->lista->escolhe(0);
    f->cmdselecionado->click();
    descarta();
    QVERIFY(chamadas().isEmpty());
    QVERIFY(!busca());
    janelas::fecha(QStringLiteral("frmcadastroclientes"));
    descarta();
    abrelocaliza(QStringLiteral("frmentrada"), 2);
    amb->plataforma.respostas << Resposta::Sim;
    busca()->cmdnovocadastro->click();
    descarta();
    QVERIFY(!janelas::existente(QStringLiteral("frmcadastroclientes")));
    consultas::instala(anterior);
  }

  void ordenacaoPelaColuna() {
    QSqlDatabase db = amb->cadastros();
    for (const char* c : {"00010", "00009", "00011"})
      banco::insere(db, "operadores", {{"codigo", c}, {"nome", QStringLiteral("Op %1").arg(c)}});
    banco::insere(db, "operadores", {{"codigo", "00001"}, {"nome", "Zé"}});
    abrelocaliza(QStringLiteral("frmrelatorios"), 4);
    Frmlocaliza* f = busca();
    f->cmdbuscar->click();
    QCOMPARE(f->lista->texto(0, 1), QStringLiteral("00010"));
    // Each order is read on the list's thread, and shown once it comes.
    f->lista->header()->sectionClicked(1);
    QTRY_VERIFY(f->listacompleta());
    QStringList cods;
    for (int i = 0; i < 4; ++i) cods << f->lista->texto(i, 1);
    QCOMPARE(cods, (QStringList{"00001", "00009", "00010", "00011"}));
    f->lista->header()->sectionClicked(1);  // never reverses
    QTRY_VERIFY(f->listacompleta());
    QCOMPARE(f->lista->texto(0, 1), QStringLiteral("00001"));
    // The order stays set for the next search.
    f->cmdbuscar->click();
    QCOMPARE(f->lista->texto(3, 1), QStringLiteral("00011"));
    f->lista->header()->sectionClicked(0);
    QTRY_VERIFY(f->listacompleta());
    QCOMPARE(f->lista->texto(3, 0), QStringLiteral("Zé"));
  }

  // A result sorted as it comes in is in the order the list's own sort
  // gives: capitals, accents, blanks and repeated names included, ties in
  // table order, whichever column was clicked.
  void ordenacaoIgualADaLista_data() {
    QTest::addColumn<int>("coluna");
    QTest::addColumn<bool>("veiculos");
    QTest::newRow("nome") << 0 << false;
    QTest::newRow("codigo") << 1 << false;
    QTest::newRow("terceira") << 2 << false;
    QTest::newRow("placas em várias grafias") << 0 << true;
    QTest::newRow("códigos dos veículos") << 1 << true;
  }
  void ordenacaoIgualADaLista() {
    QFETCH(int, coluna);
    QSqlDatabase db = amb->cadastros();
    QFETCH(bool, veiculos);
    if (veiculos) {
      const QStringList placas{"ABC1234", "abc-1234", "ABC 1234", "AB1234", "ABC1234", "ZZZ0000", "0AB1234",
                               "abc1234", "ÁBC1234", "",        "ABC12345", "AbC1234", "XYZ-9876", "XYZ9876"};
      for (int i = 0; i < placas.size(); ++i)
        banco::insere(db, "veiculos",
                      {{"codigo", i % 4 == 3 ? QString::number(i) : QStringLiteral("%1").arg(60 - i * 3, 5, 10, QLatin1Char('0'))},
                       {"placa", placas.at(i)}});
      banco::insere(db, "veiculos", {{"codigo", "00099"}});
      banco::executa(db, "INSERT INTO veiculos (codigo, placa) VALUES (77, 'ABC1234')");
    }
    const QStringList nomes{"maria", "Maria", "Érica", "erica", "Zé", "", "Ana", "Maria", "ana", " Bia", "Éden"};
    for (int i = 0; i < nomes.size(); ++i)
      banco::insere(db, "clientes",
                    {{"codigo", QStringLiteral("%1").arg(97 - i * 7, 5, 10, QLatin1Char('0'))},
                     {"razaosocial", nomes.at(i)},
                     {"tel", QStringLiteral("9%1").arg(i % 3)}});
    abrelocaliza(QStringLiteral("frmcadastroclientes"), veiculos ? 1 : 2);
    Frmlocaliza* f = busca();
    f->optopcao[veiculos ? 0 : 3]->setChecked(true);
    f->cmdbuscar->click();
    QCOMPARE(f->lista->linhas(), veiculos ? 15 : nomes.size());
    f->lista->header()->sectionClicked(coluna);
    f->cmdbuscar->click();
    QStringList preenchida;
    QTreeWidget dalista;
    dalista.setColumnCount(f->lista->colunas());
    for (int i = 0; i < f->lista->linhas(); ++i) {
      preenchida << f->lista->texto(i, 0) + QLatin1Char('|') + f->lista->texto(i, 1);
      auto* item = new QTreeWidgetItem(&dalista);
      for (int c = 0; c < f->lista->colunas(); ++c) item->setText(c, f->lista->texto(i, c));
    }
    // The widget's own sort of the rows as they are (stable).
    dalista.sortItems(coluna, Qt::AscendingOrder);
    QStringList ordenada;
    for (int i = 0; i < dalista.topLevelItemCount(); ++i)
      ordenada << dalista.topLevelItem(i)->text(0) + QLatin1Char('|') + dalista.topLevelItem(i)->text(1);
    QCOMPARE(preenchida, ordenada);
    descarta();
  }

  // The keys packed for a whole column give the order of the locale's own
  // comparison, ties in place: long texts that share their first bytes,
  // capitals, accents, punctuation, digits, blanks, repeats and empty texts.
  void ordemDeUmaColunaInteira_data() {
    QTest::addColumn<bool>("placas");
    QTest::newRow("textos") << false;
    QTest::newRow("placas") << true;
  }
  void ordemDeUmaColunaInteira() {
    const QStringList partes{"a", "A", "á", "Á", "e", "é", "ç", "C", "z", "Z", " ", "-", ".", "0", "9", "ñ", "ü", "ß"};
    QStringList textos{QString(), QStringLiteral("Maria"), QString(), QStringLiteral("Maria")};
    quint32 semente = 7;
    // As many as a whole table, so the keys are made on several threads.
    for (int i = 0; i < 25000; ++i) {
      semente = semente * 1103515245u + 12345u;
      // Half of them share a long beginning, so the packed first bytes tie.
      QString t = (semente >> 8) % 2 ? QStringLiteral("Transportadora São ") : QString();
      const int n = int((semente >> 12) % 9);
      for (int j = 0; j < n; ++j) {
        semente = semente * 1103515245u + 12345u;
        t += partes.at(int((semente >> 16) % quint32(partes.size())));
      }
      textos << t;
    }
    QFETCH(bool, placas);
    if (placas) {
      // Only digits and capitals, as plates and codes are; some longer than
      // eight characters and sharing their first ones.
      for (QString& t : textos) {
        QString p;
        for (const QChar ch : t)
          if (ch.isDigit() || (ch >= QLatin1Char('A') && ch <= QLatin1Char('Z'))) p += ch;
        t = p;
      }
      for (int i = 0; i < 2000; ++i)
        textos << QStringLiteral("ZZZ%1").arg((i * 7919) % 100000, 9, 10, QLatin1Char('0'));
    }
    std::vector<QStringView> visoes;
    for (const QString& t : std::as_const(textos)) visoes.push_back(t);
    std::vector<qsizetype> esperado(visoes.size());
    for (size_t i = 0; i < esperado.size(); ++i) esperado[i] = qsizetype(i);
    std::stable_sort(esperado.begin(), esperado.end(), [&textos](qsizetype a, qsizetype b) {
      return QString::localeAwareCompare(textos.at(a), textos.at(b)) < 0;
    });
    QCOMPARE(ordemcolacao::ordena(visoes), esperado);
    // A sorted query compares two texts at a time in the same order.
    const ordemcolacao::Comparador comparador;
    std::vector<QByteArray> utf8;
    for (const QString& t : std::as_const(textos)) utf8.push_back(t.toUtf8());
    std::vector<qsizetype> doscomparados(utf8.size());
    for (size_t i = 0; i < doscomparados.size(); ++i) doscomparados[i] = qsizetype(i);
    std::stable_sort(doscomparados.begin(), doscomparados.end(), [&](qsizetype a, qsizetype b) {
      return comparador.compara(utf8[size_t(a)], utf8[size_t(b)]) < 0;
    });
    QCOMPARE(doscomparados, esperado);
  }

  void semLinhaSelecionadaNadaAcontece() {
    janelas::instancia("frmcadastroclientes");
    registraChamada("funcoescadastroclientes.carregaclientecodigo");
    abrecadastro(QStringLiteral("frmcadastroclientes"), 2);
    Frmlocaliza* f = busca();
    f->cmdselecionado->click();
    f->lista->escolhe(f->lista->acrescenta({"Maria", "00010"}));
    f->lista->selectionModel()->clearSelection();
    f->cmdselecionado->click();
    descarta();
    QVERIFY(busca());
    QVERIFY(chamadas().isEmpty());
  }

  void novoCadastro_data() {
    QTest::addColumn<int>("tipo");
    QTest::addColumn<QString>("pergunta");
    QTest::addColumn<QString>("janela");
    QTest::newRow("veiculo") << 1 << "Deseja Cadastrar um Novo Veículo ?" << "frmcadastroveiculos";
    QTest::newRow("cliente") << 2 << "Deseja Cadastrar um Novo Cliente ?" << "frmcadastroclientes";
  }
  void novoCadastro() {
    QFETCH(int, tipo);
    QFETCH(QString, pergunta);
    QFETCH(QString, janela);
    abrelocaliza(QStringLiteral("frmentrada"), tipo);
    Frmlocaliza* f = busca();
    f->lista->acrescenta({"x", "00001"});
    QVERIFY(QTest::qWaitForWindowActive(f));

    // Esc presses the new-record button; No leaves everything as it was.
    amb->plataforma.respostas << Resposta::Nao;
    QTest::keyClick(f, Qt::Key_Escape);
    QCOMPARE(amb->plataforma.perguntas, QStringList{pergunta});
    descarta();
    QVERIFY(busca());
    QCOMPARE(f->lista->linhas(), 1);
    QVERIFY(!janelas::existente(janela));

    amb->plataforma.respostas << Resposta::Sim;
    f->cmdnovocadastro->click();
    QVERIFY(janelas::existente(janela));
    QVERIFY(janelas::existente(janela)->isVisible());
    descarta();
    QVERIFY(!busca());
  }

  void escSemBotaoNaoFazNada() {
    abrelocaliza(QStringLiteral("frmrelatorios"), 4);
    QTest::keyClick(busca(), Qt::Key_Escape);
    QVERIFY(amb->plataforma.perguntas.isEmpty());
    descarta();
    QVERIFY(busca());
  }

  void devolveAoCadastroDeVeiculos() {
    QWidget* w = janelas::instancia("frmcadastroveiculos");
    registraChamada("funcoescadastroveiculos.carregaveiculocodigo");
    escolhe("frmcadastroveiculos", 1, "00012", cadastro("frmcadastroveiculos"));
    QCOMPARE(w->findChild<QLineEdit*>("txtcodigo")->text(), QStringLiteral("00012"));
    QCOMPARE(chamadas(), QStringList{"funcoescadastroveiculos.carregaveiculocodigo|00012"});
    descarta();
    QVERIFY(!busca());

    // The owner search only fills the owner's code box, running its change handling.
    auto* dono = w->findChild<QLineEdit*>("txtcodigocliente");
    QSignalSpy mudou(dono, &QLineEdit::textChanged);
    escolhe("frmcadastroveiculos", 2, "00003", {"frmcadastroveiculos", funcoeslocaliza::escreve(dono, 2)});
    QCOMPARE(dono->text(), QStringLiteral("00003"));
    QCOMPARE(mudou.count(), 1);
    QCOMPARE(chamadas().size(), 1);
  }

  void devolveAoCadastroDeClientesEOperadores() {
    QWidget* cli = janelas::instancia("frmcadastroclientes");
    QWidget* ope = janelas::instancia("frmcadastrooperadores");
    // A loader not built yet: the window is left alone.
    escolhe("frmcadastroclientes", 2, "00004", cadastro("frmcadastroclientes"));
    QCOMPARE(cli->findChild<QLineEdit*>("txtcodigo")->text(), QString());
    descarta();
    QVERIFY(!busca());

    // Once the client window has its loader.
    janelas::fecha("frmcadastroclientes");
    descarta();
    registraChamada("funcoescadastroclientes.carregaclientecodigo");
    cli = janelas::instancia("frmcadastroclientes");
    escolhe("frmcadastroclientes", 2, "00004", cadastro("frmcadastroclientes"));
    escolhe("frmcadastrooperadores", 3, "00002", cadastro("frmcadastrooperadores"));
    QCOMPARE(cli->findChild<QLineEdit*>("txtcodigo")->text(), QStringLiteral("00004"));
    QCOMPARE(ope->findChild<QLineEdit*>("txtcodigo")->text(), QStringLiteral("00002"));
    QCOMPARE(chamadas(), (QStringList{"funcoescadastroclientes.carregaclientecodigo|00004",
                                      "frmcadastrooperadores.carregaoperadorcodigo|00002"}));
  }

  void devolveAosRelatorios() {
    QWidget* w = janelas::instancia("frmrelatorios");
    escolhe("frmrelatorios", 4, "00002",
            {"frmrelatorios", funcoeslocaliza::escreve(w->findChild<QLineEdit*>("txtcodigooperador"), 4)});
    QCOMPARE(w->findChild<QLineEdit*>("txtcodigooperador")->text(), QStringLiteral("00002"));
  }

  // Callers without a branch, and destinations that are not open, receive
  // nothing; the search window closes all the same.
  void semDestino() {
    QWidget* forn = janelas::instancia("frmcadastrofornecedores");
    escolhe("frmcadastrofornecedores", 1, "00001", {"frmcadastrofornecedores", {}});
    QCOMPARE(forn->findChild<QLineEdit*>("txtcodigo")->text(), QString());
    descarta();
    QVERIFY(!busca());
    registraChamada("funcoescadastroveiculos.carregaveiculocodigo");
    escolhe("frmcadastroveiculos", 1, "00001", cadastro("frmcadastroveiculos"));  // the vehicle window is not open
    escolhe("frmentrada", 1, "00001", {"frmentrada", {}});
    QVERIFY(chamadas().isEmpty());
    QVERIFY(!janelas::existente("frmcadastroveiculos"));
    descarta();
    QVERIFY(!busca());
  }

  void falhaNaDevolucaoViraMensagem() {
    registraRotina("funcoescadastroclientes.carregaclientecodigo",
                   [](const QVariantList&) -> QVariant { throw ErroBanco("Banco ocupado"); });
    janelas::instancia("frmcadastroclientes");
    escolhe("frmcadastroclientes", 2, "00001", cadastro("frmcadastroclientes"));
    QCOMPARE(amb->plataforma.ultimaMensagem(), QStringLiteral("Banco ocupado"));
    descarta();
    QVERIFY(busca());  // the operator can choose again
  }
  // "plate|code" as the list shows a row.
  static QString mostrada(ListaLocaliza* l, int linha) {
    return l->texto(linha, 0) + QLatin1Char('|') + l->texto(linha, 1);
  }

  // The operator clicks a header of the list.
  static void clicacabecalho(ListaLocaliza* l, int coluna) {
    QHeaderView* h = l->header();
    QTest::mouseClick(h->viewport(), Qt::LeftButton, {},
                      QPoint(h->sectionViewportPosition(coluna) + 5, h->height() / 2));
  }

  // End chooses the last vehicle; another counter deletes it and stores a
  // new one under its code (the next code is the highest + 1), or renames
  // it; then a header click. Once the sorted list has come, the keyboard
  // stands on the row of that code, in sight, showing what is stored now,
  // and chosen only while it is the record chosen: Enter then hands back
  // nothing. Unchanged, the row is chosen and Enter hands it back.
  void ordenadaDevolveSoORegistroEscolhido_data() {
    QTest::addColumn<QStringList>("comandos");
    QTest::addColumn<QString>("depois");  // the row put back; "" unchanged
    QTest::newRow("sem mudança") << QStringList{} << "";
    QTest::newRow("código dado a outro")
        << QStringList{"DELETE FROM veiculos WHERE codigo = '03000'",
                       "INSERT INTO veiculos (codigo, placa) VALUES ('03000', 'NEW1234')"}
        << "NEW1234|03000";
    QTest::newRow("renomeado") << QStringList{"UPDATE veiculos SET placa = 'EQQ1234' WHERE codigo = '03000'"}
                               << "EQQ1234|03000";
  }
  void ordenadaDevolveSoORegistroEscolhido() {
    QFETCH(QStringList, comandos);
    QFETCH(QString, depois);
    const QStringList tabela = veiculosE(3000);
    QStringList devolvidos;
    Frmlocaliza* f = buscaveiculos(devolvidos);
    QVERIFY(f);
    ListaLocaliza* l = f->lista;
    QAbstractItemModelTester testador(l->modelo(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    QTRY_VERIFY(f->txtnome->hasFocus());
    QTest::keyClick(f->txtnome, Qt::Key_Return);
    QTest::keyClick(f->txtnome, Qt::Key_Down);
    QVERIFY(l->hasFocus());
    QTest::keyClick(l, Qt::Key_End);
    QTRY_VERIFY(assentada(l) && l->linhaatual() == 2999);
    QCOMPARE(mostrada(l, 2999), tabela.last());
    QVERIFY(l->escolhida());
    outrobalcao(amb->caminho(QStringLiteral("cadastros.mdb")), comandos);
    QStringList agora = tabela;
    if (depois.startsWith(QLatin1String("NEW"))) {
      agora.removeLast();
      agora << depois;
    } else if (!depois.isEmpty()) {
      agora.last() = depois;
    }
    const QString esperada = depois.isEmpty() ? tabela.last() : depois;
    clicacabecalho(l, 0);
    QVERIFY(!l->completa());
    QTRY_VERIFY(assentada(l) && l->linhaatual() >= 0);
    QCOMPARE(mostrada(l, l->linhaatual()), esperada);
    QCOMPARE(l->linhaatual(), int(ordenadas(agora, 0).indexOf(esperada)));
    QVERIFY(l->visualRect(l->currentIndex()).intersects(l->viewport()->rect()));
    QCOMPARE(l->escolhida(), depois.isEmpty());
    QTest::keyClick(l, Qt::Key_Return);
    QVERIFY(amb->plataforma.mensagens.isEmpty());
    if (depois.isEmpty()) {
      QCOMPARE(devolvidos, QStringList{QStringLiteral("03000")});
      return;
    }
    QVERIFY(devolvidos.isEmpty());
    // Chosen now that it shows it, the record is handed back.
    QTest::keyClick(l, Qt::Key_Up);
    QTest::keyClick(l, Qt::Key_Down);
    QCOMPARE(mostrada(l, l->linhaatual()), esperada);
    QVERIFY(l->escolhida());
    QTest::keyClick(l, Qt::Key_Return);
    QCOMPARE(devolvidos, QStringList{QStringLiteral("03000")});
    QVERIFY(amb->plataforma.mensagens.isEmpty());
  }

  // The list drops the texts it keeps once it has read many rows, but never
  // those of the row stood on: the fifth vehicle chosen, the list scrolled
  // to its end with the keyboard left on it, another counter stores a new
  // vehicle under its code. Enter compares with what the operator saw,
  // hands nothing back and says so; unchanged, Enter hands it back.
  void linhaEscolhidaGuardaSeusTextos_data() {
    QTest::addColumn<QStringList>("comandos");
    QTest::newRow("sem mudança") << QStringList{};
    QTest::newRow("código dado a outro") << QStringList{
        "DELETE FROM veiculos WHERE codigo = '00005'",
        "INSERT INTO veiculos (codigo, placa) VALUES ('00005', 'NEW1234')"};
  }
  void linhaEscolhidaGuardaSeusTextos() {
    QFETCH(QStringList, comandos);
    const QStringList tabela = veiculosE(600);
    QStringList devolvidos;
    Frmlocaliza* f = buscaveiculos(devolvidos);
    QVERIFY(f);
    ListaLocaliza* l = f->lista;
    QAbstractItemModelTester testador(l->modelo(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    l->modelo()->definelimitetextos(60);
    QTRY_VERIFY(f->txtnome->hasFocus());
    QTest::keyClick(f->txtnome, Qt::Key_Return);
    QTest::keyClick(f->txtnome, Qt::Key_Down);
    QVERIFY(l->hasFocus());
    for (int i = 0; i < 4; ++i) QTest::keyClick(l, Qt::Key_Down);
    QCOMPARE(mostrada(l, 4), tabela.at(4));
    QVERIFY(l->escolhida());
    QTRY_VERIFY(assentada(l));
    QScrollBar* barra = l->verticalScrollBar();
    while (barra->value() < barra->maximum()) {
      barra->triggerAction(QAbstractSlider::SliderPageStepAdd);
      QTRY_VERIFY(visiveislidas(l));
    }
    // The first rows' texts were dropped; the chosen row's were kept.
    QVERIFY(!l->modelo()->lida(0));
    QVERIFY(l->modelo()->lida(4));
    QVERIFY2(l->lidas() <= 61 + barra->pageStep(), qPrintable(QString::number(l->lidas())));
    QCOMPARE(l->linhaatual(), 4);
    QVERIFY(l->escolhida());
    outrobalcao(amb->caminho(QStringLiteral("cadastros.mdb")), comandos);
    QTest::keyClick(l, Qt::Key_Return);
    if (comandos.isEmpty()) {
      QCOMPARE(devolvidos, QStringList{QStringLiteral("00005")});
      QVERIFY(amb->plataforma.mensagens.isEmpty());
      return;
    }
    QVERIFY(devolvidos.isEmpty());
    QCOMPARE(amb->plataforma.mensagens.size(), 1);
    QVERIFY(amb->plataforma.mensagens.first().texto.contains(QStringLiteral("nada foi devolvido")));
    QVERIFY(!l->escolhida());
    QCOMPARE(mostrada(l, 4), QStringLiteral("NEW1234|00005"));
  }

  // Two header clicks before the first sorted list has come, on one header
  // or on two: once the list in the last order comes, the row chosen before
  // them is current again, chosen, in sight, and Enter hands it back.
  void duasOrdensAntesDaLista_data() {
    QTest::addColumn<int>("primeira");
    QTest::addColumn<int>("segunda");
    QTest::newRow("duas vezes a placa") << 0 << 0;
    QTest::newRow("placa e código") << 0 << 1;
    QTest::newRow("código e placa") << 1 << 0;
  }
  void duasOrdensAntesDaLista() {
    QFETCH(int, primeira);
    QFETCH(int, segunda);
    const QStringList tabela = veiculosE(3000);
    QStringList devolvidos;
    Frmlocaliza* f = buscaveiculos(devolvidos);
    QVERIFY(f);
    ListaLocaliza* l = f->lista;
    QAbstractItemModelTester testador(l->modelo(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    QTRY_VERIFY(f->txtnome->hasFocus());
    QTest::keyClick(f->txtnome, Qt::Key_Return);
    QTest::keyClick(f->txtnome, Qt::Key_Down);
    QVERIFY(l->hasFocus());
    for (int i = 0; i < 5; ++i) QTest::keyClick(l, Qt::Key_Down);
    QTRY_VERIFY(assentada(l));
    QCOMPARE(mostrada(l, l->linhaatual()), tabela.at(5));
    QVERIFY(l->escolhida());
    clicacabecalho(l, primeira);
    clicacabecalho(l, segunda);
    QVERIFY(!l->completa());
    QTRY_VERIFY(assentada(l) && l->linhaatual() >= 0);
    QCOMPARE(l->linhaatual(), int(ordenadas(tabela, segunda).indexOf(tabela.at(5))));
    QCOMPARE(mostrada(l, l->linhaatual()), tabela.at(5));
    QVERIFY(l->escolhida());
    QVERIFY(l->visualRect(l->currentIndex()).intersects(l->viewport()->rect()));
    QTest::keyClick(l, Qt::Key_Return);
    QCOMPARE(devolvidos, QStringList{QStringLiteral("00006")});
    QVERIFY(amb->plataforma.mensagens.isEmpty());
  }

  // End, Ctrl+End or the scroll bar dragged to its end wait for the whole
  // list, after a header click too; a move the operator makes after it and
  // before the list comes (a key to the focused list, a click on a row,
  // even the row stood on, the wheel) is the last one: once the list comes the view
  // stays where that move left it, the keyboard on the row it chose, which
  // Enter hands back. After a header click the move is made among the rows
  // still shown, and the sorted list shows the record it chose.
  void ultimoMovimentoVence_data() {
    QTest::addColumn<bool>("ordena");
    QTest::addColumn<QString>("pedido");
    QTest::addColumn<QString>("movimento");
    const struct {
      bool ordena;
      const char* pedido;
      const char* movimento;
    } casos[] = {
        {false, "End", "Home"},    {false, "End", "clique"},  {false, "End", "clique na atual"},
        {false, "Ctrl+End", "Up"}, {false, "barra", "Home"},  {false, "barra", "clique"},
        {true, "barra", "Home"},   {true, "barra", "clique"}, {true, "End", "Up"},
        {true, "End", "PageUp"},   {false, "End", "roda"},    {false, "barra", "clique na atual"},
    };
    for (const auto& c : casos)
      QTest::newRow(qPrintable(QStringLiteral("%1%2, %3")
                                   .arg(c.ordena ? QStringLiteral("cabeçalho, ") : QString(),
                                        QString::fromLatin1(c.pedido), QString::fromUtf8(c.movimento))))
          << c.ordena << QString::fromLatin1(c.pedido) << QString::fromUtf8(c.movimento);
  }
  void ultimoMovimentoVence() {
    QFETCH(bool, ordena);
    QFETCH(QString, pedido);
    QFETCH(QString, movimento);
    const QStringList tabela = veiculosE(3000);
    QStringList devolvidos;
    Frmlocaliza* f = buscamuitas(1, -1, devolvidos);
    QVERIFY(f);
    ListaLocaliza* l = f->lista;
    QAbstractItemModelTester testador(l->modelo(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    QScrollBar* barra = l->verticalScrollBar();
    QTRY_VERIFY(barra->isVisible());
    QTest::keyClick(f->txtnome, Qt::Key_Return);
    QTest::keyClick(f->txtnome, Qt::Key_Down);
    QVERIFY(l->hasFocus());
    for (int i = 0; i < 3; ++i) QTest::keyClick(l, Qt::Key_Down);
    if (ordena) {
      QTRY_VERIFY(assentada(l));
      clicacabecalho(l, 0);
    }
    if (pedido == QLatin1String("barra") && movimento == QLatin1String("clique na atual")) {
      // The keyboard on the last row known, in view with the bar at its end;
      // the wheel takes the bar off it, for the operator to drag it back.
      while (l->linhaatual() < l->linhas() - 1) QTest::keyClick(l, Qt::Key_Down);
      gira(l, -1);
      QVERIFY(barra->value() < barra->maximum());
    }
    QVERIFY(!l->completa());
    if (pedido == QLatin1String("barra")) arrastaaofim(barra);
    else QTest::keyClick(l, Qt::Key_End, pedido == QLatin1String("End") ? Qt::NoModifier : Qt::ControlModifier);
    if (movimento == QLatin1String("Home")) {
      QTest::keyClick(l, Qt::Key_Home);
    } else if (movimento == QLatin1String("Up")) {
      QTest::keyClick(l, Qt::Key_Up);
    } else if (movimento == QLatin1String("PageUp")) {
      QTest::keyClick(l, Qt::Key_PageUp);
    } else if (movimento == QLatin1String("roda")) {
      const QPointF ponto = l->viewport()->rect().center();
      QWheelEvent roda(ponto, l->viewport()->mapToGlobal(ponto), QPoint(), QPoint(0, -120), Qt::NoButton,
                       Qt::NoModifier, Qt::NoScrollPhase, false);
      QApplication::sendEvent(l->viewport(), &roda);
      QVERIFY(barra->value() > 0);
    } else {
      const QModelIndex alvo =
          movimento == QLatin1String("clique") ? l->indexAt(l->viewport()->rect().center()) : l->currentIndex();
      QVERIFY(alvo.isValid() && l->visualRect(alvo).intersects(l->viewport()->rect()));
      QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, l->visualRect(alvo).center());
      QCOMPARE(l->linhaatual(), alvo.row());
    }
    QVERIFY(!l->completa());
    const int atual = l->linhaatual(), valor = barra->value();
    QVERIFY(atual >= 0);
    const QString escolhida = mostrada(l, atual);
    QVERIFY(l->escolhida());
    QTRY_VERIFY(assentada(l));
    QCOMPARE(l->linhas(), 3000);
    if (ordena) {
      QCOMPARE(l->linhaatual(), int(ordenadas(tabela, 0).indexOf(escolhida)));
    } else {
      QCOMPARE(l->linhaatual(), atual);
      QCOMPARE(barra->value(), valor);
    }
    QCOMPARE(mostrada(l, l->linhaatual()), escolhida);
    QVERIFY(barra->value() < barra->maximum());
    QVERIFY(l->visualRect(l->currentIndex()).intersects(l->viewport()->rect()));
    QVERIFY(l->escolhida());
    QTest::keyClick(l, Qt::Key_Return);
    QCOMPARE(devolvidos, QStringList{escolhida.section(QLatin1Char('|'), 1)});
  }

  // An older data folder's vehicles without a code (NULL, two of them) and
  // one under an empty code: each is listed as itself, and put back as
  // itself by a sort; Enter on any of them hands nothing back and says why,
  // and the row stays as it was. A vehicle with a code is then handed back.
  void registroSemCodigo_data() {
    QTest::addColumn<QString>("placa");
    QTest::addColumn<int>("coluna");
    for (const char* p : {"NUL0001", "EMP0001", "NUL0002"})
      for (const int c : {-1, 0})
        QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(
            QString::fromLatin1(p), c < 0 ? QStringLiteral("ordem da tabela") : QStringLiteral("pela placa"))))
            << QString::fromLatin1(p) << c;
  }
  void registroSemCodigo() {
    QFETCH(QString, placa);
    QFETCH(int, coluna);
    QSqlDatabase db = amb->cadastros();
    for (const char* valores :
         {"('00001', 'ZBC0001')", "(NULL, 'NUL0001')", "('', 'EMP0001')", "('00002', 'ABD0002')", "(NULL, 'NUL0002')"})
      banco::executa(db, QStringLiteral("INSERT INTO veiculos (codigo, placa) VALUES %1").arg(QLatin1String(valores)));
    const QStringList tabela{"ZBC0001|00001", "NUL0001|", "EMP0001|", "ABD0002|00002", "NUL0002|"};
    QStringList devolvidos;
    Frmlocaliza* f = buscaveiculos(devolvidos);
    QVERIFY(f);
    ListaLocaliza* l = f->lista;
    QAbstractItemModelTester testador(l->modelo(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    QTRY_VERIFY(f->txtnome->hasFocus());
    QTest::keyClick(f->txtnome, Qt::Key_Return);
    QTRY_VERIFY(assentada(l));
    QCOMPARE(linhas(), tabela);
    const QString linha = placa + QLatin1Char('|');
    QTest::keyClick(f->txtnome, Qt::Key_Down);
    QVERIFY(l->hasFocus());
    while (l->linhaatual() < tabela.indexOf(linha)) QTest::keyClick(l, Qt::Key_Down);
    QCOMPARE(mostrada(l, l->linhaatual()), linha);
    if (coluna >= 0) {
      clicacabecalho(l, coluna);
      QTRY_VERIFY(assentada(l));
      QCOMPARE(linhas(), ordenadas(tabela, coluna));
    }
    QCOMPARE(mostrada(l, l->linhaatual()), linha);
    QVERIFY(l->escolhida());
    QTest::keyClick(l, Qt::Key_Return);
    QVERIFY(devolvidos.isEmpty());
    QVERIFY(busca());
    QCOMPARE(amb->plataforma.mensagens.size(), 1);
    QCOMPARE(amb->plataforma.mensagens.first().texto,
             QStringLiteral("Este registro não tem código e não pode ser escolhido: nada foi devolvido. Corrija-o no "
                            "seu cadastro."));
    QCOMPARE(amb->plataforma.mensagens.first().icone, Icone::Exclamacao);
    QCOMPARE(mostrada(l, l->linhaatual()), linha);
    // The honest road: a vehicle with its code.
    l->escolhe(int(linhas().indexOf(QStringLiteral("ABD0002|00002"))));
    QTest::keyClick(l, Qt::Key_Return);
    QCOMPARE(devolvidos, QStringList{QStringLiteral("00002")});
    QCOMPARE(amb->plataforma.mensagens.size(), 1);
  }

  // A row of the first screen that another counter deleted once the whole
  // list's thread had read it, found gone before the list is taken: it stays
  // out of the list taken, whether it left the view before or not. The
  // keyboard on a twin of an older folder's code stays on that twin, chosen,
  // which Enter hands back; renamed at the other counter too, the list made
  // again puts the keyboard on it showing its new plate, not chosen. When the table cannot be read as the list comes
  // (renamed at another counter), the operator is told and the window goes
  // on: once the table is back the list reads and hands back again.
  void linhaPerdidaAntesDaListaToda_data() {
    QTest::addColumn<bool>("tiradaantes");
    QTest::addColumn<bool>("ilegivel");
    QTest::addColumn<bool>("renomeada");
    QTest::newRow("tirada antes") << true << false << false;
    QTest::newRow("tirada depois") << false << false << false;
    QTest::newRow("tirada depois, gêmeo renomeado") << false << false << true;
    QTest::newRow("tirada depois, tabela ilegível") << false << true << false;
  }
  void linhaPerdidaAntesDaListaToda() {
    QFETCH(bool, tiradaantes);
    QFETCH(bool, ilegivel);
    QFETCH(bool, renomeada);
    QSqlDatabase db = amb->cadastros();
    banco::executa(db, QStringLiteral("DROP INDEX veiculos_codigo"));
    QStringList tabela;
    {
      banco::Transacao t(db);
      for (int i = 1; i <= 300; ++i) {
        const QString codigo =
            i == 3 || i == 250 ? QStringLiteral("00007") : QStringLiteral("%1").arg(i, 5, 10, QLatin1Char('0'));
        const QString placa = QStringLiteral("E%1%2").arg(QChar('Z' - i % 26)).arg(i, 5, 10, QLatin1Char('0'));
        banco::insere(db, QStringLiteral("veiculos"),
                      {{QStringLiteral("codigo"), codigo}, {QStringLiteral("placa"), placa}});
        tabela << placa + QLatin1Char('|') + codigo;
      }
      t.confirma();
    }
    QStringList devolvidos;
    Frmlocaliza* f = buscaveiculos(devolvidos);
    QVERIFY(f);
    ListaLocaliza* l = f->lista;
    QAbstractItemModelTester testador(l->modelo(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    // Told on the reading thread, where the window's events do not run.
    std::atomic<bool> pronta{false};
    const QMetaObject::Connection aviso = connect(
        l->modelo(), &ModeloLocaliza::identidadesprontas, l->modelo(), [&pronta] { pronta = true; },
        Qt::DirectConnection);
    const auto desliga = qScopeGuard([&aviso] { disconnect(aviso); });
    QTRY_VERIFY(f->txtnome->hasFocus());
    QTest::keyClick(f->txtnome, Qt::Key_Return);
    QTest::keyClick(f->txtnome, Qt::Key_Down);
    QVERIFY(l->hasFocus());
    QTest::keyClick(l, Qt::Key_Down);
    QTest::keyClick(l, Qt::Key_Down);
    QCOMPARE(mostrada(l, 2), tabela.at(2));
    QVERIFY(l->escolhida());
    QDeadlineTimer prazo(30000);
    while (!pronta && !prazo.hasExpired()) QThread::yieldCurrentThread();
    QVERIFY(pronta);
    QVERIFY(!l->completa());
    const QString arquivo = amb->caminho(QStringLiteral("cadastros.mdb"));
    outrobalcao(arquivo, {QStringLiteral("DELETE FROM veiculos WHERE codigo = '00002'")});
    if (renomeada)
      outrobalcao(arquivo, {QStringLiteral("UPDATE veiculos SET placa = 'HAA0003' WHERE placa = '%1'")
                                .arg(tabela.at(2).section(QLatin1Char('|'), 0, 0))});
    // Read again as it would be on screen: found gone.
    l->modelo()->garante(1, 1, true);
    QVERIFY(l->modelo()->perdida(1));
    if (tiradaantes) l->modelo()->tiraperdidas();
    if (ilegivel) outrobalcao(arquivo, {QStringLiteral("ALTER TABLE veiculos RENAME TO veiculos_fora")});
    QTRY_VERIFY(l->completa());
    QStringList esperadas = tabela;
    esperadas.removeAt(1);
    if (ilegivel) {
      QTRY_VERIFY(!amb->plataforma.mensagens.isEmpty());
      QCOMPARE(amb->plataforma.mensagens.first().icone, Icone::Critico);
      QVERIFY(busca());
      QVERIFY(devolvidos.isEmpty());
      outrobalcao(arquivo, {QStringLiteral("ALTER TABLE veiculos_fora RENAME TO veiculos")});
      QCOMPARE(linhas(), esperadas);
      QTest::keyClick(l, Qt::Key_Home);
      QTest::keyClick(l, Qt::Key_Down);
      QCOMPARE(mostrada(l, l->linhaatual()), esperadas.at(1));
      QVERIFY(l->escolhida());
      QTest::keyClick(l, Qt::Key_Return);
      QCOMPARE(devolvidos, QStringList{QStringLiteral("00007")});
      return;
    }
    QTRY_VERIFY(assentada(l));
    QCOMPARE(l->linhas(), 299);
    QCOMPARE(l->linhaatual(), 1);
    if (renomeada) {
      QCOMPARE(mostrada(l, 1), QStringLiteral("HAA0003|00007"));
      QVERIFY(!l->escolhida());
      QTest::keyClick(l, Qt::Key_Return);
      QVERIFY(devolvidos.isEmpty());
      QTest::keyClick(l, Qt::Key_Up);
      QTest::keyClick(l, Qt::Key_Down);
      QCOMPARE(l->linhaatual(), 1);
      esperadas[1] = QStringLiteral("HAA0003|00007");
    } else {
      QCOMPARE(mostrada(l, 1), tabela.at(2));
    }
    QVERIFY(l->escolhida());
    QCOMPARE(linhas(), esperadas);
    QTest::keyClick(l, Qt::Key_Return);
    QCOMPARE(devolvidos, QStringList{QStringLiteral("00007")});
    QVERIFY(amb->plataforma.mensagens.isEmpty());
  }

  // The rows an older folder might hold, "plate|code" in table order: 300
  // vehicles, the fourth and the 250th identical twins (the same code and
  // plate) when asked.
  QStringList veiculosgemeos(bool gemeos) {
    QSqlDatabase db = amb->cadastros();
    if (gemeos) banco::executa(db, QStringLiteral("DROP INDEX veiculos_codigo"));
    QStringList tabela;
    banco::Transacao t(db);
    for (int i = 1; i <= 300; ++i) {
      QString codigo = QStringLiteral("%1").arg(i, 5, 10, QLatin1Char('0'));
      QString placa = QStringLiteral("E%1%2").arg(QChar('Z' - i % 26)).arg(i, 5, 10, QLatin1Char('0'));
      if (gemeos && (i == 4 || i == 250)) {
        codigo = QStringLiteral("00007");
        placa = QStringLiteral("HAA0007");
      }
      banco::insere(db, QStringLiteral("veiculos"),
                    {{QStringLiteral("codigo"), codigo}, {QStringLiteral("placa"), placa}});
      tabela << placa + QLatin1Char('|') + codigo;
    }
    t.confirma();
    return tabela;
  }

  // The vehicle search of every vehicle, read whole, the keyboard on its
  // row `linha`, chosen.
  Frmlocaliza* buscaescolhendo(QStringList& devolvidos, int linha) {
    Frmlocaliza* f = buscaveiculos(devolvidos);
    if (!f || !QTest::qWaitFor([f] { return f->txtnome->hasFocus(); }, 30000)) return nullptr;
    QTest::keyClick(f->txtnome, Qt::Key_Return);
    if (!QTest::qWaitFor([f] { return assentada(f->lista); }, 30000)) return nullptr;
    QTest::keyClick(f->txtnome, Qt::Key_Down);
    if (!f->lista->hasFocus()) return nullptr;
    for (int i = 0; i < linha; ++i) QTest::keyClick(f->lista, Qt::Key_Down);
    if (!QTest::qWaitFor([f] { return assentada(f->lista); }, 30000)) return nullptr;
    return f->lista->linhaatual() == linha && f->lista->escolhida() ? f : nullptr;
  }

  // A click on the plate header returns before the sorted list has come:
  // the list is not whole in the new order yet, and it shows the rows it
  // showed (`antes`, in their order) with the keyboard where it stood. No
  // row is read for it.
  static bool clicavoltaantes(ListaLocaliza* l, const QStringList& antes) {
    const int atual = l->linhaatual();
    const bool escolhida = l->escolhida();
    const int topo = l->indexAt(QPoint(1, 1)).row();
    clicacabecalho(l, 0);
    if (l->completa() || !l->modelo()->ordenando() || l->linhaatual() != atual || l->escolhida() != escolhida)
      return false;
    for (int i = std::max(topo, 0); i < std::min(topo + 5, int(antes.size())); ++i)
      if (l->modelo()->textos(i).join(QLatin1Char('|')) != antes.at(i)) return false;
    return true;
  }

  // Waits, without running the window's events, until the sorted list has
  // been read on its thread: it is not taken yet.
  static bool lidanofio(const std::atomic<bool>& pronta) {
    QDeadlineTimer prazo(30000);
    while (!pronta && !prazo.hasExpired()) QThread::yieldCurrentThread();
    return pronta;
  }

  // A header click returns at once: the rows shown stay, and answer the
  // keys, until the sorted list comes from the list's thread; even read
  // there, it is not shown until the window takes it. Then the keyboard
  // stands on the row it chose among the rows shown, chosen and in sight,
  // which Enter hands back; Enter before it comes hands that row back too.
  void cliqueVoltaAntesDaListaOrdenada_data() {
    QTest::addColumn<bool>("enterantes");
    QTest::newRow("Enter depois da lista ordenada") << false;
    QTest::newRow("Enter antes da lista ordenada") << true;
  }
  void cliqueVoltaAntesDaListaOrdenada() {
    QFETCH(bool, enterantes);
    const QStringList tabela = veiculosE(3000);
    QStringList devolvidos;
    Frmlocaliza* f = buscaescolhendo(devolvidos, 5);
    QVERIFY(f);
    ListaLocaliza* l = f->lista;
    QAbstractItemModelTester testador(l->modelo(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    std::atomic<bool> pronta{false};
    const QMetaObject::Connection aviso = connect(
        l->modelo(), &ModeloLocaliza::identidadesprontas, l->modelo(), [&pronta] { pronta = true; },
        Qt::DirectConnection);
    const auto desliga = qScopeGuard([&aviso] { disconnect(aviso); });
    QVERIFY(clicavoltaantes(l, tabela));
    QTest::keyClick(l, Qt::Key_Down);
    QCOMPARE(l->linhaatual(), 6);
    QCOMPARE(mostrada(l, 6), tabela.at(6));
    QVERIFY(l->escolhida());
    if (enterantes) {
      QTest::keyClick(l, Qt::Key_Return);
      QCOMPARE(devolvidos, QStringList{QStringLiteral("00007")});
      QVERIFY(amb->plataforma.mensagens.isEmpty());
      descarta();
      QVERIFY(!busca());
      return;
    }
    QVERIFY(lidanofio(pronta));
    QVERIFY(!l->completa());
    QCOMPARE(l->modelo()->textos(6).join(QLatin1Char('|')), tabela.at(6));
    QTRY_VERIFY(assentada(l));
    QCOMPARE(l->linhaatual(), int(ordenadas(tabela, 0).indexOf(tabela.at(6))));
    QCOMPARE(mostrada(l, l->linhaatual()), tabela.at(6));
    QVERIFY(l->escolhida());
    QVERIFY(l->visualRect(l->currentIndex()).intersects(l->viewport()->rect()));
    QCOMPARE(linhas(), ordenadas(tabela, 0));
    QTest::keyClick(l, Qt::Key_Return);
    QCOMPARE(devolvidos, QStringList{QStringLiteral("00007")});
    QVERIFY(amb->plataforma.mensagens.isEmpty());
  }

  // The row stood on, the fourth, is deleted at another counter while its
  // list is sorted: before the sorted list is read, or once it was read and
  // before the window takes it. One of identical twins (the same code and
  // plate, one record to every window): the other stands current in the
  // sorted list, chosen, and Enter hands it back. The only row of its code:
  // a neighbour stands current, not chosen, and Enter hands back nothing
  // until the operator chooses it.
  void apagadaDuranteAOrdenacao_data() {
    QTest::addColumn<bool>("gemeos");
    QTest::addColumn<bool>("depoisdalida");
    for (const bool g : {true, false})
      for (const bool d : {false, true})
        QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(
            g ? QStringLiteral("gêmeos idênticos") : QStringLiteral("única do código"),
            d ? QStringLiteral("depois da lista lida") : QStringLiteral("antes da lista lida"))))
            << g << d;
  }
  void apagadaDuranteAOrdenacao() {
    QFETCH(bool, gemeos);
    QFETCH(bool, depoisdalida);
    const QStringList tabela = veiculosgemeos(gemeos);
    QStringList devolvidos;
    Frmlocaliza* f = buscaescolhendo(devolvidos, 3);
    QVERIFY(f);
    ListaLocaliza* l = f->lista;
    QAbstractItemModelTester testador(l->modelo(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    QCOMPARE(mostrada(l, 3), tabela.at(3));
    std::atomic<bool> pronta{false};
    const QMetaObject::Connection aviso = connect(
        l->modelo(), &ModeloLocaliza::identidadesprontas, l->modelo(), [&pronta] { pronta = true; },
        Qt::DirectConnection);
    const auto desliga = qScopeGuard([&aviso] { disconnect(aviso); });
    const QString apaga = gemeos ? QStringLiteral(
                                       "DELETE FROM veiculos WHERE rowid = (SELECT min(rowid) FROM "
                                       "veiculos WHERE placa = 'HAA0007')")
                                 : QStringLiteral("DELETE FROM veiculos WHERE codigo = '00004'");
    const QString arquivo = amb->caminho(QStringLiteral("cadastros.mdb"));
    if (!depoisdalida) outrobalcao(arquivo, {apaga});
    QVERIFY(clicavoltaantes(l, tabela));
    if (depoisdalida) {
      QVERIFY(lidanofio(pronta));
      outrobalcao(arquivo, {apaga});
    }
    QStringList agora = tabela;
    agora.removeAt(3);
    const QStringList ordenada = ordenadas(agora, 0);
    QTRY_VERIFY(assentada(l));
    QCOMPARE(linhas(), ordenada);
    const int atual = l->linhaatual();
    QVERIFY(atual >= 0);
    QVERIFY(l->visualRect(l->currentIndex()).intersects(l->viewport()->rect()));
    if (gemeos) {
      QCOMPARE(mostrada(l, atual), tabela.at(3));
      QCOMPARE(atual, int(ordenada.indexOf(tabela.at(3))));
      QVERIFY(l->escolhida());
    } else {
      // The row after it: in the sorted list when it was there, else among
      // the rows the operator saw.
      const QString vizinha = depoisdalida ? ordenada.at(ordenadas(tabela, 0).indexOf(tabela.at(3))) : tabela.at(4);
      QCOMPARE(mostrada(l, atual), vizinha);
      QVERIFY(!l->escolhida());
      QTest::keyClick(l, Qt::Key_Return);
      QVERIFY(devolvidos.isEmpty());
      QTest::keyClick(l, Qt::Key_Up);
      QTest::keyClick(l, Qt::Key_Down);
      QCOMPARE(mostrada(l, l->linhaatual()), vizinha);
      QVERIFY(l->escolhida());
    }
    QTest::keyClick(l, Qt::Key_Return);
    QCOMPARE(devolvidos, QStringList{mostrada(l, atual).section(QLatin1Char('|'), 1)});
    QVERIFY(amb->plataforma.mensagens.isEmpty());
  }

  // After a header click and before its sorted list comes, the operator
  // turns the wheel or drags the bar: the list, once sorted, stays where
  // the operator left it, the keyboard on the row chosen before, still
  // chosen, which Enter hands back. A key pressed after the scroll, even
  // Home on the first row where the keyboard already stands, is the last
  // move again: the sorted list shows that row.
  void movimentoDepoisDoCabecalho_data() {
    QTest::addColumn<QString>("movimento");
    QTest::addColumn<int>("linha");
    QTest::newRow("roda") << "roda" << 5;
    QTest::newRow("barra arrastada ao meio") << "barra" << 5;
    QTest::newRow("roda, Home na primeira linha") << "roda e Home" << 0;
  }
  void movimentoDepoisDoCabecalho() {
    QFETCH(QString, movimento);
    QFETCH(int, linha);
    const QStringList tabela = veiculosE(3000);
    QStringList devolvidos;
    Frmlocaliza* f = buscaescolhendo(devolvidos, linha);
    QVERIFY(f);
    ListaLocaliza* l = f->lista;
    QAbstractItemModelTester testador(l->modelo(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    QScrollBar* barra = l->verticalScrollBar();
    QVERIFY(clicavoltaantes(l, tabela));
    if (movimento == QLatin1String("barra")) {
      arrastaaofim(barra, true);
    } else {
      for (int i = 0; i < 10; ++i) {
        const QPointF ponto = l->viewport()->rect().center();
        QWheelEvent roda(ponto, l->viewport()->mapToGlobal(ponto), QPoint(), QPoint(0, -120), Qt::NoButton,
                         Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(l->viewport(), &roda);
      }
    }
    QVERIFY(!l->completa());
    QVERIFY(barra->value() > 0 && barra->value() < barra->maximum());
    QVERIFY(!l->visualRect(l->currentIndex()).intersects(l->viewport()->rect()));
    const bool tecla = movimento == QLatin1String("roda e Home");
    if (tecla) {
      QTest::keyClick(l, Qt::Key_Home);
      QCOMPARE(l->linhaatual(), 0);
    }
    const int valor = barra->value();
    QTRY_VERIFY(assentada(l));
    const int esperada = int(ordenadas(tabela, 0).indexOf(tabela.at(linha)));
    QVERIFY2(std::abs(esperada - valor) > 2 * barra->pageStep(), qPrintable(QString::number(esperada)));
    QCOMPARE(l->linhaatual(), esperada);
    QCOMPARE(mostrada(l, esperada), tabela.at(linha));
    QVERIFY(l->escolhida());
    if (tecla) QVERIFY(l->visualRect(l->currentIndex()).intersects(l->viewport()->rect()));
    else QCOMPARE(barra->value(), valor);
    QTest::keyClick(l, Qt::Key_Return);
    QCOMPARE(devolvidos, QStringList{tabela.at(linha).section(QLatin1Char('|'), 1)});
    QVERIFY(amb->plataforma.mensagens.isEmpty());
  }

  // The sorted list cannot be read on its thread: the table renamed at
  // another counter, or the file out of its place as the thread opens it.
  // The operator is told once; the list stays as it was shown, in its order,
  // the keyboard on the row chosen, and nothing is read again for it. Once
  // the table is back, a click sorts the list and keeps the row chosen,
  // which Enter hands back.
  void leituraOrdenadaQueFalha_data() {
    QTest::addColumn<bool>("tabela");
    QTest::newRow("tabela renomeada") << true;
    QTest::newRow("arquivo fora do lugar") << false;
  }
  void leituraOrdenadaQueFalha() {
    QFETCH(bool, tabela);
    const QStringList linhasdatabela = veiculosgemeos(false);
    QStringList devolvidos;
    Frmlocaliza* f = buscaescolhendo(devolvidos, 5);
    QVERIFY(f);
    ListaLocaliza* l = f->lista;
    QAbstractItemModelTester testador(l->modelo(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    const QString arquivo = amb->caminho(QStringLiteral("cadastros.mdb"));
    const QString outronome = arquivo + QStringLiteral(".fora");
    if (tabela) {
      outrobalcao(arquivo, {QStringLiteral("ALTER TABLE veiculos RENAME TO veiculos_fora")});
      QVERIFY(clicavoltaantes(l, linhasdatabela));
    } else {
      QVERIFY(QFile::rename(arquivo, outronome));
      const bool voltou = clicavoltaantes(l, linhasdatabela);
      QDeadlineTimer prazo(30000);
      while (!l->modelo()->falhou() && !prazo.hasExpired()) QThread::yieldCurrentThread();
      const bool falhou = l->modelo()->falhou();
      QVERIFY(QFile::rename(outronome, arquivo));
      QVERIFY(voltou);
      QVERIFY(falhou);
    }
    // The sorted read fails on the list's thread: waited for, however long
    // the first sorted read of the program takes to set up its order.
    QTRY_VERIFY_WITH_TIMEOUT(!l->modelo()->ordenando(), 60000);
    QCOMPARE(amb->plataforma.mensagens.size(), 1);
    QCOMPARE(amb->plataforma.mensagens.first().icone, Icone::Critico);
    QVERIFY(amb->plataforma.mensagens.first().texto.endsWith(QStringLiteral("\nA lista não foi ordenada.")));
    QVERIFY(l->completa());
    QCOMPARE(l->linhaatual(), 5);
    QVERIFY(l->escolhida());
    for (int i = 0; i < 8; ++i) QCOMPARE(l->modelo()->textos(i).join(QLatin1Char('|')), linhasdatabela.at(i));
    if (tabela) outrobalcao(arquivo, {QStringLiteral("ALTER TABLE veiculos_fora RENAME TO veiculos")});
    QCOMPARE(amb->plataforma.mensagens.size(), 1);
    QCOMPARE(linhas(), linhasdatabela);
    // The honest road: sorted, the row chosen kept.
    clicacabecalho(l, 0);
    QTRY_VERIFY_WITH_TIMEOUT(assentada(l), 60000);
    QCOMPARE(l->linhaatual(), int(ordenadas(linhasdatabela, 0).indexOf(linhasdatabela.at(5))));
    QCOMPARE(mostrada(l, l->linhaatual()), linhasdatabela.at(5));
    QVERIFY(l->escolhida());
    QTest::keyClick(l, Qt::Key_Return);
    QCOMPARE(devolvidos, QStringList{QStringLiteral("00006")});
    QCOMPARE(amb->plataforma.mensagens.size(), 1);
  }

  // The header clicked before the whole list came, and the sorted read
  // fails (the plate column renamed at another counter; the search by code
  // reads the codes without it): told once, the list still becomes whole
  // in its own order, and End reaches its last row once the column is back.
  void ordenadaQueFalhaAntesDaListaToda() {
    const QStringList tabela = veiculosE(3000);
    QStringList devolvidos;
    Frmlocaliza* f = buscaveiculos(devolvidos);
    QVERIFY(f);
    ListaLocaliza* l = f->lista;
    QAbstractItemModelTester testador(l->modelo(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    QTRY_VERIFY(f->txtnome->hasFocus());
    f->optopcao[1]->setChecked(true);
    f->txtnome->setFocus();
    QTRY_VERIFY(f->txtnome->hasFocus());
    QTest::keyClicks(f->txtnome, QStringLiteral("0"));
    QTest::keyClick(f->txtnome, Qt::Key_Return);
    QVERIFY(l->linhas() > 0 && !l->completa());
    const QString arquivo = amb->caminho(QStringLiteral("cadastros.mdb"));
    outrobalcao(arquivo, {QStringLiteral("ALTER TABLE veiculos RENAME COLUMN placa TO placa_fora")});
    clicacabecalho(l, 0);
    QVERIFY(l->modelo()->ordenando());
    QTRY_VERIFY_WITH_TIMEOUT(!l->modelo()->ordenando(), 60000);
    QCOMPARE(amb->plataforma.mensagens.size(), 1);
    QVERIFY(amb->plataforma.mensagens.first().texto.endsWith(QStringLiteral("\nA lista não foi ordenada.")));
    QTRY_VERIFY_WITH_TIMEOUT(l->completa(), 60000);
    QCOMPARE(l->linhas(), 3000);
    outrobalcao(arquivo, {QStringLiteral("ALTER TABLE veiculos RENAME COLUMN placa_fora TO placa")});
    QTest::keyClick(f->txtnome, Qt::Key_Down);
    QVERIFY(l->hasFocus());
    QTest::keyClick(l, Qt::Key_End);
    QTRY_VERIFY_WITH_TIMEOUT(assentada(l) && l->linhaatual() == 2999, 60000);
    QCOMPARE(mostrada(l, 2999), tabela.last());
    QTest::keyClick(l, Qt::Key_Return);
    QCOMPARE(devolvidos, QStringList{QStringLiteral("03000")});
    QCOMPARE(amb->plataforma.mensagens.size(), 1);
  }

  // The last vehicle deleted at another counter leaves the list at Enter;
  // a new one is then stored under its code (the next code is the highest
  // + 1), and the list is sorted: the new vehicle is listed with the others.
  void codigoDeVoltaAntesDoCabecalho() {
    QStringList tabela = veiculosgemeos(false);
    QStringList devolvidos;
    Frmlocaliza* f = buscaescolhendo(devolvidos, 0);
    QVERIFY(f);
    ListaLocaliza* l = f->lista;
    QAbstractItemModelTester testador(l->modelo(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    QTest::keyClick(l, Qt::Key_End);
    QTRY_VERIFY(assentada(l) && l->linhaatual() == 299);
    const QString arquivo = amb->caminho(QStringLiteral("cadastros.mdb"));
    outrobalcao(arquivo, {QStringLiteral("DELETE FROM veiculos WHERE codigo = '00300'")});
    QTest::keyClick(l, Qt::Key_Return);
    QVERIFY(devolvidos.isEmpty());
    QCOMPARE(amb->plataforma.mensagens.size(), 1);
    QTRY_VERIFY(assentada(l) && l->linhas() == 299);
    outrobalcao(arquivo, {QStringLiteral("INSERT INTO veiculos (codigo, placa) VALUES ('00300', 'NEW1234')")});
    tabela.last() = QStringLiteral("NEW1234|00300");
    QVERIFY(clicavoltaantes(l, tabela.mid(0, 299)));
    QTRY_VERIFY(assentada(l));
    QCOMPARE(linhas(), ordenadas(tabela, 0));
    l->escolhe(int(ordenadas(tabela, 0).indexOf(tabela.last())));
    QTest::keyClick(l, Qt::Key_Return);
    QCOMPARE(devolvidos, QStringList{QStringLiteral("00300")});
    QCOMPARE(amb->plataforma.mensagens.size(), 1);
  }

  // The row stood on, read again on a road other than Enter: HAA0007 chosen
  // and scrolled out of view and back (the wheel, the bar, the window made
  // smaller and again larger); an older folder's twin of it, TWN0001 at the
  // end, read again while HAA0007 stands off screen; End on the last row
  // (read as it comes into view, or only once a failed read is over), out
  // of view and back, the last rows found replaced or gone then (End keeps
  // the last row as stored).
  // Another counter changes the rows between. The row the keyboard then
  // stands on shows what is stored now, and is chosen only while it shows
  // what the operator saw: otherwise Enter hands nothing back, until the
  // operator chooses it again as it shows now. Unchanged, Enter hands it back.
  void releituraSoEscolheOQueMostra_data() {
    QTest::addColumn<QString>("caminho");
    QTest::addColumn<QStringList>("comandos");
    QTest::addColumn<QString>("codigo");  // of the row stood on after
    QTest::addColumn<QString>("placa");   // it shows then; "" as listed
    QTest::addColumn<bool>("escolhida");
    const QString apaga = QStringLiteral("DELETE FROM veiculos WHERE codigo = '%1'");
    const QString nova = QStringLiteral("INSERT INTO veiculos (codigo, placa) VALUES ('%1', 'NEW1234')");
    for (const char* c : {"roda", "barra", "tamanho"}) {
      const QString caminho = QString::fromLatin1(c);
      QTest::newRow(qPrintable(caminho + QStringLiteral(", sem mudança"))) << caminho << QStringList{} << "00007"
                                                                           << "" << true;
      QTest::newRow(qPrintable(caminho + QStringLiteral(", código dado a outro")))
          << caminho << QStringList{apaga.arg("00007"), nova.arg("00007")} << "00007"
          << "NEW1234" << false;
    }
    QTest::newRow("gêmeo, sem mudança") << "gêmeo" << QStringList{} << "00007"
                                        << "" << true;
    QTest::newRow("gêmeo, o escolhido renomeado")
        << "gêmeo" << QStringList{"UPDATE veiculos SET placa = 'ZZZ9999' WHERE placa = 'HAA0007'"} << "00007"
        << "ZZZ9999" << false;
    QTest::newRow("fim, sem mudança") << "fim" << QStringList{} << "03000"
                                      << "" << true;
    QTest::newRow("fim, a última dada a outro")
        << "fim" << QStringList{apaga.arg("03000"), nova.arg("03000")} << "03000"
        << "NEW1234" << false;
    QTest::newRow("fim lida só depois de uma falha, sem mudança") << "falha" << QStringList{} << "03000"
                                                                  << "" << true;
    QTest::newRow("fim lida só depois de uma falha, a última dada a outro")
        << "falha" << QStringList{apaga.arg("03000"), nova.arg("03000")} << "03000"
        << "NEW1234" << false;
    QTest::newRow("fim, as duas últimas apagadas")
        << "fim" << QStringList{apaga.arg("03000"), apaga.arg("02999")} << "02998"
        << "" << true;
    QTest::newRow("fim, a última apagada, a de cima dada a outro")
        << "fim" << QStringList{apaga.arg("03000"), apaga.arg("02999"), nova.arg("02999")} << "02999"
        << "NEW1234" << false;
  }
  void releituraSoEscolheOQueMostra() {
    QFETCH(QString, caminho);
    QFETCH(QStringList, comandos);
    QFETCH(QString, codigo);
    QFETCH(QString, placa);
    QFETCH(bool, escolhida);
    QStringList tabela = veiculosE(3000);
    QSqlDatabase db = amb->cadastros();
    banco::executa(db, QStringLiteral("UPDATE veiculos SET placa = 'HAA0007' WHERE codigo = '00007'"));
    tabela[6] = QStringLiteral("HAA0007|00007");
    const bool gemeo = caminho == QStringLiteral("gêmeo"), falha = caminho == QLatin1String("falha"),
               fim = falha || caminho == QLatin1String("fim");
    if (gemeo) {
      banco::executa(db, QStringLiteral("DROP INDEX veiculos_codigo"));
      banco::executa(db, QStringLiteral("INSERT INTO veiculos (codigo, placa) VALUES ('00007', 'TWN0001')"));
      tabela << QStringLiteral("TWN0001|00007");
    }
    QStringList devolvidos;
    Frmlocaliza* f = buscaveiculos(devolvidos);
    QVERIFY(f);
    ListaLocaliza* l = f->lista;
    QAbstractItemModelTester testador(l->modelo(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    QScrollBar* barra = l->verticalScrollBar();
    QTRY_VERIFY(f->txtnome->hasFocus());
    QTest::keyClick(f->txtnome, Qt::Key_Return);
    QTRY_VERIFY(assentada(l) && barra->isVisible());
    QCOMPARE(l->linhas(), int(tabela.size()));
    QTest::keyClick(f->txtnome, Qt::Key_Down);
    QVERIFY(l->hasFocus());
    const QString arquivo = amb->caminho(QStringLiteral("cadastros.mdb"));
    if (falha) {
      // The rows End brings into view cannot be read: the operator is told,
      // and they are read once the table is back.
      outrobalcao(arquivo, {QStringLiteral("ALTER TABLE veiculos RENAME TO veiculos_fora")});
      QTest::keyClick(l, Qt::Key_End);
      QVERIFY(!l->modelo()->lida(l->linhaatual()));
      outrobalcao(arquivo, {QStringLiteral("ALTER TABLE veiculos_fora RENAME TO veiculos")});
      QCOMPARE(amb->plataforma.mensagens.size(), 1);
      QCOMPARE(amb->plataforma.mensagens.first().icone, Icone::Critico);
      amb->plataforma.mensagens.clear();
    } else if (fim) {
      QTest::keyClick(l, Qt::Key_End);
    } else {
      for (int i = 0; i < 6; ++i) QTest::keyClick(l, Qt::Key_Down);
    }
    QTRY_VERIFY(assentada(l));
    const int linha = l->linhaatual(), ultima = l->linhas() - 1;
    QCOMPARE(linha, fim ? ultima : 6);
    QCOMPARE(mostrada(l, linha), tabela.at(linha));
    QVERIFY(l->escolhida());

    // Out of view.
    const QSize tamanho = f->size();
    if (caminho == QLatin1String("roda")) {
      gira(l, 10);
    } else if (caminho == QLatin1String("barra")) {
      arrasta(barra, barra->height() / 3);
    } else if (caminho == QLatin1String("tamanho")) {
      // Smaller by all but the first rows of the list.
      const int altura = l->visualRect(l->modelo()->index(0, 0)).height();
      f->resize(tamanho.width(), tamanho.height() - (l->viewport()->height() - 3 * altura));
    } else if (gemeo) {
      arrastaaofim(barra);
      QTRY_VERIFY(assentada(l) && emvista(l, ultima));
      QCOMPARE(mostrada(l, ultima), QStringLiteral("TWN0001|00007"));
    } else {
      gira(l, -1);
    }
    QTRY_VERIFY(!emvista(l, fim ? ultima : linha));
    QVERIFY(l->escolhida());
    outrobalcao(arquivo, comandos);

    // Back into view: read again.
    if (caminho == QLatin1String("roda")) {
      gira(l, -10);
    } else if (caminho == QLatin1String("barra")) {
      arrasta(barra, -barra->height());
    } else if (caminho == QLatin1String("tamanho")) {
      f->resize(tamanho);
    } else if (gemeo) {
      gira(l, -1);
      QTRY_VERIFY(!emvista(l, ultima));
      gira(l, 1);
      QVERIFY(emvista(l, ultima));
    } else {
      gira(l, 1);
    }
    const int atual = int(tabela.indexOf(QRegularExpression(QStringLiteral(".*\\|%1").arg(codigo))));
    QTRY_VERIFY(assentada(l) && emvista(l, gemeo ? ultima : atual));
    QCOMPARE(l->linhaatual(), atual);
    const QString esperada = placa.isEmpty() ? tabela.at(atual) : placa + QLatin1Char('|') + codigo;
    QCOMPARE(mostrada(l, atual), esperada);
    if (gemeo) QCOMPARE(mostrada(l, ultima), QStringLiteral("TWN0001|00007"));
    QCOMPARE(l->escolhida(), escolhida);
    QTest::keyClick(l, Qt::Key_Return);
    QCOMPARE(devolvidos, escolhida ? QStringList{codigo} : QStringList{});
    QVERIFY(amb->plataforma.mensagens.isEmpty());
    if (escolhida) return;
    // Chosen now as it shows, the record stored now is handed back.
    QTest::keyClick(l, Qt::Key_Up);
    QTest::keyClick(l, Qt::Key_Down);
    QCOMPARE(l->linhaatual(), atual);
    QCOMPARE(mostrada(l, atual), esperada);
    QVERIFY(l->escolhida());
    QTest::keyClick(l, Qt::Key_Return);
    QCOMPARE(devolvidos, QStringList{codigo});
    QVERIFY(amb->plataforma.mensagens.isEmpty());
  }

  // An older folder's twins alike in every field (one record to every
  // window), two rows of the list, the keyboard on either: another counter
  // changes one of their stored rows, both or neither before Enter. While a
  // stored row still shows what the operator saw, the row stood on keeps it,
  // chosen, and Enter hands back its code, wherever the row lies among the
  // twins; both changed, Enter hands nothing back and says so.
  void gemeosIguaisAntesDoEnter_data() {
    QTest::addColumn<int>("atual");           // of the twins' rows
    QTest::addColumn<QList<int>>("mudadas");  // of their stored rows, in table order
    for (const int atual : {0, 1})
      for (const QList<int>& mudadas : {QList<int>{}, QList<int>{0}, QList<int>{1}, QList<int>{0, 1}})
        QTest::newRow(qPrintable(QStringLiteral("de pé no %1, mudados: %2")
                                     .arg(atual ? QStringLiteral("segundo") : QStringLiteral("primeiro"))
                                     .arg(mudadas.isEmpty()     ? QStringLiteral("nenhum")
                                          : mudadas.size() == 2 ? QStringLiteral("ambos")
                                          : mudadas.first()     ? QStringLiteral("o segundo")
                                                                : QStringLiteral("o primeiro"))))
            << atual << mudadas;
  }
  void gemeosIguaisAntesDoEnter() {
    QFETCH(int, atual);
    QFETCH(QList<int>, mudadas);
    QSqlDatabase db = amb->cadastros();
    banco::executa(db, QStringLiteral("DROP INDEX veiculos_codigo"));
    for (const char* valores :
         {"('00001', 'AAA0001')", "('00007', 'HAA0007')", "('00007', 'HAA0007')", "('00009', 'BBB0009')"})
      banco::executa(db, QStringLiteral("INSERT INTO veiculos (codigo, placa) VALUES %1").arg(QLatin1String(valores)));
    const QStringList tabela{"AAA0001|00001", "HAA0007|00007", "HAA0007|00007", "BBB0009|00009"};
    QStringList devolvidos;
    Frmlocaliza* f = buscaveiculos(devolvidos);
    QVERIFY(f);
    ListaLocaliza* l = f->lista;
    QAbstractItemModelTester testador(l->modelo(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    QTRY_VERIFY(f->txtnome->hasFocus());
    QTest::keyClick(f->txtnome, Qt::Key_Return);
    QTRY_VERIFY(assentada(l));
    QCOMPARE(linhas(), tabela);
    QTest::keyClick(f->txtnome, Qt::Key_Down);
    QVERIFY(l->hasFocus());
    for (int i = 0; i <= atual; ++i) QTest::keyClick(l, Qt::Key_Down);
    QCOMPARE(l->linhaatual(), 1 + atual);
    QVERIFY(l->escolhida());
    QStringList comandos;
    for (const int m : mudadas)
      comandos << QStringLiteral(
                      "UPDATE veiculos SET placa = 'ZZZ9999' WHERE rowid = (SELECT rowid FROM veiculos "
                      "WHERE codigo = '00007' ORDER BY rowid LIMIT 1 OFFSET %1)")
                      .arg(m);
    outrobalcao(amb->caminho(QStringLiteral("cadastros.mdb")), comandos);
    QTest::keyClick(l, Qt::Key_Return);
    if (mudadas.size() < 2) {
      QCOMPARE(devolvidos, QStringList{QStringLiteral("00007")});
      QVERIFY(amb->plataforma.mensagens.isEmpty());
      return;
    }
    QVERIFY(devolvidos.isEmpty());
    QCOMPARE(amb->plataforma.mensagens.size(), 1);
    QVERIFY(amb->plataforma.mensagens.first().texto.contains(QStringLiteral("nada foi devolvido")));
    QCOMPARE(l->linhaatual(), 1 + atual);
    QCOMPARE(mostrada(l, 1 + atual), QStringLiteral("ZZZ9999|00007"));
    QVERIFY(!l->escolhida());
  }
};

QTEST_MAIN(TestLocaliza)
#include "test_localiza.moc"
