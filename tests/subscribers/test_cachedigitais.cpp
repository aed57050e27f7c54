// The stored prints kept between identifications: read once, read again as
// soon as the table or the file changes, a finger enrolled after an
// identification identified by the next one, and a row rewritten in place
// matched as it is now.
#include <cstdio>

#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>
#include <memory>

#include "core/banco.h"
#include "core/impressoesdigitais.h"
#include "subscribers/cachedigitais.h"
#include "subscribers/leitorsuprema.h"
#include "subscribers/sdksuprema.h"
#include "tests/subscribers/dedovirtual.h"
#include "tests/support/ambiente.h"

using leitorsuprema::LeitorSuprema;
using Resultado = LeitorSuprema::Resultado;

namespace {

// The finger nome touched on the virtual reader, enrolled as finger 6 of usuario.
void inscrevededo(LeitorSuprema& l, DedoVirtual& dedo, const QString& nome, const QString& usuario) {
  dedo.envia(DedoVirtual::toques(nome));
  QByteArray modelo;
  int tamanho = 0;
  QVERIFY(l.ExtractTemplateSuprema(&modelo, &tamanho));
  dedo.aguarda();
  QCOMPARE(l.adicionamodelo(usuario, 6, modelo, tamanho, QStringLiteral("Nome")), int(suprema::OK));
}

// Whom the finger nome names at one identification, or nobody.
QString identificadedo(LeitorSuprema& l, DedoVirtual& dedo, const QString& nome) {
  dedo.envia({QStringLiteral("SCAN ") + nome});
  QString usuario;
  const Resultado r = l.identifica(&usuario);
  dedo.aguarda();
  return r == Resultado::Localizado ? usuario : QString();
}

}  // namespace

class TestCacheDigitais : public QObject {
  Q_OBJECT

  std::unique_ptr<AmbienteTeste> amb;

  static void insere(QSqlDatabase db, const QString& usuario, const QByteArray& modelo) {
    QSqlQuery q(db);
    q.prepare(QStringLiteral("INSERT INTO fingerprints (UserID, FingerIndex, Template1) VALUES (:u, 6, :t)"));
    q.bindValue(QStringLiteral(":u"), usuario);
    q.bindValue(QStringLiteral(":t"), modelo);
    QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
  }

 private slots:
  void init() {
    amb = std::make_unique<AmbienteTeste>();
    cachedigitais::esvazia();
  }
  void cleanup() {
    cachedigitais::esvazia();
    amb.reset();
  }

  void lista_guardada_ate_a_tabela_mudar() {
    const QString arquivo = leitorsuprema::arquivobanco();
    insere(amb->suprema(), QStringLiteral("00001"), "um");
    insere(amb->suprema(), QStringLiteral("00002"), "dois");
    QList<QByteArray> antes, depois;
    QList<int> seriais;
    QCOMPARE(cachedigitais::lista(arquivo, &antes, nullptr, &seriais), int(suprema::OK));
    QCOMPARE(antes, QList<QByteArray>({"um", "dois"}));
    // Unchanged: the list kept, not read again.
    QCOMPARE(cachedigitais::lista(arquivo, &depois, nullptr, nullptr), int(suprema::OK));
    QVERIFY(depois.constData() == antes.constData());

    // A write by any other connection is seen at once.
    insere(amb->suprema(), QStringLiteral("00003"), "tres");
    QList<int> tamanhos;
    QCOMPARE(cachedigitais::lista(arquivo, &depois, &tamanhos, &seriais), int(suprema::OK));
    QCOMPARE(depois, QList<QByteArray>({"um", "dois", "tres"}));
    QCOMPARE(tamanhos, QList<int>({2, 4, 4}));
    QCOMPARE(seriais.size(), 3);
    QVERIFY(QSqlQuery(amb->suprema()).exec(QStringLiteral("DELETE FROM fingerprints WHERE UserID = '00001'")));
    QCOMPARE(cachedigitais::lista(arquivo, &depois, nullptr, nullptr), int(suprema::OK));
    QCOMPARE(depois, QList<QByteArray>({"dois", "tres"}));

    // Another file put in its place (a restored copy) is read as itself.
    const QString copia = amb->caminho(QStringLiteral("copia.mdb"));
    {
      QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("copia"));
      db.setDatabaseName(copia);
      QVERIFY(db.open());
      QVERIFY(
          QSqlQuery(db).exec(QStringLiteral("CREATE TABLE fingerprints (Serial INTEGER PRIMARY KEY, UserID TEXT, "
                                            "FingerIndex INTEGER, Template1 BLOB, Template2 BLOB, Memo TEXT)")));
      insere(db, QStringLiteral("00009"), "nove");
      db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("copia"));
    // A restored copy comes without the old file's write-ahead journal,
    // which SQLite would otherwise replay over it.
    funcoesconexao::fechaconexoes();
    QVERIFY(::rename(QFile::encodeName(copia).constData(), QFile::encodeName(arquivo).constData()) == 0);
    QFile::remove(arquivo + QStringLiteral("-wal"));
    QFile::remove(arquivo + QStringLiteral("-shm"));
    QCOMPARE(cachedigitais::lista(arquivo, &depois, nullptr, nullptr), int(suprema::OK));
    QCOMPARE(depois, QList<QByteArray>({"nove"}));

    // A file that is gone is no list.
    QVERIFY(QFile::remove(arquivo));
    QVERIFY(cachedigitais::lista(arquivo, &depois, nullptr, nullptr) != int(suprema::OK));
  }

  // This program's own store and removal change the kept list in place (the
  // row stored is the very bytes handed over, the rows kept are not read
  // again); a write by another connection, before or after, is still seen.
  void escritas_proprias_seguidas_no_lugar() {
    const QString arquivo = leitorsuprema::arquivobanco();
    insere(amb->suprema(), QStringLiteral("00001"), "um");
    insere(amb->suprema(), QStringLiteral("00002"), "dois");
    QList<QByteArray> antes, depois;
    QCOMPARE(cachedigitais::lista(arquivo, &antes, nullptr, nullptr), int(suprema::OK));
    const QByteArray tres("tres");
    QCOMPARE(cachedigitais::insere(arquivo, QStringLiteral("00003"), 6, tres, {}, QStringLiteral("Nome")),
             int(suprema::OK));
    QList<int> tamanhos, seriais;
    QCOMPARE(cachedigitais::lista(arquivo, &depois, &tamanhos, &seriais), int(suprema::OK));
    QCOMPARE(depois, QList<QByteArray>({"um", "dois", "tres"}));
    QCOMPARE(tamanhos, QList<int>({2, 4, 4}));
    QVERIFY(depois.at(2).constData() == tres.constData());
    QVERIFY(depois.at(0).constData() == antes.at(0).constData());
    QSqlQuery q(amb->suprema());
    QVERIFY(q.exec(QStringLiteral("SELECT Serial, UserID, FingerIndex, Template1, Template2 IS NULL, Memo "
                                  "FROM fingerprints WHERE Template1 = x'74726573'")) &&
            q.next());
    QCOMPARE(q.value(0).toInt(), seriais.at(2));
    QCOMPARE(q.value(1).toString(), QStringLiteral("00003"));
    QCOMPARE(q.value(2).toInt(), 6);
    QVERIFY(q.value(4).toBool());
    QCOMPARE(q.value(5).toString(), QStringLiteral("Nome"));

    q.finish();
    QVERIFY(q.exec(QStringLiteral("INSERT INTO fingerprints (UserID, FingerIndex, Template1) VALUES ('00001', 3, 'x')")));
    QCOMPARE(cachedigitais::remove(arquivo, QStringLiteral("00001")), int(suprema::OK));
    QCOMPARE(cachedigitais::lista(arquivo, &depois, nullptr, nullptr), int(suprema::OK));
    QCOMPARE(depois, QList<QByteArray>({"dois", "tres"}));
    QVERIFY(q.exec(QStringLiteral("SELECT COUNT(*) FROM fingerprints WHERE UserID = '00001'")) && q.next());
    QCOMPARE(q.value(0).toInt(), 0);
    q.finish();
    QVERIFY(cachedigitais::remove(arquivo, QStringLiteral("00002")) == int(suprema::OK));
    QCOMPARE(cachedigitais::lista(arquivo, &depois, nullptr, nullptr), int(suprema::OK));
    QCOMPARE(depois, QList<QByteArray>({"tres"}));
    QVERIFY(depois.at(0).constData() == tres.constData());

    // Another connection's insert and delete after them.
    insere(amb->suprema(), QStringLiteral("00004"), "quatro");
    QCOMPARE(cachedigitais::lista(arquivo, &depois, nullptr, nullptr), int(suprema::OK));
    QCOMPARE(depois, QList<QByteArray>({"tres", "quatro"}));
    QVERIFY(QSqlQuery(amb->suprema()).exec(QStringLiteral("DELETE FROM fingerprints WHERE UserID = '00003'")));
    QCOMPARE(cachedigitais::lista(arquivo, &depois, nullptr, nullptr), int(suprema::OK));
    QCOMPARE(depois, QList<QByteArray>({"quatro"}));
    // Another connection's write just before this program's own: the table
    // is read again, with both.
    insere(amb->suprema(), QStringLiteral("00005"), "cinco");
    const QByteArray seis("seis");
    QCOMPARE(cachedigitais::insere(arquivo, QStringLiteral("00006"), 6, seis, {}, QStringLiteral("Nome")),
             int(suprema::OK));
    QCOMPARE(cachedigitais::lista(arquivo, &depois, nullptr, nullptr), int(suprema::OK));
    QCOMPARE(depois, QList<QByteArray>({"quatro", "cinco", "seis"}));
    QVERIFY(QSqlQuery(amb->suprema()).exec(QStringLiteral("DELETE FROM fingerprints WHERE UserID = '00004'")));
    QCOMPARE(cachedigitais::remove(arquivo, QStringLiteral("00005")), int(suprema::OK));
    QCOMPARE(cachedigitais::lista(arquivo, &depois, nullptr, nullptr), int(suprema::OK));
    QCOMPARE(depois, QList<QByteArray>({"seis"}));
  }

  // Through the reader layer: a finger enrolled is identified, its removal
  // is no longer, and another connection's insert and delete are seen.
  void identificacao_segue_as_escritas() {
    DedoVirtual dedo;
    suprema::definetempos(2000, 5000);
    LeitorSuprema l(leitorsuprema::Textos{QStringLiteral("pronto"), QStringLiteral("falhou")});
    QVERIFY(l.inicializaleitorsuprema());
    const auto modelode = [&](const QString& nome) {
      dedo.envia(DedoVirtual::toques(nome));
      QByteArray modelo;
      int tamanho = 0;
      if (!l.ExtractTemplateSuprema(&modelo, &tamanho)) modelo.clear();
      dedo.aguarda();
      return modelo.left(tamanho);
    };
    const auto identifica = [&](const QString& nome) { return identificadedo(l, dedo, nome); };
    const QByteArray um = modelode(QStringLiteral("um")), dois = modelode(QStringLiteral("dois")),
                     tres = modelode(QStringLiteral("tres"));
    QVERIFY(!um.isEmpty() && !dois.isEmpty() && !tres.isEmpty());
    QCOMPARE(l.adicionamodelo(QStringLiteral("00001"), 6, um, int(um.size()), QStringLiteral("Nome")), int(suprema::OK));
    QCOMPARE(identifica(QStringLiteral("um")), QStringLiteral("00001"));
    QCOMPARE(l.adicionamodelo(QStringLiteral("00002"), 6, dois, int(dois.size()), QStringLiteral("Nome")),
             int(suprema::OK));
    QCOMPARE(identifica(QStringLiteral("dois")), QStringLiteral("00002"));
    QVERIFY(leitorsuprema::removeimpressoes(QStringLiteral("00001")));
    QCOMPARE(identifica(QStringLiteral("um")), QString());
    QCOMPARE(identifica(QStringLiteral("dois")), QStringLiteral("00002"));
    // The finger removed is free for another person.
    QCOMPARE(l.adicionamodelo(QStringLiteral("00003"), 6, um, int(um.size()), QStringLiteral("Nome")), int(suprema::OK));
    QCOMPARE(identifica(QStringLiteral("um")), QStringLiteral("00003"));
    insere(amb->suprema(), QStringLiteral("00004"), tres);
    QCOMPARE(identifica(QStringLiteral("tres")), QStringLiteral("00004"));
    QString outro;
    QCOMPARE(l.adicionamodelo(QStringLiteral("00005"), 6, tres, int(tres.size()), QStringLiteral("Nome"), &outro),
             int(suprema::ErroBaseOutroUsuario));
    QCOMPARE(outro, QStringLiteral("00004"));
    QVERIFY(QSqlQuery(amb->suprema()).exec(QStringLiteral("DELETE FROM fingerprints WHERE UserID = '00002'")));
    QCOMPARE(identifica(QStringLiteral("dois")), QString());
    QCOMPARE(identifica(QStringLiteral("tres")), QStringLiteral("00004"));
    QCOMPARE(identifica(QStringLiteral("um")), QStringLiteral("00003"));
    // A removal by the records' prints store (a client's or an operator's
    // delete), on a connection of its own: the next identification sees it.
    QVERIFY(impressoesdigitais::tem(QStringLiteral("00004")));
    QVERIFY(impressoesdigitais::remove(QStringLiteral("00004")));
    QVERIFY(!impressoesdigitais::tem(QStringLiteral("00004")));
    QCOMPARE(identifica(QStringLiteral("tres")), QString());
    QCOMPARE(identifica(QStringLiteral("um")), QStringLiteral("00003"));
    QCOMPARE(impressoesdigitais::usuarios(), QSet<QString>{QStringLiteral("00003")});
    l.finalizasensorsuprema();
  }

  // The clients' list: the same places and serials as the whole one, the
  // operators' templates empty; kept while the table stays, and following
  // the program's own writes and another connection's.
  void lista_dos_clientes() {
    const QString arquivo = leitorsuprema::arquivobanco();
    insere(amb->suprema(), QStringLiteral("00001"), "um");
    insere(amb->suprema(), QStringLiteral("OP00001"), "op");
    insere(amb->suprema(), QStringLiteral("op00002"), "minusculo");
    QList<QByteArray> todos, clientes, depois;
    QList<int> tamanhos, seriais, seriaisclientes;
    QCOMPARE(cachedigitais::lista(arquivo, &todos, nullptr, &seriais), int(suprema::OK));
    QCOMPARE(cachedigitais::lista(arquivo, &clientes, &tamanhos, &seriaisclientes, true), int(suprema::OK));
    QCOMPARE(todos, QList<QByteArray>({"um", "op", "minusculo"}));
    QCOMPARE(clientes, QList<QByteArray>({"um", "", "minusculo"}));
    QCOMPARE(tamanhos, QList<int>({2, 0, 9}));
    QCOMPARE(seriaisclientes, seriais);
    QCOMPARE(cachedigitais::lista(arquivo, &depois, nullptr, nullptr, true), int(suprema::OK));
    QVERIFY(depois.constData() == clientes.constData());
    QCOMPARE(cachedigitais::insere(arquivo, QStringLiteral("OP00003"), 6, "op3", {}, QString()), int(suprema::OK));
    QCOMPARE(cachedigitais::insere(arquivo, QStringLiteral("00003"), 6, "tres", {}, QString()), int(suprema::OK));
    QCOMPARE(cachedigitais::remove(arquivo, QStringLiteral("00001")), int(suprema::OK));
    QCOMPARE(cachedigitais::lista(arquivo, &depois, nullptr, nullptr, true), int(suprema::OK));
    QCOMPARE(depois, QList<QByteArray>({"", "minusculo", "", "tres"}));
    insere(amb->suprema(), QStringLiteral("OP00004"), "op4");
    QCOMPARE(cachedigitais::lista(arquivo, &depois, nullptr, nullptr, true), int(suprema::OK));
    QCOMPARE(depois, QList<QByteArray>({"", "minusculo", "", "tres", ""}));
    QCOMPARE(cachedigitais::lista(arquivo, &depois, nullptr, nullptr), int(suprema::OK));
    QCOMPARE(depois, QList<QByteArray>({"op", "minusculo", "op3", "tres", "op4"}));
  }

  // The kept clients' prints follow the writes in place: an operator's
  // finger enrolled after them never answers, the client who shares it does,
  // and a client's removal takes his finger out.
  void identificacao_entre_clientes_segue_as_escritas() {
    DedoVirtual dedo;
    suprema::definetempos(2000, 5000);
    LeitorSuprema l(leitorsuprema::Textos{QStringLiteral("pronto"), QStringLiteral("falhou")});
    QVERIFY(l.inicializaleitorsuprema());
    const auto inscreve = [&](const QString& nome, const QString& usuario) { inscrevededo(l, dedo, nome, usuario); };
    const auto identifica = [&](const QString& nome) { return identificadedo(l, dedo, nome); };
    inscreve(QStringLiteral("um"), QStringLiteral("00001"));
    QCOMPARE(identifica(QStringLiteral("um")), QStringLiteral("00001"));
    inscreve(QStringLiteral("ana"), QStringLiteral("OP00002"));
    QCOMPARE(identifica(QStringLiteral("ana")), QString());
    inscreve(QStringLiteral("ana"), QStringLiteral("00002"));
    QCOMPARE(identifica(QStringLiteral("ana")), QStringLiteral("00002"));
    QCOMPARE(identifica(QStringLiteral("um")), QStringLiteral("00001"));
    QVERIFY(leitorsuprema::removeimpressoes(QStringLiteral("00002")));
    QCOMPARE(identifica(QStringLiteral("ana")), QString());
    QCOMPARE(identifica(QStringLiteral("um")), QStringLiteral("00001"));
    l.finalizasensorsuprema();
  }

  void dedo_inscrito_depois_e_identificado() {
    DedoVirtual dedo;
    suprema::definetempos(2000, 5000);
    LeitorSuprema l(leitorsuprema::Textos{QStringLiteral("pronto"), QStringLiteral("falhou")});
    QVERIFY(l.inicializaleitorsuprema());
    const auto inscreve = [&](const QString& nome, const QString& usuario) { inscrevededo(l, dedo, nome, usuario); };
    const auto identifica = [&](const QString& nome) { return identificadedo(l, dedo, nome); };
    inscreve(QStringLiteral("um"), QStringLiteral("00001"));
    QCOMPARE(identifica(QStringLiteral("um")), QStringLiteral("00001"));
    QCOMPARE(identifica(QStringLiteral("um")), QStringLiteral("00001"));
    // Enrolled through the reader's own database handle, after the prints
    // were kept: the next identification knows it.
    inscreve(QStringLiteral("dois"), QStringLiteral("00002"));
    QCOMPARE(identifica(QStringLiteral("dois")), QStringLiteral("00002"));
    QCOMPARE(identifica(QStringLiteral("um")), QStringLiteral("00001"));
    // A row rewritten in place, serial unchanged, is deserialised anew; the
    // rows beside it are still found.
    dedo.envia(DedoVirtual::toques(QStringLiteral("tres")));
    QByteArray tres;
    int tamanho = 0;
    QVERIFY(l.ExtractTemplateSuprema(&tres, &tamanho));
    dedo.aguarda();
    QSqlQuery q(amb->suprema());
    q.prepare(QStringLiteral("UPDATE fingerprints SET Template1 = :t WHERE UserID = '00001'"));
    q.bindValue(QStringLiteral(":t"), tres.left(tamanho));
    QVERIFY(q.exec());
    QCOMPARE(identifica(QStringLiteral("tres")), QStringLiteral("00001"));
    QCOMPARE(identifica(QStringLiteral("um")), QString());
    QCOMPARE(identifica(QStringLiteral("dois")), QStringLiteral("00002"));
    l.finalizasensorsuprema();
  }
};

QTEST_MAIN(TestCacheDigitais)
#include "test_cachedigitais.moc"
