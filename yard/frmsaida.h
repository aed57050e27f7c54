#pragma once
// The exit window: the operator types a plate (or it comes from the yard
// list, the entry window or an external code); the window shows the stay and
// the amount due, takes the amount received, shows the change and registers
// the exit. Its exit half also serves the single entry-and-exit window, under
// the names that window gives its controls.
#include <QDateTime>
#include <QObject>
#include <QWidget>
#include <array>
#include <functional>
#include <optional>

#include "core/dinheiro.h"
#include "yard/funcoesentrada.h"

#include "core/consultas.h"
#include "core/janelas.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

class MetadeSaida : public QObject, public DetalhesSaida {
  Q_OBJECT
 public:
  // The names that differ between the two windows.
  struct Nomes {
    int placa = 0;  // index of the letters box: txtplaca_<placa> and _<placa + 1>
    QString Frameencontrado = QStringLiteral("Frameencontrado");
    QString cmdreceber = QStringLiteral("cmdreceber");
    QString cmdcontroladispositivo = QStringLiteral("cmdcontroladispositivo");
    QString lblveiculo = QStringLiteral("lblveiculo");
    QString lblnomecliente = QStringLiteral("lblnomecliente");
  };
  // The controls are made here with janela as their parent; the window
  // places them in its layouts.
  MetadeSaida(QWidget* janela, const Nomes& nomes);

  QWidget* janela;
  std::array<QLineEdit*, 2> txtplaca{};
  QGroupBox* Frameencontrado = nullptr;
  QLabel* lblhorasaida0 = nullptr;    // lblhorasaida_0, the clock
  QLabel* lblhorasaida2 = nullptr;    // lblhorasaida_2, "VEÍCULO ENCONTRADO!"
  QLabel* lblhoraentrada0 = nullptr;  // lblhoraentrada_0
  QLabel* lbltipo = nullptr;
  QPushButton* cmdinterroga = nullptr;
  QLabel* lblValor = nullptr;
  QLineEdit* txtvalor = nullptr;
  QLabel* lbltroco = nullptr;
  QGroupBox* Framerecebimento = nullptr;
  QComboBox* combo1 = nullptr;  // combo_1, the payment kind
  QPushButton* cmdreceber = nullptr;
  QPushButton* cmdlercodigoexterno = nullptr;
  QPushButton* cmdalteravalor = nullptr;
  QPushButton* cmdcontroladispositivo = nullptr;
  // The details panel.
  QGroupBox* framedados = nullptr;
  QLabel* lblcodigorecibo = nullptr;
  QLabel* lblplaca = nullptr;
  QLabel* lblveiculo = nullptr;
  QLabel* lbldataentrada = nullptr;
  QLabel* lblhoraentrada11 = nullptr;  // lblhoraentrada_11
  QLabel* lbldatasaida = nullptr;
  QLabel* lblhorasaida3 = nullptr;  // lblhorasaida_3
  QLabel* lblsinal = nullptr;
  QLabel* lbltempo = nullptr;
  QLabel* lbltotal = nullptr;
  QLabel* lblnomecliente = nullptr;
  QPushButton* cmdvolta = nullptr;
  // The exit window's type list, which carries the type name into lbltipo;
  // the single window has none.
  QComboBox* Combotipo = nullptr;

  // The entry's date in the details panel, written by the stay routines.
  void mostradataentrada(const QString& data) override;

  // Where the windows differ.
  // A plate not in the yard at the confirmation, one the boxes take as it
  // is (placa::cabenascaixas); unset, or any other plate: the exit window's
  // message.
  std::function<void()> naoencontrado;
  // The window's own clearing (the single window clears both halves).
  std::function<void()> limpajanela;
  // Where the focus goes after an exit or a declined confirmation.
  std::function<void()> focofinal;
  // Whether the external-code button becomes the default button at each
  // clearing (and hands it back when it loses the focus).
  bool padraocodigoexterno = true;
  // Makes a button the window's default button.
  std::function<void(QPushButton*)> definepadrao;

  // The load's steps for this half (payment kinds, buttons by the options).
  void carrega();
  // The kinds of receipt as the small list holds them now, the one chosen
  // kept by its code.
  void relelistas();
  void relogio();
  // The half's clearing: plate boxes (each running the lookup), receipt
  // code, amounts, colours, found panel.
  void limpa();
  // Fills the details panel's labels from what the lookup found.
  void preenchedados();
  // Registers the exit; true when one was stored.
  bool confirmasaida();
  // The external-code button's search; true when an open entry was found
  // and shown: the ticket's own entry row (carregalinha), never the first
  // of its code.
  bool lercodigoexterno();
  // Shows the open entry a row shows (its code and the plate, time and date
  // listed): a row of the yard list, the entry a plate or a ticket found;
  // the exit then closes that entry alone, never another of its code.
  // False, with a message, when no entry is in the yard as the row shows it.
  bool carregalinha(const EntradaMostrada& linha);

  QString placa() const;
  QString placamostrada() const;
  // The summary the confirmation asks about.
  QString resumo(const QString& veiculo, const QString& horaentrada, const QString& horasaida,
                 const QString& valorsaida) const;

 protected:
  bool eventFilter(QObject* alvo, QEvent* e) override;

 private:
  // Works the amount due out again for the exit time the confirmation will
  // store (momento receives it). False when the amount changed: the window
  // then shows the new amount and the operator confirms again.
  bool conferedevido(QDateTime& momento);
  // The open entry the lookup found, read once; what the window shows of
  // it and the amount due come from it.
  std::optional<funcoesentrada::Entrada> entrada_;
  // What the lookup worked out (unset while no vehicle is found); an amount
  // changed by hand differs from it and is not worked out again.
  std::optional<Dinheiro> valorcalculado_;
  int tipo_ = 0;

  void consultaplaca(int indice);
  // The found state for entrada_, and the state of no vehicle found.
  void mostraentrada();
  void semveiculo();
  // An entry handed on or shown that is not open (texto says so): the half
  // is cleared to its empty plate boxes, the focus in the letters box, and
  // the entry's row leaves the yard list.
  void foradopatio(const QString& codigo, const QString& texto);
  // The same for the entry a row showed or a plate found, which is no longer
  // in the yard as shown (s): its row leaves the list, or the list is read
  // again when another counter changed the entry.
  void naomostrada(const EntradaMostrada& linha, funcoesentrada::Situacao s, const QString& texto);
  // The entry the exit closes alone (the row shown, found by its plate or
  // its ticket), set whenever entrada_ is.
  std::optional<EntradaMostrada> mostrada_;
  // Set while carregalinha writes the entry's plate: the boxes' own lookup
  // by plate does not run then.
  bool carregando_ = false;
  // The stay of the entry shown could not be worked out (its date or time
  // cannot be read): the amount due is the operator's to type.
  bool semcalculo_ = false;
  static QString textosemcalculo(const funcoesentrada::Entrada& e);
  // Asks the operator for the amount due; true when one the cash box takes
  // was typed (it is then the amount due).
  bool pedevalor();
  void txtvalor_Change();
  void cmdreceber_Click();
  void cmdalteravalor_Click();
  void pintaplaca(bool encontrada);
};

// What the exit window offers the windows that hand it an entry: called by
// type, so that a rename fails at build time.
class JanelaSaida {
 public:
  virtual ~JanelaSaida() = default;
  // The exit of the entry a row of the yard list shows
  // (MetadeSaida::carregalinha).
  virtual void saidadalinha(const EntradaMostrada& linha) = 0;
};
#define JanelaSaida_iid "parvela.JanelaSaida"
Q_DECLARE_INTERFACE(JanelaSaida, JanelaSaida_iid)

class Frmsaida : public QWidget, public JanelaSaida, public JanelaRelida {
  Q_OBJECT
  Q_INTERFACES(JanelaSaida JanelaRelida)
 public:
  Frmsaida();

  // Brought back by its menu: the kinds of receipt read again, the one
  // chosen kept.
  void relelistas() override;

  QGroupBox* Frameprincipal = nullptr;
  QGroupBox* frameprincipal2 = nullptr;
  QComboBox* Combotipo = nullptr;
  QPushButton* cmdsair = nullptr;
  QTimer* timarhora = nullptr;
  MetadeSaida* saida = nullptr;

  // Clears the window for the next vehicle.
  Q_INVOKABLE void limpaplaca();
  void saidadalinha(const EntradaMostrada& linha) override;

 protected:
  void keyPressEvent(QKeyEvent* e) override;

 private:
  void cmdinterroga_Click();
  void cmdvolta_Click();
  QPushButton* padrao_ = nullptr;
  QPushButton* cancela_ = nullptr;
};

// The names of the vehicle types by their code as the exit shows them, in
// rental mode too; "" for any other code.
QString nometiposaida(int codigo);

// Shows the exit window (by its name, as the main window's commands open
// it) with the entry a row shows (carregalinha): the yard list's
// "Efetuar Saída", its double click and Enter on it, and the entry window's
// offer of the entry its plate or its ticket found.
void abresaidadalinha(const EntradaMostrada& linha);

// The exit as the counter makes it, of the entry a row showed or its plate
// or ticket found: stored (funcoessaida::registrasaida of the row: only that
// entry is finished), then the exit receipt of that entry and its own exit
// row by the receipt policy (tempototal receives the stay it printed), in a
// guard of its own: what it meets after the commit is told and the exit
// stays told as stored. Then its row, and no other, leaves the yard list.
// True when the exit was stored now; false when its exit row was stored
// before and the entry was only finished (no receipt). Throws as
// registrasaida does.
bool concluisaida(const EntradaMostrada& linha, const QString& placa, const Dinheiro& valor, const QString& pagamento,
                  QString& tempototal, const QDateTime& momento = QDateTime());
