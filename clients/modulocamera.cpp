// The webcam plug-in: the only code of the program that links Qt Multimedia.
// Loaded by the photo window the first time the webcam is asked for.
#include <QCamera>
#include <QMediaCaptureSession>
#include <QMediaDevices>
#include <QVideoFrame>
#include <QVideoSink>
#include <QtPlugin>

#include "core/camera.h"

namespace {

class CameraQt : public Camera {
 public:
  ~CameraQt() override {
    if (camera_) camera_->stop();
    delete sessao_;
    delete camera_;
    delete saida_;
  }

  bool liga(std::function<void(const QImage&)> quadro, std::function<void()> falha) override {
    const QCameraDevice dispositivo = QMediaDevices::defaultVideoInput();
    if (dispositivo.isNull()) return false;
    camera_ = new QCamera(dispositivo);
    sessao_ = new QMediaCaptureSession;
    saida_ = new QVideoSink;
    sessao_->setCamera(camera_);
    sessao_->setVideoSink(saida_);
    // The sink and the camera live in the caller's thread: what they report
    // reaches the caller there.
    QObject::connect(saida_, &QVideoSink::videoFrameChanged, saida_, [quadro](const QVideoFrame& q) {
      const QImage imagem = q.toImage();
      if (!imagem.isNull()) quadro(imagem);
    });
    QObject::connect(camera_, &QCamera::errorOccurred, camera_, [falha](QCamera::Error erro, const QString&) {
      if (erro != QCamera::NoError) falha();
    });
    camera_->start();
    return true;
  }

 private:
  QCamera* camera_ = nullptr;
  QMediaCaptureSession* sessao_ = nullptr;
  QVideoSink* saida_ = nullptr;
};

}  // namespace

class ModuloCamera : public QObject, public FabricaCamera {
  Q_OBJECT
  Q_PLUGIN_METADATA(IID FabricaCamera_iid)
  Q_INTERFACES(FabricaCamera)
 public:
  std::unique_ptr<Camera> cria() override { return std::make_unique<CameraQt>(); }
};

#include "modulocamera.moc"
