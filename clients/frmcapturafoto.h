#pragma once
// The identification photo of an operator or a client, from a picture file
// or a webcam, stored in two sizes in the photo folder, or for a record not
// saved yet where its window keeps it until the save (FotoPessoa::separada,
// cadastro::FotoDoNovo). Opened only through
// funcoesgerais::abrecapturafoto, which prepares it (JanelaCapturaFoto) for
// the person: the caller's name, the person's code and name go into
// txtnomeform, lblcodigo and lblnome. A kept photo is announced with
// avisos().fotoalterada, which the operator and client windows follow.
#include <QImage>
#include <QList>
#include <QMetaObject>
#include <QPointer>
#include <QWidget>
#include <memory>

#include "core/consultas.h"
#include "core/fotodonovo.h"

class Camera;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

class Frmcapturafoto : public QWidget, public JanelaCapturaFoto {
  Q_OBJECT
  Q_INTERFACES(JanelaCapturaFoto)
 public:
  Frmcapturafoto();
  ~Frmcapturafoto() override;

  // Shows the person and both stored photos (none for another kind).
  void preparafoto(const FotoPessoa& pessoa) override;

  QLineEdit* txtnomeform;
  QGroupBox* Frame3;
  QLabel* lblcodigo;
  QLabel* lblnome;
  QWidget* picfoto2;
  QLabel* picfoto;
  QWidget* Picture2;
  QLabel* Image2;
  QPushButton* cmdarquivo;
  QPushButton* cmdwebcam;
  QGroupBox* Framecaptura;
  QPushButton* cmdcapturar;
  QPushButton* cmdexcluir;
  QPushButton* Cmdparar;

  // Stores the picture of arquivo as the person's large and small photos.
  void salvafotocapturada(const QString& arquivo);

  void cmdarquivo_Click();
  void cmdwebcam_Click();
  void cmdcapturar_Click();
  void cmdexcluir_Click();
  void Cmdparar_Click();

  bool webcamativa() const { return webcamativa_; }

  // The sizes of the stored photos, in pixels, and the width the small
  // photo's picture is stretched to (its right edge falls outside).
  static const QSize kGrande;
  static const QSize kPequena;
  static const int kLarguraDesenhoPequena;

 private:
  void montajanela();
  void desligacamera();
  // The folder of a photo file about to be written, made where it is missing.
  void criapasta(const QString& arquivo) const;
  void quadrorecebido(const QImage& imagem);
  // 1 operator, 2 client, 0 any other caller.
  int tipopessoa() const;

  // The new record this window takes the photo of, until it is stored or
  // given up; none for a stored record.
  void segue(cadastro::FotoDoNovo* novo);
  void gravado(const QString& codigo);
  void abandonado();
  // A new record's window that has let it go: nothing is written any more.
  bool semregistro() const { return separada_ && !novo_; }

  // The person's photo file, large or small: the stored one of lblcodigo,
  // or for a new record the file it keeps apart until its save.
  QString alvo(bool grande) const;

  int tipo_ = 0;
  bool separada_ = false;
  QPointer<cadastro::FotoDoNovo> novo_;
  QList<QMetaObject::Connection> ligacoes_;
  QString pequena_, grande_;
  bool webcamativa_ = false;
  bool congelado_ = false;
  QImage quadro_;
  std::unique_ptr<Camera> camera_;
};
