// Small lists: their files, the combo fillers and the small-list editor.
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QtTest>
#include <memory>

#include "core/codec.h"
#include "core/combosdados.h"
#include "core/frmsubcadastros.h"
#include "core/janelas.h"
#include "core/registro.h"
#include "core/subcadastros.h"
#include "tests/support/ambiente.h"

using subcadastros::Registro;

namespace {

void descarta() {
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QCoreApplication::processEvents();
}

QByteArray bytes(const QString& caminho) {
  QFile f(caminho);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QStringList codigos(QTreeWidget* lista) {
  QStringList c;
  for (int i = 0; i < lista->topLevelItemCount(); ++i) c << lista->topLevelItem(i)->text(0);
  return c;
}

void clica(QTreeWidget* lista, int linha) {
  QTreeWidgetItem* it = lista->topLevelItem(linha);
  QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, lista->visualItemRect(it).center());
}

}  // namespace

class TestSubcadastros : public QObject {
  Q_OBJECT
  std::unique_ptr<AmbienteTeste> amb;
  std::unique_ptr<QWidget> barra;

  QString arquivo(int tipo) { return funcoesgerais::retornaarquivodados(tipo); }
  void escreve(int tipo, const QStringList& linhas) { QVERIFY(codec::gravaLinhas(arquivo(tipo), linhas)); }

  // The editor as the main window opens it: shown, then given its list.
  Frmsubcadastros* abre(int tipo) {
    Frmsubcadastros* w = frmsubcadastros();
    w->show();
    if (!QTest::qWaitForWindowActive(w)) return nullptr;
    w->carregasubcadastro(tipo);
    return w;
  }

 private slots:
  void init() {
    amb = std::make_unique<AmbienteTeste>();
    barra = std::make_unique<QWidget>();
    janelas::definebarrabotoes(barra.get());
    barra->show();
  }
  void cleanup() {
    janelas::fecha(QStringLiteral("frmsubcadastros"));
    descarta();
    janelas::definebarrabotoes(nullptr);
    barra.reset();
    amb.reset();
  }

  void arquivosDasListas() {
    const QString pasta = amb->pasta();
    QCOMPARE(arquivo(0), pasta + "dados/fabricantes.dat");
    QCOMPARE(arquivo(1), pasta + "dados/injecao.dat");
    QCOMPARE(arquivo(2), pasta + "dados/sangria.dat");
    QCOMPARE(arquivo(3), pasta + "dados/recebimentos.dat");
    QCOMPARE(arquivo(4), QString());
    QCOMPARE(arquivo(-1), QString());
  }

  void leituraCampoACampo_data() {
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QStringList>("esperado");  // codigo|nome|obs per record
    QTest::newRow("normal") << "\"001\",\"Fiat\",\"\"\r\n\"002\",\"VW\",\"alemã\"\r\n"
                            << QStringList{"001|Fiat|", "002|VW|alemã"};
    QTest::newRow("sem fim de linha") << "\"001\",\"Fiat\",\"x\"" << QStringList{"001|Fiat|x"};
    QTest::newRow("vazio") << "" << QStringList{};
    QTest::newRow("linhas em branco") << "\r\n\"001\",\"A\",\"\"\r\n\r\n  \r\n\"002\",\"B\",\"\"\r\n"
                                      << QStringList{"001|A|", "002|B|"};
    QTest::newRow("sem aspas com brancos") << " 7 , Ford ,obs\r\n" << QStringList{"7|Ford|obs"};
    QTest::newRow("virgula entre aspas") << "\"001\",\"Cartão, crédito\",\"\"\r\n"
                                         << QStringList{"001|Cartão, crédito|"};
    // Fields, not lines: a short line takes its third field from the next.
    QTest::newRow("linha curta") << "\"001\",\"Fiat\"\r\n\"002\",\"VW\",\"\"\r\n"
                                 << QStringList{"001|Fiat|002", "VW||"};
    QTest::newRow("fim no meio") << "\"001\",\"Fiat\"" << QStringList{"001|Fiat|"};
    QTest::newRow("lixo apos aspas") << "\"001\"x,\"A\",\"\"\n" << QStringList{"001|A|"};
    QTest::newRow("so LF") << "\"1\",\"A\",\"\"\n\"2\",\"B\",\"\"\n" << QStringList{"1|A|", "2|B|"};
  }
  void leituraCampoACampo() {
    QFETCH(QString, texto);
    QFETCH(QStringList, esperado);
    QStringList obtido;
    for (const Registro& r : subcadastros::interpreta(texto)) obtido << r.codigo + "|" + r.nome + "|" + r.obs;
    QCOMPARE(obtido, esperado);
  }

  void gravacaoWindows1252ComCrLf() {
    const QList<Registro> regs{{"001", "Citroën", ""}, {"002", "Cartão", "à vista"}};
    QVERIFY(subcadastros::grava(arquivo(3), regs));
    QCOMPARE(bytes(arquivo(3)), QByteArray("\"001\",\"Citro\xEBn\",\"\"\r\n\"002\",\"Cart\xE3o\",\"\xE0 vista\"\r\n"));
    QCOMPARE(subcadastros::le(arquivo(3)), regs);

    // The format cannot hold a quote: nothing is written.
    QVERIFY(!subcadastros::grava(arquivo(3), {{"003", "Cheque \"pré\"", ""}}));
    QCOMPARE(subcadastros::le(arquivo(3)), regs);
    QVERIFY(!subcadastros::grava(QString(), regs));
  }

  void codigoAutomatico_data() {
    QTest::addColumn<QStringList>("codigos");
    QTest::addColumn<QString>("esperado");
    QTest::newRow("lista vazia") << QStringList{} << "001";
    QTest::newRow("maior mais um") << QStringList{"001", "007", "003"} << "008";
    QTest::newRow("dois digitos") << QStringList{"41"} << "042";
    QTest::newRow("quatro digitos") << QStringList{"999"} << "1000";
    QTest::newRow("nao numerico") << QStringList{"001", "A1", "003"} << "";
    QTest::newRow("vazio nao e numero") << QStringList{"001", ""} << "";
    QTest::newRow("alem de 16 bits") << QStringList{"40000"} << "40001";
  }
  void codigoAutomatico() {
    QFETCH(QStringList, codigos);
    QFETCH(QString, esperado);
    QCOMPARE(subcadastros::codigoautomatico(codigos), esperado);
  }

  void combos() {
    QWidget w;
    auto* c0 = new QComboBox(&w);
    c0->setObjectName("combo_0");
    auto* c1 = new QComboBox(&w);
    c1->setObjectName("combo_1");

    // An empty list (a new data folder ships some payment kinds): only the
    // blank item.
    escreve(3, {});
    funcoesgerais::carregacombodados(&w, 3, 1);
    QCOMPARE(c1->count(), 1);
    QCOMPARE(c1->itemText(0), QStringLiteral(" "));

    escreve(3, {"\"001\",\"Dinheiro\",\"\"", "\"002\",\"Cartão\",\"\"", "\"003\",\"\",\"sem nome\""});
    c1->clear();
    funcoesgerais::carregacombodados(&w, 3, 1);
    funcoesgerais::carregacombodadosinvertido(&w, 3, 0);
    QCOMPARE(c1->itemText(2), QStringLiteral("002 - Cartão"));
    QCOMPARE(c0->itemText(2), QStringLiteral("Cartão - 002"));
    QCOMPARE(c1->itemText(3), QStringLiteral("003"));
    QCOMPARE(c0->itemText(3), QStringLiteral("003"));
    QCOMPARE(c0->itemText(0), QStringLiteral(" "));

    // The combo is not emptied first.
    funcoesgerais::carregacombodados(&w, 3, 1);
    QCOMPARE(c1->count(), 8);
  }

  void comboCriaPastaEArquivo() {
    QVERIFY(QDir(amb->caminho("dados")).removeRecursively());
    QWidget w;
    auto* c = new QComboBox(&w);
    c->setObjectName("combo_0");
    funcoesgerais::carregacombodadosinvertido(&w, 0, 0);
    QCOMPARE(c->count(), 1);
    QVERIFY(QFileInfo(arquivo(0)).isFile());
    QCOMPARE(QFileInfo(arquivo(0)).size(), 0);
  }

  // A new list: a new entry is started, with the automatic code 001.
  void listaNovaComecaNovoRegistro() {
    QFile::remove(arquivo(1));
    funcoesregistro::gravaopcao("subcodauto", true);
    Frmsubcadastros* w = abre(1);
    QVERIFY(w);
    QVERIFY(barra->isHidden());
    QVERIFY(QFileInfo(arquivo(1)).isFile());
    QCOMPARE(w->framedados->title(), QStringLiteral("Motivos de Injeção de Capital"));
    QCOMPARE(w->framelistadados->title(), QStringLiteral("Motivos Cadastrados"));
    QCOMPARE(w->Listadados->headerItem()->text(1), QStringLiteral("Motivo"));
    QCOMPARE(w->lbldado[1]->text(), QStringLiteral("Motivo:"));
    QVERIFY(w->cmdenviarmail->isHidden());
    QCOMPARE(w->lblstatus->text(), QStringLiteral("Novo Registro"));
    QCOMPARE(w->txtdado[0]->text(), QStringLiteral("001"));
    QVERIFY(!w->txtdado[0]->isReadOnly());
    QVERIFY(w->cmdsalvar->isEnabled());
    QVERIFY(!w->cmdmodificar->isEnabled());
  }

  // A list with entries shows the first one, read-only, whichever comes
  // first: the activation or the loading of the list.
  void listaComRegistrosMostraOPrimeiro_data() {
    QTest::addColumn<bool>("carregaAntes");
    QTest::newRow("mostra e carrega") << false;
    QTest::newRow("carrega e mostra") << true;
  }
  void listaComRegistrosMostraOPrimeiro() {
    QFETCH(bool, carregaAntes);
    escreve(0, {"\"001\",\"Fiat\",\"\"", "\"002\",\"VW\",\"x\""});
    Frmsubcadastros* w = nullptr;
    if (carregaAntes) {
      w = frmsubcadastros();
      w->carregasubcadastro(0);
      w->show();
      QVERIFY(QTest::qWaitForWindowActive(w));
    } else {
      w = abre(0);
    }
    QTRY_COMPARE(w->posicao(), 1);
    QCOMPARE(w->txtdado[0]->text(), QStringLiteral("001"));
    QCOMPARE(w->txtdado[1]->text(), QStringLiteral("Fiat"));
    QVERIFY(w->txtdado[1]->isReadOnly());
    QCOMPARE(w->txtdado[1]->palette().color(QPalette::Base), QColor(192, 192, 255));
    QCOMPARE(w->lblstatus->text(), QStringLiteral("Somente Leitura"));
    QVERIFY(!w->cmdsalvar->isEnabled());
    QCOMPARE(w->Listadados->headerItem()->text(0), QStringLiteral("Código"));
    QCOMPARE(w->Listadados->headerItem()->text(1), QStringLiteral("Nome"));
    QCOMPARE(w->Listadados->headerItem()->text(2), QStringLiteral("OBS."));
  }

  void codigoAutomaticoNoEditor() {
    escreve(2, {"\"001\",\"a\",\"\"", "\"007\",\"b\",\"\"", "\"003\",\"c\",\"\""});
    Frmsubcadastros* w = abre(2);
    QVERIFY(!w->chkcodigo->isChecked());
    w->cmdnovo->click();
    QCOMPARE(w->txtdado[0]->text(), QString());
    w->chkcodigo->setChecked(true);  // ticking fills the code box at once
    QCOMPARE(w->txtdado[0]->text(), QStringLiteral("008"));
    QVERIFY(funcoesregistro::leopcao("subcodauto"));
    w->cmdnovo->click();
    QCOMPARE(w->txtdado[0]->text(), QStringLiteral("008"));
    w->chkcodigo->setChecked(false);
    QVERIFY(!funcoesregistro::leopcao("subcodauto"));
  }

  // A non-numeric code: no automatic code, and the empty code box cannot be saved.
  void codigoNaoNumerico() {
    escreve(0, {"\"A1\",\"Fiat\",\"\""});
    funcoesregistro::gravaopcao("subcodauto", true);
    Frmsubcadastros* w = abre(0);
    w->cmdnovo->click();
    QCOMPARE(w->txtdado[0]->text(), QString());
    w->txtdado[1]->setText("Ford");
    w->cmdsalvar->click();
    QCOMPARE(amb->plataforma.ultimaMensagem(), QStringLiteral("Preencha corretamente para salvar!"));
    QCOMPARE(subcadastros::le(arquivo(0)).size(), 1);
  }

  void nomeVazioERecusado_data() {
    QTest::addColumn<QString>("nome");
    QTest::addColumn<bool>("modifica");
    QTest::newRow("vazio") << QString() << false;
    QTest::newRow("só brancos") << QStringLiteral("   ") << false;
    QTest::newRow("nome apagado ao modificar") << QString() << true;
  }
  void nomeVazioERecusado() {
    // "Salvar" twice with the automatic code would store entries without a name.
    QFETCH(QString, nome);
    QFETCH(bool, modifica);
    escreve(1, {"\"001\",\"Troco\",\"\""});
    funcoesregistro::gravaopcao("subcodauto", true);
    Frmsubcadastros* w = abre(1);
    const QByteArray antes = bytes(arquivo(1));
    if (modifica) {
      clica(w->Listadados, 0);
      w->cmdmodificar->click();
    } else {
      w->cmdnovo->click();
      QCOMPARE(w->txtdado[0]->text(), QStringLiteral("002"));
    }
    w->txtdado[1]->setText(nome);
    w->cmdsalvar->click();
    QCOMPARE(amb->plataforma.ultimaMensagem(), QStringLiteral("Preencha corretamente para salvar!"));
    QCOMPARE(bytes(arquivo(1)), antes);
    QCOMPARE(codigos(w->Listadados), QStringList{"001"});
    QCOMPARE(QApplication::focusWidget(), w->txtdado[1]);
  }

  void novoRegistroVaiParaOFim() {
    escreve(3, {"\"001\",\"Dinheiro\",\"\""});
    Frmsubcadastros* w = abre(3);
    w->cmdnovo->click();
    w->txtdado[0]->setText("002");
    w->txtdado[1]->setText("Cartão");
    w->txtdado[2]->setText("débito");
    w->cmdsalvar->click();
    QCOMPARE(amb->plataforma.ultimaMensagem(), QStringLiteral("Registro gravado com sucesso!!!"));
    QCOMPARE(bytes(arquivo(3)), QByteArray("\"001\",\"Dinheiro\",\"\"\r\n\"002\",\"Cart\xE3o\",\"d\xE9" "bito\"\r\n"));
    QCOMPARE(codigos(w->Listadados), (QStringList{"001", "002"}));
    QCOMPARE(w->lblstatus->text(), QStringLiteral("Novo Registro"));
    QCOMPARE(w->txtdado[1]->text(), QString());
  }

  // Saving a modified entry moves it to the end of the list and the file.
  void modificadoVaiParaOFim() {
    escreve(0, {"\"001\",\"A\",\"\"", "\"002\",\"B\",\"\"", "\"003\",\"C\",\"\"", "\"004\",\"D\",\"\"",
                "\"005\",\"E\",\"\""});
    Frmsubcadastros* w = abre(0);
    clica(w->Listadados, 2);
    QCOMPARE(w->posicao(), 3);
    QCOMPARE(w->txtdado[1]->text(), QStringLiteral("C"));
    QVERIFY(w->cmdexcluir->isEnabled());
    w->cmdmodificar->click();
    QCOMPARE(w->lblstatus->text(), QStringLiteral("Modificando Registro"));
    QVERIFY(!w->txtdado[1]->isReadOnly());
    w->txtdado[1]->setText("Cê");
    w->cmdsalvar->click();
    QCOMPARE(bytes(arquivo(0)), QByteArray("\"001\",\"A\",\"\"\r\n\"002\",\"B\",\"\"\r\n\"004\",\"D\",\"\"\r\n"
                                           "\"005\",\"E\",\"\"\r\n\"003\",\"C\xEA\",\"\"\r\n"));
    QCOMPARE(codigos(w->Listadados), (QStringList{"001", "002", "004", "005", "003"}));
    QCOMPARE(w->lblstatus->text(), QStringLiteral("Novo Registro"));
  }

  void quoteERecusada() {
    escreve(0, {"\"001\",\"A\",\"\""});
    Frmsubcadastros* w = abre(0);
    w->cmdnovo->click();
    w->txtdado[0]->setText("002");
    w->txtdado[1]->setText("Fusca \"Itamar\"");
    w->cmdsalvar->click();
    QVERIFY(amb->plataforma.ultimaMensagem().contains("aspas"));
    QCOMPARE(amb->plataforma.mensagens.last().icone, Icone::Exclamacao);
    QCOMPARE(subcadastros::le(arquivo(0)).size(), 1);
    QCOMPARE(w->txtdado[1]->text(), QStringLiteral("Fusca \"Itamar\""));  // nothing typed is lost
    QCOMPARE(w->lblstatus->text(), QStringLiteral("Novo Registro"));
    QCOMPARE(w->Listadados->topLevelItemCount(), 1);
  }

  // A file that cannot be written: the operator is told, and list, file and
  // boxes stay as they were, the shown entry included.
  void falhaAoGravarNaoPerdeNada() {
    escreve(0, {"\"001\",\"A\",\"\"", "\"002\",\"B\",\"\"", "\"003\",\"C\",\"\""});
    Frmsubcadastros* w = abre(0);
    clica(w->Listadados, 1);
    w->cmdmodificar->click();
    w->txtdado[1]->setText("Bê");
    const QByteArray antes = bytes(arquivo(0));
    // dados/ becomes a file: nothing can be written there, not even by root.
    QVERIFY(QDir(amb->caminho("dados")).removeRecursively());
    QFile bloqueio(amb->caminho("dados"));
    QVERIFY(bloqueio.open(QIODevice::WriteOnly));
    bloqueio.close();
    w->cmdsalvar->click();
    QCOMPARE(amb->plataforma.mensagens.last().icone, Icone::Critico);
    QCOMPARE(codigos(w->Listadados), (QStringList{"001", "002", "003"}));
    QCOMPARE(w->posicao(), 2);
    QCOMPARE(w->txtdado[1]->text(), QStringLiteral("Bê"));
    QCOMPARE(w->lblstatus->text(), QStringLiteral("Modificando Registro"));

    // Once the folder is back, the same save goes through and replaces B.
    QVERIFY(QFile::remove(amb->caminho("dados")));
    QVERIFY(QDir().mkpath(amb->caminho("dados")));
    QVERIFY(codec::gravaArquivo(arquivo(0), QString::fromLatin1(antes)));
    w->cmdsalvar->click();
    QCOMPARE(amb->plataforma.ultimaMensagem(), QStringLiteral("Registro gravado com sucesso!!!"));
    QCOMPARE(codigos(w->Listadados), (QStringList{"001", "003", "002"}));
  }

  void exclusao() {
    escreve(3, {"\"001\",\"A\",\"\"", "\"002\",\"B\",\"\"", "\"003\",\"C\",\"\""});
    Frmsubcadastros* w = abre(3);
    clica(w->Listadados, 1);
    amb->plataforma.respostas << Resposta::Nao;
    w->cmdexcluir->click();
    QCOMPARE(amb->plataforma.perguntas.last(), QStringLiteral("Deseja excluir o registro: 002 ?"));
    QCOMPARE(subcadastros::le(arquivo(3)).size(), 3);

    amb->plataforma.respostas << Resposta::Sim;
    w->cmdexcluir->click();
    QCOMPARE(amb->plataforma.ultimaMensagem(), QStringLiteral("Registro excluído com sucesso!!!"));
    QCOMPARE(bytes(arquivo(3)), QByteArray("\"001\",\"A\",\"\"\r\n\"003\",\"C\",\"\"\r\n"));
    QCOMPARE(w->lblstatus->text(), QStringLiteral("Novo Registro"));

    // The question names the entry that goes, even when the boxes were emptied.
    clica(w->Listadados, 1);
    w->cmdnovo->click();
    amb->plataforma.respostas << Resposta::Sim;
    w->cmdexcluir->click();
    QCOMPARE(amb->plataforma.perguntas.last(), QStringLiteral("Deseja excluir o registro: 003 ?"));
    QCOMPARE(codigos(w->Listadados), QStringList{"001"});

    // The position now points past the end while 001 is still selected:
    // nothing is asked, deleted or reported as deleted.
    const int perguntas = amb->plataforma.perguntas.size();
    const int mensagens = amb->plataforma.mensagens.size();
    QVERIFY(w->Listadados->currentItem());
    w->cmdexcluir->click();
    QCOMPARE(amb->plataforma.perguntas.size(), perguntas);
    QCOMPARE(amb->plataforma.mensagens.size(), mensagens);
    QCOMPARE(bytes(arquivo(3)), QByteArray("\"001\",\"A\",\"\"\r\n"));
    QVERIFY(!w->cmdexcluir->isEnabled());
  }

  void navegacao() {
    escreve(0, {"\"001\",\"A\",\"\"", "\"002\",\"B\",\"\"", "\"003\",\"C\",\"\""});
    Frmsubcadastros* w = abre(0);
    QTRY_COMPARE(w->posicao(), 1);
    w->Cmdvoltar->click();
    QCOMPARE(amb->plataforma.ultimaMensagem(), QStringLiteral("Primeiro Registro"));
    w->cmdavancar->click();
    w->cmdavancar->click();
    QCOMPARE(w->txtdado[1]->text(), QStringLiteral("C"));
    QCOMPARE(w->posicao(), 3);
    w->cmdavancar->click();
    QCOMPARE(amb->plataforma.ultimaMensagem(), QStringLiteral("Último Registro"));
    QCOMPARE(amb->plataforma.mensagens.last().icone, Icone::Informacao);
    w->Cmdvoltar->click();
    QCOMPARE(w->txtdado[0]->text(), QStringLiteral("002"));

    // Navigating in a new entry copies without locking; a save appends it as new.
    w->cmdnovo->click();
    w->Cmdvoltar->click();
    QCOMPARE(w->txtdado[0]->text(), QStringLiteral("001"));
    QVERIFY(!w->txtdado[0]->isReadOnly());
    w->cmdsalvar->click();
    QCOMPARE(codigos(w->Listadados), (QStringList{"001", "002", "003", "001"}));
  }

  void visitarEndereco() {
    escreve(0, {"\"001\",\"www.exemplo.com.br\",\"\""});
    Frmsubcadastros* w = abre(0);
    QTRY_COMPARE(w->txtdado[1]->text(), QStringLiteral("www.exemplo.com.br"));
    w->cmdvisitar->click();
    QCOMPARE(amb->plataforma.enderecos, QList<QUrl>{QUrl("http://www.exemplo.com.br")});
  }

  void sairMostraABarra() {
    Frmsubcadastros* w = abre(0);
    QVERIFY(barra->isHidden());
    w->cmdsair->click();
    QVERIFY(!barra->isHidden());
    descarta();
    QVERIFY(!janelas::existente("frmsubcadastros"));
  }

  void centralizaOFramePrincipal() {
    Frmsubcadastros* w = frmsubcadastros();
    w->resize(1000, 700);
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    const QSize f = w->Frameprincipal->size();
    // In twips; the height is passed with 500 twips more, as the window always did.
    const auto px = [](double twips) { return int(std::floor(std::floor(twips) / 15)); };
    QCOMPARE(w->Frameprincipal->x(), px(1000 * 15 / 2.0 - f.width() * 15 / 2.0));
    QCOMPARE(w->Frameprincipal->y(), px((700 * 15 + 500) / 2.0 - f.height() * 15 / 2.0));
  }
};

QTEST_MAIN(TestSubcadastros)
#include "test_subcadastros.moc"
