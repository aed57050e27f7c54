// The data folder changing under the running program. Two folders X and Y
// hold different records under the same codes; a window loads from X, the
// setting moves to Y (as another program writes it), and the window's own
// button runs: it writes nowhere, the operator is told once, the windows go
// and the main window loads from Y. Also: a transaction keeps its folder to
// its end, a change with no window open holds at the next operation, and
// the settings window's own change of folder; the same folder in another
// spelling is no change; the small lists and the photos are guarded as the
// databases are; a change seen inside the reception's watch of its folder
// closes the windows without a crash.

#include <QApplication>
#include <QFileSystemWatcher>
#include <QLabel>
#include <QMdiArea>
#include <QPushButton>
#include <QScopeGuard>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QtTest>

#include "cashbox/frmfluxodecaixa.h"
#include "clients/frmcadastroveiculos.h"
#include "clients/frmcapturafoto.h"
#include "clients/funcoescadastroveiculos.h"
#include "core/codec.h"
#include "core/consultas.h"
#include "core/frmsubcadastros.h"
#include "core/gerais.h"
#include "core/opcoes.h"
#include "core/pastadados.h"
#include "core/pastajanelas.h"
#include "core/protegido.h"
#include "core/sessao.h"
#include "core/subcadastros.h"
#include "payables/contasapagar.h"
#include "payables/frmdetalhesapagar.h"
#include "subscribers/frmcadastromensalidades.h"
#include "subscribers/frmrecepcao.h"
#include "subscribers/funcoescadastromensalidades.h"
#include "subscribers/leitorsuprema.h"
#include "tariffs/frmconfiguracoes.h"
#include "tests/support/verificajanela.h"
#include "tests/support/outroprograma.h"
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

QByteArray bytes(const QString& arquivo) {
  QFile f(arquivo);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void escreve(const QString& arquivo, const QByteArray& b) {
  QDir().mkpath(QFileInfo(arquivo).absolutePath());
  QFile f(arquivo);
  QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  QCOMPARE(f.write(b), b.size());
}

// Runs what the handlers left for the event loop: the deferred closes and
// notices, as the program's loop would once the handler returned.
void roda() {
  for (int i = 0; i < 3; ++i) {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
  }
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
    QTRY_COMPARE(avisos(), 1);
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

  // The folder moves to Y while another program holds Y's database: the
  // main window cannot read Y's yard, and the operator is told so, not that
  // it was loaded; once the file is free the list reads Y's yard by itself.
  // The honest road: Y free, its yard listed at once and told as loaded.
  void pastaocupadanatroca_data() {
    QTest::addColumn<bool>("ocupada");
    QTest::newRow("ocupada") << true;
    QTest::newRow("livre") << false;
  }
  void pastaocupadanatroca() {
    QFETCH(bool, ocupada);
    usa(y);
    entra(QStringLiteral("BBB2222"));
    usa(x);
    QTreeWidget* lista = abreprincipalcomtodasaspermissoes()->listatemporeal;
    roda();
    QCOMPARE(lista->topLevelItemCount(), 0);
    funcoesconexao::defineespera(150);
    const auto semespera = qScopeGuard([] { funcoesconexao::defineespera(0); });
    funcoesconexao::fechaconexoes();
    OutroPrograma outro(y + QStringLiteral("cadastros.mdb"));
    if (ocupada) QVERIFY(outro.tomou());
    else outro.solta();

    usa(y);
    QVERIFY(pastatrocada());
    const int antes = int(amb->plataforma.mensagens.size());
    trocapasta(false);
    QTRY_COMPARE(avisos(antes), 1);
    const QString aviso = amb->plataforma.ultimaMensagem();
    QVERIFY2(aviso.startsWith(kAviso + QDir::toNativeSeparators(y)), qPrintable(aviso));
    const auto listadey = [&] {
      return lista->topLevelItemCount() == 1 && lista->topLevelItem(0)->text(1).contains(QStringLiteral("BBB"));
    };
    if (!ocupada) {
      QVERIFY2(aviso.endsWith(QStringLiteral("e a tela principal foi carregada novamente com os dados da nova pasta.")),
               qPrintable(aviso));
      QVERIFY(listadey());
      return;
    }
    QVERIFY2(aviso.endsWith(QStringLiteral("mas a tela principal não pôde ser carregada com os dados da nova pasta: "
                                           "ela será carregada assim que a base de dados ficar livre.")),
             qPrintable(aviso));
    bool ditaocupada = false;
    for (int i = antes; i < amb->plataforma.mensagens.size(); ++i)
      ditaocupada = ditaocupada ||
                    amb->plataforma.mensagens.at(i).texto.contains(QStringLiteral("está em uso por outro programa"));
    QVERIFY(ditaocupada);
    QCOMPARE(lista->topLevelItemCount(), 0);
    // The retry only looks, without the wait, while the file is held.
    QVERIFY(!pastadados::legivelagora(y + QStringLiteral("cadastros.mdb")));
    const int ditas = int(amb->plataforma.mensagens.size());
    outro.solta();
    QVERIFY(pastadados::legivelagora(y + QStringLiteral("cadastros.mdb")));
    QTRY_VERIFY_WITH_TIMEOUT(listadey(), 60000);
    // Read again without a word.
    QCOMPARE(int(amb->plataforma.mensagens.size()), ditas);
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
    QTRY_COMPARE(avisos(), 1);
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
    QTRY_COMPARE(avisos(), 1);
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

  // The folder set again in another spelling, by the settings window or by
  // another program: it is the same folder. Nothing closes, the half-typed
  // change stays in its boxes, and its save reaches X with nothing said.
  void mesmapastaemoutragrafia_data() {
    QTest::addColumn<QString>("grafia");
    QTest::addColumn<bool>("pelajanela");
    for (bool janela : {true, false}) {
      const char* quem = janela ? "configurações" : "outro programa";
      QTest::newRow(qPrintable(QStringLiteral("barra dupla, %1").arg(quem))) << "//" << janela;
      QTest::newRow(qPrintable(QStringLiteral("ponto, %1").arg(quem))) << "/./" << janela;
      QTest::newRow(qPrintable(QStringLiteral("subpasta e volta, %1").arg(quem))) << "/sub/.." << janela;
      QTest::newRow(qPrintable(QStringLiteral("link, %1").arg(quem))) << "link" << janela;
    }
  }
  void mesmapastaemoutragrafia() {
    QFETCH(QString, grafia);
    QFETCH(bool, pelajanela);
    QString pasta;
    const QString semfim = x.chopped(1);
    if (grafia == QLatin1String("link")) {
      pasta = outra->path() + QStringLiteral("/atalho");
      QVERIFY(QFile::link(semfim, pasta));
    } else {
      if (grafia.contains(QLatin1String("sub"))) QVERIFY(QDir().mkpath(x + QStringLiteral("sub")));
      pasta = semfim + grafia;
    }
    guardaveiculo(QStringLiteral("AAA1111"), QStringLiteral("FIAT"), QStringLiteral("UNO"), QStringLiteral("AZUL"));
    Frmprincipal* p = abreprincipalcomtodasaspermissoes();
    p->item(QStringLiteral("mnucadastroveiculos"))->trigger();
    auto* w = janelas::existente<Frmcadastroveiculos>(QStringLiteral("frmcadastroveiculos"));
    QVERIFY(w);
    w->carregaregistrocodigo(QStringLiteral("00001"));
    w->txtmarca->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F7);
    QVERIFY(!w->txtmarca->isReadOnly());
    w->txtmarca->setFocus();
    w->txtmarca->selectAll();
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("PALIO"));
    QCOMPARE(w->txtmarca->text(), QStringLiteral("PALIO"));
    if (pelajanela) {
      p->item(QStringLiteral("mnupadroessistema"))->trigger();
      auto* c = janelas::existente<Frmconfiguracoes>(QStringLiteral("frmconfiguracoes"));
      QVERIFY(c);
      c->txtcaminho[0]->setText(pasta);
      amb->plataforma.respostas << Resposta::Sim;  // "... Deseja sair desta janela?"
      QTest::mouseClick(c->cmdsalvar, Qt::LeftButton);
      QTRY_VERIFY(!janelas::existente(QStringLiteral("frmconfiguracoes")));
      QCOMPARE(funcoesregistro::letextopadrao(QStringLiteral("caminhopadrao")), pasta);
    } else {
      usa(pasta);
    }
    roda();
    QCOMPARE(avisos(), 0);
    QVERIFY(janelas::existente(QStringLiteral("frmcadastroveiculos")));
    QCOMPARE(w->txtmarca->text(), QStringLiteral("PALIO"));
    const int mensagens = amb->plataforma.mensagens.size();
    for (int i = 0; i < 4; ++i) amb->plataforma.respostas << Resposta::Sim;
    w->txtmarca->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F5);
    roda();
    QCOMPARE(coluna(x, QStringLiteral("SELECT marca FROM veiculos")), QStringList{QStringLiteral("PALIO")});
    QCOMPARE(avisos(mensagens), 0);
    QVERIFY(janelas::existente(QStringLiteral("frmcadastroveiculos")));
  }

  // A folder that is not there compares by its cleaned name: no stat of it
  // can answer, and it is no other folder's spelling.
  void pastaausentecomparada() {
    const QString nova = outra->path() + QStringLiteral("/nova/");
    QVERIFY(funcoesgerais::mesmapasta(nova, outra->path() + QStringLiteral("/./nova//")));
    QVERIFY(funcoesgerais::mesmapasta(nova, outra->path() + QStringLiteral("/nada/../nova")));
    QVERIFY(!funcoesgerais::mesmapasta(nova, x));
    QVERIFY(!funcoesgerais::mesmapasta(nova, outra->path() + QStringLiteral("/novas/")));
    QVERIFY(!funcoesgerais::mesmapasta(x, y));
  }

  // The reception in automatic mode, its watch of the folder told of a
  // client while the setting names Y: the windows close once the watcher's
  // signal has returned, the reception's watcher and companion go later,
  // and the program goes on (a crash under MALLOC_PERTURB_ or ASan before).
  void recepcaoautomaticanaocai() {
    guardacliente(QStringLiteral("00001"), QStringLiteral("Ana X"));
    funcoesregistro::gravatextopadrao(QStringLiteral("leitor"), QStringLiteral(" 1"));
    opcao::supremamanual.grava(false);
    qunsetenv("FP_VIRTUAL_DEVICE");
    Frmrecepcao::defineprogramaacompanhante(QStringLiteral(TOLVANESUP));
    Frmprincipal* p = abreprincipalcomtodasaspermissoes();
    auto* w = janelas::instancia<Frmrecepcao>(QStringLiteral("frmrecepcao"));
    janelas::mostra(w);
    QVERIFY(w->acompanhante() && w->acompanhante()->waitForStarted(5000));
    // The folder is watched from the companion's start, and the companion's
    // status file once it is there.
    QTRY_VERIFY(w->findChild<QFileSystemWatcher*>());
    auto* observador = w->findChild<QFileSystemWatcher*>();
    const QString status = leitorsuprema::arquivostatus();
    QVERIFY(leitorsuprema::gravalinha(status, QStringLiteral("Coloque o dedo no Leitor")));
    QTRY_VERIFY(observador->files().contains(status));
    auto* vigia = w->findChild<QTimer*>(QStringLiteral("vigiaresultado"));
    QVERIFY(vigia);
    vigia->stop();
    // The companion's result lands in Y (the prints' folder follows the data
    // folder); a change in the watched X is what wakes the window.
    usa(y);
    QVERIFY(leitorsuprema::gravalinha(leitorsuprema::arquivoresultado(), QStringLiteral("00001")));
    // Two watched paths change at once, as the companion's status and result
    // do: the watcher tells of the second after the first closed the windows.
    {
      QFile f(status);
      QVERIFY(f.open(QIODevice::Append));
      f.write("\r\n");
    }
    escreve(x + QStringLiteral("toque.txt"), "1");
    QTRY_COMPARE_WITH_TIMEOUT(avisos(), 1, 10000);
    QTRY_VERIFY(!janelas::existente(QStringLiteral("frmrecepcao")));
    QVERIFY(amb->plataforma.ultimaMensagem().contains(QStringLiteral("nada foi gravado")));
    roda();
    QVERIFY(frmprincipalaberto() == p);
    QCOMPARE(funcoesconexao::pastajanelas(), y);
    Frmrecepcao::defineprogramaacompanhante(QString());
  }

  // Sub Cadastros opened on X's manufacturers, the folder moved to Y: Salvar
  // writes neither list and says nothing was stored. The same folder in
  // another spelling saves as ever.
  void listatrocapasta_data() {
    QTest::addColumn<bool>("outrapasta");
    QTest::newRow("outra pasta") << true;
    QTest::newRow("mesma pasta, outra grafia") << false;
  }
  void listatrocapasta() {
    QFETCH(bool, outrapasta);
    const QByteArray listax("\"001\",\"FIAT\",\"\"\r\n");
    const QByteArray listay("\"001\",\"VW\",\"\"\r\n\"002\",\"FORD\",\"\"\r\n");
    escreve(x + QStringLiteral("dados/fabricantes.dat"), listax);
    escreve(y + QStringLiteral("dados/fabricantes.dat"), listay);
    opcao::codigoautomaticosubcadastros.grava(false);
    Frmprincipal* p = abreprincipalcomtodasaspermissoes();
    p->item(QStringLiteral("mnufabricantes"))->trigger();
    auto* w = janelas::existente<Frmsubcadastros>(QStringLiteral("frmsubcadastros"));
    QVERIFY(w);
    QCOMPARE(w->Listadados->topLevelItemCount(), 1);
    usa(outrapasta ? y : x + QStringLiteral("./"));
    QTest::mouseClick(w->cmdnovo, Qt::LeftButton);
    w->txtdado[0]->setText(QStringLiteral("002"));
    w->txtdado[1]->setText(QStringLiteral("CHEVROLET"));
    QTest::mouseClick(w->cmdsalvar, Qt::LeftButton);
    roda();
    QCOMPARE(bytes(y + QStringLiteral("dados/fabricantes.dat")), listay);
    if (outrapasta) {
      conferetroca(QStringLiteral("frmsubcadastros"));
      QCOMPARE(bytes(x + QStringLiteral("dados/fabricantes.dat")), listax);
      for (const auto& m : amb->plataforma.mensagens)
        QVERIFY(m.texto != QStringLiteral("Registro gravado com sucesso!!!"));
    } else {
      QCOMPARE(avisos(), 0);
      QCOMPARE(amb->plataforma.ultimaMensagem(), QStringLiteral("Registro gravado com sucesso!!!"));
      QCOMPARE(bytes(x + QStringLiteral("dados/fabricantes.dat")), listax + "\"002\",\"CHEVROLET\",\"\"\r\n");
    }
  }

  // The photo window on X's client 00001, the folder moved to Y: "Arquivo"
  // and "Excluir" leave Y's client's photo as it is. In the same folder
  // spelled otherwise they store and delete as ever.
  void fototrocapasta_data() {
    QTest::addColumn<QString>("botao");
    QTest::addColumn<bool>("outrapasta");
    for (const char* b : {"cmdarquivo", "cmdexcluir"}) {
      QTest::newRow(qPrintable(QStringLiteral("%1, outra pasta").arg(QLatin1String(b)))) << b << true;
      QTest::newRow(qPrintable(QStringLiteral("%1, mesma pasta").arg(QLatin1String(b)))) << b << false;
    }
  }
  void fototrocapasta() {
    QFETCH(QString, botao);
    QFETCH(bool, outrapasta);
    for (const QString& pasta : {x, y})
      for (const char* nome : {"00001Cg.jpg", "00001Cp.jpg"})
        escreve(pasta + QStringLiteral("fotos/") + QLatin1String(nome), pasta.toUtf8());
    QImage img(40, 30, QImage::Format_RGB32);
    img.fill(Qt::red);
    const QString origem = outra->path() + QStringLiteral("/origem.png");
    QVERIFY(img.save(origem, "PNG"));
    abreprincipalcomtodasaspermissoes();
    auto* w = janelas::instancia<Frmcapturafoto>(QStringLiteral("frmcapturafoto"));
    janelas::mostra(w);
    FotoPessoa pessoa;
    pessoa.tipo = 2;
    pessoa.codigo = QStringLiteral("00001");
    pessoa.nome = QStringLiteral("Ana X");
    pessoa.chamador = QStringLiteral("frmcadastroclientes");
    w->preparafoto(pessoa);
    usa(outrapasta ? y : x + QStringLiteral("sub/../"));
    QVERIFY(QDir().mkpath(x + QStringLiteral("sub")));
    amb->plataforma.arquivos << origem;
    amb->plataforma.respostas << Resposta::Sim;
    QTest::mouseClick(w->findChild<QPushButton*>(botao), Qt::LeftButton);
    roda();
    for (const char* nome : {"00001Cg.jpg", "00001Cp.jpg"})
      QCOMPARE(bytes(y + QStringLiteral("fotos/") + QLatin1String(nome)), y.toUtf8());
    const QByteArray dex = bytes(x + QStringLiteral("fotos/00001Cg.jpg"));
    if (outrapasta) {
      conferetroca(QStringLiteral("frmcapturafoto"));
      QCOMPARE(dex, x.toUtf8());
    } else if (botao == QLatin1String("cmdarquivo")) {
      QCOMPARE(amb->plataforma.ultimaMensagem(), QStringLiteral("Foto Carregada com Sucesso!!!"));
      QVERIFY(dex.startsWith("BM"));
    } else {
      QCOMPARE(amb->plataforma.ultimaMensagem(), QStringLiteral("Foto excluída com sucesso!"));
      QVERIFY(!QFile::exists(x + QStringLiteral("fotos/00001Cg.jpg")));
    }
    if (!outrapasta) QCOMPARE(avisos(), 0);
  }
};

QTEST_MAIN(TesteTrocaPasta)
#include "test_trocapasta.moc"
