// The photo window driven through its widgets, opened from the client and
// the operator windows: a picture file stored as the person's two photos,
// the overwrite question, a missing file, delete, the refresh of the caller
// when it closes, the webcam start without a camera, and a new record's
// photo stored before its save is told.
#include <QAction>
#include <QApplication>
#include <QCameraDevice>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QMediaDevices>
#include <QPushButton>
#include <QtTest>
#include <memory>

#include "clients/clientes.h"
#include "clients/frmcadastroclientes.h"
#include "clients/frmcapturafoto.h"
#include "core/banco.h"
#include "core/encerramento.h"
#include "core/fotodonovo.h"
#include "core/janelas.h"
#include "operators/frmcadastrooperadores.h"
#include "operators/operadores.h"
#include "tests/support/ambiente.h"
#include "tests/support/principal.h"
#include "tests/support/teclas.h"
#include "tests/support/verificajanela.h"

namespace fc = funcoescadastroclientes;

namespace {

// The double that also runs aoMostrar inside each message, while it is up,
// given its text.
class PlataformaAoMostrar : public PlataformaTeste {
 public:
  std::function<void(const QString& texto)> aoMostrar;
  void mensagem(const QString& texto, Icone icone, const QString& titulo) override {
    PlataformaTeste::mensagem(texto, icone, titulo);
    if (aoMostrar) aoMostrar(texto);
  }
};

// The colour a photo file holds at its top left; invalid when there is no
// picture.
QColor cordafoto(const QString& arquivo) {
  QImageReader leitor(arquivo);
  leitor.setDecideFormatFromContent(true);
  const QImage foto = leitor.read();
  return foto.isNull() ? QColor() : foto.pixelColor(5, 5);
}

}  // namespace

class TesteFrmcapturafoto : public QObject {
  Q_OBJECT
  std::unique_ptr<AmbienteTeste> amb;

  // A picture file outside the data folder, as an operator would choose.
  QString imagem(const char* formato, QColor cor, QSize tamanho = QSize(40, 30)) {
    const QString caminho = amb->caminho(QStringLiteral("origem.") + QString::fromLatin1(formato).toLower());
    QImage img(tamanho, QImage::Format_RGB32);
    img.fill(cor);
    if (!img.save(caminho, formato)) return QString();
    return caminho;
  }
  QString foto(const QString& nome) const { return amb->caminho(QStringLiteral("fotos/") + nome); }
  static QByteArray conteudo(const QString& caminho) {
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  Frmcapturafoto* foto() { return janelas::existente<Frmcapturafoto>(QStringLiteral("frmcapturafoto")); }

  // The client window shown on a saved client.
  Frmcadastroclientes* clienteSalvo() {
    fc::Cliente c;
    c.codigo = QStringLiteral("00007");
    c.razaosocial = QStringLiteral("Ana");
    fc::inserecliente(c);
    auto* w = janelas::instancia<Frmcadastroclientes>(QStringLiteral("frmcadastroclientes"));
    janelas::mostra(w);
    w->carregaregistrocodigo(QStringLiteral("00007"));
    return w;
  }
  // The same, with the photo window opened by its button.
  Frmcadastroclientes* clienteComFoto() {
    Frmcadastroclientes* w = clienteSalvo();
    w->cmdcapturafoto->click();
    return w;
  }

 private slots:
  void init() { amb = std::make_unique<AmbienteTeste>(); }
  void cleanup() {
    for (const char* nome : {"frmcapturafoto", "frmcadastroclientes", "frmcadastrooperadores", "frmprincipal"})
      janelas::fecha(QString::fromLatin1(nome));
    processa();
    amb.reset();
  }

  // Both photos are bitmaps under ".jpg" names, at their fixed sizes; the
  // small one holds the picture drawn wider than the box.
  void arquivoDoCliente() {
    Frmcadastroclientes* w = clienteComFoto();
    Frmcapturafoto* f = foto();
    QVERIFY(f);
    QCOMPARE(f->txtnomeform->text(), QStringLiteral("frmcadastroclientes"));
    QCOMPARE(f->lblcodigo->text(), QStringLiteral("00007"));
    QCOMPARE(f->lblnome->text(), QStringLiteral("Ana"));
    PARVELA_VERIFICA_JANELA(f, QStringLiteral("Sem foto"));
    // Left half red, right half blue: the small photo's right edge is cut.
    QImage origem(100, 50, QImage::Format_RGB32);
    origem.fill(Qt::red);
    for (int y = 0; y < 50; ++y)
      for (int x = 50; x < 100; ++x) origem.setPixelColor(x, y, Qt::blue);
    const QString arquivo = amb->caminho(QStringLiteral("duas cores.png"));
    QVERIFY(origem.save(arquivo, "PNG"));
    amb->plataforma.arquivos << arquivo;
    f->cmdarquivo->click();
    QCOMPARE(amb->plataforma.ultimaMensagem(), QStringLiteral("Foto Carregada com Sucesso!!!"));
    QVERIFY(amb->plataforma.perguntas.isEmpty());
    for (const QString& nome : {QStringLiteral("00007Cg.jpg"), QStringLiteral("00007Cp.jpg")})
      QVERIFY2(conteudo(foto(nome)).startsWith("BM"), qPrintable(nome));
    QVERIFY(!QFile::exists(foto(QStringLiteral("00007g.jpg"))));
    QVERIFY(!QFile::exists(foto(QStringLiteral("00007p.jpg"))));
    QImageReader grande(foto(QStringLiteral("00007Cg.jpg")));
    grande.setDecideFormatFromContent(true);
    QCOMPARE(grande.read().size(), QSize(225, 209));
    QImageReader pequena(foto(QStringLiteral("00007Cp.jpg")));
    pequena.setDecideFormatFromContent(true);
    const QImage p = pequena.read();
    QCOMPARE(p.size(), QSize(89, 81));
    // Drawn 92 pixels wide, the red half ends at 46, not at 44.
    QCOMPARE(p.pixelColor(45, 40), QColor(Qt::red));
    QVERIFY(!f->picfoto->pixmap().isNull());
    QVERIFY(!f->Image2->pixmap().isNull());
    QVERIFY(QFile::exists(arquivo));
    PARVELA_VERIFICA_JANELA(f, QStringLiteral("Foto carregada"));

    QVERIFY(w->picfoto->pixmap().isNull());
    f->Cmdparar->click();
    processa();
    QVERIFY(!foto());
    QVERIFY(!w->picfoto->pixmap().isNull());
    QVERIFY(w->lblmsgfoto->isHidden());
    PARVELA_VERIFICA_JANELA(w, QStringLiteral("Cliente com foto"));
  }

  void arquivoDoOperador() {
    const QString codigo = QStringLiteral("00007");
    funcoescadastrooperadores::Operador salvo;
    salvo.codigo = codigo;
    salvo.nome = QStringLiteral("Bia");
    salvo.ativo = true;
    QVERIFY(funcoescadastrooperadores::adicionaoperador(salvo, nullptr));
    Frmcadastrooperadores* o = frmcadastrooperadores();
    janelas::mostra(o);
    o->carregaoperadorcodigo(codigo);
    QCOMPARE(o->txtcodigo->text(), codigo);
    o->cmdfoto->click();
    Frmcapturafoto* f = foto();
    QVERIFY(f);
    QCOMPARE(f->txtnomeform->text(), QStringLiteral("frmcadastrooperadores"));
    amb->plataforma.arquivos << imagem("JPG", Qt::green);
    f->cmdarquivo->click();
    QCOMPARE(amb->plataforma.ultimaMensagem(), QStringLiteral("Foto Carregada com Sucesso!!!"));
    QVERIFY(conteudo(foto(codigo + QStringLiteral("g.jpg"))).startsWith("BM"));
    QVERIFY(conteudo(foto(codigo + QStringLiteral("p.jpg"))).startsWith("BM"));
    QVERIFY(!QFile::exists(foto(codigo + QStringLiteral("Cp.jpg"))));
    QVERIFY(o->picfoto->pixmap().isNull());
    f->Cmdparar->click();
    processa();
    QVERIFY(!o->picfoto->pixmap().isNull());
    QVERIFY(o->lblmsgfoto->isHidden());
  }

  // Over an existing photo the file button asks first; No leaves the files
  // as they were. A missing or empty file stores nothing.
  void sobrescreverEArquivoAusente() {
    clienteComFoto();
    Frmcapturafoto* f = foto();
    amb->plataforma.arquivos << imagem("PNG", Qt::red);
    f->cmdarquivo->click();
    const QByteArray antes = conteudo(foto(QStringLiteral("00007Cg.jpg")));
    QVERIFY(!antes.isEmpty());

    amb->plataforma.arquivos << imagem("BMP", Qt::blue);
    amb->plataforma.respostas << Resposta::Nao;
    f->cmdarquivo->click();
    QCOMPARE(amb->plataforma.perguntas.last(),
             QStringLiteral("Já existe arquivo de foto gravado com este código , deseja apaga-lo?"));
    QCOMPARE(conteudo(foto(QStringLiteral("00007Cg.jpg"))), antes);

    amb->plataforma.arquivos << amb->caminho(QStringLiteral("nao-existe.jpg"));
    amb->plataforma.respostas << Resposta::Sim;
    f->cmdarquivo->click();
    QCOMPARE(amb->plataforma.ultimaMensagem(), QStringLiteral("Foto não encontrada!"));
    QCOMPARE(conteudo(foto(QStringLiteral("00007Cg.jpg"))), antes);

    // A cancelled dialog changes nothing.
    const int mensagens = amb->plataforma.mensagens.size();
    f->cmdarquivo->click();
    QCOMPARE(amb->plataforma.mensagens.size(), mensagens);

    amb->plataforma.arquivos << imagem("BMP", Qt::blue);
    amb->plataforma.respostas << Resposta::Sim;
    f->cmdarquivo->click();
    QVERIFY(conteudo(foto(QStringLiteral("00007Cg.jpg"))) != antes);
  }

  // Delete takes the client's two files and leaves an operator's photos of
  // the same code alone.
  void excluir() {
    QDir().mkpath(amb->caminho(QStringLiteral("fotos")));
    QVERIFY(QFile::copy(imagem("JPG", Qt::blue), foto(QStringLiteral("00007p.jpg"))));
    clienteComFoto();
    Frmcapturafoto* f = foto();
    amb->plataforma.arquivos << imagem("PNG", Qt::red);
    f->cmdarquivo->click();
    amb->plataforma.respostas << Resposta::Sim;
    f->cmdexcluir->click();
    QCOMPARE(amb->plataforma.ultimaMensagem(), QStringLiteral("Foto excluída com sucesso!"));
    QVERIFY(!QFile::exists(foto(QStringLiteral("00007Cg.jpg"))));
    QVERIFY(!QFile::exists(foto(QStringLiteral("00007Cp.jpg"))));
    QVERIFY(QFile::exists(foto(QStringLiteral("00007p.jpg"))));
    QVERIFY(f->picfoto->pixmap().isNull());
    QVERIFY(f->Image2->pixmap().isNull());
    // Again, with nothing left to delete.
    amb->plataforma.respostas << Resposta::Sim;
    f->cmdexcluir->click();
    QCOMPARE(amb->plataforma.ultimaMensagem(), QStringLiteral("Foto excluída com sucesso!"));
  }

  // Without a camera the window says so; the capture then finds no frame
  // and, for a client, writes no operator photo of the same code.
  void webcamSemCamera() {
    if (!QMediaDevices::videoInputs().isEmpty()) QSKIP("esta máquina tem uma câmera");
    clienteComFoto();
    Frmcapturafoto* f = foto();
    f->cmdwebcam->click();
    QCOMPARE(amb->plataforma.ultimaMensagem(), QStringLiteral("Erro inicializando Web Cam"));
    QVERIFY(f->webcamativa());
    QVERIFY(!f->Framecaptura->isHidden());
    PARVELA_VERIFICA_JANELA(f, QStringLiteral("Web Cam"));
    f->cmdcapturar->click();
    QCOMPARE(amb->plataforma.ultimaMensagem(), QStringLiteral("Foto não encontrada!"));
    QVERIFY(!QFile::exists(foto(QStringLiteral("00007g.jpg"))));
    QVERIFY(f->Framecaptura->isHidden());
    // After the webcam button a save over an existing photo does not ask;
    // the file button asks again.
    f->salvafotocapturada(imagem("PNG", Qt::red));
    f->salvafotocapturada(imagem("PNG", Qt::blue));
    QVERIFY(amb->plataforma.perguntas.isEmpty());
    amb->plataforma.arquivos << imagem("PNG", Qt::green);
    amb->plataforma.respostas << Resposta::Sim;
    f->cmdarquivo->click();
    QVERIFY(!f->webcamativa());
    QCOMPARE(amb->plataforma.perguntas.size(), 1);
  }

  // A new client or operator with a photo loaded, saved by F5: the photo
  // is stored under the code the record got by the time "cadastrado com
  // sucesso" is up, and the program ended (a SIGTERM) while that message is
  // up leaves it there. Photo files that cannot be written are told after
  // that message; the record stays stored.
  void fotoGravadaAntesDaMensagem_data() {
    QTest::addColumn<QString>("janela");
    QTest::addColumn<bool>("bloqueada");  // folders where the photo files go
    QTest::newRow("cliente") << QStringLiteral("frmcadastroclientes") << false;
    QTest::newRow("operador") << QStringLiteral("frmcadastrooperadores") << false;
    QTest::newRow("cliente, fotos bloqueadas") << QStringLiteral("frmcadastroclientes") << true;
    QTest::newRow("operador, fotos bloqueadas") << QStringLiteral("frmcadastrooperadores") << true;
  }
  void fotoGravadaAntesDaMensagem() {
    QFETCH(QString, janela);
    QFETCH(bool, bloqueada);
    const bool cliente = janela == QLatin1String("frmcadastroclientes");
    PlataformaAoMostrar pt;
    pt.relogio = amb->plataforma.relogio;
    const auto fotos = [&](const QString& codigo) {
      const QString sufixo = cliente ? QStringLiteral("C") : QString();
      return QStringList{foto(codigo + sufixo + QStringLiteral("p.jpg")),
                         foto(codigo + sufixo + QStringLiteral("g.jpg"))};
    };
    const auto gravado = [&] {
      return banco::valor(amb->cadastros(),
                          cliente ? QStringLiteral("SELECT codigo FROM clientes WHERE razaosocial = 'Caio'")
                                  : QStringLiteral("SELECT codigo FROM operadores WHERE nome = 'Caio'"))
          .toString();
    };
    QStringList namensagem;
    pt.aoMostrar = [&](const QString& texto) {
      if (!texto.contains(QLatin1String("cadastrado com sucesso"))) return;
      for (const QString& arquivo : fotos(gravado())) namensagem << cordafoto(arquivo).name();
      if (!bloqueada) encerramento::encerra(0);
    };

    abreprincipalcomtodasaspermissoes()
        ->item(cliente ? QStringLiteral("mnuclientes") : QStringLiteral("mnuoperadores"))
        ->trigger();
    QWidget* w = janelas::existente(janela);
    QVERIFY(w);
    QTRY_VERIFY(w->isAncestorOf(QApplication::focusWidget()));
    auto* nome = w->findChild<QLineEdit*>(cliente ? QStringLiteral("txtrazaosocial") : QStringLiteral("txtnome"));
    nome->setFocus();
    QTRY_VERIFY(nome->hasFocus());
    QTest::keyClicks(nome, QStringLiteral("Caio"));
    auto* botao = w->findChild<QPushButton*>(cliente ? QStringLiteral("cmdcapturafoto") : QStringLiteral("cmdfoto"));
    botao->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(botao));
    QTest::keyClick(botao, Qt::Key_Space);
    Frmcapturafoto* f = foto();
    QVERIFY(f);
    QTRY_VERIFY(f->isAncestorOf(QApplication::focusWidget()));
    pt.arquivos << imagem("PNG", Qt::blue);
    f->cmdarquivo->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(f->cmdarquivo));
    QTest::keyClick(f->cmdarquivo, Qt::Key_Space);
    QCOMPARE(pt.ultimaMensagem(), QStringLiteral("Foto Carregada com Sucesso!!!"));
    f->Cmdparar->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(f->Cmdparar));
    QTest::keyClick(f->Cmdparar, Qt::Key_Space);
    QTRY_VERIFY(!foto());
    QTRY_VERIFY(w->isAncestorOf(QApplication::focusWidget()));

    if (bloqueada)
      for (const QString& arquivo : fotos(QStringLiteral("00001"))) QVERIFY(QDir().mkpath(arquivo));
    if (!cliente) pt.respostas << Resposta::Nao;  // not every permission
    teclanajanela(w, Qt::Key_F5);
    const QString codigo = gravado();
    QCOMPARE(codigo, QStringLiteral("00001"));
    if (bloqueada) {
      QCOMPARE(pt.encerramentos, 0);
      QCOMPARE(namensagem, (QStringList{QColor().name(), QColor().name()}));
      QCOMPARE(pt.mensagens.size(), 3);
      QVERIFY2(pt.mensagens[1].texto.contains(QLatin1String("cadastrado com sucesso")),
               qPrintable(pt.mensagens[1].texto));
      QCOMPARE(pt.ultimaMensagem(), cadastro::textofotonaogravada(amb->caminho(QStringLiteral("fotos"))));
      QCOMPARE(pt.mensagens.last().icone, Icone::Exclamacao);
      return;
    }
    QCOMPARE(pt.encerramentos, 1);
    QCOMPARE(namensagem, (QStringList{QColor(Qt::blue).name(), QColor(Qt::blue).name()}));
    for (const QString& arquivo : fotos(codigo)) QCOMPARE(cordafoto(arquivo), QColor(Qt::blue));
  }

  // Opened from the client window in the main window by the keyboard, the
  // photo window holds the focus: Tab walks its own buttons, never into the
  // boxes of a window open behind it, and Enter presses the focused one.
  void tecladoNaJanelaDaFoto() {
    abreprincipalcomtodasaspermissoes();
    Frmcadastroclientes* w = clienteSalvo();
    w->cmdcapturafoto->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w->cmdcapturafoto));
    QTest::keyClick(w->cmdcapturafoto, Qt::Key_Space);
    Frmcapturafoto* f = foto();
    QVERIFY(f);
    QTRY_VERIFY(f->isAncestorOf(QApplication::focusWidget()));
    for (int i = 0; i < 6; ++i) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      QVERIFY2(f->isAncestorOf(QApplication::focusWidget()),
               qPrintable(QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString()));
    }
    for (int i = 0; i < 10 && QApplication::focusWidget() != f->cmdarquivo; ++i)
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(f->cmdarquivo));
    amb->plataforma.arquivos << imagem("PNG", Qt::red);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(amb->plataforma.ultimaMensagem(), QStringLiteral("Foto Carregada com Sucesso!!!"));
  }
};

PARVELA_TESTE_TELA(TesteFrmcapturafoto)
#include "test_frmcapturafoto.moc"
