// Two counters on one data folder: a record loaded by one window and then
// changed, settled, cancelled or removed by another counter (its own
// connection to the file) is never written over or deleted by the first.
// Nothing is stored, the other counter's row stays as it stored it and the
// operator is told why; with no change meanwhile the same actions store.
#include <QtTest>
#include <memory>

#include "clients/clientes.h"
#include "clients/funcoescadastroclientes.h"
#include "core/banco.h"
#include "payables/contasapagar.h"
#include "payables/pagamentos.h"
#include "subscribers/funcoescadastromensalidades.h"
#include "tests/cashbox/outrobalcao.h"
#include "tests/support/ambiente.h"
#include "yard/funcoesentrada.h"

namespace fc = funcoescadastrocontasapagar;
namespace fcl = funcoescadastroclientes;
namespace fm = funcoescadastromensalidades;
namespace fp = funcoescadastropagamentos;

namespace {

// Exact text the operator sees when the stored row no longer matches the one the window loaded.
// Tests compare the result message to it character for character, so any change in that wording
// must be made here as well.
const QString kAlterado = QStringLiteral(
    "Este registro foi alterado em outra janela ou em outro balcão enquanto estava na tela. Nada foi gravado: "
    "o registro é mostrado agora como está guardado.");
// Message expected when the loaded row is gone entirely at save time, not replaced by another row
// with the same code; only metodoExcluidoDuranteAPergunta expects it.
const QString kRemovido =
    QStringLiteral("Este registro foi excluído em outra janela ou em outro balcão enquanto estava na tela. "
                   "Nada foi gravado.");

// Reads the stored row directly, without going through the functions under test, so assertions see
// what is really in the file. Every table is read through the clients connection, entrada
// included. The table name is pasted into the SQL text, so only the fixed names used in this file
// are passed.
QVariantMap linha(const QString& tabela, const QString& codigo) {
  return banco::linha(funcoesconexao::abreconexaoclientes(),
                      QStringLiteral("SELECT * FROM %1 WHERE codigo = :c").arg(tabela), {{QStringLiteral(":c"), codigo}});
}

// Counts the rows with the code, which tells a kept row (1) from a deleted one (0) without
// depending on any column's contents.
int linhas(const QString& tabela, const QString& codigo) {
  return banco::valor(funcoesconexao::abreconexaoclientes(),
                      QStringLiteral("SELECT COUNT(*) FROM %1 WHERE codigo = :c").arg(tabela),
                      {{QStringLiteral(":c"), codigo}})
      .toInt();
}

// Builds a payables form as a window would after typing: the due date is fixed and the supplier
// combo holds a single space. Only code, description and amount vary between callers.
fc::FormConta formconta(const QString& codigo, const QString& descricao, const QString& valor) {
  fc::FormConta f;
  f.txtcodigo = codigo;
  f.txtdescricao = descricao;
  f.txtvalor = valor;
  f.txtvencimento = QStringLiteral("20/11/2026");
  f.Combofornecedores = QStringLiteral(" ");
  return f;
}

// The payables window's form of a stored account, as it shows it.
fc::FormConta mostrada(const QString& codigo) {
  const auto c = fc::leconta(codigo);
  fc::FormConta f;
  // An unknown code yields an empty form with no carregada, which leaves the later save nothing to
  // compare against.
  if (!c) return f;
  fc::carregacamposcontasapagar(*c, f);
  // carregada keeps the account exactly as loaded. The conflict tests show that the save compares
  // this snapshot with the stored row, and that an old snapshot is refused.
  f.carregada = c;
  return f;
}

// The other counter's two statements: delete account 00002 and reuse its code for an open ALUGUEL
// of 2000,00. The code still matches while the contents differ from what the window loaded. There
// are exactly two entries to fit the outro overload for a two-element array.
const char* kTrocaConta[] = {
    "DELETE FROM apagar WHERE codigo = '00002'",
    "INSERT INTO apagar (codigo, descricao, valor, vencimento, baixado, caixa, recebido) "
    "VALUES ('00002', 'ALUGUEL', '2000,00', '20/11/2026', 0, 0, 0)"};

// Builds a contract for a plate through defineserial, with a fixed start date, amount 150,00 and
// due day 10. alteracaoDeContratoCancelado expects the amount 150,00 to be the one that survives.
fm::Mensalidade contrato(const QString& codigo, const QString& nome, const QString& cliente, const QString& placa) {
  fm::Mensalidade m;
  m.codigo = codigo;
  m.defineserial(placa);
  m.codigocliente = cliente;
  m.nomecliente = nome;
  m.datacadastro = QStringLiteral("01/11/2026");
  m.valor = QStringLiteral("150,00");
  m.vencimento = QStringLiteral("10");
  return m;
}

}  // namespace

// init creates a fresh AmbienteTeste for each test and cleanup drops it, so rows stored by one
// test never reach the next.
class TesteOutroBalcao : public QObject {
  Q_OBJECT
  std::unique_ptr<AmbienteTeste> amb;

  // The data file the other counter opens. It sits in the current environment's folder, so each
  // test points at its own copy.
  QString arquivo() const { return amb->caminho(QStringLiteral("cadastros.mdb")); }
  // Converts the C strings to QStrings and hands them to outrobalcao together with the data file.
  // They all run as the other counter before the test's next step.
  void outro(std::initializer_list<const char*> comandos) {
    QStringList l;
    for (const char* c : comandos) l << QString::fromUtf8(c);
    outrobalcao(arquivo(), l);
  }
  // Lets a two-statement array such as kTrocaConta be passed as it stands.
  void outro(const char* const (&comandos)[2]) { outro({comandos[0], comandos[1]}); }

  // Stores 00001 LUZ 80,00 and 00002 AGUA 50,00 and checks that each is reported as Inserido. The
  // two flags passed to adicionacontasapagar are the same in every test.
  void contas() {
    for (const auto& [c, d, v] : {std::tuple{"00001", "LUZ", "80,00"}, std::tuple{"00002", "AGUA", "50,00"}})
      QCOMPARE(fc::adicionacontasapagar(formconta(QLatin1String(c), QLatin1String(d), QLatin1String(v)), true, false)
                   .desfecho,
               cadastro::Desfecho::Inserido);
  }

 private slots:
  void init() {
    amb = std::make_unique<AmbienteTeste>();
    // Fixes the platform clock at 10/11/2026 10:00, so dates the code computes line up with the
    // literal dates in the forms and rows.
    amb->plataforma.relogio = QDateTime(QDate(2026, 11, 10), QTime(10, 0));
  }
  void cleanup() { amb.reset(); }

  // "Efetuar Pagamento" of AGUA after another counter deleted it and a new
  // bill took its code.
  void pagamentoDeContaTrocada() {
    // The window loads AGUA, the other counter swaps in ALUGUEL, and the payment is then stored
    // with nullptr as the confirmation.
    contas();
    fc::FormConta f = mostrada(QStringLiteral("00002"));
    outro(kTrocaConta);
    f.paga = true;
    f.lbldatapagamento = QStringLiteral("10/11/2026");
    const cadastro::Resultado r = fc::alteracontasapagar(f, nullptr);
    QCOMPARE(r.desfecho, cadastro::Desfecho::Mudou);
    QCOMPARE(r.mensagem, kAlterado);
    // The row must still be the other counter's ALUGUEL, open and at 2000,00. The code is the same
    // but the bill is different, so the payment was not applied to it.
    const QVariantMap guardada = linha(QStringLiteral("apagar"), QStringLiteral("00002"));
    QCOMPARE(guardada.value("descricao").toString(), QStringLiteral("ALUGUEL"));
    QCOMPARE(guardada.value("valor").toString(), QStringLiteral("2000,00"));
    QCOMPARE(guardada.value("baixado").toInt(), 0);
  }

  // "Modificar" + "Salvar" of an open bill another counter paid, or took
  // into a cash closing, since the window showed it.
  void alteracaoDeContaPagaNoutroBalcao_data() {
    // Each row gives the other counter's command, plus one column and the value it must still hold
    // afterwards, which proves that change was not overwritten.
    QTest::addColumn<QString>("comando");
    QTest::addColumn<QString>("campo");
    QTest::addColumn<QString>("valor");
    QTest::newRow("paga") << "UPDATE apagar SET baixado = 1, valor = '48,00', datapagamento = '09/11/2026' "
                             "WHERE codigo = '00002'"
                          << "datapagamento" << "09/11/2026";
    // Only the caixa flag changes in this row, so the conflict must be found even though the
    // description and amount are untouched.
    QTest::newRow("fechado em caixa") << "UPDATE apagar SET caixa = 1 WHERE codigo = '00002'" << "caixa" << "1";
  }
  void alteracaoDeContaPagaNoutroBalcao() {
    QFETCH(QString, comando);
    QFETCH(QString, campo);
    QFETCH(QString, valor);
    contas();
    fc::FormConta f = mostrada(QStringLiteral("00002"));
    // Calls outrobalcao directly because the command comes from the data table as a QString.
    outrobalcao(arquivo(), {comando});
    // Snapshot taken after the other counter's change. The refused save must leave every column
    // equal to it.
    const QVariantMap antes = linha(QStringLiteral("apagar"), QStringLiteral("00002"));
    f.txtdocumento = QStringLiteral("NF 123");
    QStringList perguntas;
    // Records each question and always answers yes, so a refusal can only come from the conflict
    // check and not from the operator.
    const cadastro::Confirmacao sim = [&perguntas](const QString& p) {
      perguntas << p;
      return true;
    };
    const cadastro::Resultado r = fc::alteracontasapagar(f, &sim);
    // The question names the bill the window shows.
    QCOMPARE(perguntas, QStringList{QStringLiteral("Deseja alterar os dados de :AGUA ?")});
    QCOMPARE(r.desfecho, cadastro::Desfecho::Mudou);
    QCOMPARE(r.mensagem, kAlterado);
    const QVariantMap depois = linha(QStringLiteral("apagar"), QStringLiteral("00002"));
    QCOMPARE(depois, antes);
    QCOMPARE(depois.value(campo).toString(), valor);
  }

  // The multiple settlement of the listed LUZ and AGUA after AGUA's code
  // passed to a new bill: nothing is settled.
  void baixaMultiplaDeContaTrocada() {
    contas();
    // Loaded before the swap, so both open accounts are listed and both rows still carry AGUA's
    // original data.
    const fc::Lista lista = fc::carregalistaapagar(QDate(2026, 12, 31), QDate(2026, 11, 10));
    QCOMPARE(lista.linhas.size(), 2);
    QList<fc::Baixa> baixas;
    // Each Baixa carries the listed row itself, which is the view baixamultipla checks against;
    // the second member is left empty.
    for (const fc::LinhaLista& l : lista.linhas) baixas << fc::Baixa{l.codigo, std::nullopt, l};
    outro(kTrocaConta);
    const cadastro::Resultado r = fc::baixamultipla(baixas, QDate(2026, 11, 10));
    QCOMPARE(r.desfecho, cadastro::Desfecho::Mudou);
    // The message names AGUA, the listed description, and not the ALUGUEL now stored.
    QVERIFY2(r.mensagem.contains(QStringLiteral("AGUA")), qPrintable(r.mensagem));
    QCOMPARE(linha(QStringLiteral("apagar"), QStringLiteral("00002")).value("baixado").toInt(), 0);
    QCOMPARE(linha(QStringLiteral("apagar"), QStringLiteral("00002")).value("valor").toString(),
             QStringLiteral("2000,00"));
    // The other counter never touched LUZ, yet it stays open too, so one conflicting row stops the
    // whole batch.
    QCOMPARE(linha(QStringLiteral("apagar"), QStringLiteral("00001")).value("baixado").toInt(), 0);
  }

  // A contract deleted by another counter whose code a new contract took.
  void exclusaoDeContratoTrocado() {
    // Contract 0002 for client 00001 and plate DEF5678, with the amount and dates from contrato.
    fm::insereregistromensalidade(
        contrato(QStringLiteral("0002"), QStringLiteral("ANA"), QStringLiteral("00001"), QStringLiteral("DEF5678")));
    // carregada is the window's copy. Both the delete and the change receive it to compare with
    // the stored row.
    const auto carregada = fm::carregamensalidade(QStringLiteral("0002"));
    QVERIFY(carregada);
    outro({"DELETE FROM mensalidades WHERE codigo = '0002'",
           "INSERT INTO mensalidades (codigo, serial, codigocliente, nomecliente, valor, vencimento, confirmado, "
           "cancelado) VALUES ('0002', 'GHI9012', '00002', 'BETO', '200,00', '05', 0, 0)"});
    // Conferencia::Alterado reports that the check found a different row. The new contract still
    // being stored confirms that nothing was deleted.
    QCOMPARE(fm::excluiregistromensalidade(QStringLiteral("0002"), carregada), cadastro::Conferencia::Alterado);
    QCOMPARE(linha(QStringLiteral("mensalidades"), QStringLiteral("0002")).value("nomecliente").toString(),
             QStringLiteral("BETO"));
  }

  // A new amount for a contract another counter cancelled meanwhile.
  void alteracaoDeContratoCancelado() {
    fm::insereregistromensalidade(
        contrato(QStringLiteral("0002"), QStringLiteral("ANA"), QStringLiteral("00001"), QStringLiteral("DEF5678")));
    const auto carregada = fm::carregamensalidade(QStringLiteral("0002"));
    QVERIFY(carregada);
    // Only cancelado and historico change; the amount stays at 150,00.
    outro({"UPDATE mensalidades SET cancelado = 1, historico = 'Contrato cancelado em 09/11/2026' "
           "WHERE codigo = '0002'"});
    fm::Mensalidade m = *carregada;
    m.valor = QStringLiteral("180,00");
    // m differs from carregada only in valor, so the mismatch comes from the other counter's
    // columns and not from the new amount.
    QCOMPARE(fm::alteraregistromensalidade(m, carregada), cadastro::Conferencia::Alterado);
    const QVariantMap guardada = linha(QStringLiteral("mensalidades"), QStringLiteral("0002"));
    QCOMPARE(guardada.value("cancelado").toInt(), 1);
    QCOMPARE(guardada.value("historico").toString(), QStringLiteral("Contrato cancelado em 09/11/2026"));
    QCOMPARE(guardada.value("valor").toString(), QStringLiteral("150,00"));
  }

  // A client deleted by another counter whose code a new client took: the
  // question names the client shown, and the new client keeps her data.
  void alteracaoDeClienteTrocado() {
    fcl::Cliente beto;
    beto.codigo = QStringLiteral("00002");
    beto.razaosocial = QStringLiteral("BETO");
    QVERIFY(fcl::inserecliente(beto));
    fcl::FormCliente f;
    const auto carregado = fcl::lecliente(QStringLiteral("00002"));
    // Loaded right after inserting, then kept in carregado just as mostrada does for accounts.
    fcl::carregadadosclientes(*carregado, f);
    f.carregado = carregado;
    outro({"DELETE FROM clientes WHERE codigo = '00002'",
           "INSERT INTO clientes (codigo, razaosocial, rua, email, tipopessoa) "
           "VALUES ('00002', 'CARLA', 'RUA DAS FLORES, 10', 'carla@exemplo.com.br', 0)"});
    f.txtrua = QStringLiteral("RUA NOVA, 1");
    QStringList perguntas;
    const fcl::ResultadoCliente r = fcl::alteraregistroclientes(f, [&perguntas](const QString& p) {
      perguntas << p;
      return true;
    });
    // The question uses the name from the loaded data, BETO, even though the stored row is now
    // CARLA's.
    QCOMPARE(perguntas, QStringList{QStringLiteral("Deseja alterar os dados de :BETO ?")});
    QCOMPARE(r.desfecho, cadastro::Desfecho::Mudou);
    QCOMPARE(r.mensagem, kAlterado);
    const QVariantMap carla = linha(QStringLiteral("clientes"), QStringLiteral("00002"));
    QCOMPARE(carla.value("razaosocial").toString(), QStringLiteral("CARLA"));
    QCOMPARE(carla.value("rua").toString(), QStringLiteral("RUA DAS FLORES, 10"));
    QCOMPARE(carla.value("email").toString(), QStringLiteral("carla@exemplo.com.br"));

    // Her delete from a window that still shows BETO is refused as well.
    const fcl::ResultadoCliente e = fcl::excluiregistroclientes(
        QStringLiteral("00002"), [](const QString&) { return true; }, carregado);
    QCOMPARE(e.desfecho, cadastro::Desfecho::Mudou);
    QCOMPARE(linhas(QStringLiteral("clientes"), QStringLiteral("00002")), 1);
  }

  // A payment method another counter deletes while the question is open:
  // the change, in one transaction with its check, does not add it back.
  void metodoExcluidoDuranteAPergunta() {
    fp::FormPagamento novo;
    novo.txtcodigo = QStringLiteral("0002");
    novo.txtdescricao = QStringLiteral("BOLETO");
    QCOMPARE(fp::adicionapagamento(novo).desfecho, cadastro::Desfecho::Inserido);
    // Starts as a copy of the saved form with carregado loaded; only the description is then
    // changed.
    fp::FormPagamento f = novo;
    f.carregado = fp::lepagamento(QStringLiteral("0002"));
    f.txtdescricao = QStringLiteral("BOLETO BANCÁRIO");
    // A single queued Sim answers the single question the save asks.
    amb->plataforma.respostas << Resposta::Sim;
    // Runs while the question is being asked, so the delete lands after loading and before the
    // save checks the row. Together with the expected kRemovido, this shows the check and the
    // change see the row missing.
    amb->plataforma.aoPerguntar = [this](const QString&) {
      outro({"DELETE FROM pagamentos WHERE codigo = '0002'"});
    };
    // The confirmation goes through plataforma().pergunta so that aoPerguntar fires. A lambda that
    // just returned true would skip the delete.
    const cadastro::Resultado r = fp::salvarpagamento(f, true, true, [](const QString& p) {
      return plataforma().pergunta(p, Botoes::SimNao, Icone::Pergunta) == Resposta::Sim;
    });
    QCOMPARE(amb->plataforma.perguntas,
             QStringList{QStringLiteral("Deseja alterar os dados da forma de pagamento :BOLETO ?")});
    QCOMPARE(r.desfecho, cadastro::Desfecho::Mudou);
    QCOMPARE(r.mensagem, kRemovido);
    // The method still being absent shows that the refused update did not write it back.
    QVERIFY(!fp::existepagamento(QStringLiteral("0002")));
  }

  // The change of vehicle of an entry whose exit another counter registered
  // after the yard list showed it.
  void trocaDeVeiculoDeEntradaQueSaiu() {
    // A full open entry inserted through the entrada connection. finalizado 0 keeps it open until
    // the other counter sets it to 1.
    banco::insere(funcoesconexao::abreconexaoentrada(), QStringLiteral("entrada"),
                  {{QStringLiteral("codigo"), QStringLiteral("00001/26")},
                   {QStringLiteral("data"), QStringLiteral("10/11/2026")},
                   {QStringLiteral("hora"), QStringLiteral("08:00:00")},
                   {QStringLiteral("placa"), QStringLiteral("ABC1234")},
                   {QStringLiteral("operador"), QStringLiteral("00001")},
                   {QStringLiteral("finalizado"), 0},
                   {QStringLiteral("sinal"), QStringLiteral("0,00")},
                   {QStringLiteral("codigocliente"), QStringLiteral("0000")},
                   {QStringLiteral("tipo"), QStringLiteral("0")}});
    outro({"UPDATE entrada SET finalizado = 1 WHERE codigo = '00001/26'"});
    // The false result, the unchanged plate and the kept finalizado 1 together show that nothing
    // was written over the exit.
    QVERIFY(!funcoesentrada::alteraplacaentrada(QStringLiteral("00001/26"), QStringLiteral("XYZ9876")));
    QCOMPARE(linhas(QStringLiteral("entrada"), QStringLiteral("00001/26")), 1);
    const QVariantMap guardada = linha(QStringLiteral("entrada"), QStringLiteral("00001/26"));
    QCOMPARE(guardada.value("placa").toString(), QStringLiteral("ABC1234"));
    QCOMPARE(guardada.value("finalizado").toInt(), 1);
  }

  // With no other counter the same actions store, pay and delete as before.
  void semOutroBalcao() {
    // Same steps as the conflict tests but with no outro calls, so each save reports Alterado,
    // Excluido or Igual and its row shows the change.
    contas();
    fc::FormConta f = mostrada(QStringLiteral("00002"));
    f.paga = true;
    f.lbldatapagamento = QStringLiteral("10/11/2026");
    QCOMPARE(fc::alteracontasapagar(f, nullptr).desfecho, cadastro::Desfecho::Alterado);
    QCOMPARE(linha(QStringLiteral("apagar"), QStringLiteral("00002")).value("baixado").toInt(), 1);
    // Once 00002 is paid, only 00001 is listed, so there is exactly one row to settle.
    const fc::Lista lista = fc::carregalistaapagar(QDate(2026, 12, 31), QDate(2026, 11, 10));
    QCOMPARE(lista.linhas.size(), 1);
    QCOMPARE(fc::baixamultipla({fc::Baixa{lista.linhas[0].codigo, std::nullopt, lista.linhas[0]}}, QDate(2026, 11, 10))
                 .desfecho,
             cadastro::Desfecho::Alterado);
    QCOMPARE(linha(QStringLiteral("apagar"), QStringLiteral("00001")).value("baixado").toInt(), 1);
    // A freshly read snapshot matches the stored row, so the delete goes through.
    QCOMPARE(fc::excluircontasapagar(QStringLiteral("00002"), false, [](const QString&) { return true; },
                                     fc::leconta(QStringLiteral("00002")))
                 .desfecho,
             cadastro::Desfecho::Excluido);

    fm::insereregistromensalidade(
        contrato(QStringLiteral("0002"), QStringLiteral("ANA"), QStringLiteral("00001"), QStringLiteral("DEF5678")));
    const auto carregada = fm::carregamensalidade(QStringLiteral("0002"));
    fm::Mensalidade m = *carregada;
    m.valor = QStringLiteral("180,00");
    // Igual here, where the cancelled contract gave Alterado: with no change in between, the
    // snapshot matches and the amount is stored.
    QCOMPARE(fm::alteraregistromensalidade(m, carregada), cadastro::Conferencia::Igual);
    // Loaded anew rather than reusing carregada, which still holds the amount from before this
    // change.
    QCOMPARE(fm::excluiregistromensalidade(QStringLiteral("0002"), fm::carregamensalidade(QStringLiteral("0002"))),
             cadastro::Conferencia::Igual);

    fcl::Cliente beto;
    beto.codigo = QStringLiteral("00002");
    beto.razaosocial = QStringLiteral("BETO");
    QVERIFY(fcl::inserecliente(beto));
    fcl::FormCliente fcliente;
    fcliente.carregado = fcl::lecliente(QStringLiteral("00002"));
    fcl::carregadadosclientes(*fcliente.carregado, fcliente);
    fcliente.txtrua = QStringLiteral("RUA NOVA, 1");
    const fcl::ResultadoCliente rc = fcl::alteraregistroclientes(fcliente, [](const QString&) { return true; });
    QCOMPARE(rc.desfecho, cadastro::Desfecho::Alterado);
    QCOMPARE(linha(QStringLiteral("clientes"), QStringLiteral("00002")).value("rua").toString(),
             QStringLiteral("RUA NOVA, 1"));

    // A minimal open entry with only code, plate and finalizado is enough for the plate change to
    // be stored.
    banco::insere(funcoesconexao::abreconexaoentrada(), QStringLiteral("entrada"),
                  {{QStringLiteral("codigo"), QStringLiteral("00001/26")},
                   {QStringLiteral("placa"), QStringLiteral("ABC1234")},
                   {QStringLiteral("finalizado"), 0}});
    QVERIFY(funcoesentrada::alteraplacaentrada(QStringLiteral("00001/26"), QStringLiteral("XYZ9876")));
    QCOMPARE(linha(QStringLiteral("entrada"), QStringLiteral("00001/26")).value("placa").toString(),
             QStringLiteral("XYZ9876"));
  }
};

// QTEST_MAIN supplies main. The .moc include is needed because the Q_OBJECT class is declared in
// this .cpp file.
QTEST_MAIN(TesteOutroBalcao)
#include "test_outrobalcao.moc"
