#pragma once
#include <QWidget>

class QGroupBox;
class QLabel;

// Product name and version; a double click on the frame closes it.
class FrmAbout : public QWidget {
  Q_OBJECT
 public:
  FrmAbout();
  QGroupBox* Frameprincipal;
  QLabel* Label9;
  QLabel* lblVersion;

  // "2.03.0014" -> "2.3.14": each number without leading zeros.
  static QString textoversao(int maior, int menor, int revisao);

 protected:
  bool eventFilter(QObject* alvo, QEvent* evento) override;
};

FrmAbout* frmAbout();
