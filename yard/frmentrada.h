#pragma once
// The entry window: the operator types a plate, sees what the program knows
// of the vehicle, and stores its entry (receipt, gate, yard list). Its entry
// half (plate boxes, found panel, type, deposit, quick registration) also
// serves the single entry-and-exit window, so it lives in a class of its own
// that both windows hold and lay out.
#include <QList>
#include <QObject>
#include <QWidget>
#include <array>
#include <functional>
#include <optional>

#include "core/consultas.h"
#include "core/janelas.h"
#include "core/plataforma.h"

class QCheckBox;
class QFont;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

class MetadeEntrada : public QObject {
  Q_OBJECT
 public:
  // The controls are made here with janela as their parent; the window
  // places them in its layouts.
  explicit MetadeEntrada(QWidget* janela);

  QWidget* janela;
  std::array<QLineEdit*, 2> txtplaca{};
  QGroupBox* Frameentrada = nullptr;
  QGroupBox* Frameencontrado = nullptr;
  QLabel* lblveiculo = nullptr;
  QGroupBox* Framecliente = nullptr;
  QLabel* lblcodigocliente = nullptr;
  QLabel* lblnomecliente = nullptr;
  QGroupBox* Frameselecionatipo = nullptr;
  QComboBox* Combotipo = nullptr;
  QGroupBox* Framesinal = nullptr;
  QLineEdit* txtsinal = nullptr;
  QLabel* lblhora = nullptr;
  QLabel* lblsegundos = nullptr;
  QPushButton* cmdreceber = nullptr;
  QPushButton* cmdcontroladispositivo = nullptr;
  QPushButton* cmdcadastrorapido = nullptr;
  QGroupBox* Framecadastroveiculos = nullptr;
  QComboBox* combo0 = nullptr;  // combo_0, the manufacturer
  QLineEdit* txtmarca = nullptr;
  QLineEdit* txtcor = nullptr;
  QCheckBox* chkemitedadosveiculo = nullptr;
  QPushButton* cmdsalvar = nullptr;
  QPushButton* cmdcancelacadentrada = nullptr;

  // Where the windows differ.
  // The button Enter presses on the question for a plate already in the yard.
  Resposta padraonopatio = Resposta::Nao;
  // Takes the open entry the plate or the ticket found to its exit: the
  // entry window opens the exit window on it, the single window its own exit
  // half. Its exit charges and closes that entry alone, never the first of
  // its code, which an older folder may share with another car's entry.
  std::function<void(const EntradaMostrada& entrada)> levaentradaasaida;
  // The window's own clearing (the single window clears both halves).
  std::function<void()> limpajanela;
  // The window's default and cancel buttons (nullptr leaves one as it is).
  std::function<void(QPushButton* padrao, QPushButton* cancela)> definebotoes;
  QPushButton* cmdsairjanela = nullptr;

  // The load's steps for this half, after the window's first clearing.
  void carrega();
  // The manufacturers of the quick registration as the small list holds
  // them now, the one chosen kept by its code.
  void relelistas();
  // The clock labels.
  void relogio();
  // The found panel's labels take one line of their font whether they hold
  // a text or none, so that the panel keeps its height from one vehicle to
  // the next; called once the window has set its fonts.
  void fixaalturas();
  // The half's clearing: clock, plate boxes (each running the lookup),
  // quick-registration boxes, found panel, deposit, the client-search flag.
  void limpa();
  // Registers the entry from the half's contents; true when one was stored.
  bool confirmaentrada();
  // True while confirmaentrada runs.
  bool confirmando() const { return confirmando_; }
  // How many times the operator has confirmed what the half holds, whatever
  // came of it.
  quint64 confirmacoes() const { return confirmacoes_; }

  // The stored plate and the shown plate of the boxes.
  QString placa() const;
  QString placamostrada() const;
  // The type code of the item chosen in Combotipo; "" for none.
  QString tipoescolhido() const;
  // Selects in Combotipo the item of that type code.
  void selecionatipo(const QString& codigo);

 protected:
  bool eventFilter(QObject* alvo, QEvent* e) override;

 private:
  void consultaplaca(int indice);
  void cmdreceber_Click();
  void cmdcadastrorapido_Click();
  void cmdcancelacadentrada_Click();
  void cmdsalvar_Click();
  void fechacadastro();
  void imprimerecibo(const QString& codigo, bool dadosveiculo, bool mensalista);
  bool confirmando_ = false;
  quint64 confirmacoes_ = 0;
};

class Frmentrada : public QWidget, public JanelaEntrada, public JanelaRelida {
  Q_OBJECT
  Q_INTERFACES(JanelaEntrada JanelaRelida)
 public:
  Frmentrada();
  ~Frmentrada() override;

  // Brought back by its menu: the manufacturers read again, what the
  // operator typed or chose kept.
  void relelistas() override;

  QGroupBox* Frameprincipal = nullptr;
  QPushButton* cmdsair = nullptr;
  QTimer* timarhora = nullptr;
  MetadeEntrada* entrada = nullptr;

  // Registers the entry from the window's contents.
  Q_INVOKABLE void confirmaentrada();
  // Clears the window for the next vehicle.
  Q_INVOKABLE void limpaplaca() override;
  // The reception window's hand-off: cleared, then the plate typed in.
  quint64 escreveplaca(const QString& placa) override;
  bool placaescrita(quint64 marca) const override;
  bool confirmando() const override { return entrada->confirmando(); }

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  void closeEvent(QCloseEvent* e) override;

 private:
  void definebotoes(QPushButton* padrao, QPushButton* cancela);
  QPushButton* padrao_ = nullptr;
  QPushButton* cancela_ = nullptr;
  // The mark of the plate the reception handed on, while the boxes hold it
  // untouched; 0 once the operator types, confirms or anything else writes.
  quint64 entregue_ = 0;
  quint64 confirmacaodaentrega_ = 0;
  bool escrevendo_ = false;
};

// A plate box txtplaca_<indice>: three letters (even index) or four
// characters (odd), in capitals as they are typed or written.
// It selects its text when the focus comes into it (selecionaaofocar,
// yard/caixasbalcao.h).
QLineEdit* caixaplaca(int indice, QWidget* pai);
QFont fonteplaca();
// Enter presses the default button (a focused button answers it itself) and
// Esc the cancel button, as in a dialog; true when the key was taken.
bool teclabotoes(QWidget* janela, QKeyEvent* e, QPushButton* padrao, QPushButton* cancela);
// Makes padrao the button drawn as default, the old one plain.
void trocapadrao(QPushButton*& atual, QPushButton* novo);
// The window keeps the control that has its focus while its MDI frame
// changes state (maximised, put back) as another window comes or goes, so
// that it comes back to the operator with the control the operator left;
// but when it comes back with the focus in one of its plate boxes (letters
// box, other box), the focus goes to that plate's letters box, its text
// selected, so that a plate typed at once replaces the one left there.
void guardafoco(QWidget* janela, const QList<std::array<QLineEdit*, 2>>& placas);
// The client panel of a counter window (the entry or the entry-and-exit
// window): the code, the client's name and the frame shown. Receives the
// client chosen in the search or registered on the spot; nothing when the
// window is gone. The name is the one given (the row chosen, of twins under
// one code the one chosen), else the client's of that code.
void painelcliente(QWidget* balcao, const QString& codigo, const std::optional<QString>& nome = std::nullopt);
