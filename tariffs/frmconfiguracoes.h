#pragma once
// The settings window: one window with two faces in the same place, the
// system settings (Frameconfiguracoes) and the tariff (framecobranca). Each
// face has its own entry routine, its own buttons and its own save. The
// values and their rules live in tariffs/configuracoes.h and the tariff
// record in tariffs/valores.h; this window only copies them in and out.
#include <QList>
#include <QSet>
#include <QWidget>

#include "core/consultas.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QScrollBar;
class QTabBar;

class Frmconfiguracoes : public QWidget, public JanelaConfiguracoes {
  Q_OBJECT
  Q_INTERFACES(JanelaConfiguracoes)
 public:
  Frmconfiguracoes();

  // Opens the system face with the stored settings; a face holding edits
  // not saved yet is shown as the operator left it.
  Q_INVOKABLE void janelaconfiguracoes() override;
  // Opens the tariff face with the stored tariff and tolerance, under the
  // same rule.
  Q_INVOKABLE void janelacobranca() override;
  // Builds the four tabs of the system face; the first ends selected.
  void configurapaginas();
  // Shows the frame of the selected tab.
  void selecionapagina();

  QGroupBox* Frameprincipal = nullptr;

  // ---- System face ----
  QWidget* Frameconfiguracoes = nullptr;
  QTabBar* mp = nullptr;
  QGroupBox* Framegeral = nullptr;
  QGroupBox* Framemensalidade = nullptr;
  QGroupBox* Frameleitores = nullptr;
  QGroupBox* Frameopcoesespeciais = nullptr;

  // Tab "Geral"
  QList<QRadioButton*> optposicao;  // 0 "Entrada - Saída", 1 "Saída - Entrada"
  QCheckBox* chkselecionatipo = nullptr;
  QList<QLineEdit*> txtcaminho;  // elements 0, 1 and 3 (2 is unused)
  QList<QPushButton*> cmdbuscar;
  QLabel* logoempresa = nullptr;
  QPushButton* cmdalterarlogo = nullptr;
  QPushButton* cmdexcluirlogo = nullptr;
  QCheckBox* chkestadocaixa = nullptr;

  // Tab "Recibo e Mensalidade"
  QList<QRadioButton*> opttipoimpressao;
  QCheckBox* chkrecibomensalista = nullptr;
  QCheckBox* chkreciboentrada = nullptr;
  QCheckBox* chkperguntarecibo = nullptr;
  QCheckBox* chkrecibosaida = nullptr;
  QCheckBox* chkmargem = nullptr;
  QLineEdit* txtvalormensal = nullptr;
  QCheckBox* chkimprimerecibomensal = nullptr;
  QLineEdit* txtjuros = nullptr;
  QList<QRadioButton*> optjuros;
  QCheckBox* chkcobrajuros = nullptr;
  QCheckBox* chkdescontomensal = nullptr;

  // Tab "Leitores"
  QList<QRadioButton*> optleitor;
  QGroupBox* Framesuprema = nullptr;
  QList<QRadioButton*> optmodosuprema;  // 0 "Manual", 1 "Auto"
  QGroupBox* Framenitgen = nullptr;
  QList<QRadioButton*> optmodonitgen;
  QLineEdit* txttempolocalizado = nullptr;

  // Tab "Opções Especiais"
  QCheckBox* chkcodexterno = nullptr;
  QList<QRadioButton*> opttipocontrole;
  QCheckBox* chkexibebotao = nullptr;
  QList<QCheckBox*> chkhoracontrole;  // 0 on entry, 1 on exit
  QGroupBox* Frameporta = nullptr;
  QComboBox* comboportaserial = nullptr;
  QComboBox* cboimpressorarecibo = nullptr;  // the receipt printer's queue
  QGroupBox* frametempodispositivo = nullptr;
  QLineEdit* txttempo = nullptr;
  QScrollBar* VScroll1 = nullptr;
  QCheckBox* chkcadrapido = nullptr;
  QCheckBox* chkalteravalor = nullptr;
  QCheckBox* chkrecebimento = nullptr;
  QComboBox* combo1 = nullptr;  // combo(1): payment kinds
  QCheckBox* chksinal = nullptr;
  QGroupBox* Framevalorsinal = nullptr;
  QLineEdit* txtsinal = nullptr;
  QCheckBox* chkmodoaluguel = nullptr;

  QList<QPushButton*> Cmdvoltar;  // 0 system face, 1 tariff face
  QPushButton* cmdrestaurar = nullptr;
  QPushButton* cmdsalvar = nullptr;

  // ---- Tariff face ----
  QWidget* framecobranca = nullptr;
  QList<QRadioButton*> opttipocobranca;
  QGroupBox* Framevalorhora = nullptr;
  QGroupBox* frametabela = nullptr;
  QGroupBox* Framefixa = nullptr;
  QGroupBox* Framedifmaistab = nullptr;
  QGroupBox* Frame30minutos = nullptr;
  QGroupBox* Frameacada15minutos = nullptr;
  QGroupBox* framecada60 = nullptr;
  QGroupBox* frameacada10minutos = nullptr;

  QLineEdit* txtvalorhora = nullptr;
  QList<QLineEdit*> txttabela;  // 0..13
  QList<QLineEdit*> txtfixa;    // 0..4
  QList<QLabel*> lbltipo;       // grid row names 0..4
  QList<QLineEdit*> txttempo30, txttempo60, txttempo90;  // 0..4 each
  QLineEdit* txt30adicional = nullptr;
  QList<QLineEdit*> txt30mais;  // 0..3
  QPushButton* cmdsalvatabela = nullptr;
  QPushButton* cmdcarregatabela = nullptr;
  QLineEdit* txt15minutos = nullptr;
  QLineEdit* txt30minutos = nullptr;
  QLineEdit* txt60minutos = nullptr;
  QLineEdit* txtacada30 = nullptr;
  QList<QLineEdit*> txtacada15;  // 0..4
  QLineEdit* txt15minutos2 = nullptr;
  QLineEdit* txt30minutos2 = nullptr;
  QLineEdit* txt60minutos2 = nullptr;
  QLineEdit* txtacada60 = nullptr;
  QList<QLineEdit*> txtacada10;  // 0..4

  QCheckBox* chktolerancia = nullptr;
  QGroupBox* Frametolerancia = nullptr;
  QCheckBox* chkprimeirahora = nullptr;
  QLineEdit* txttolerancia = nullptr;
  QCheckBox* chkpernoite = nullptr;
  QGroupBox* Framepernoite = nullptr;
  QLineEdit* txtpernoite = nullptr;
  QLineEdit* txtiniciopernoite = nullptr;
  QLineEdit* txtfimpernoite = nullptr;
  QPushButton* cmdsair = nullptr;  // "&Salvar Opções"

  // The twenty boxes of the "DIF + TAB" grid in the order of the tariff-table file.
  QList<QLineEdit*> caixasgrade() const;
  // The selected charging mode, 0 to 7.
  int tipocobranca() const;

  // Handlers, public so that the main window and tests can drive them.
  void cmdsalvar_Click();
  bool valoresvalidos(const QList<QLineEdit*>& caixas);
  void cmdrestaurar_Click();
  void Cmdvoltar_Click();
  void cmdalterarlogo_Click();
  void cmdexcluirlogo_Click();
  void cmdsair_Click();
  void cmdsalvatabela_Click();
  void cmdcarregatabela_Click();
  void opttipocobranca_Click(int indice);

 protected:
  bool eventFilter(QObject* alvo, QEvent* evento) override;
  bool event(QEvent* evento) override;
  void showEvent(QShowEvent* evento) override;
  void closeEvent(QCloseEvent* evento) override;

 private:
  void criafacesistema(QWidget* pai);
  void criafacecobranca(QWidget* pai);
  void txtjuros_LostFocus();
  void txttempolocalizado_LostFocus();
  void VScroll1_Change(int valor);
  void acaoleitor();
  void acaocontrole();
  void acaoimpressao();
  void carregaimpressorarecibo(const QString& guardada);
  void fecha();
  // Marks the face edited on what the operator does in its controls.
  void vigiaedicoes(QWidget* face);

  QButtonGroup* grupoposicao_ = nullptr;
  QButtonGroup* grupoimpressao_ = nullptr;
  QButtonGroup* grupojuros_ = nullptr;
  QButtonGroup* grupoleitor_ = nullptr;
  QButtonGroup* grupomodosuprema_ = nullptr;
  QButtonGroup* grupomodonitgen_ = nullptr;
  QButtonGroup* grupocontrole_ = nullptr;
  QButtonGroup* grupocobranca_ = nullptr;
  QList<QGroupBox*> framesmodo_;
  // The last file name of the tariff-table dialogs, kept while the window is open.
  QString ultimatabela_;
  // The faces the operator changed since they were read or saved: their page
  // command must not read the stored values over what was typed. Only the
  // operator's own acts count (typing, a click, a choice, a table read from a
  // file), never a value loaded nor a box a rule rewrites when it is left, so
  // that a face merely looked at still shows what another counter stored.
  QSet<const QWidget*> editadas_;
};

// The settings window's single instance.
Frmconfiguracoes* frmconfiguracoes();
