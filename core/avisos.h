#pragma once
// Notices one window gives and others follow, so that no window reaches into
// another's widgets: the window that changes something says so here, and the
// windows that show it connect to the notice and update themselves.
#include <QObject>
#include <QString>

class Avisos : public QObject {
  Q_OBJECT
 signals:
  // The settings window saved the system face (options, ports, positions).
  void configuracoessalvas();
  // The logo setting (caminhologo) changed: a new picture, or none.
  void logoalterado();
  // The settings window closed: the yard panel shows again.
  void configuracoesfechadas();
  // An operator signed in; nivel is the level as the panel writes it.
  void operadoralterado(const QString& codigo, const QString& nome, const QString& nivel);
  // The cash box was opened or closed: the main window's status follows.
  void estadocaixaalterado(bool fechado);
  // This program stored (or reversed) a movement of the cash box, after its
  // commit: an opening, an injection, a withdrawal, a paid exit or a monthly
  // payment. The cash box window shows the box as stored now.
  void movimentocaixagravado();
  // The photo window kept a new photo (or removed it) for that person; tipo
  // as JanelaCapturaFoto: 1 operator, 2 client.
  void fotoalterada(int tipo, const QString& codigo);
  // The data folder changed and the other windows were closed: the main
  // window loads again what it shows from the new folder.
  void pastatrocada();
};

// The program's one notice board; it holds no state.
Avisos& avisos();
