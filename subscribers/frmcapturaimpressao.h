#pragma once
// Enrolment of one finger of a client or an operator on the fingerprint
// reader: the finger is chosen on a picture of the hands, read, and its
// template stored under the person's code.
#include <QWidget>

#include "core/consultas.h"
#include "subscribers/leitorsuprema.h"

class QGroupBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;
class QToolButton;
class QuadroImagem;

class Frmcapturaimpressao : public QWidget, public JanelaCapturaImpressao {
  Q_OBJECT
  Q_INTERFACES(JanelaCapturaImpressao)
 public:
  Frmcapturaimpressao();
  ~Frmcapturaimpressao() override;

  // The person whose finger is enrolled: lblnome, lblcodigo and whether the
  // code is an operator's (kept in the "operador" property).
  void preparacaptura(const QString& nome, const QString& codigo, bool operador) override;

  void framespadraocapturaimpressao();
  void sair();
  void finalizasensorsuprema();
  bool ExtractTemplateSuprema();
  void inicializaleitorsuprema();
  void selecionadedo();
  void capturaimpressaosuprema();

  QGroupBox* Frameprincipal;
  QGroupBox* Framecomandos;
  QGroupBox* Framenomecodigo;
  QGroupBox* Framestatus;
  QGroupBox* frameselecionadedo;
  QGroupBox* Framesuprema;
  QPushButton* cmdcapturar;
  QPushButton* cmdcancelar;
  QPushButton* cmdsair;
  QToolButton* cmddedo[10];
  QLabel* lblcodigo;
  QLabel* lblnome;
  QLabel* lblstatus;
  QLabel* lbltoques;
  QLabel* lbl;
  QLabel* lblrecomendado;
  QLabel* imgseta;
  QLabel* lbllogoproduto;
  QLabel* Label14;
  QLineEdit* txtqualdedo;
  QuadroImagem* pbImageFrame;
  QTimer* temposuprema;

 protected:
  void showEvent(QShowEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void montajanela();
  void cmddedo_Click(int indice);
  void cmddedo_MouseMove(int indice);
  void fimcaptura(int status, const QByteArray& modelo, int tamanho);
  void armazena();
  // A client's code that the prints' store would read as an operator's id:
  // told, and true; no finger is read or stored for it.
  bool codigorecusado();
  static QString pessoa(const QString& usuario);
  bool teclanodedo(int indice, QKeyEvent* e);
  void mostradados(bool visivel);
  bool suprema() const;

  leitorsuprema::LeitorSuprema leitor_;
  QWidget* dados_ = nullptr;
  QByteArray modelo_;
  int tamanho_ = 0;
  bool iniciado_ = false;
  bool saiu_ = false;
  bool ocupado_ = false;  // the reader is being started or a template stored
};
