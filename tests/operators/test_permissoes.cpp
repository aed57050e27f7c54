// The table acesso, its loads into the main window and the operator window,
// and the permission test of every guarded command.
#include <QCheckBox>
#include <QPushButton>
#include <QTreeWidget>
#include <QtTest>
#include <memory>

#include "core/banco.h"
#include "core/consultas.h"
#include "core/frmlocaliza.h"
#include "core/funcoeslocaliza.h"
#include "core/janelas.h"
#include "core/sessao.h"
#include "operators/funcoesacesso.h"
#include "tests/operators/apoio.h"
#include "tests/support/ambiente.h"
#include "yard/frmprincipal.h"
#include "yard/outrasjanelas.h"

using funcoesacesso::Permissoes;

namespace {

// Fills every slot, slot 0 included, so an operator holding this passes any numbered check; the
// tests clear single slots from it to prove that exactly one permission decides.
Permissoes todas() {
  Permissoes p;
  p.fill(true);
  return p;
}

}  // namespace

// Each test gets a fresh environment from init; cleanup closes the search window and the other
// windows and ends the session before dropping the environment, so no window or signed-in operator
// carries over to the next test.
class TestePermissoes : public QObject {
  Q_OBJECT
  std::unique_ptr<AmbienteTeste> amb;

  void abrePrincipal() { janelas::mostra(frmprincipal()); }

  // Counts the recorded messages that are exactly the refusal text shown with the exclamation
  // icon; the tests compare this to 0 or 1 to prove a refusal was shown once, or not at all.
  int negados() const {
    int n = 0;
    for (const auto& m : amb->plataforma.mensagens)
      if (m.texto == QLatin1String("ACESSO NEGADO!") && m.icone == Icone::Exclamacao) ++n;
    return n;
  }

 private slots:
  void init() { amb = std::make_unique<AmbienteTeste>(); }
  void cleanup() {
    janelas::fecha(QStringLiteral("frmlocaliza"));
    apoio::fechaJanelas();
    sessao().sai();
    amb.reset();
  }

  // A second write for the same code replaces the row instead of adding one, so only 3 and 56
  // survive; 1, 2 and 57 from the first write are gone.
  void gravaELeUmaLinhaPorOperador() {
    auto db = amb->cadastros();
    // A code with no row reads as an empty optional, not as a set of false permissions.
    QVERIFY(!funcoesacesso::lepermissoesbanco(QStringLiteral("00001")));
    funcoesacesso::gravapermissoesbanco(QStringLiteral("00001"), apoio::permissoes({1, 2, 57}));
    funcoesacesso::gravapermissoesbanco(QStringLiteral("00001"), apoio::permissoes({3, 56}));
    funcoesacesso::gravapermissoesbanco(QStringLiteral("00002"), apoio::permissoes({1}));
    // One row for code 00001 even after two writes.
    QCOMPARE(apoio::contaLinhas(db, QStringLiteral("SELECT COUNT(*) FROM acesso WHERE codigo = '00001'")), 1);
    const auto p = funcoesacesso::lepermissoesbanco(QStringLiteral("00001"));
    QVERIFY(p);
    // Walks 1 to 57: slot n is true only for 3 and 56, so nothing from the first write leaked
    // through.
    for (int n = 1; n <= 57; ++n) QCOMPARE((*p)[size_t(n)], n == 3 || n == 56);
    // Stored by position: codigo first, then permission 1 to 57.
    QSqlQuery r = banco::executa(db, QStringLiteral("SELECT * FROM acesso WHERE codigo = '00001'"));
    QVERIFY(r.next());
    QCOMPARE(r.value(0).toString(), QStringLiteral("00001"));
    // Column index equals the permission number because codigo sits at column 0: column 3 holds 1,
    // and column 57 holds 0 because the second write cleared it.
    QCOMPARE(r.value(3).toInt(), 1);
    QCOMPARE(r.value(56).toInt(), 1);
    QCOMPARE(r.value(57).toInt(), 0);
  }

  // Slot 0 is the code and never answers true; 44 is the one slot todasMenos44 leaves off; 58, a
  // negative number and 32768 are out of range and must answer false, not read beyond the list.
  void verificapermissao_data() {
    QTest::addColumn<int>("numero");
    QTest::addColumn<bool>("concedida");
    QTest::newRow("0 é o código") << 0 << false;
    QTest::newRow("1") << 1 << true;
    QTest::newRow("43") << 43 << true;
    QTest::newRow("44 nunca marcada") << 44 << false;
    QTest::newRow("45") << 45 << true;
    QTest::newRow("57, o 58º item") << 57 << true;
    QTest::newRow("58 não existe") << 58 << false;
    QTest::newRow("negativo") << -1 << false;
    QTest::newRow("além de 16 bits") << 32768 << false;
  }
  void verificapermissao() {
    QFETCH(int, numero);
    QFETCH(bool, concedida);
    // Before the main window exists there is no list to read, so even permission 1 is denied.
    QVERIFY(!funcoesacesso::verificapermissao(1));  // no main window yet
    funcoesacesso::gravapermissoesbanco(QStringLiteral("00003"), apoio::todasMenos44());
    abrePrincipal();
    funcoesacesso::carregapermissoes(QStringLiteral("00003"));
    QTreeWidget* lista = frmprincipalaberto()->listapermissao;
    // The loaded list has 58 top-level items: item 0 holds the operator code and items 1 to 57 the
    // permissions, their text right-aligned to two places (" 1").
    QCOMPARE(lista->topLevelItemCount(), 58);
    QCOMPARE(lista->topLevelItem(0)->text(0), QStringLiteral("00003"));
    QCOMPARE(lista->topLevelItem(1)->text(0), QStringLiteral(" 1"));
    // The answer comes from the list loaded into the main window, not from the table.
    QCOMPARE(funcoesacesso::verificapermissao(numero), concedida);
  }

  // A start that forgets to install the operators' check opens nothing, not
  // even to an operator holding every permission; the operator is told.
  void semVerificacaoInstaladaNadaEPermitido_data() {
    QTest::addColumn<QString>("nome");
    QTest::newRow("janela que não pede permissão") << QStringLiteral("frmcadastrofornecedores");
    QTest::newRow("janela com permissão") << QStringLiteral("frmcadastroclientes");
    QTest::newRow("comando") << QStringLiteral("cmdmudacarro");
    QTest::newRow("nome desconhecido") << QStringLiteral("frmjanelanova");
  }
  void semVerificacaoInstaladaNadaEPermitido() {
    QFETCH(QString, nome);
    sessao().entra(QStringLiteral("00001"), QStringLiteral("Gerente"));
    sessao().concede(todas());
    // Installing a null check hands back the one that was installed, which is put back before any
    // assertion on the result.
    ConsultasAcesso* programa = consultas::instala(static_cast<ConsultasAcesso*>(nullptr));
    QVERIFY(programa);
    // With no check installed, even an operator holding every permission is refused, and the
    // refusal is shown once.
    const bool permitido = consultas::acesso().permite(nome);
    consultas::instala(programa);
    QVERIFY(!permitido);
    QCOMPARE(negados(), 1);
  }

  // Every name the roads ask by: the permission of the menu command that
  // does the same work, none for the names listed as asking none, and a
  // refusal for any other name, whatever the operator holds.
  void permissaoPorNome_data() {
    QTest::addColumn<QString>("nome");
    QTest::addColumn<int>("numero");
    using namespace permissao;
    // Nenhuma marks names that ask no permission; Recusada marks names refused whatever the
    // operator holds.
    const struct {
      const char* nome;
      int numero;
    } casos[] = {
        {"frmcadastroclientes", Clientes},
        {"frmcadastroveiculos", Veiculos},
        {"frmcadastrooperadores", Operadores},
        {"frmcadastroestacionamento", DadosDoEstacionamento},
        {"cmdeditaceiculo", Veiculos},
        {"cmdmudacarro", EntradaDeVeiculos},
        {"mnuestornamensalide", EstornarMensalidade},
        {"frmcadastrofornecedores", Nenhuma},
        {"frmcadastropagamentos", Nenhuma},
        {"frmcadastrocontasapagar", Nenhuma},
        {"frmdetalhesapagar", Nenhuma},
        {"frmcadastromensalidades", Nenhuma},
        {"frmrecepcao", Nenhuma},
        {"frmacesso", Nenhuma},
        {"frmAbout", Nenhuma},
        {"mnumensalidaderecebidas", Nenhuma},
        {"frmprincipal", Nenhuma},
        {"frmentrada", Nenhuma},
        {"frmsaida", Nenhuma},
        {"frmfluxodecaixa", Nenhuma},
        {"frmrelatorios", Nenhuma},
        {"frmconfiguracoes", Nenhuma},
        {"frmsubcadastros", Nenhuma},
        {"frmlocaliza", Nenhuma},
        {"frmcapturafoto", Nenhuma},
        {"frmcapturaimpressao", Nenhuma},
        {"frmaguarde", Nenhuma},
        {"frmfolhaderelatorio", Nenhuma},
        {"frmsenha", Nenhuma},
        {"frmjanelanova", Recusada},
        {"frmcadastroclientes2", Recusada},
        {"", Recusada},
    };
    // An empty name cannot tag a row, so that row is tagged "nome vazio".
    for (const auto& c : casos)
      QTest::newRow(*c.nome ? c.nome : "nome vazio") << QString::fromLatin1(c.nome) << c.numero;
  }
  // First the name's mapping, then the gate itself for an operator holding none, all, all but one,
  // or only one permission.
  void permissaoPorNome() {
    QFETCH(QString, nome);
    QFETCH(int, numero);
    QCOMPARE(outrasjanelas::permissaode(nome), numero);
    sessao().entra(QStringLiteral("00001"), QStringLiteral("Operador"));
    if (numero == permissao::Nenhuma) {
      sessao().concede(apoio::permissoes({}));
      QVERIFY(consultas::acesso().permite(nome));
      QCOMPARE(negados(), 0);
    } else if (numero == permissao::Recusada) {
      sessao().concede(todas());
      QVERIFY(!consultas::acesso().permite(nome));
      QCOMPARE(negados(), 1);
    } else {
      Permissoes menos = todas();
      // Clearing only the asked slot proves the gate reads that slot and no other.
      menos[size_t(numero)] = false;
      sessao().concede(menos);
      QVERIFY(!consultas::acesso().permite(nome));
      QCOMPARE(negados(), 1);
      sessao().concede(apoio::permissoes({numero}));
      QVERIFY(consultas::acesso().permite(nome));
      // Still 1: the messages accumulate, and the later grant shows no new refusal.
      QCOMPARE(negados(), 1);
    }
  }

  // Every window the program registers has been decided: it asks its menu
  // command's permission or is listed as asking none, so none of today's
  // roads is refused for being forgotten.
  void todaJanelaRegistradaEstaDecidida() {
    // Requiring the clients window keeps the loop from passing on an empty list.
    const QStringList registradas = janelas::registradas();
    QVERIFY(registradas.contains(QStringLiteral("frmcadastroclientes")));
    for (const QString& nome : registradas)
      QVERIFY2(outrasjanelas::permissaode(nome) != permissao::Recusada, qPrintable(nome));
  }

  // The search hand-back asks the work it was opened for when the operator
  // chooses: a work nobody named is refused and nothing is handed back.
  void devolucaoPedeOTrabalho_data() {
    QTest::addColumn<QString>("trabalho");
    QTest::addColumn<bool>("comtodas");
    QTest::addColumn<bool>("entregue");
    QTest::newRow("desconhecido, com todas") << QStringLiteral("frmjanelanova") << true << false;
    QTest::newRow("sem permissão própria, com nenhuma") << QStringLiteral("frmcadastrofornecedores") << false << true;
    QTest::newRow("clientes, com nenhuma") << QStringLiteral("frmcadastroclientes") << false << false;
    QTest::newRow("clientes, com todas") << QStringLiteral("frmcadastroclientes") << true << true;
  }
  void devolucaoPedeOTrabalho() {
    QFETCH(QString, trabalho);
    QFETCH(bool, comtodas);
    QFETCH(bool, entregue);
    sessao().entra(QStringLiteral("00001"), QStringLiteral("Operador"));
    sessao().concede(comtodas ? todas() : apoio::permissoes({}));
    QStringList recebidos;
    // The callback records each code handed back and accepts it; whether it runs at all depends on
    // the work the search was opened for.
    funcoeslocaliza::abrelocaliza(QStringLiteral("frmprincipal"), 2,
                                  {trabalho, [&recebidos](const consultaslocaliza::Escolhida& escolhida) {
                                     const QString codigo = escolhida.codigo();
                                     recebidos << codigo;
                                     return true;
                                   }});
    Frmlocaliza* f = janelas::existente<Frmlocaliza>(QStringLiteral("frmlocaliza"));
    QVERIFY(f);
    // Adds one row holding a client with code 00007 and selects it before the choice is confirmed.
    f->lista->escolhe(f->lista->acrescenta({QStringLiteral("Cliente"), QStringLiteral("00007")}));
    f->cmdselecionado->click();
    apoio::processaExclusoes();
    QCOMPARE(recebidos, entregue ? QStringList{QStringLiteral("00007")} : QStringList());
    QCOMPARE(negados(), entregue ? 0 : 1);
    // Whatever the outcome, the search window does not stay open.
    QVERIFY(!janelas::existente(QStringLiteral("frmlocaliza")));
  }

  // carregatodaspermissoes grants 7; loading a code that has no row then empties the list, so the
  // earlier grant does not survive.
  void cargaSemLinhaEsvaziaLista() {
    abrePrincipal();
    funcoesacesso::carregatodaspermissoes();
    QVERIFY(funcoesacesso::verificapermissao(7));
    funcoesacesso::carregapermissoes(QStringLiteral("00009"));
    QCOMPARE(frmprincipalaberto()->listapermissao->topLevelItemCount(), 0);
    QVERIFY(!funcoesacesso::verificapermissao(7));
  }

  // The loaded list is read once: rewriting the table changes nothing until carregapermissoes runs
  // again, so 4 holds and 5 is denied until the reload swaps them.
  void mudancaValeNoProximoLogon() {
    funcoesacesso::gravapermissoesbanco(QStringLiteral("00001"), apoio::permissoes({4}));
    abrePrincipal();
    funcoesacesso::carregapermissoes(QStringLiteral("00001"));
    funcoesacesso::gravapermissoesbanco(QStringLiteral("00001"), apoio::permissoes({5}));
    QVERIFY(funcoesacesso::verificapermissao(4));
    QVERIFY(!funcoesacesso::verificapermissao(5));
    funcoesacesso::carregapermissoes(QStringLiteral("00001"));
    QVERIFY(!funcoesacesso::verificapermissao(4));
    QVERIFY(funcoesacesso::verificapermissao(5));
  }

  void caixasDaJanela() {
    QWidget form;
    // One tristate box per slot, named chkopcao_0 to chkopcao_57, the names the functions look up.
    QCheckBox* caixas[58];
    for (int n = 0; n <= 57; ++n) {
      caixas[n] = new QCheckBox(&form);
      caixas[n]->setObjectName(QStringLiteral("chkopcao_%1").arg(n));
      caixas[n]->setTristate(true);
    }
    caixas[0]->setCheckState(Qt::Checked);  // never stored
    caixas[2]->setCheckState(Qt::Checked);
    caixas[3]->setCheckState(Qt::PartiallyChecked);  // greyed is not granted
    // A box counts as granted only when fully checked; slot 0 comes out false even though its box
    // is checked.
    const Permissoes p = funcoesacesso::permissoesdajanela(&form);
    QVERIFY(!p[0]);
    QVERIFY(p[2]);
    QVERIFY(!p[3]);
    funcoesacesso::gravapermissoesbanco(QStringLiteral("00001"), p);
    // Loading a code without a row leaves the boxes as they were.
    funcoesacesso::lepermissoes(&form, QStringLiteral("00002"));
    QCOMPARE(caixas[3]->checkState(), Qt::PartiallyChecked);
    funcoesacesso::lepermissoes(&form, QStringLiteral("00001"));
    QCOMPARE(caixas[2]->checkState(), Qt::Checked);
    QCOMPARE(caixas[3]->checkState(), Qt::Unchecked);
    // Box 0 is left as it was by the load, since slot 0 is never stored.
    QCOMPARE(caixas[0]->checkState(), Qt::Checked);
  }
};

QTEST_MAIN(TestePermissoes)
#include "test_permissoes.moc"
