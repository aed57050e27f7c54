#include "clients/frmcapturafoto.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include "core/avisos.h"
#include "core/camera.h"
#include "core/construcao.h"
#include "core/fotodonovo.h"
#include "core/gerais.h"
#include "core/geraisjanelas.h"
#include "core/janelas.h"
#include "core/modulos.h"
#include "core/pastajanelas.h"
#include "core/plataforma.h"
#include "core/protegido.h"

namespace {

const QString kNomeJanela = QStringLiteral("frmcapturafoto");

using construcao::botaonovo;

// A drawing surface of a fixed size with the picture view filling it.
QWidget* superficie(const QString& nome, const QString& nomeimagem, QSize tamanho, QWidget* pai, QLabel*& imagem) {
  auto* s = new QFrame(pai);
  s->setObjectName(nome);
  s->setFrameShape(QFrame::Box);
  s->setFixedSize(tamanho + QSize(2, 2));
  imagem = new QLabel(s);
  imagem->setObjectName(nomeimagem);
  imagem->setScaledContents(true);
  // The picture is stretched to the surface, whatever its own size.
  imagem->setProperty("textoajustado", true);
  imagem->setAlignment(Qt::AlignCenter);
  auto* l = new QVBoxLayout(s);
  l->setContentsMargins(1, 1, 1, 1);
  l->addWidget(imagem);
  return s;
}

// The picture drawn from the top left corner stretched to desenho, on a
// surface of the photo's size; what falls outside is cut.
QImage desenha(const QImage& origem, QSize tamanho, QSize desenho) {
  QImage destino(tamanho, QImage::Format_RGB32);
  destino.fill(Qt::white);
  QPainter p(&destino);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  p.drawImage(QRect(QPoint(0, 0), desenho), origem);
  return destino;
}

}  // namespace

// 3375 x 3135 and 1335 x 1215 twips at 15 twips per pixel; the small
// picture is drawn 1375 twips wide.
const QSize Frmcapturafoto::kGrande(225, 209);
const QSize Frmcapturafoto::kPequena(89, 81);
const int Frmcapturafoto::kLarguraDesenhoPequena = 92;

Frmcapturafoto::Frmcapturafoto() {
  setObjectName(kNomeJanela);
  setWindowTitle(QStringLiteral("Parvela - Capturar Foto"));
  montajanela();
}

Frmcapturafoto::~Frmcapturafoto() { desligacamera(); }

void Frmcapturafoto::montajanela() {
  txtnomeform = new QLineEdit(this);
  txtnomeform->setObjectName(QStringLiteral("txtnomeform"));
  txtnomeform->hide();

  Frame3 = new QGroupBox(this);
  Frame3->setObjectName(QStringLiteral("Frame3"));
  {
    auto* g = new QGridLayout(Frame3);
    lblcodigo = new QLabel(QStringLiteral("0000"), Frame3);
    lblcodigo->setObjectName(QStringLiteral("lblcodigo"));
    lblnome = new QLabel(Frame3);
    lblnome->setObjectName(QStringLiteral("lblnome"));
    lblnome->setMinimumWidth(200);
    g->addWidget(new QLabel(QStringLiteral("Código:"), Frame3), 0, 0);
    g->addWidget(lblcodigo, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Nome:"), Frame3), 1, 0);
    g->addWidget(lblnome, 1, 1);
    g->setColumnStretch(1, 1);
  }

  picfoto2 = superficie(QStringLiteral("picfoto2"), QStringLiteral("picfoto"), kGrande, this, picfoto);
  Picture2 = superficie(QStringLiteral("Picture2"), QStringLiteral("Image2"), kPequena, this, Image2);

  cmdarquivo = botaonovo(QStringLiteral("cmdarquivo"), QStringLiteral("Arquivo"), this);
  cmdwebcam = botaonovo(QStringLiteral("cmdwebcam"), QStringLiteral("Web Cam"), this);
  Framecaptura = new QGroupBox(this);
  Framecaptura->setObjectName(QStringLiteral("Framecaptura"));
  {
    auto* l = new QVBoxLayout(Framecaptura);
    cmdcapturar = botaonovo(QStringLiteral("cmdcapturar"), QStringLiteral("&Capturar"), Framecaptura);
    l->addWidget(cmdcapturar);
  }
  // The capture button shows only while the camera runs; its place stays.
  QSizePolicy sp = Framecaptura->sizePolicy();
  sp.setRetainSizeWhenHidden(true);
  Framecaptura->setSizePolicy(sp);
  Framecaptura->hide();
  cmdexcluir = botaonovo(QStringLiteral("cmdexcluir"), QStringLiteral("&Excluir"), this);
  Cmdparar = botaonovo(QStringLiteral("Cmdparar"), QStringLiteral("Sair"), this);

  auto* botoes = new QVBoxLayout;
  botoes->addWidget(Picture2, 0, Qt::AlignHCenter);
  botoes->addWidget(cmdarquivo);
  botoes->addWidget(cmdwebcam);
  botoes->addWidget(Framecaptura);
  botoes->addWidget(cmdexcluir);
  botoes->addStretch(1);
  botoes->addWidget(Cmdparar);

  auto* meio = new QHBoxLayout;
  meio->addWidget(picfoto2, 0, Qt::AlignTop);
  meio->addLayout(botoes);

  auto* coluna = new QVBoxLayout(this);
  coluna->addWidget(Frame3);
  coluna->addLayout(meio, 1);

  connect(cmdarquivo, &QPushButton::clicked, this, [this]() { cmdarquivo_Click(); });
  connect(cmdwebcam, &QPushButton::clicked, this, [this]() { cmdwebcam_Click(); });
  connect(cmdcapturar, &QPushButton::clicked, this, [this]() { cmdcapturar_Click(); });
  connect(cmdexcluir, &QPushButton::clicked, this, [this]() { cmdexcluir_Click(); });
  connect(Cmdparar, &QPushButton::clicked, this, [this]() { Cmdparar_Click(); });
}

void Frmcapturafoto::preparafoto(const FotoPessoa& pessoa) {
  tipo_ = pessoa.tipo;
  separada_ = pessoa.novo != nullptr;
  segue(qobject_cast<cadastro::FotoDoNovo*>(pessoa.novo));
  pequena_ = pessoa.pequena;
  grande_ = pessoa.grande;
  lblcodigo->setText(pessoa.codigo);
  lblnome->setText(pessoa.nome);
  txtnomeform->setText(pessoa.chamador);
  funcoesgerais::mostrafoto(Image2, pessoa.pequena);
  funcoesgerais::mostrafoto(picfoto, pessoa.grande);
}

int Frmcapturafoto::tipopessoa() const { return tipo_ == 1 || tipo_ == 2 ? tipo_ : 0; }

void Frmcapturafoto::segue(cadastro::FotoDoNovo* novo) {
  for (const QMetaObject::Connection& c : std::as_const(ligacoes_)) disconnect(c);
  ligacoes_.clear();
  novo_ = novo;
  if (!novo) return;
  ligacoes_ << connect(novo, &cadastro::FotoDoNovo::gravada, this, &Frmcapturafoto::gravado)
            << connect(novo, &cadastro::FotoDoNovo::esquecida, this, &Frmcapturafoto::abandonado);
}

void Frmcapturafoto::gravado(const QString& codigo) {
  segue(nullptr);
  separada_ = false;
  lblcodigo->setText(codigo);
  pequena_ = funcoesgerais::fotopequena(tipopessoa(), codigo);
  grande_ = funcoesgerais::fotogrande(tipopessoa(), codigo);
  // What the save wrote under the code, or nothing where it could not.
  funcoesgerais::mostrafoto(Image2, pequena_);
  if (!camera_ || congelado_) funcoesgerais::mostrafoto(picfoto, grande_);
}

void Frmcapturafoto::abandonado() {
  segue(nullptr);
  // Told from inside the record window's own step, perhaps its destruction:
  // the window goes once that step is over, and writes nothing meanwhile.
  QMetaObject::invokeMethod(
      this, []() { janelas::fecha(kNomeJanela); }, Qt::QueuedConnection);
}

QString Frmcapturafoto::alvo(bool grande) const {
  if (semregistro()) return QString();
  if (separada_) return tipopessoa() ? (grande ? grande_ : pequena_) : QString();
  return grande ? funcoesgerais::fotogrande(tipopessoa(), lblcodigo->text())
                : funcoesgerais::fotopequena(tipopessoa(), lblcodigo->text());
}

void Frmcapturafoto::desligacamera() { camera_.reset(); }

void Frmcapturafoto::criapasta(const QString& arquivo) const {
  // A new record's folder is its keeper's: made by it, and gone with the
  // record; made again here, nobody would remove it.
  if (!separada_) QDir().mkpath(QFileInfo(arquivo).absolutePath());
}

void Frmcapturafoto::cmdarquivo_Click() {
  protegido([this]() {
    desligacamera();
    webcamativa_ = false;
    Framecaptura->hide();
    const QString arquivo =
        plataforma().arquivoAbrir(QStringLiteral("Selecione a foto de identificação do funcionário"), QString(),
                                  QStringLiteral("JPG (*.jpg);;Bitmaps (*.bmp)"));
    if (!arquivo.isEmpty()) salvafotocapturada(arquivo);
  });
}

void Frmcapturafoto::cmdwebcam_Click() {
  protegido([this]() {
    webcamativa_ = true;
    desligacamera();
    quadro_ = QImage();
    congelado_ = false;
    // The camera's libraries are loaded the first time the webcam is asked for.
    auto* fabrica = modulos::interface<FabricaCamera>(QStringLiteral("parvela-camera"));
    std::unique_ptr<Camera> camera = fabrica ? fabrica->cria() : nullptr;
    const auto falha = [] { plataforma().mensagem(QStringLiteral("Erro inicializando Web Cam"), Icone::Exclamacao); };
    if (camera && camera->liga([this](const QImage& imagem) { quadrorecebido(imagem); }, falha))
      camera_ = std::move(camera);
    else falha();
    Framecaptura->show();
    cmdcapturar->setDefault(true);
    cmdcapturar->setFocus();
  });
}

void Frmcapturafoto::quadrorecebido(const QImage& imagem) {
  if (congelado_) return;
  quadro_ = imagem;
  picfoto->setPixmap(QPixmap::fromImage(imagem));
}

void Frmcapturafoto::cmdcapturar_Click() {
  protegido([this]() {
    // A client's frame passes through a private file: the operator's photo
    // name of the same code is never touched for a client.
    QTemporaryDir temporaria;
    const QString caminho = tipopessoa() == 1 ? alvo(true) : temporaria.filePath(QStringLiteral("captura.bmp"));
    congelado_ = true;
    if (!quadro_.isNull() && !caminho.isEmpty()) {
      if (tipopessoa() == 1) funcoesconexao::conferepasta();
      criapasta(caminho);
      quadro_.save(caminho, "BMP");
    }
    salvafotocapturada(caminho);
    Framecaptura->hide();
  });
}

void Frmcapturafoto::salvafotocapturada(const QString& arquivo) {
  protegido([this, arquivo]() {
    if (alvo(true).isEmpty() || alvo(false).isEmpty()) return;
    if (!webcamativa_ && funcoesgerais::arquivoexiste(alvo(true)) &&
        plataforma().pergunta(QStringLiteral("Já existe arquivo de foto gravado com este código , deseja apaga-lo?"),
                              Botoes::SimNao, Icone::Pergunta) != Resposta::Sim)
      return;
    // Asked again after the question: the record may have been stored or
    // given up while it was open.
    const QString grande = alvo(true);
    const QString pequena = alvo(false);
    if (grande.isEmpty() || pequena.isEmpty()) return;
    QImage origem;
    if (funcoesgerais::arquivoexiste(arquivo)) {
      QImageReader leitor(arquivo);
      leitor.setDecideFormatFromContent(true);
      origem = leitor.read();
    }
    // A file that holds no picture is as good as none: nothing is stored.
    if (origem.isNull()) {
      plataforma().mensagem(QStringLiteral("Foto não encontrada!"), Icone::Nenhum);
    } else {
      picfoto->setPixmap(QPixmap::fromImage(origem));
      Image2->setPixmap(QPixmap::fromImage(origem));
      const QImage imagempequena = desenha(origem, kPequena, QSize(kLarguraDesenhoPequena, kPequena.height()));
      const QImage imagemgrande = desenha(origem, kGrande, kGrande);
      // The photo belongs to the person of the folder this window was
      // loaded from: another folder's file of the same code is left alone.
      funcoesconexao::conferepasta();
      criapasta(grande);
      if (imagempequena.save(pequena, "BMP") && imagemgrande.save(grande, "BMP"))
        plataforma().mensagem(QStringLiteral("Foto Carregada com Sucesso!!!"), Icone::Informacao);
      else plataforma().mensagem(cadastro::textofotonaogravada(QFileInfo(grande).absolutePath()), Icone::Exclamacao);
    }
    // The camera stops after a capture.
    if (webcamativa_) desligacamera();
  });
}

void Frmcapturafoto::cmdexcluir_Click() {
  protegido([this]() {
    if (semregistro()) return;
    if (plataforma().pergunta(QStringLiteral("Deseja excluir a foto atual ?"), Botoes::SimNao, Icone::Pergunta) ==
        Resposta::Nao)
      return;
    funcoesconexao::conferepasta();
    for (const QString& f : {alvo(false), alvo(true)})
      if (!f.isEmpty()) QFile::remove(f);
    Image2->clear();
    picfoto->clear();
    plataforma().mensagem(QStringLiteral("Foto excluída com sucesso!"), Icone::Informacao);
  });
}

void Frmcapturafoto::Cmdparar_Click() {
  protegido([this]() {
    if (const int tipo = tipopessoa()) emit avisos().fotoalterada(tipo, lblcodigo->text());
  });
  janelas::fecha(kNomeJanela);
}
