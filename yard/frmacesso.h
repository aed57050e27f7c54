#pragma once
// The single entry-and-exit window: the entry half on the left, the exit
// half in the middle, each with its own plate boxes (0 and 1, 2 and 3), and
// a column of buttons on the right that serves both. A plate goes from one
// half to the other when the operator accepts the window's offer.
#include <QWidget>

#include "core/janelas.h"

class QGroupBox;
class QPushButton;
class QTimer;
class MetadeEntrada;
class MetadeSaida;

class Frmacesso : public QWidget, public JanelaRelida {
  Q_OBJECT
  Q_INTERFACES(JanelaRelida)
 public:
  Frmacesso();
  ~Frmacesso() override;

  // Brought back by its menu: the lists of both halves read again, what
  // the operator typed or chose kept.
  void relelistas() override;

  QGroupBox* Frameprincipal = nullptr;
  QGroupBox* Frametelaentrada = nullptr;
  QGroupBox* frameprincipal2 = nullptr;
  QPushButton* cmdlimpatela = nullptr;
  QPushButton* cmdsair = nullptr;
  QTimer* timarhora = nullptr;
  MetadeEntrada* entrada = nullptr;
  MetadeSaida* saida = nullptr;

  // Registers the entry typed in the entry half.
  Q_INVOKABLE void confirmaentrada();
  // Clears both halves.
  Q_INVOKABLE void limpaplaca();
  // Closes the details panel and shows the two halves again.
  Q_INVOKABLE void voltadados();

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  bool eventFilter(QObject* alvo, QEvent* e) override;

 private:
  void cmdinterroga_Click();
  void cmdlimpatela_Click();
  void cmdlercodigoexterno_Click();
  void relogio();
  QPushButton* padrao_ = nullptr;
  QPushButton* cancela_ = nullptr;
};
