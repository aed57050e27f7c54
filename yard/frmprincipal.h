#pragma once
// The main window: menus, the big entry and exit buttons, the live list of
// the yard, the status bar with the clock, the cash-box state and the
// operator, and the controls of the gate relay. Other windows reach its
// members by name.
#include <QHash>
#include <QMainWindow>
#include <functional>
#include <optional>

#include "core/consultas.h"

class QAction;
class QComboBox;
class QGroupBox;
class QLabel;
class QMdiArea;
class QMenu;
class QPushButton;
class QStatusBar;
class QTimer;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;
class Indicador;
class PortaSerial;

class Frmprincipal : public QMainWindow {
  Q_OBJECT
 public:
  Frmprincipal();
  ~Frmprincipal() override;

  QMdiArea* areamdi = nullptr;
  // Fills the work area and holds everything below; the windows opened from
  // here hide it while they work and show it again when they close.
  QWidget* picbotoes = nullptr;
  // Background picture: the logo named by caminhologo, else the built-in one.
  QLabel* fundologo = nullptr;
  // The panel of the two big buttons.
  QWidget* frameprincipal2 = nullptr;
  QPushButton* cmdentrada = nullptr;
  QPushButton* cmdsaida = nullptr;
  // The yard-list panel and its controls.
  QGroupBox* Frameprincipal = nullptr;
  QLabel* lbltemporeal = nullptr;
  QLabel* Image1 = nullptr;
  QTreeWidget* listatemporeal = nullptr;
  QPushButton* cmdrealizasaida = nullptr;
  QPushButton* cmdeditaceiculo = nullptr;
  QPushButton* Cmdvoltar = nullptr;
  QPushButton* cmdmudacarro = nullptr;
  // Hidden list of the signed-in operator's permissions: item 0 holds the
  // code, item n permission n, ticked when granted.
  QTreeWidget* listapermissao = nullptr;
  // The gate relay: its port, the hidden port list, the indicator and the
  // switch-off timer.
  PortaSerial* MSComm1 = nullptr;
  QComboBox* comboportaserial = nullptr;
  Indicador* status = nullptr;
  QTimer* tempodesligadispositivo = nullptr;
  QTimer* tempohora = nullptr;
  // Panels of the status bar: 1 the clock, 2 the cash-box state, 3 the operator.
  QStatusBar* barrastatus = nullptr;
  QLabel* painelrelogio = nullptr;
  QLabel* painelcaixa = nullptr;
  QLabel* paineloperador = nullptr;

  // Set while the operator is being changed: closing then does not end the
  // program.
  bool trocandooperador = false;

  // The three texts of the cash-box state in panel 2.
  // Starts in the background what the window needs when it opens (its drawn
  // background, the serial devices), while the sign-in checks the password.
  static void antecipa();
  static QString textocaixaaberto();
  static QString textocaixafechado();
  static QString textocaixanaoverificado();

  // The search window on behalf of this window: the change of vehicle of the
  // open entry a row of the yard list shows (kind 1; the entry's receipt
  // code goes into the search window's lblcodigorecibo, and the vehicle
  // chosen goes to that entry alone), and a subscriber's received payments
  // (kind 5) or their reversal (kind 52).
  static void buscatrocadeveiculo(const EntradaMostrada& linha);
  static void buscamensalidadesrecebidas(int tipo);

  // False only when panel 2 ends with "FECHADO  ".
  bool verificaestadocaixaaberto() const;
  // The exit window for the selected row of the yard list.
  void realizasaida();
  // The texts and states of rental mode.
  void modoaluguel();
  void abrecaixa();
  void fecharcaixa();
  // Places the entry and exit buttons by opcao::entradaprimeiro (entry on the left when on).
  void posicionabotoes();
  // Shows the logo named by caminhologo; none when the setting is empty.
  void mostralogo();
  // The window's start-up; runs once, when the window is first shown.
  void carrega();

  // A menu item of the window by its name ("mnusair").
  QAction* item(const QString& nome) const;

 protected:
  void showEvent(QShowEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  bool eventFilter(QObject* alvo, QEvent* e) override;

 private:
  void montamenus();
  void montapainel();
  void ligacomandos();
  void redimensiona();
  void atualizarelogio();
  void desligarele();
  // Permission test of a command; refuses with "ACESSO NEGADO!".
  bool permite(int permissao);
  // The cash-box gate of the commands that move money.
  bool portacaixa();
  void executa(const QString& nome);
  void defineestadocaixa(const QString& texto);
  // Commands of the yard-list panel.
  void editaveiculo();
  void mudacarro();
  void trocaoperador();
  void entradasesaidasdodia();
  void alternapainel(QAction* acao, QWidget* painel);
  // The yard-list panel shown by its menu, the list read again from the open
  // entries: other counters' entries and exits since it was last built.
  void mostrapatio();
  // The yard list read as the window loads (also from a new data folder).
  // A file another program holds past the wait is told, and the list is
  // owed: read again, without a word, once the file is free (relepatio).
  // False when it was not read.
  bool carregapatio();
  // The owed list's retry, each second: it only looks whether the file can
  // be read now, never waiting on it, and reads the list once it can.
  void relepatio();
  QTreeWidgetItem* linhaselecionada() const;
  // The entry the chosen row of the yard list shows: what every command of
  // the panel acts on. None while no row is chosen.
  std::optional<EntradaMostrada> entradaescolhida() const;
  // The panel's Alt letters, by where the focus is.
  void atalhosdopainel();
  // The application's focus changes reach atalhosdopainel through this; it is
  // cut first thing on destruction, since the toolkit still moves the focus
  // while the QWidget part of this window closes.
  QMetaObject::Connection focoalterado_;

  // A command: its permission (0 none), whether it passes the cash-box
  // gate, and what it does.
  struct Comando {
    int permissao = 0;
    bool porta = false;
    std::function<void()> acao;
  };
  QHash<QString, Comando> comandos_;
  bool carregada_ = false;
  QTimer* relepatio_ = nullptr;
  QPushButton* botaopadrao_ = nullptr;
  QHash<QString, QAction*> itens_;
};

// The main window's single instance.
Frmprincipal* frmprincipal();
// The instance only when it is open now.
Frmprincipal* frmprincipalaberto();
