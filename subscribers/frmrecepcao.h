#pragma once
// The reception window: recognises a client at the counter by fingerprint
// and hands the client's plate to the entry window. With the first reader
// it identifies each finger itself (manual mode) or runs the companion
// program and shows the clients it reports (automatic mode).
#include <QColor>
#include <QDateTime>
#include <QWidget>
#include <memory>

#include "subscribers/leitorsuprema.h"

class QFileSystemWatcher;
class QGroupBox;
class QLabel;
class QProcess;
class QProgressBar;
class QPushButton;
class QTimer;
class QTreeWidget;
class QuadroImagem;

// A signal light: a circle of one colour.
class Sinal : public QWidget {
 public:
  Sinal(const QColor& cor, QWidget* pai);
  QColor cor() const { return cor_; }
  void definecor(const QColor& c) {
    cor_ = c;
    update();
  }
  QSize sizeHint() const override { return QSize(28, 28); }
  QSize minimumSizeHint() const override { return QSize(28, 28); }

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  QColor cor_;
};

// What the reception's status line adds for a client whose stored plate the
// entry window's boxes cannot take (not 3 letters and 4 characters once
// written as typed, such as "DEF12345"): it names the plate and the client.
QString textoplacaforadaentrada(const QString& placa, const QString& codigo, const QString& nome);

class Frmrecepcao : public QWidget {
  Q_OBJECT
 public:
  Frmrecepcao();
  ~Frmrecepcao() override;

  void sair();
  void finalizasensorsuprema();
  void voltaveiculos();
  void confirmaentrada();
  void modosupremaautomatico();
  void identificarsuprema();
  bool clientelocalizado(const QString& codigo);
  void preenchejanelacomdadosclienteencontrado(const QString& codigo, const QString& placa);
  bool ExtractTemplateSuprema();
  void verificacoesveiculo();
  void inicializaleitorsuprema();
  void Timerprogressbar_Timer();
  void Timerlimpalocalizado_Timer();

  // The companion program started in automatic mode: the installed
  // tolvanesup beside this program, unless a test names another.
  static QString programaacompanhante();
  static void defineprogramaacompanhante(const QString& caminho);
  QProcess* acompanhante() const { return acompanhante_.get(); }

  QGroupBox* Frameprincipal;
  QGroupBox* Framelocalizado;
  QGroupBox* Frameveiculos;
  QGroupBox* Framestatus;
  QLabel* lblcodigo;
  QLabel* lblnome;
  QLabel* lblplaca;
  QLabel* picfoto;
  QLabel* lblstatus;
  QLabel* lblrelogio;
  QLabel* lblnumleitor;
  QTreeWidget* listaveiculos;
  QPushButton* Cmdvoltar;
  QPushButton* comdconfirmaentrada;
  QPushButton* cmdiniciasuprema;
  QPushButton* cmdcancelar;
  QPushButton* Cmdparar;
  QuadroImagem* pbImageFrame;
  Sinal* sinalverde;
  Sinal* sinalvermelho;
  Sinal* sinalamarelo;
  QProgressBar* drawfield1;
  QTimer* tempohora;
  QTimer* Timerlimpalocalizado;
  QTimer* tempoiniciasuprema;
  QTimer* Timerprogressbar;

 protected:
  void showEvent(QShowEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;

 private:
  void montajanela();
  void carrega();
  bool suprema() const;
  bool manual() const;
  void restaura();
  void apagasinais();
  void paraacompanhante();
  void vigiaresultado();
  void fimidentificacao(leitorsuprema::LeitorSuprema::Resultado r, const QString& usuario, const QString& descricao);
  void cancelaleitura();
  void vigiapasta();
  // True while the keyboard focus is in this window.
  bool temfoco() const;
  // Hands the plate waiting in pendente_ to the entry window, once no
  // confirmation of an entry is under way there.
  void entregaplaca();
  // Takes back from the entry window the plate handed to it, while it still
  // holds that write untouched and unconfirmed; a plate waiting to be handed
  // on is dropped.
  void retiraplaca();

  leitorsuprema::LeitorSuprema leitor_;
  std::unique_ptr<QProcess> acompanhante_;
  QTimer* vigia_ = nullptr;
  QTimer* esperaentrada_ = nullptr;
  QString pendente_;  // the plate of the last touch, until the entry window takes it
  quint64 entregue_ = 0;  // the entry window's mark of the plate last handed to it
  QFileSystemWatcher* observador_ = nullptr;
  QDateTime ultimoresultado_;
  QString ultimostatus_;
  QPushButton* cancelar_ = nullptr;
  int posicao_ = 0;
  bool sobe_ = false;
  bool carregada_ = false;
  bool iniciado_ = false;
  bool saiu_ = false;
  bool ocupado_ = false;
};
