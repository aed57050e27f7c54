// Small lists: their files, the combo fillers and the small-list editor.
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLockFile>
#include <QProcess>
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
#include "tests/support/arquivos.h"
#include "tests/support/teclas.h"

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

const QString kAlterado = QStringLiteral(
    "Este registro foi alterado em outra janela ou em outro balcão enquanto estava na tela. Nada foi gravado: "
    "o registro é mostrado agora como está guardado.");
const QString kRemovido =
    QStringLiteral("Este registro foi excluído em outra janela ou em outro balcão enquanto estava na tela. "
                   "Nada foi gravado.");

// "code|name" of each record.
QStringList linhas(const QList<Registro>& registros) {
  QStringList l;
  for (const Registro& r : registros) l << r.codigo + "|" + r.nome;
  return l;
}

QStringList linhas(QTreeWidget* lista) {
  QStringList l;
  for (int i = 0; i < lista->topLevelItemCount(); ++i)
    l << lista->topLevelItem(i)->text(0) + "|" + lista->topLevelItem(i)->text(1);
  return l;
}

// A button's mnemonic (Alt + its underlined letter), pressed where the focus is.
void alt(QWidget* janela, Qt::Key k) {
  QWidget* alvo = QApplication::focusWidget();
  QTest::keyClick(alvo && janela->isAncestorOf(alvo) ? alvo : janela, k, Qt::AltModifier);
}

// Tab until alvo holds the focus, as the operator walks the window.
bool tabula(QWidget* janela, QWidget* alvo) {
  for (int i = 0; i < 40 && !alvo->hasFocus(); ++i) teclanajanela(janela, Qt::Key_Tab);
  return alvo->hasFocus();
}

bool aperta(QWidget* janela, QPushButton* botao) {
  if (!tabula(janela, botao)) return false;
  QTest::keyClick(botao, Qt::Key_Space);
  return true;
}

// Types texto over what the box holds. A character no key of the test's
// keyboard gives (Ł, an emoji) comes as the text of one key press, as an
// input method hands it over.
bool digita(QWidget* janela, QLineEdit* caixa, const QString& texto) {
  if (!tabula(janela, caixa)) return false;
  QTest::keyClick(caixa, Qt::Key_A, Qt::ControlModifier);
  for (qsizetype i = 0; i < texto.size(); ++i) {
    if (texto[i].unicode() < 0x80) {
      QTest::keyClick(caixa, texto[i].toLatin1());
      continue;
    }
    const bool par = texto[i].isHighSurrogate() && i + 1 < texto.size();
    QTest::sendKeyEvent(QTest::Click, caixa, Qt::Key_unknown, texto.mid(i, par ? 2 : 1), Qt::NoModifier);
    if (par) ++i;
  }
  return caixa->text() == texto;
}

// What another counter does to a list while this one's window is open:
// the same one change this program makes.
bool outrobalcao(const QString& caminho, std::optional<Registro> mostrado, std::optional<Registro> novo,
                 bool automatico = false) {
  subcadastros::Mudanca m;
  m.mostrado = mostrado;
  m.novo = novo;
  m.codigoautomatico = automatico;
  return subcadastros::aplica(caminho, m).situacao == subcadastros::Situacao::Gravada;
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
  // Another counter adds r to the manufacturers.
  bool outro(const Registro& r) { return outrobalcao(arquivo(0), std::nullopt, r); }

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

  // Every road writes a list through aplica: Windows-1252 with CR LF, and a
  // record the format cannot hold leaves the file as it was.
  void gravacaoWindows1252ComCrLf() {
    const QList<Registro> regs{{"001", "Citroën", ""}, {"002", "Cartão", "à vista"}};
    escreve(3, {});
    for (const Registro& r : regs) QVERIFY(outrobalcao(arquivo(3), std::nullopt, r));
    QCOMPARE(bytes(arquivo(3)), QByteArray("\"001\",\"Citro\xEBn\",\"\"\r\n\"002\",\"Cart\xE3o\",\"\xE0 vista\"\r\n"));
    QCOMPARE(subcadastros::le(arquivo(3)), regs);

    subcadastros::Mudanca m;
    m.novo = Registro{"003", "Cheque \"pré\"", ""};
    auto r = subcadastros::aplica(arquivo(3), m);
    QVERIFY(r.situacao == subcadastros::Situacao::Invalida);
    QCOMPARE(r.caractere, QStringLiteral("\""));
    m.novo = Registro{"003", "Cheque", "Łódź"};
    r = subcadastros::aplica(arquivo(3), m);
    QVERIFY(r.situacao == subcadastros::Situacao::Invalida);
    QCOMPARE(r.caractere, QStringLiteral("Ł"));
    // A character that prints nothing is named by its code point alone.
    for (const QString& invisivel : {QStringLiteral("\u200B"), QStringLiteral("\n")}) {
      m.novo = Registro{"003", "Cheque" + invisivel, ""};
      r = subcadastros::aplica(arquivo(3), m);
      QVERIFY(r.situacao == subcadastros::Situacao::Invalida);
      QCOMPARE(subcadastros::textoresultado(r, arquivo(3)),
               QStringLiteral("O caractere U+%1 não pode ser usado nas listas.\n"
                              "Retire esse caractere do campo para salvar.")
                   .arg(invisivel == "\n" ? "000A" : "200B"));
    }
    QCOMPARE(subcadastros::le(arquivo(3)), regs);
    QVERIFY(subcadastros::aplica(QString(), m).situacao == subcadastros::Situacao::NaoGravada);
  }

  // What a list's file cannot hold: a double quote, or a character
  // Windows-1252 lacks, named whole (both halves of a surrogate pair).
  void caractereRecusado_data() {
    QTest::addColumn<QString>("campo");
    QTest::addColumn<QString>("recusado");
    QTest::newRow("acentos") << QStringLiteral("Citroën, ação, Ñ") << QString();
    QTest::newRow("além do Latin-1") << QStringLiteral("€ Š œ Ÿ – “”") << QString();
    QTest::newRow("byte sem caractere") << QString(QChar(0x81)) << QString();
    QTest::newRow("vazio") << QString() << QString();
    QTest::newRow("aspas") << QStringLiteral("Fusca \"Itamar\"") << QStringLiteral("\"");
    QTest::newRow("polonês") << QStringLiteral("Łada") << QStringLiteral("Ł");
    QTest::newRow("o primeiro") << QStringLiteral("Škoda Ωmega Ł") << QStringLiteral("Ω");
    QTest::newRow("fora do plano básico") << QStringLiteral("Carro 🚗") << QStringLiteral("🚗");
    QTest::newRow("invisível") << QStringLiteral("Fiat\u200B") << QStringLiteral("\u200B");
    QTest::newRow("fim de linha") << QStringLiteral("Fiat\nUno") << QStringLiteral("\n");
    QTest::newRow("retorno") << QStringLiteral("Fiat\r\nUno") << QStringLiteral("\r");
    QTest::newRow("tabulação") << QStringLiteral("Fiat\tUno") << QString();
  }
  void caractereRecusado() {
    QFETCH(QString, campo);
    QFETCH(QString, recusado);
    QCOMPARE(subcadastros::caractererecusado(campo), recusado);
    QCOMPARE(codec::foraDeCp1252(campo), QStringLiteral("\"\r\n").contains(recusado) ? QString() : recusado);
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

  // A combo filled again (a window brought back by its menu) keeps the
  // entry chosen by its whole text first: where an older list repeats a
  // code, by the code alone it would fall onto another entry. By the code
  // only when one entry alone holds it; else the choice stays as it was.
  void relecomboAchaOEscolhido_data() {
    QTest::addColumn<bool>("invertido");
    QTest::addColumn<QStringList>("antes");  // "code|name"
    QTest::addColumn<QString>("escolhido");  // "" for nothing chosen
    QTest::addColumn<QStringList>("depois");
    QTest::addColumn<QString>("mostrado");
    const QStringList repetido{"001|Fiat", "001|Ford"};
    QTest::newRow("código repetido") << true << repetido << "Ford - 001" << repetido << "Ford - 001";
    QTest::newRow("código repetido, o primeiro") << true << repetido << "Fiat - 001" << repetido << "Fiat - 001";
    QTest::newRow("código repetido, código antes do nome")
        << false << QStringList{"001|Dinheiro", "001|Cartão"} << "001 - Cartão"
        << QStringList{"001|Dinheiro", "001|Cartão"} << "001 - Cartão";
    QTest::newRow("repetido por outro balcão") << true << QStringList{"001|Fiat", "002|Ford"} << "Ford - 002"
                                               << QStringList{"001|Fiat", "002|Citroën", "002|Ford"} << "Ford - 002";
    QTest::newRow("renomeado") << true << QStringList{"001|Fiat", "002|Ford"} << "Ford - 002"
                               << QStringList{"001|Fiat", "002|Ford Motor"} << "Ford Motor - 002";
    QTest::newRow("renomeado com o código repetido")
        << true << repetido << "Ford - 001" << QStringList{"001|Fiat", "001|Ford Motor"} << "Ford - 001";
    QTest::newRow("excluído") << true << QStringList{"001|Fiat", "002|Ford"} << "Ford - 002" << QStringList{"001|Fiat"}
                              << "Ford - 002";
    QTest::newRow("nada escolhido") << true << repetido << "" << repetido << "";
  }
  void relecomboAchaOEscolhido() {
    QFETCH(bool, invertido);
    QFETCH(QStringList, antes);
    QFETCH(QString, escolhido);
    QFETCH(QStringList, depois);
    QFETCH(QString, mostrado);
    const auto grava = [this](const QStringList& l) {
      QList<Registro> registros;
      for (const QString& x : l) registros << Registro{x.section('|', 0, 0), x.section('|', 1), ""};
      QVERIFY(gravalista(arquivo(0), registros));
    };
    grava(antes);
    QWidget w;
    auto* c = new QComboBox(&w);
    c->setObjectName("combo_0");
    if (invertido) funcoesgerais::carregacombodadosinvertido(&w, 0, 0);
    else funcoesgerais::carregacombodados(&w, 0, 0);
    c->setCurrentIndex(escolhido.isEmpty() ? -1 : c->findText(escolhido));
    QCOMPARE(c->currentText(), escolhido);
    grava(depois);
    funcoesgerais::relecombodados(&w, 0, 0, invertido);
    QCOMPARE(c->currentText(), mostrado);
    QCOMPARE(c->currentIndex() < 0, mostrado.isEmpty());
    QStringList itens;
    for (int i = 0; i < c->count(); ++i) itens << c->itemText(i);
    if (!mostrado.isEmpty()) QCOMPARE(itens.count(mostrado), 1);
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

  // Another counter adds an entry while this window is open on a new one:
  // both are kept. A proposed code the other counter took meanwhile gives way
  // to the next free one of the file, and the operator is told which, with
  // the code box showing it; a code the operator typed is saved as typed.
  void outroBalcaoIncluiEnquantoAberta_data() {
    QTest::addColumn<bool>("automatico");
    QTest::addColumn<QString>("outro");     // what the other counter does after "Novo"
    QTest::addColumn<QString>("digitado");  // the code the operator types; "" keeps the one proposed
    QTest::addColumn<QStringList>("esperado");
    QTest::addColumn<QString>("mensagem");
    QTest::addColumn<QString>("proximo");  // the code the next new entry is offered
    const QString gravado = QStringLiteral("Registro gravado com sucesso!!!");
    const QString tomado =
        QStringLiteral("O código 002 já foi usado em outro balcão; o registro foi gravado com o código 003.");
    QTest::newRow("código automático") << true << "inclui"
                                       << "" << QStringList{"001|VW", "002|Ford", "003|Fiat"} << tomado << "004";
    QTest::newRow("código automático, outro balcão sem a trava")
        << true << "inclui sem trava"
        << "" << QStringList{"001|VW", "002|Ford", "003|Fiat"} << tomado << "004";
    QTest::newRow("código automático, outro balcão exclui") << true << "exclui"
                                                            << "" << QStringList{"002|Fiat"} << gravado << "003";
    QTest::newRow("código digitado") << false << "inclui"
                                     << "010" << QStringList{"001|VW", "002|Ford", "010|Fiat"} << gravado << "";
    QTest::newRow("automático trocado pelo operador")
        << true << "inclui"
        << "020" << QStringList{"001|VW", "002|Ford", "020|Fiat"} << gravado << "021";
    QTest::newRow("um balcão, automático") << true << ""
                                           << "" << QStringList{"001|VW", "002|Fiat"} << gravado << "003";
    QTest::newRow("um balcão, digitado") << false << ""
                                         << "010" << QStringList{"001|VW", "010|Fiat"} << gravado << "";
  }
  void outroBalcaoIncluiEnquantoAberta() {
    QFETCH(bool, automatico);
    QFETCH(QString, outro);
    QFETCH(QString, digitado);
    QFETCH(QStringList, esperado);
    QFETCH(QString, mensagem);
    QFETCH(QString, proximo);
    escreve(0, {"\"001\",\"VW\",\"\""});
    funcoesregistro::gravaopcao("subcodauto", automatico);
    Frmsubcadastros* w = abre(0);
    QVERIFY(w);
    QTRY_COMPARE(w->posicao(), 1);
    alt(w, Qt::Key_N);
    QTRY_COMPARE(w->lblstatus->text(), QStringLiteral("Novo Registro"));
    QCOMPARE(w->txtdado[0]->text(), automatico ? QStringLiteral("002") : QString());
    if (outro == "inclui") QVERIFY(outrobalcao(arquivo(0), std::nullopt, Registro{"002", "Ford", ""}, true));
    if (outro == "inclui sem trava") escreve(0, {"\"001\",\"VW\",\"\"", "\"002\",\"Ford\",\"\""});
    if (outro == "exclui") QVERIFY(outrobalcao(arquivo(0), Registro{"001", "VW", ""}, std::nullopt));

    if (!digitado.isEmpty()) QVERIFY(digita(w, w->txtdado[0], digitado));
    QVERIFY(digita(w, w->txtdado[1], "Fiat"));
    // The codes the box shows, each with the number of messages shown before it.
    QList<QPair<QString, int>> mostrados;
    QObject escuta;
    connect(w->txtdado[0], &QLineEdit::textChanged, &escuta,
            [&](const QString& t) { mostrados << qMakePair(t, int(amb->plataforma.mensagens.size())); });
    const int mensagens = amb->plataforma.mensagens.size();
    QVERIFY(aperta(w, w->cmdsalvar));
    QCOMPARE(amb->plataforma.mensagens.size(), mensagens + 1);
    QCOMPARE(amb->plataforma.ultimaMensagem(), mensagem);
    QCOMPARE(amb->plataforma.mensagens.last().icone, Icone::Informacao);
    const QString codigo = esperado.last().section('|', 0, 0);
    if (mensagem.startsWith("O código")) QVERIFY(mostrados.contains(qMakePair(codigo, mensagens)));
    QCOMPARE(linhas(subcadastros::le(arquivo(0))), esperado);
    QCOMPARE(linhas(w->Listadados), esperado);
    QCOMPARE(w->lblstatus->text(), QStringLiteral("Novo Registro"));
    QCOMPARE(w->txtdado[0]->text(), proximo);
  }

  // A change or a delete of the entry shown (002) acts on that entry by its
  // code, wherever another counter's writes left it in the file, and keeps
  // every line of the other counter.
  void outroBalcaoEscreveAntesDoBotao_data() {
    QTest::addColumn<bool>("exclui");
    QTest::addColumn<QString>("outro");
    QTest::addColumn<QStringList>("esperado");
    const QStringList kOutros{"um balcão", "inclui", "exclui o anterior", "altera o seguinte"};
    const QStringList kModificado[] = {{"001|A", "003|C", "002|Bx"},
                                       {"001|A", "003|C", "004|D", "002|Bx"},
                                       {"003|C", "002|Bx"},
                                       {"001|A", "003|Cx", "002|Bx"}};
    const QStringList kExcluido[] = {
        {"001|A", "003|C"}, {"001|A", "003|C", "004|D"}, {"003|C"}, {"001|A", "003|Cx"}};
    for (int i = 0; i < kOutros.size(); ++i) {
      QTest::addRow("modifica, %s", qPrintable(kOutros[i])) << false << kOutros[i] << kModificado[i];
      QTest::addRow("exclui, %s", qPrintable(kOutros[i])) << true << kOutros[i] << kExcluido[i];
    }
  }
  void outroBalcaoEscreveAntesDoBotao() {
    QFETCH(bool, exclui);
    QFETCH(QString, outro);
    QFETCH(QStringList, esperado);
    escreve(0, {"\"001\",\"A\",\"\"", "\"002\",\"B\",\"\"", "\"003\",\"C\",\"\""});
    Frmsubcadastros* w = abre(0);
    QVERIFY(w);
    QTRY_COMPARE(w->posicao(), 1);
    alt(w, Qt::Key_A);  // "&Avançar" to 002
    QTRY_COMPARE(w->posicao(), 2);
    QCOMPARE(w->txtdado[0]->text(), QStringLiteral("002"));
    if (!exclui) {
      alt(w, Qt::Key_M);
      QTRY_COMPARE(w->lblstatus->text(), QStringLiteral("Modificando Registro"));
      QVERIFY(digita(w, w->txtdado[1], "Bx"));
    }

    const QString caminho = arquivo(0);
    if (outro == "inclui") QVERIFY(outrobalcao(caminho, std::nullopt, Registro{"004", "D", ""}));
    if (outro == "exclui o anterior") QVERIFY(outrobalcao(caminho, Registro{"001", "A", ""}, std::nullopt));
    if (outro == "altera o seguinte")
      QVERIFY(outrobalcao(caminho, Registro{"003", "C", ""}, Registro{"003", "Cx", ""}));

    if (exclui) {
      amb->plataforma.respostas << Resposta::Sim;
      QVERIFY(aperta(w, w->cmdexcluir));
      QCOMPARE(amb->plataforma.perguntas.last(), QStringLiteral("Deseja excluir o registro: 002 ?"));
      QCOMPARE(amb->plataforma.ultimaMensagem(), QStringLiteral("Registro excluído com sucesso!!!"));
    } else {
      QVERIFY(aperta(w, w->cmdsalvar));
      QCOMPARE(amb->plataforma.ultimaMensagem(), QStringLiteral("Registro gravado com sucesso!!!"));
    }
    QCOMPARE(linhas(subcadastros::le(caminho)), esperado);
    QCOMPARE(linhas(w->Listadados), esperado);
    QCOMPARE(w->lblstatus->text(), QStringLiteral("Novo Registro"));
  }

  // The entry shown was changed or deleted at another counter: nothing is
  // written, and the window shows the list as it stands, with the entry as
  // stored when its code is still there.
  void outroBalcaoMudaOMostrado_data() {
    QTest::addColumn<bool>("exclui");
    QTest::addColumn<bool>("outroexclui");
    QTest::newRow("modifica o alterado") << false << false;
    QTest::newRow("modifica o excluído") << false << true;
    QTest::newRow("exclui o alterado") << true << false;
    QTest::newRow("exclui o excluído") << true << true;
  }
  void outroBalcaoMudaOMostrado() {
    QFETCH(bool, exclui);
    QFETCH(bool, outroexclui);
    escreve(0, {"\"001\",\"A\",\"\"", "\"002\",\"B\",\"\"", "\"003\",\"C\",\"\""});
    Frmsubcadastros* w = abre(0);
    QVERIFY(w);
    QTRY_COMPARE(w->posicao(), 1);
    alt(w, Qt::Key_A);
    QTRY_COMPARE(w->posicao(), 2);
    if (!exclui) {
      alt(w, Qt::Key_M);
      QTRY_COMPARE(w->lblstatus->text(), QStringLiteral("Modificando Registro"));
      QVERIFY(digita(w, w->txtdado[1], "Bx"));
    }
    const QString caminho = arquivo(0);
    if (outroexclui) QVERIFY(outrobalcao(caminho, Registro{"002", "B", ""}, std::nullopt));
    else QVERIFY(outrobalcao(caminho, Registro{"002", "B", ""}, Registro{"002", "Bo", "outro"}));
    const QByteArray antes = bytes(caminho);
    const QStringList guardado = linhas(subcadastros::le(caminho));

    if (exclui) {
      amb->plataforma.respostas << Resposta::Sim;
      QVERIFY(aperta(w, w->cmdexcluir));
    } else {
      QVERIFY(aperta(w, w->cmdsalvar));
    }
    QCOMPARE(amb->plataforma.ultimaMensagem(), outroexclui ? kRemovido : kAlterado);
    QCOMPARE(amb->plataforma.mensagens.last().icone, Icone::Exclamacao);
    QCOMPARE(bytes(caminho), antes);
    QCOMPARE(linhas(w->Listadados), guardado);
    if (outroexclui) {
      QCOMPARE(w->lblstatus->text(), QStringLiteral("Novo Registro"));
    } else {
      QCOMPARE(w->lblstatus->text(), QStringLiteral("Somente Leitura"));
      QCOMPARE(w->txtdado[1]->text(), QStringLiteral("Bo"));
      QCOMPARE(w->txtdado[2]->text(), QStringLiteral("outro"));
      QVERIFY(w->txtdado[1]->isReadOnly());
      QVERIFY(!w->cmdsalvar->isEnabled());
      // The entry as stored now is the one a new change acts on.
      alt(w, Qt::Key_M);
      QTRY_COMPARE(w->lblstatus->text(), QStringLiteral("Modificando Registro"));
      QVERIFY(digita(w, w->txtdado[1], "Bx"));
      QVERIFY(aperta(w, w->cmdsalvar));
      QCOMPARE(amb->plataforma.ultimaMensagem(), QStringLiteral("Registro gravado com sucesso!!!"));
      QCOMPARE(linhas(subcadastros::le(caminho)), (QStringList{"001|A", "003|C", "002|Bx"}));
    }
  }

  // Lists an older build or a hand-typed code left with a code repeated: the
  // line alike in every field is the one acted on, the one at the shown
  // place first; a line of that code that differs is no stand-in for it.
  void codigoRepetido_data() {
    QTest::addColumn<int>("posicao");
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QStringList>("esperado");
    QTest::addColumn<bool>("gravada");
    QTest::newRow("no lugar mostrado") << 2 << "B" << QStringList{"001|A", "002|B", "002|Bz", "003|C"} << true;
    QTest::newRow("lugar mudou") << 3 << "B" << QStringList{"001|A", "002|B", "002|Bz", "003|C"} << true;
    QTest::newRow("o diferente") << 1 << "Bz" << QStringList{"001|A", "002|B", "002|B", "003|C"} << true;
    QTest::newRow("nenhum igual") << 1 << "By" << QStringList{"001|A", "002|B", "002|B", "002|Bz", "003|C"}
                                  << false;
  }
  void codigoRepetido() {
    QFETCH(int, posicao);
    QFETCH(QString, nome);
    QFETCH(QStringList, esperado);
    QFETCH(bool, gravada);
    escreve(0, {"\"001\",\"A\",\"\"", "\"002\",\"B\",\"\"", "\"002\",\"B\",\"\"", "\"002\",\"Bz\",\"\"",
                "\"003\",\"C\",\"\""});
    subcadastros::Mudanca m;
    m.mostrado = Registro{"002", nome, ""};
    m.posicao = posicao;
    const auto r = subcadastros::aplica(arquivo(0), m);
    QCOMPARE(r.situacao == subcadastros::Situacao::Gravada, gravada);
    QCOMPARE(linhas(subcadastros::le(arquivo(0))), esperado);
    if (!gravada) {
      QVERIFY(r.conferencia == cadastro::Conferencia::Alterado);
      QCOMPARE(r.indice, 1);
    }
  }

  // Another program holds the list's lock: the save waits a bounded time,
  // refuses and leaves file, list and boxes as they were; once the lock is
  // free the same save goes through.
  void travaOcupadaRecusa() {
    escreve(0, {"\"001\",\"VW\",\"\""});
    Frmsubcadastros* w = abre(0);
    QVERIFY(w);
    QTRY_COMPARE(w->posicao(), 1);
    alt(w, Qt::Key_N);
    QTRY_COMPARE(w->lblstatus->text(), QStringLiteral("Novo Registro"));
    QVERIFY(digita(w, w->txtdado[0], "002"));
    QVERIFY(digita(w, w->txtdado[1], "Fiat"));
    const QByteArray antes = bytes(arquivo(0));
    auto ocupada = std::make_unique<QLockFile>(subcadastros::arquivotrava(arquivo(0)));
    QVERIFY(ocupada->tryLock(0));

    QVERIFY(aperta(w, w->cmdsalvar));
    QVERIFY(amb->plataforma.ultimaMensagem().contains("está em uso por outro programa"));
    QVERIFY(amb->plataforma.ultimaMensagem().contains(arquivo(0)));
    QCOMPARE(amb->plataforma.mensagens.last().icone, Icone::Exclamacao);
    QCOMPARE(bytes(arquivo(0)), antes);
    QCOMPARE(linhas(w->Listadados), QStringList{"001|VW"});
    QCOMPARE(w->txtdado[1]->text(), QStringLiteral("Fiat"));
    QCOMPARE(w->lblstatus->text(), QStringLiteral("Novo Registro"));

    ocupada.reset();
    QVERIFY(aperta(w, w->cmdsalvar));
    QCOMPARE(amb->plataforma.ultimaMensagem(), QStringLiteral("Registro gravado com sucesso!!!"));
    QCOMPARE(linhas(subcadastros::le(arquivo(0))), (QStringList{"001|VW", "002|Fiat"}));
  }

  // A counter wrote its line and ended without releasing the lock: the next
  // save takes the lock over and keeps that line.
  void travaAbandonadaETomada_data() {
    QTest::addColumn<bool>("outramaquina");
    QTest::newRow("programa encerrado neste computador") << false;
    QTest::newRow("outro computador, há tempo") << true;
  }
  void travaAbandonadaETomada() {
    QFETCH(bool, outramaquina);
    escreve(0, {"\"001\",\"VW\",\"\""});
    Frmsubcadastros* w = abre(0);
    QVERIFY(w);
    QTRY_COMPARE(w->posicao(), 1);
    alt(w, Qt::Key_N);
    QTRY_COMPARE(w->lblstatus->text(), QStringLiteral("Novo Registro"));

    QVERIFY(outrobalcao(arquivo(0), std::nullopt, Registro{"002", "Ford", ""}));
    qint64 pid = 4242;
    if (!outramaquina) {
      QProcess encerrado;
      encerrado.start(QStringLiteral("true"), {});
      QVERIFY(encerrado.waitForStarted());
      pid = encerrado.processId();
      QVERIFY(encerrado.waitForFinished());
    }
    const QString trava = subcadastros::arquivotrava(arquivo(0));
    {
      QFile f(trava);
      QVERIFY(f.open(QIODevice::WriteOnly));
      f.write(QByteArray::number(pid) + "\nparvela\n" +
              (outramaquina ? QByteArray("outrobalcao") : QSysInfo::machineHostName().toUtf8()) + "\n");
      QVERIFY(f.flush());
      if (outramaquina)
        QVERIFY(f.setFileTime(QDateTime::currentDateTime().addSecs(-60), QFileDevice::FileModificationTime));
    }

    QVERIFY(digita(w, w->txtdado[0], "003"));
    QVERIFY(digita(w, w->txtdado[1], "Fiat"));
    QVERIFY(aperta(w, w->cmdsalvar));
    QCOMPARE(amb->plataforma.ultimaMensagem(), QStringLiteral("Registro gravado com sucesso!!!"));
    QCOMPARE(linhas(subcadastros::le(arquivo(0))), (QStringList{"001|VW", "002|Ford", "003|Fiat"}));
    QVERIFY(!QFileInfo::exists(trava));
  }

  // A change keeps the code its box shows, whatever the window proposed
  // before: at its opening, at "Novo", for another list, or before the list
  // was read again for another counter's change; with the automatic code as
  // a restore of the defaults leaves it, and without.
  void modificacaoMantemOCodigo_data() {
    QTest::addColumn<bool>("automatico");
    QTest::addColumn<int>("tipo");
    QTest::addColumn<QString>("antes");  // what the operator did first
    QTest::addColumn<int>("avanca");     // how far from the first entry the one changed is
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QStringList>("esperado");
    QTest::addColumn<QString>("proximo");  // the next new entry's automatic code
    for (const bool automatico : {true, false}) {
      const char* o = automatico ? "código automático" : "sem código automático";
      QTest::addRow("ao abrir, %s", o) << automatico << 0 << "" << 0 << "FiatSA"
                                       << QStringList{"002|Ford", "003|VW", "001|FiatSA"} << "004";
      QTest::addRow("recebimentos ao abrir, %s", o)
          << automatico << 3 << "" << 0 << "Espécie"
          << QStringList{"002|Cartão", "003|Cheque", "004|Pix", "005|Vale", "001|Espécie"} << "006";
      QTest::addRow("depois de Novo, %s", o)
          << automatico << 0 << "novo" << 1 << "FordBR" << QStringList{"001|Fiat", "003|VW", "002|FordBR"} << "004";
      QTest::addRow("depois de outra lista, %s", o)
          << automatico << 3 << "outra lista" << 3 << "PIX"
          << QStringList{"001|Dinheiro", "002|Cartão", "003|Cheque", "005|Vale", "004|PIX"} << "006";
      QTest::addRow("depois de outro balcão, %s", o) << automatico << 0 << "outro balcão" << 0 << "FiatSA"
                                                     << QStringList{"002|Ford", "003|VW", "001|FiatSA"} << "004";
    }
  }
  void modificacaoMantemOCodigo() {
    QFETCH(bool, automatico);
    QFETCH(int, tipo);
    QFETCH(QString, antes);
    QFETCH(int, avanca);
    QFETCH(QString, nome);
    QFETCH(QStringList, esperado);
    QFETCH(QString, proximo);
    escreve(0, {"\"001\",\"Fiat\",\"\"", "\"002\",\"Ford\",\"\"", "\"003\",\"VW\",\"\""});
    escreve(3, {"\"001\",\"Dinheiro\",\"\"", "\"002\",\"Cartão\",\"\"", "\"003\",\"Cheque\",\"\"",
                "\"004\",\"Pix\",\"\"", "\"005\",\"Vale\",\"\""});
    funcoesregistro::gravaopcao("subcodauto", automatico);
    Frmsubcadastros* w = abre(antes == "outra lista" ? 0 : tipo);
    QVERIFY(w);
    QTRY_COMPARE(w->posicao(), 1);
    QCOMPARE(w->txtdado[0]->text(), QStringLiteral("001"));
    if (antes == "novo" || antes == "outra lista") {
      alt(w, Qt::Key_N);
      QTRY_COMPARE(w->lblstatus->text(), QStringLiteral("Novo Registro"));
      QCOMPARE(w->txtdado[0]->text(), automatico ? QStringLiteral("004") : QString());
    }
    if (antes == "outra lista") {
      // As the main window's menu loads another list into the open window.
      w->carregasubcadastro(tipo);
      QTRY_COMPARE(w->txtdado[1]->text(), QStringLiteral("Dinheiro"));
    }
    if (antes == "novo") {
      // A new entry locks "&Modificar" until an entry of the list is chosen.
      clica(w->Listadados, avanca);
    } else {
      for (int i = 1; i <= avanca; ++i) {
        alt(w, Qt::Key_A);
        QTRY_COMPARE(w->posicao(), 1 + i);
      }
    }
    QTRY_COMPARE(w->posicao(), 1 + avanca);
    const QString codigo = w->txtdado[0]->text();
    QCOMPARE(codigo, esperado.last().section('|', 0, 0));
    if (antes == "outro balcão") {
      alt(w, Qt::Key_M);
      QTRY_COMPARE(w->lblstatus->text(), QStringLiteral("Modificando Registro"));
      QVERIFY(digita(w, w->txtdado[1], nome));
      QVERIFY(outrobalcao(arquivo(tipo), Registro{"001", "Fiat", ""}, Registro{"001", "Fiat Automóveis", ""}));
      QVERIFY(aperta(w, w->cmdsalvar));
      QCOMPARE(amb->plataforma.ultimaMensagem(), kAlterado);
      QCOMPARE(w->txtdado[0]->text(), codigo);
      QCOMPARE(w->txtdado[1]->text(), QStringLiteral("Fiat Automóveis"));
    }

    alt(w, Qt::Key_M);
    QTRY_COMPARE(w->lblstatus->text(), QStringLiteral("Modificando Registro"));
    QVERIFY(digita(w, w->txtdado[1], nome));
    QVERIFY(aperta(w, w->cmdsalvar));
    QCOMPARE(amb->plataforma.ultimaMensagem(), QStringLiteral("Registro gravado com sucesso!!!"));
    QCOMPARE(linhas(subcadastros::le(arquivo(tipo))), esperado);
    QCOMPARE(linhas(w->Listadados), esperado);
    QCOMPARE(w->lblstatus->text(), QStringLiteral("Novo Registro"));
    QCOMPARE(w->txtdado[0]->text(), automatico ? proximo : QString());
  }

  // A text the list's file cannot hold is refused at "Salvar", naming the
  // character, in whichever box it is: nothing is stored, nothing typed is
  // lost, and the corrected entry is saved and later deleted at the same
  // counter like any other.
  void caractereQueOArquivoNaoGuarda_data() {
    QTest::addColumn<bool>("modifica");
    QTest::addColumn<int>("caixa");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("mensagem");
    QTest::addColumn<QString>("corrigido");
    QTest::newRow("nome novo") << false << 1 << QStringLiteral("Łada")
                               << QStringLiteral(
                                      "O caractere Ł (U+0141) não pode ser usado nas listas.\n"
                                      "Retire esse caractere do campo para salvar.")
                               << "Lada";
    QTest::newRow("nome modificado") << true << 1 << QStringLiteral("Łada")
                                     << QStringLiteral(
                                            "O caractere Ł (U+0141) não pode ser usado nas listas.\n"
                                            "Retire esse caractere do campo para salvar.")
                                     << "Lada";
    QTest::newRow("código novo") << false << 0 << QStringLiteral("Ω3")
                                 << QStringLiteral(
                                        "O caractere Ω (U+03A9) não pode ser usado nas listas.\n"
                                        "Retire esse caractere do campo para salvar.")
                                 << "003";
    QTest::newRow("observação modificada") << true << 2 << QStringLiteral("carro 🚗")
                                           << QStringLiteral(
                                                  "O caractere 🚗 (U+1F697) não pode ser usado nas listas.\n"
                                                  "Retire esse caractere do campo para salvar.")
                                           << "carro";
    QTest::newRow("aspas, modificado") << true << 1 << QStringLiteral("Fiat \"Uno\"")
                                       << QStringLiteral(
                                              "O caractere \" (aspas) não pode ser usado nas listas.\n"
                                              "Retire as aspas do campo para salvar.")
                                       << "Fiat Uno";
  }
  void caractereQueOArquivoNaoGuarda() {
    QFETCH(bool, modifica);
    QFETCH(int, caixa);
    QFETCH(QString, texto);
    QFETCH(QString, mensagem);
    QFETCH(QString, corrigido);
    escreve(0, {"\"001\",\"Fiat\",\"\"", "\"002\",\"Ford\",\"\""});
    funcoesregistro::gravaopcao("subcodauto", true);
    Frmsubcadastros* w = abre(0);
    QVERIFY(w);
    QTRY_COMPARE(w->posicao(), 1);
    const QString status = modifica ? QStringLiteral("Modificando Registro") : QStringLiteral("Novo Registro");
    if (modifica) {
      alt(w, Qt::Key_M);
    } else {
      alt(w, Qt::Key_N);
      QTRY_COMPARE(w->txtdado[0]->text(), QStringLiteral("003"));
      QVERIFY(digita(w, w->txtdado[1], "Lada"));
    }
    QTRY_COMPARE(w->lblstatus->text(), status);
    QVERIFY(digita(w, w->txtdado[caixa], texto));
    const QByteArray antes = bytes(arquivo(0));

    QVERIFY(aperta(w, w->cmdsalvar));
    QCOMPARE(amb->plataforma.ultimaMensagem(), mensagem);
    QCOMPARE(amb->plataforma.mensagens.last().icone, Icone::Exclamacao);
    QCOMPARE(bytes(arquivo(0)), antes);
    QCOMPARE(linhas(w->Listadados), (QStringList{"001|Fiat", "002|Ford"}));
    QCOMPARE(w->txtdado[caixa]->text(), texto);
    QCOMPARE(QApplication::focusWidget(), w->txtdado[caixa]);
    QCOMPARE(w->lblstatus->text(), status);

    QVERIFY(digita(w, w->txtdado[caixa], corrigido));
    QVERIFY(aperta(w, w->cmdsalvar));
    QCOMPARE(amb->plataforma.ultimaMensagem(), QStringLiteral("Registro gravado com sucesso!!!"));
    const QList<Registro> guardados = subcadastros::le(arquivo(0));
    QCOMPARE(guardados.size(), modifica ? 2 : 3);
    const QString campos[3] = {guardados.last().codigo, guardados.last().nome, guardados.last().obs};
    QCOMPARE(campos[caixa], corrigido);
    QCOMPARE(linhas(w->Listadados), linhas(guardados));

    // The entry as the window shows it is the one stored.
    clica(w->Listadados, guardados.size() - 1);
    amb->plataforma.respostas << Resposta::Sim;
    QVERIFY(aperta(w, w->cmdexcluir));
    QCOMPARE(amb->plataforma.ultimaMensagem(), QStringLiteral("Registro excluído com sucesso!!!"));
    QCOMPARE(subcadastros::le(arquivo(0)).size(), guardados.size() - 1);
  }

  // What Windows-1252 holds beyond Latin-1 is stored as its own byte, and a
  // line an older build left with a byte the code page leaves undefined is
  // changed like any other.
  void caracteresDoWindows1252SaoGuardados() {
    QVERIFY(codec::gravaArquivo(arquivo(0), codec::deCp1252("\"001\",\"Fiat\",\"\"\r\n\"002\",\"Ford\x81\",\"\"\r\n")));
    funcoesregistro::gravaopcao("subcodauto", true);
    Frmsubcadastros* w = abre(0);
    QVERIFY(w);
    QTRY_COMPARE(w->posicao(), 1);
    alt(w, Qt::Key_N);
    QTRY_COMPARE(w->txtdado[0]->text(), QStringLiteral("003"));
    QVERIFY(digita(w, w->txtdado[1], QStringLiteral("Škoda")));
    QVERIFY(digita(w, w->txtdado[2], QStringLiteral("€ 5 – “ok”")));
    QVERIFY(aperta(w, w->cmdsalvar));
    QCOMPARE(amb->plataforma.ultimaMensagem(), QStringLiteral("Registro gravado com sucesso!!!"));
    QVERIFY(bytes(arquivo(0)).endsWith("\"003\",\"\x8Akoda\",\"\x80 5 \x96 \x93ok\x94\"\r\n"));

    clica(w->Listadados, 1);
    QTRY_COMPARE(w->posicao(), 2);
    alt(w, Qt::Key_M);
    QTRY_COMPARE(w->lblstatus->text(), QStringLiteral("Modificando Registro"));
    QVERIFY(digita(w, w->txtdado[2], QStringLiteral("antiga")));
    QVERIFY(aperta(w, w->cmdsalvar));
    QCOMPARE(amb->plataforma.ultimaMensagem(), QStringLiteral("Registro gravado com sucesso!!!"));
    QCOMPARE(bytes(arquivo(0)),
             QByteArray("\"001\",\"Fiat\",\"\"\r\n\"003\",\"\x8Akoda\",\"\x80 5 \x96 \x93ok\x94\"\r\n"
                        "\"002\",\"Ford\x81\",\"antiga\"\r\n"));
  }

  // A code a line holds already is refused under the list's lock, whether
  // the line was there when the window read the list or another counter
  // added it since: nothing is stored, the boxes keep what was typed, the
  // message names the entry holding the code and the list highlights it.
  // The corrected code is then saved like any other.
  void codigoDeOutroRegistroERecusado_data() {
    QTest::addColumn<QString>("opcao");      // "subcodauto" as set: "" when never set (the default)
    QTest::addColumn<QStringList>("lista");  // the file when the window opens
    QTest::addColumn<QString>("outro");      // "code|name" another counter adds after "Novo"
    QTest::addColumn<QString>("digitado");
    QTest::addColumn<QString>("mensagem");
    QTest::addColumn<QString>("destacado");  // the code of the highlighted row after the refusal
    QTest::addColumn<QString>("corrigido");
    const QStringList fabricantes{"\"001\",\"Fiat\",\"\"", "\"002\",\"Ford\",\"\"", "\"003\",\"VW\",\"\""};
    const QString deFiat = QStringLiteral(
        "Já existe registro cadastrado com este código nesta lista: 001 - Fiat.\n"
        "Nada foi gravado. Digite outro código para salvar.");
    QTest::newRow("digitado, padrão") << "" << fabricantes << ""
                                      << "001" << deFiat << "001"
                                      << "004";
    QTest::newRow("digitado, sem código automático") << "desligada" << fabricantes << ""
                                                     << "001" << deFiat << "001"
                                                     << "010";
    QTest::newRow("o mesmo número") << "desligada" << fabricantes << ""
                                    << "1" << deFiat << "001"
                                    << "004";
    QTest::newRow("digitado sobre o automático")
        << "ligada" << fabricantes << ""
        << "002"
        << QStringLiteral(
               "Já existe registro cadastrado com este código nesta lista: 002 - Ford.\n"
               "Nada foi gravado. Digite outro código para salvar.")
        << "002"
        << "004";
    QTest::newRow("outro balcão tomou o digitado")
        << "desligada" << fabricantes << "004|GM"
        << "004"
        << QStringLiteral(
               "Já existe registro cadastrado com este código nesta lista: 004 - GM.\n"
               "Nada foi gravado. Digite outro código para salvar.")
        << "004"
        << "005";
    QTest::newRow("códigos que não são números")
        << "ligada" << QStringList{"\"A1\",\"Fiat\",\"\"", "\"B2\",\"\",\"sem nome\""} << ""
        << "B2"
        << QStringLiteral(
               "Já existe registro cadastrado com este código nesta lista: B2.\n"
               "Nada foi gravado. Digite outro código para salvar.")
        << "B2"
        << "C3";
  }
  void codigoDeOutroRegistroERecusado() {
    QFETCH(QString, opcao);
    QFETCH(QStringList, lista);
    QFETCH(QString, outro);
    QFETCH(QString, digitado);
    QFETCH(QString, mensagem);
    QFETCH(QString, destacado);
    QFETCH(QString, corrigido);
    escreve(0, lista);
    if (!opcao.isEmpty()) funcoesregistro::gravaopcao("subcodauto", opcao == "ligada");
    Frmsubcadastros* w = abre(0);
    QVERIFY(w);
    QTRY_COMPARE(w->posicao(), 1);
    alt(w, Qt::Key_N);
    QTRY_COMPARE(w->lblstatus->text(), QStringLiteral("Novo Registro"));
    if (!outro.isEmpty())
      QVERIFY(outrobalcao(arquivo(0), std::nullopt, Registro{outro.section('|', 0, 0), outro.section('|', 1), ""}));
    const QByteArray antes = bytes(arquivo(0));

    QVERIFY(digita(w, w->txtdado[0], digitado));
    QVERIFY(digita(w, w->txtdado[1], "Chevrolet"));
    QVERIFY(digita(w, w->txtdado[2], "GM do Brasil"));
    QVERIFY(aperta(w, w->cmdsalvar));
    QCOMPARE(amb->plataforma.ultimaMensagem(), mensagem);
    QCOMPARE(amb->plataforma.mensagens.last().icone, Icone::Exclamacao);
    QCOMPARE(bytes(arquivo(0)), antes);
    QCOMPARE(linhas(w->Listadados), linhas(subcadastros::le(arquivo(0))));
    QVERIFY(w->Listadados->currentItem());
    QCOMPARE(w->Listadados->currentItem()->text(0), destacado);
    QCOMPARE(w->lblstatus->text(), QStringLiteral("Novo Registro"));
    QCOMPARE(w->txtdado[0]->text(), digitado);
    QCOMPARE(w->txtdado[1]->text(), QStringLiteral("Chevrolet"));
    QCOMPARE(w->txtdado[2]->text(), QStringLiteral("GM do Brasil"));
    QCOMPARE(QApplication::focusWidget(), w->txtdado[0]);

    // The code typed over the one refused.
    for (const QChar c : corrigido) QTest::keyClick(w->txtdado[0], c.toLatin1());
    QCOMPARE(w->txtdado[0]->text(), corrigido);
    QVERIFY(aperta(w, w->cmdsalvar));
    QCOMPARE(amb->plataforma.ultimaMensagem(), QStringLiteral("Registro gravado com sucesso!!!"));
    const QList<Registro> guardados = subcadastros::le(arquivo(0));
    QCOMPARE(guardados.size(), lista.size() + (outro.isEmpty() ? 1 : 2));
    QCOMPARE(guardados.last(), (Registro{corrigido, "Chevrolet", "GM do Brasil"}));
  }

  // The rule as every road to the file meets it: a new entry's code held by
  // a line is refused (the automatic one moves on where it can), a change is
  // stored under the shown entry's own code whatever code it carries, and a
  // file an older build left with a code twice still loads and takes changes
  // and other entries.
  void codigoRepetidoNoArquivo_data() {
    QTest::addColumn<QStringList>("lista");
    QTest::addColumn<QString>("mostrado");  // "code|name" of the shown entry; "" for a new one
    QTest::addColumn<QString>("novo");      // "code|name"; "" for a delete
    QTest::addColumn<bool>("automatico");
    QTest::addColumn<QStringList>("esperado");  // the file after; empty when refused
    QTest::addColumn<QString>("dono");          // the line that holds the code when refused
    const QStringList antiga{"001|Fiat", "001|Ford", "002|VW"};
    QTest::newRow("novo com código tomado") << QStringList{"001|Fiat", "002|VW"} << ""
                                            << "002|GM" << false << QStringList{} << "002|VW";
    QTest::newRow("automático tomado segue") << QStringList{"001|Fiat", "002|VW"} << ""
                                             << "002|GM" << true << QStringList{"001|Fiat", "002|VW", "003|GM"} << "";
    QTest::newRow("automático sem número") << QStringList{"A|Fiat", "B|VW"} << ""
                                           << "B|GM" << true << QStringList{} << "B|VW";
    QTest::newRow("mudança com outro código") << QStringList{"001|Fiat", "002|VW"} << "002|VW"
                                              << "001|Volks" << false << QStringList{"001|Fiat", "002|Volks"} << "";
    QTest::newRow("lista antiga, muda um dos repetidos")
        << antiga << "001|Ford"
        << "001|Ford Motor" << false << QStringList{"001|Fiat", "002|VW", "001|Ford Motor"} << "";
    QTest::newRow("lista antiga, novo com código livre")
        << antiga << ""
        << "003|GM" << false << QStringList{"001|Fiat", "001|Ford", "002|VW", "003|GM"} << "";
    QTest::newRow("lista antiga, automático")
        << antiga << ""
        << "001|GM" << true << QStringList{"001|Fiat", "001|Ford", "002|VW", "003|GM"} << "";
    QTest::newRow("lista antiga, exclui um dos repetidos") << antiga << "001|Ford"
                                                           << "" << false << QStringList{"001|Fiat", "002|VW"} << "";
    QTest::newRow("lista antiga, novo com o código repetido") << antiga << ""
                                                              << "001|GM" << false << QStringList{} << "001|Fiat";
  }
  void codigoRepetidoNoArquivo() {
    QFETCH(QStringList, lista);
    QFETCH(QString, mostrado);
    QFETCH(QString, novo);
    QFETCH(bool, automatico);
    QFETCH(QStringList, esperado);
    QFETCH(QString, dono);
    const auto registro = [](const QString& l) { return Registro{l.section('|', 0, 0), l.section('|', 1), ""}; };
    QList<Registro> registros;
    for (const QString& l : lista) registros << registro(l);
    QVERIFY(gravalista(arquivo(0), registros));
    const QByteArray antes = bytes(arquivo(0));
    subcadastros::Mudanca m;
    if (!mostrado.isEmpty()) m.mostrado = registro(mostrado);
    if (!novo.isEmpty()) m.novo = registro(novo);
    m.codigoautomatico = automatico;
    const subcadastros::Resultado r = subcadastros::aplica(arquivo(0), m);
    if (esperado.isEmpty()) {
      QVERIFY(r.situacao == subcadastros::Situacao::CodigoEmUso);
      QCOMPARE(r.registros.value(r.indice), registro(dono));
      QCOMPARE(bytes(arquivo(0)), antes);
      QCOMPARE(subcadastros::iconeresultado(r), Icone::Exclamacao);
    } else {
      QVERIFY(r.situacao == subcadastros::Situacao::Gravada);
      QCOMPARE(linhas(subcadastros::le(arquivo(0))), esperado);
    }
  }

  // "Código Automático" unticked and ticked while an entry is changed, or
  // ticked while it is shown before "&Modificar": the code box keeps the
  // entry's own code, locked, and the change is stored under it, with the
  // option as the operator had it and as a restore of the defaults leaves it.
  void mudancaMantemOCodigoComACaixaMarcada_data() {
    QTest::addColumn<QString>("opcao");
    QTest::addColumn<bool>("antesdemodificar");  // the box ticked while the entry is shown
    QTest::newRow("ligada, desmarca e marca ao modificar") << "ligada" << false;
    QTest::newRow("desligada, marca ao modificar") << "desligada" << false;
    QTest::newRow("padrão, marca ao modificar") << "" << false;
    QTest::newRow("padrão, marca antes de modificar") << "" << true;
  }
  void mudancaMantemOCodigoComACaixaMarcada() {
    QFETCH(QString, opcao);
    QFETCH(bool, antesdemodificar);
    escreve(0, {"\"001\",\"Fiat\",\"\"", "\"002\",\"Ford\",\"\"", "\"003\",\"VW\",\"\""});
    if (!opcao.isEmpty()) funcoesregistro::gravaopcao("subcodauto", opcao == "ligada");
    Frmsubcadastros* w = abre(0);
    QVERIFY(w);
    QTRY_COMPARE(w->posicao(), 1);
    clica(w->Listadados, 2);
    QTRY_COMPARE(w->posicao(), 3);
    const auto alterna = [&] {
      QVERIFY(tabula(w, w->chkcodigo));
      QTest::keyClick(w->chkcodigo, Qt::Key_Space);
    };
    if (antesdemodificar) {
      alterna();
      QVERIFY(w->chkcodigo->isChecked());
      QCOMPARE(w->txtdado[0]->text(), QStringLiteral("003"));
    }
    alt(w, Qt::Key_M);
    QTRY_COMPARE(w->lblstatus->text(), QStringLiteral("Modificando Registro"));
    QCOMPARE(w->txtdado[0]->text(), QStringLiteral("003"));
    QVERIFY(w->txtdado[0]->isReadOnly());
    QVERIFY(digita(w, w->txtdado[1], "VW do Brasil"));
    if (!antesdemodificar) {
      for (int vez = 0; vez < 2; ++vez) alterna();
      if (opcao != "ligada") alterna();
      QVERIFY(w->chkcodigo->isChecked());
    }
    QCOMPARE(w->txtdado[0]->text(), QStringLiteral("003"));
    QVERIFY(aperta(w, w->cmdsalvar));
    QCOMPARE(amb->plataforma.ultimaMensagem(), QStringLiteral("Registro gravado com sucesso!!!"));
    QCOMPARE(linhas(subcadastros::le(arquivo(0))), (QStringList{"001|Fiat", "002|Ford", "003|VW do Brasil"}));
    // The next new entry is numbered after it, not after a code a change took.
    QCOMPARE(w->lblstatus->text(), QStringLiteral("Novo Registro"));
    QCOMPARE(w->txtdado[0]->text(), QStringLiteral("004"));
  }

  // After a save the highlight and the position are on the entry saved,
  // wherever it went: "Excluir" next asks about it and deletes it, not the
  // entry that took its old place.
  void destaqueSegueORegistroGravado_data() {
    QTest::addColumn<bool>("modifica");
    QTest::addColumn<bool>("outroinclui");    // another counter adds 006 before the save
    QTest::addColumn<QStringList>("depois");  // the file after the delete
    QTest::newRow("modificado") << true << false << QStringList{"001|A", "002|B", "004|D", "005|E"};
    QTest::newRow("modificado, outro balcão inclui")
        << true << true << QStringList{"001|A", "002|B", "004|D", "005|E", "006|F"};
    QTest::newRow("novo") << false << false << QStringList{"001|A", "002|B", "003|C", "004|D", "005|E"};
  }
  void destaqueSegueORegistroGravado() {
    QFETCH(bool, modifica);
    QFETCH(bool, outroinclui);
    QFETCH(QStringList, depois);
    escreve(0, {"\"001\",\"A\",\"\"", "\"002\",\"B\",\"\"", "\"003\",\"C\",\"\"", "\"004\",\"D\",\"\"",
                "\"005\",\"E\",\"\""});
    Frmsubcadastros* w = abre(0);
    QVERIFY(w);
    QTRY_COMPARE(w->posicao(), 1);
    clica(w->Listadados, 2);
    QTRY_COMPARE(w->posicao(), 3);
    QString salvo = QStringLiteral("003");
    if (modifica) {
      alt(w, Qt::Key_M);
      QTRY_COMPARE(w->lblstatus->text(), QStringLiteral("Modificando Registro"));
      QVERIFY(digita(w, w->txtdado[1], "Cê"));
    } else {
      alt(w, Qt::Key_N);
      QTRY_COMPARE(w->lblstatus->text(), QStringLiteral("Novo Registro"));
      salvo = QStringLiteral("007");
      QVERIFY(digita(w, w->txtdado[0], salvo));
      QVERIFY(digita(w, w->txtdado[1], "G"));
    }
    if (outroinclui) QVERIFY(outro(Registro{"006", "F", ""}));
    QVERIFY(aperta(w, w->cmdsalvar));
    QCOMPARE(amb->plataforma.ultimaMensagem(), QStringLiteral("Registro gravado com sucesso!!!"));
    QVERIFY(w->Listadados->currentItem());
    QCOMPARE(w->Listadados->currentItem()->text(0), salvo);

    amb->plataforma.respostas << Resposta::Sim;
    QVERIFY(aperta(w, w->cmdexcluir));
    QCOMPARE(amb->plataforma.perguntas.last(), QStringLiteral("Deseja excluir o registro: %1 ?").arg(salvo));
    QCOMPARE(amb->plataforma.ultimaMensagem(), QStringLiteral("Registro excluído com sucesso!!!"));
    QCOMPARE(linhas(subcadastros::le(arquivo(0))), depois);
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

    // Navigating in a new entry copies without locking; a save appends it as
    // new once its code is one no line holds.
    w->cmdnovo->click();
    w->Cmdvoltar->click();
    QCOMPARE(w->txtdado[0]->text(), QStringLiteral("001"));
    QVERIFY(!w->txtdado[0]->isReadOnly());
    w->cmdsalvar->click();
    QCOMPARE(amb->plataforma.ultimaMensagem(),
             QStringLiteral("Já existe registro cadastrado com este código nesta lista: 001 - A.\n"
                            "Nada foi gravado. Digite outro código para salvar."));
    QCOMPARE(codigos(w->Listadados), (QStringList{"001", "002", "003"}));
    w->txtdado[0]->setText("004");
    w->cmdsalvar->click();
    QCOMPARE(codigos(w->Listadados), (QStringList{"001", "002", "003", "004"}));
    QCOMPARE(subcadastros::le(arquivo(0)).last(), (Registro{"004", "A", ""}));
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
