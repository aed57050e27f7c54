// The data folder changing under the running program. Two folders X and Y
// hold different records under the same codes; a window loads from X, the
// setting moves to Y (as another program writes it), and the window's own
// button runs: it writes nowhere, the operator is told once, the windows go
// and the main window loads from Y. Also: a transaction keeps its folder to
// its end, a change with no window open holds at the next operation, and
// the settings window's own change of folder.
#include <QApplication>
#include <QMdiArea>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QLabel>
#include <QTemporaryDir>
#include <QtTest>

#include "cashbox/frmfluxodecaixa.h"
#include "clients/frmcadastroveiculos.h"
#include "clients/funcoescadastroveiculos.h"
#include "core/consultas.h"
#include "core/gerais.h"
#include "core/pastadados.h"
#include "core/protegido.h"
#include "core/sessao.h"
#include "payables/contasapagar.h"
#include "payables/frmdetalhesapagar.h"
#include "subscribers/frmcadastromensalidades.h"
#include "subscribers/funcoescadastromensalidades.h"
#include "tariffs/frmconfiguracoes.h"
#include "tests/support/verificajanela.h"
#include "tests/yard/balcao.h"
#include "yard/frmsaida.h"

using namespace balcao;
namespace fv = funcoescadastroveiculos;
namespace fc = funcoescadastrocontasapagar;
namespace fm = funcoescadastromensalidades;

namespace {

const QString kAviso = QStringLiteral("A pasta de dados do sistema foi alterada para ");

// The data folder setting, written as another program on the account does.
void usa(const QString& pasta) { funcoesregistro::gravatextopadrao(QStringLiteral("caminhopadrao"), pasta); }

// Rows of a folder's cadastros.mdb read through a connection of their own,
// so that the program's connections are left as they are.
QList<QVariantMap> le(const QString& pasta, const QString& sql) {
  QList<QVariantMap> saida;
  const QString nome = QStringLiteral("leitura_troca");
  {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), nome);
    db.setDatabaseName(pasta + QStringLiteral("cadastros.mdb"));
    if (db.open()) {
      QSqlQuery q(db);
      if (!q.exec(sql)) qWarning("%s", qPrintable(q.lastError().text()));
      while (q.next()) {
        QVariantMap m;
        for (int i = 0; i < q.record().count(); ++i) m.insert(q.record().fieldName(i), q.value(i));
        saida << m;
      }
      db.close();
    }
  }
  QSqlDatabase::removeDatabase(nome);
  return saida;
}

QStringList coluna(const QString& pasta, const QString& sql) {
  QStringList l;
  for (const QVariantMap& m : le(pasta, sql)) l << m.first().toString();
  return l;
}

void guardaveiculo(const QString& placa, const QString& fabricante, const QString& marca, const QString& cor) {
  fv::Veiculo v;
  v.codigo = QStringLiteral("00001");
  v.placa = placa;
  v.datacadastro = QStringLiteral("01/12/2026");
  v.fabricante = fabricante;
  v.marca = marca;
  v.cor = cor;
  v.tipo = QStringLiteral("2");
  QCOMPARE(fv::insereveiculo(v), fv::Gravacao::Gravado);
}

void movimento(const QString& tabela, const QString& valor, const QString& descricao) {
  banco::insere(funcoesconexao::abreconexaoinjecao(), tabela,
                {{"codigo", "00001/26"},
                 {"operador", "00007"},
                 {"valor", valor},
                 {"tipo", 0},
                 {"data", "14/12/2026"},
                 {"descricao", descricao},
                 {"fechado", 0}});
}

void guardacliente(const QString& codigo, const QString& nome) {
  funcoescadastroclientes::Cliente c;
  c.codigo = codigo;
  c.razaosocial = nome;
  QVERIFY(funcoescadastroclientes::inserecliente(c));
}

void conta(const QString& codigo, const QString& descricao) {
  fc::FormConta f;
  f.txtcodigo = codigo;
  f.txtdescricao = descricao;
  f.txtvalor = QStringLiteral("100,00");
  f.txtvencimento = QStringLiteral("10/12/2026");
  f.Combofornecedores = QStringLiteral(" ");
  QCOMPARE(fc::adicionacontasapagar(f, true, false).desfecho, cadastro::Desfecho::Inserido);
}

}  // namespace

class TesteTrocaPasta : public QObject {
  Q_OBJECT
  std::unique_ptr<AmbienteTeste> amb;
  std::unique_ptr<QTemporaryDir> outra;
  QString x, y;

  // The messages since the n-th that tell of the change.
  int avisos(int desde = 0) const {
    int n = 0;
    for (int i = desde; i < amb->plataforma.mensagens.size(); ++i)
      if (amb->plataforma.mensagens.at(i).texto.startsWith(kAviso)) ++n;
    return n;
  }
  // What a refused operation ends with: told once, naming Y, every window
  // but the main one gone, the main window on Y.
  void conferetroca(const QString& janela) {
    QCOMPARE(avisos(), 1);
    QVERIFY(amb->plataforma.ultimaMensagem().contains(QDir::toNativeSeparators(y)));
    QVERIFY(amb->plataforma.ultimaMensagem().contains(QStringLiteral("nada foi gravado")));
    QTRY_VERIFY(!janelas::existente(janela));
    QVERIFY(frmprincipalaberto());
    QCOMPARE(funcoesconexao::pastajanelas(), y);
  }

 private slots:
  void init() {
    amb = std::make_unique<AmbienteTeste>();
    outra = std::make_unique<QTemporaryDir>();
    x = amb->pasta();
    y = outra->path() + QStringLiteral("/Y/");
    QString erro;
    QVERIFY2(pastadados::cria(y, &erro), qPrintable(erro));
    sessao().entra(QStringLiteral("00007"), QString());
    amb->plataforma.relogio = QDateTime(QDate(2026, 12, 14), QTime(10, 40, 0));
  }
  void cleanup() {
    janelas::fechatodas();
    delete frmprincipalaberto();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    amb.reset();
    outra.reset();
  }

  // An entry begun on X ends on X, though the setting moves to Y in between:
  // its code and its row are taken inside the transaction, which commits.
  void transacaoficanapasta() {
    {
      banco::Transacao t(funcoesconexao::abreconexaoentrada());
      usa(y);
      QCOMPARE(funcoesentrada::adicionaregistroentrada(QStringLiteral("14/12/2026"), QStringLiteral("08:15:00"),
                                                       QStringLiteral("AAA1111"), QStringLiteral("0"), QString(),
                                                       QString(), QString()),
               QStringLiteral("00001/26"));
      t.confirma();
    }
    QCOMPARE(coluna(x, QStringLiteral("SELECT placa FROM entrada")), QStringList{QStringLiteral("AAA1111")});
    QCOMPARE(coluna(y, QStringLiteral("SELECT placa FROM entrada")), QStringList());
    // Once it ended, the change holds at the next operation: no window is open.
    QCOMPARE(funcoesentrada::adicionaregistroentrada(QStringLiteral("14/12/2026"), QStringLiteral("08:20:00"),
                                                     QStringLiteral("BBB2222"), QStringLiteral("0"), QString(),
                                                     QString(), QString()),
             QStringLiteral("00001/26"));
    QCOMPARE(coluna(y, QStringLiteral("SELECT placa FROM entrada")), QStringList{QStringLiteral("BBB2222")});

    // The quick registration of a vehicle the same way, begun on Y.
    {
      banco::Transacao t(funcoesconexao::abreconexaoveiculos());
      usa(x);
      fv::CadastroRapido d;
      d.txtplaca = {QStringLiteral("EEE"), QStringLiteral("5555")};
      d.combo = QStringLiteral("FIAT");
      QCOMPARE(fv::cadastrarapidoveiculo(d).desfecho, cadastro::Desfecho::Inserido);
      t.confirma();
    }
    QCOMPARE(coluna(y, QStringLiteral("SELECT placa FROM veiculos")), QStringList{QStringLiteral("EEE5555")});
    QCOMPARE(coluna(x, QStringLiteral("SELECT placa FROM veiculos")), QStringList());
    QCOMPARE(avisos(), 0);
  }

  // "Excluir" on X's vehicle 00001 never deletes Y's vehicle 00001.
  void excluiveiculo() {
    usa(y);
    guardaveiculo(QStringLiteral("BBB2222"), QStringLiteral("VW"), QStringLiteral("GOL"), QStringLiteral("PRETO"));
    usa(x);
    guardaveiculo(QStringLiteral("AAA1111"), QStringLiteral("FIAT"), QStringLiteral("UNO"), QStringLiteral("AZUL"));
    Frmprincipal* p = abreprincipalcomtodasaspermissoes();
    p->item(QStringLiteral("mnucadastroveiculos"))->trigger();
    auto* w = janelas::existente<Frmcadastroveiculos>(QStringLiteral("frmcadastroveiculos"));
    QVERIFY(w);
    w->carregaregistrocodigo(QStringLiteral("00001"));
    QCOMPARE(w->txtplaca[0]->text(), QStringLiteral("AAA"));
    usa(y);
    amb->plataforma.respostas << Resposta::Sim << Resposta::Sim;
    QTest::keyClick(w->txtmarca, Qt::Key_F6);
    conferetroca(QStringLiteral("frmcadastroveiculos"));
    QCOMPARE(coluna(y, QStringLiteral("SELECT placa FROM veiculos")), QStringList{QStringLiteral("BBB2222")});
    QCOMPARE(coluna(x, QStringLiteral("SELECT placa FROM veiculos")), QStringList{QStringLiteral("AAA1111")});
  }

  // "Receber" on X's entry 00001/26 of AAA1111 never finishes Y's entry
  // 00001/26 of CCC3333.
  void recebesaida() {
    usa(y);
    tarifaporhora();
    entra(QStringLiteral("CCC3333"));
    usa(x);
    tarifaporhora();
    entra(QStringLiteral("AAA1111"));
    abreprincipalcomtodasaspermissoes()->item(QStringLiteral("mnusaidaveiculos"))->trigger();
    auto* w = janelas::existente<Frmsaida>(QStringLiteral("frmsaida"));
    QVERIFY(w);
    digita(w->saida->txtplaca[0], w->saida->txtplaca[1], QStringLiteral("aaa1111"));
    QCOMPARE(w->saida->lblcodigorecibo->text(), QStringLiteral("00001/26"));
    usa(y);
    amb->plataforma.respostas << Resposta::Sim << Resposta::Sim << Resposta::Sim;
    QTest::mouseClick(w->saida->cmdreceber, Qt::LeftButton);
    conferetroca(QStringLiteral("frmsaida"));
    for (const QString& pasta : {x, y}) {
      QCOMPARE(coluna(pasta, QStringLiteral("SELECT finalizado FROM entrada")), QStringList{QStringLiteral("0")});
      QCOMPARE(coluna(pasta, QStringLiteral("SELECT codigo FROM saida")), QStringList());
    }
    // The main window lists Y's yard now.
    QTreeWidget* lista = frmprincipalaberto()->listatemporeal;
    QTRY_VERIFY(lista->topLevelItemCount() == 1 && lista->topLevelItem(0)->text(1).contains(QStringLiteral("CCC")));
  }

  // "Fechar Caixa" listed from X closes none of Y's rows with the same code,
  // amount and date.
  void fechacaixa() {
    usa(y);
    movimento(QStringLiteral("injecao"), QStringLiteral("100,00"), QStringLiteral("Abertura de Caixa"));
    movimento(QStringLiteral("sangria"), QStringLiteral("30,00"), QStringLiteral("Retirada"));
    usa(x);
    movimento(QStringLiteral("injecao"), QStringLiteral("100,00"), QStringLiteral("Abertura de Caixa"));
    abreprincipalcomtodasaspermissoes()->item(QStringLiteral("mnufecharcaixa"))->trigger();
    auto* caixa = janelas::existente<Frmfluxodecaixa>(QStringLiteral("frmfluxodecaixa"));
    QVERIFY(caixa);
    QCOMPARE(caixa->txtvalorcaixa->text(), QStringLiteral("100,00"));
    usa(y);
    QTest::mouseClick(caixa->cmdfechandocaixa, Qt::LeftButton);
    conferetroca(QStringLiteral("frmfluxodecaixa"));
    QCOMPARE(coluna(y, QStringLiteral("SELECT fechado FROM injecao UNION ALL SELECT fechado FROM sangria")),
             QStringList({QStringLiteral("0"), QStringLiteral("0")}));
    QCOMPARE(coluna(x, QStringLiteral("SELECT fechado FROM injecao UNION ALL SELECT fechado FROM sangria")),
             QStringList({QStringLiteral("0")}));
  }

  // The multiple settlement of X's two bills marks none of Y's paid.
  void baixamultipla() {
    usa(y);
    conta(QStringLiteral("00001"), QStringLiteral("Aluguel Y"));
    conta(QStringLiteral("00002"), QStringLiteral("Internet Y"));
    usa(x);
    conta(QStringLiteral("00001"), QStringLiteral("Luz X"));
    conta(QStringLiteral("00002"), QStringLiteral("Agua X"));
    auto* w = janelas::instancia<Frmdetalhesapagar>(QStringLiteral("frmdetalhesapagar"));
    janelas::mostra(w);
    QCOMPARE(w->listacontasapagar->topLevelItemCount(), 2);
    for (int i : {0, 1}) {
      QTreeWidgetItem* it = w->listacontasapagar->topLevelItem(i);
      it->setCheckState(0, Qt::Checked);
      w->listacontasapagar->setCurrentItem(it);
      emit w->listacontasapagar->itemClicked(it, 0);
    }
    QVERIFY(!w->cmdmultiplasbaixas->isHidden());
    usa(y);
    amb->plataforma.respostas << Resposta::Sim << Resposta::Sim << Resposta::Nao << Resposta::Sim << Resposta::Nao;
    QTest::mouseClick(w->cmdmultiplasbaixas, Qt::LeftButton);
    QCOMPARE(avisos(), 1);
    QTRY_VERIFY(!janelas::existente(QStringLiteral("frmdetalhesapagar")));
    for (const QString& pasta : {x, y})
      QCOMPARE(coluna(pasta, QStringLiteral("SELECT COUNT(*) FROM apagar WHERE baixado <> 0")),
               QStringList{QStringLiteral("0")});
  }

  // The reversal of X's payment 00001/26 of Ana never deletes Y's payment
  // 00001/26 of another client.
  void estornamensalidade() {
    usa(y);
    guardacliente(QStringLiteral("00005"), QStringLiteral("Bruno Y"));
    QCOMPARE(fm::gravamensal(QStringLiteral("00005"), QStringLiteral("10"), QStringLiteral("90,00"),
                             QStringLiteral("90,00"), 3, 2026, QStringLiteral("BBB2222")),
             QStringLiteral("00001/26"));
    usa(x);
    guardacliente(QStringLiteral("00003"), QStringLiteral("Ana X"));
    fm::Mensalidade m;
    m.codigo = QStringLiteral("0001");
    m.codigocliente = QStringLiteral("00003");
    m.defineserial(QStringLiteral("ABC1234"));
    m.valor = QStringLiteral("150,00");
    m.vencimento = QStringLiteral("10");
    fm::insereregistromensalidade(m);
    QCOMPARE(fm::gravamensal(QStringLiteral("00003"), QStringLiteral("10"), QStringLiteral("150,00"),
                             QStringLiteral("150,00"), 3, 2026, QStringLiteral("ABC1234")),
             QStringLiteral("00001/26"));
    abreprincipalcomtodasaspermissoes()->item(QStringLiteral("mnucadamenlistas"))->trigger();
    auto* w = janelas::existente<Frmcadastromensalidades>(QStringLiteral("frmcadastromensalidades"));
    QVERIFY(w);
    w->carregamensalidade(QStringLiteral("0001"));
    w->cmdrecebemensalidade->click();
    w->cmdestornabaixa->click();
    QCOMPARE(w->listamensalidades->topLevelItemCount(), 1);
    w->listamensalidades->setCurrentItem(w->listamensalidades->topLevelItem(0));
    emit w->listamensalidades->itemClicked(w->listamensalidades->topLevelItem(0), 0);
    usa(y);
    amb->plataforma.respostas << Resposta::Sim;
    QTest::mouseClick(w->cmdestornamensalidade, Qt::LeftButton);
    conferetroca(QStringLiteral("frmcadastromensalidades"));
    for (const QString& pasta : {x, y})
      QCOMPARE(coluna(pasta, QStringLiteral("SELECT codigo FROM mensal")), QStringList{QStringLiteral("00001/26")});
  }

  // The settings window saves another folder: told at once, the other
  // windows go, the main window lists Y's yard, and what follows works on
  // Y with nothing more said.
  void configuracoestrocampasta() {
    usa(y);
    entra(QStringLiteral("CCC3333"));
    usa(x);
    entra(QStringLiteral("AAA1111"));
    Frmprincipal* p = abreprincipalcomtodasaspermissoes();
    QCOMPARE(p->listatemporeal->topLevelItemCount(), 1);
    QVERIFY(p->listatemporeal->topLevelItem(0)->text(1).contains(QStringLiteral("AAA")));
    p->item(QStringLiteral("mnucadastroveiculos"))->trigger();
    QVERIFY(janelas::existente(QStringLiteral("frmcadastroveiculos")));
    p->item(QStringLiteral("mnupadroessistema"))->trigger();
    auto* w = janelas::existente<Frmconfiguracoes>(QStringLiteral("frmconfiguracoes"));
    QVERIFY(w);
    QCOMPARE(w->txtcaminho[0]->text(), x);
    w->txtcaminho[0]->setText(y);
    const int perguntas = amb->plataforma.perguntas.size();
    QTest::mouseClick(w->cmdsalvar, Qt::LeftButton);
    QCOMPARE(avisos(), 1);
    QVERIFY(amb->plataforma.ultimaMensagem().contains(QDir::toNativeSeparators(y)));
    QVERIFY(!amb->plataforma.ultimaMensagem().contains(QStringLiteral("nada foi gravado")));
    QCOMPARE(amb->plataforma.perguntas.size(), perguntas);
    QTRY_VERIFY(!janelas::existente(QStringLiteral("frmconfiguracoes")));
    QTRY_VERIFY(!janelas::existente(QStringLiteral("frmcadastroveiculos")));
    QTRY_VERIFY(p->listatemporeal->topLevelItemCount() == 1 &&
                p->listatemporeal->topLevelItem(0)->text(1).contains(QStringLiteral("CCC")));
    // The vehicle window opens again on Y and saves there.
    p->item(QStringLiteral("mnucadastroveiculos"))->trigger();
    QVERIFY(janelas::existente(QStringLiteral("frmcadastroveiculos")));
    guardaveiculo(QStringLiteral("DDD4444"), QStringLiteral("FORD"), QStringLiteral("KA"), QStringLiteral("BRANCO"));
    QCOMPARE(coluna(y, QStringLiteral("SELECT placa FROM veiculos")), QStringList{QStringLiteral("DDD4444")});
    QCOMPARE(avisos(), 1);
  }
};

QTEST_MAIN(TesteTrocaPasta)
#include "test_trocapasta.moc"
