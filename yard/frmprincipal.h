#pragma once
// The main window: menus, the big entry and exit buttons, the live list of
// the yard and the status bar. Other windows reach its members by name.
#include <QMainWindow>

class QComboBox;
class QLabel;
class QMdiArea;
class QPushButton;
class QStatusBar;
class QTreeWidget;
class QWidget;

class Frmprincipal : public QMainWindow {
  Q_OBJECT
 public:
  Frmprincipal();

  QMdiArea* areamdi = nullptr;
  // Button bar at the left; child windows hide it while they are open.
  QWidget* picbotoes = nullptr;
  QWidget* frameprincipal2 = nullptr;
  QPushButton* cmdentrada = nullptr;
  QPushButton* cmdsaida = nullptr;
  // Background picture: the logo named by caminhologo.
  QLabel* fundologo = nullptr;
  QComboBox* comboportaserial = nullptr;
  // Hidden list of the signed-in operator's permissions: item 0 holds the
  // code, item n permission n, ticked when granted.
  QTreeWidget* listapermissao = nullptr;
  // The vehicles in the yard.
  QTreeWidget* listatemporeal = nullptr;
  QStatusBar* barrastatus = nullptr;
  // Panels of the status bar: 1 the clock, 2 the cash-box state, 3 the operator.
  QLabel* painelrelogio = nullptr;
  QLabel* painelcaixa = nullptr;
  QLabel* paineloperador = nullptr;

  // Set while the operator is being changed: closing then shows the
  // sign-in again instead of ending the program.
  bool trocandooperador = false;
};

// The main window's single instance.
Frmprincipal* frmprincipal();
// The instance only when it is open now.
Frmprincipal* frmprincipalaberto();
