#pragma once
// The companion's one window, never shown: it identifies fingers in an
// endless cycle driven by two timers and reports through the hand-over
// files until it finds the stop file.
#include <QLabel>
#include <QLockFile>
#include <QTimer>
#include <QWidget>
#include <memory>

#include "subscribers/leitorsuprema.h"

class QuadroImagem;

namespace tolvanesup {

// The companion's own services: its folder, file test and database.
namespace funcoessuprema {
// The folder of every companion file, with its final separator.
QString retornacaminhoimpressao();
// True when the file is there and not empty; any error gives false.
bool verificaarquivo(const QString& caminho);
}  // namespace funcoessuprema

class Frmprincipal : public QWidget {
  Q_OBJECT

 public:
  Frmprincipal();
  ~Frmprincipal() override;

  // Answers false when another companion holds the folder's lock: this one
  // then ends without a word.
  bool instanciaunica();
  void inicializaleitorsuprema();
  void finalizasensorsuprema();
  void identificarsuprema();

  // Shows texto, obeys a stop file and passes texto on to the status file.
  void escrevestatus(const QString& texto);
  // False saves the still picture to pictmp.jpg; true deletes that file.
  bool salvaimagemimpressao(bool apagar);

  QLabel* lblstatus;
  QuadroImagem* pbImageFrame;
  QLabel* pic2;
  QTimer* reiniciasuprema;
  QTimer* reiniciasuprema2;

 private:
  // Ends the process at once: the operating system releases the reader.
  [[noreturn]] void encerra();
  bool paradapedida();
  void reiniciasuprema_Timer();
  void reiniciasuprema2_Timer();

  leitorsuprema::LeitorSuprema leitor_;
  std::unique_ptr<QLockFile> trava_;
  bool emciclo_ = false;
};

}  // namespace tolvanesup
