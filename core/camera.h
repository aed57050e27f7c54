#pragma once
// The webcam, as the photo window uses it. Qt Multimedia and what it brings
// (the sound server's and the codecs' libraries) are loaded only when the
// operator first asks for the webcam: the camera lives in a plug-in beside
// the program (clients/modulocamera.cpp), reached through modulos::interface.
#include <QImage>
#include <QObject>
#include <functional>
#include <memory>

class Camera {
 public:
  virtual ~Camera() = default;
  // Starts the default camera. quadro hears each frame and falha an error
  // of the camera, both in the thread that called liga. False when the
  // machine has no camera.
  virtual bool liga(std::function<void(const QImage&)> quadro, std::function<void()> falha) = 0;
};

class FabricaCamera {
 public:
  virtual ~FabricaCamera() = default;
  virtual std::unique_ptr<Camera> cria() = 0;
};

#define FabricaCamera_iid "br.com.parvela.FabricaCamera/1"
Q_DECLARE_INTERFACE(FabricaCamera, FabricaCamera_iid)
