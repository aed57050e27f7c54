#pragma once
// The subscriber window: the contract page and its vehicle picker, the
// receiving panel with the month grid, and the reversal panel with the
// payment report and the contract document. One frame shows one page at a
// time; the pages share one place so that nothing jumps.
#include <QWidget>

#include "core/consultas.h"
#include "core/funcoescadastro.h"
#include "core/janelas.h"
#include "subscribers/funcoescadastromensalidades.h"

class QAction;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QToolBar;
class QToolButton;
class QTreeWidget;

class Frmcadastromensalidades : public QWidget, public JanelaCadastro, public JanelaMensalidades, public JanelaRelida {
  Q_OBJECT
  Q_INTERFACES(JanelaCadastro JanelaMensalidades JanelaRelida)
 public:
  Frmcadastromensalidades();
  ~Frmcadastromensalidades() override;

  QGroupBox* Frameprincipal;
  QToolBar* Barraferramentas;
  QFrame* picstatus;
  QLabel* lblstatus;
  QListWidget* listadecodigos;
  QLabel* lblcodigomensalidade;
  QPushButton* cmdsair;

  // Contract page.
  QGroupBox* framedados;
  QLineEdit* txtcodigo;
  QLineEdit* txtdatacadastro;
  QGroupBox* Framecliente;
  QLineEdit* txtcodigocliente;
  QLineEdit* txtnomecliente;
  QPushButton* cmdbuscavenda;
  QPushButton* cmdvisualizacadastro;
  QLineEdit* txtplaca[2];
  QLabel* lblveiculo;
  QLineEdit* txtvalor;
  QComboBox* cbvencimento;
  QLineEdit* txtexpira;
  QCheckBox* chkaceito;
  QCheckBox* chkcancelacontrato;
  QPlainTextEdit* txthistorico;
  QGroupBox* Framecomandos;
  QPushButton* cmdrecebemensalidade;
  QPushButton* cmdveiculoscliente;
  QPushButton* cmdemitecontrato;

  // Vehicle picker.
  QGroupBox* Frameveiculos;
  QTreeWidget* listaveiculos;
  QPushButton* cmdvisulizaveiculo;
  QPushButton* Cmdvoltar;

  // Receiving panel.
  QGroupBox* Framerecebimento;
  QLineEdit* txtcodigocliente2;
  QLineEdit* txtnomecliente2;
  QPushButton* cmdbuscarclientemensalidade;
  QPushButton* cmdvisualizacliente;
  QGroupBox* Frameinfo;
  QLabel* lblvencimento;
  QLabel* lblvalornormal;
  QLabel* lblvalorjuros;
  QLabel* lblatrasado[2];  // only (1) is used
  QGroupBox* Frameinfo2;
  QLineEdit* txtultimodiaquepagou;
  QLabel* lblplaca;
  QGroupBox* Framevalor;
  QComboBox* combomes[1];
  QComboBox* comboano[1];
  QLineEdit* txtvalorpago;
  QGroupBox* Framepagamentos;
  QGroupBox* Framemeses;
  QLabel* picmes[13];  // 1 to 12
  QLabel* lblmes[13];
  QLabel* lblano;
  QPushButton* cmdvoltaano;
  QPushButton* cmdavancaano;
  QGroupBox* Framevisualizapagamentos;
  QTreeWidget* listapagamentos;
  QToolButton* cmdinterroga[2];
  QGroupBox* Framecomendos2;
  QPushButton* cmdbaixa;
  QPushButton* cmdestornabaixa;
  QPushButton* Command2;

  // Reversal panel.
  QGroupBox* Framemensalidadesrecebidas;
  QLabel* lblcodigocliente;
  QLabel* lblnomecliente;
  QTreeWidget* listamensalidades;
  QLineEdit* txtano;
  QPushButton* cmdestornamensalidade;
  QPushButton* cmdgerarealtoriomensalista;
  QPushButton* cmdvoltaestorno;

  QAction* botao(int n) const;

  // The window's procedures.
  void AdicionaRegistromensalidade();
  void baixamensalidade();
  bool verificasemesjaestapago(const QString& codigocliente, int mes, int ano, const QString& placa);
  void Preenchecontrato(const QString& codigocliente, const QString& placa, const QString& valor,
                        const QString& arquivo);
  void emitecontrato();
  void mensalidadesrecebidasdocliente(const QString& codigocliente) override;
  void selecionaveiculo();
  void recebimentodemensalidade() override;
  void listadataspagamentos(const QString& codigocliente, const QString& placa);
  void listarpagamentos(const QString& codigocliente, const QString& placa) override;
  void calculavaloresmensalidade();
  void adicionamesesaocombo();
  void adicionaanoaocombo();
  void janelamensalidade() override;
  void limparcampos();
  void verificardiasatrasados();
  void coloremesespagos(int ano);
  // Brought back by its menu: the receiving panel reads its contract's
  // payments again (relepainel).
  void relelistas() override;
  // The contract the receiving panel shows and its payments, read again as
  // they are stored now (another counter may have received or reversed a
  // month): the last month paid, the list, the grid, the amount due. What
  // the operator typed or chose stays: the client, the month and year, an
  // amount typed, the year of the grid, the list or the grid in view. A
  // month the panel proposed after a payment that is no longer stored is
  // proposed again. An empty panel reads nothing.
  void relepainel();
  // The history to store: the one loaded, untouched, while the box shows it
  // unchanged; what the box holds otherwise, its lines ended by CR LF.
  QString historicoparagravar() const;

  // Record commands of the contract page.
  void novoregistro() override { AdicionaRegistromensalidade(); }
  void registroanterior() override;
  void proximoregistro() override;
  void salvaregistro() override;
  void excluiregistro(const QString& codigo) override;
  void modificaregistro() override;
  void carregaregistrocodigo(const QString& codigo) override { carregamensalidade(codigo); }
  bool carregaescolhido(const consultaslocaliza::Escolhida& escolhida) override;
  void carregamensalidade(const QString& codigo);
  void sair(bool perguntar);

  // Handlers.
  void txtcodigocliente_Change();
  void txtplaca_Change(int indice);
  void cmdbuscavenda_Click();
  void cmdvisualizacadastro_Click();
  void chkaceito_Click();
  void chkcancelacontrato_Click();
  void cmdveiculoscliente_Click();
  void Cmdvoltar_Click();
  void cmdrecebemensalidade_Click();
  void txtcodigocliente2_Change();
  void cmdbuscarclientemensalidade_Click();
  void cmdvisualizacliente_Click();
  void cmdvoltaano_Click();
  void cmdavancaano_Click();
  void cmdinterroga_Click(int indice);
  void cmdestornabaixa_Click();
  void listamensalidades_Click();
  void cmdestornamensalidade_Click();
  void cmdvoltaestorno_Click();
  void cmdgerarealtoriomensalista_Click();

 private:
  void montajanela();
  void montacontrato();
  void montaveiculos();
  void montarecebimento();
  void montaestorno();
  void barraferramentas(int indice);
  void mostracontrato();
  void mostraregistro(const QString& codigo);
  void mostraregistro(const funcoescadastromensalidades::Mensalidade& contrato);
  void coresclientecontrato(bool cliente);
  void avancames();
  // Where the focus rests after a payment: where Enter receives nothing.
  void focoaposbaixa();
  // The month mes of ano refused as paid already (texto tells so): the
  // panel reads the client's payments again. A month it listed as owed was
  // received at another counter since it read them: the month after it is
  // proposed, as after a payment here. A month it showed paid, chosen by the
  // operator, stays chosen.
  void recusamespago(const QString& texto, int mes, int ano);
  // Whether the panel's list of payments holds the month mes of ano.
  bool listadocomopago(int mes, int ano) const;
  void liberapainelrecebimento();
  // Shows the contract the panel holds again, as it is stored now (the row
  // followed while it stays its client's), the amount due worked out anew.
  void recarregapainel();
  // The contract the panel holds found again as stored now: held instead
  // while it is still the client's; otherwise the panel keeps the one chosen.
  void seguecontrato();
  // What the panel shows of the contract it holds and its client's payments
  // under its plate; the amount due is not touched.
  void lecontratopainel();
  // Writes the client box of the panel, whole; its change handler runs even
  // when it showed that client already.
  void escreveclientepainel(const QString& cliente);
  // The panel shown for the contract it holds, or emptied when it holds
  // none or its client is no client.
  void exibepainel();

 public:
  // The one road by which the receiving panel takes a contract: the row
  // chosen (in the search, or loaded on the contract page), held through
  // every reset, reload and next month. Its client fills the client box;
  // a client typed there instead is a new choice, which drops the contract.
  void mostracontratopainel(const funcoescadastromensalidades::Mensalidade& contrato);
  // The contract the panel holds; none while it shows none.
  const std::optional<funcoescadastromensalidades::Mensalidade>& contratopainel() const { return painel_; }

 private:
  QString historicocarregado_;
  // The contract shown, as loaded; none in a new record.
  std::optional<funcoescadastromensalidades::Mensalidade> carregada_;
  // Whether other rows held its code when it was loaded (an older folder's
  // twins): a refusal then tells that another record of the code is shown.
  bool gemeos_ = false;
  // The code the window proposed for its new contract.
  funcoesgerais::CodigoProposto proposto_{&funcoescadastromensalidades::proximocodigomensalidade};
  // The contract row the receiving panel holds, as it shows it (its code in
  // lblcodigomensalidade, its client in txtcodigocliente2): what a payment
  // is stored for, never a twin under its code.
  std::optional<funcoescadastromensalidades::Mensalidade> painel_;
  // The month the panel proposed after its last payment (mes, ano), and the
  // month that payment was for, of the contract of that code.
  struct Proposta {
    QString contrato;
    int mes = 0;
    int ano = 0;
    int mespago = 0;
    int anopago = 0;
  };
  std::optional<Proposta> proposta_;
  // After another counter changed or removed the contract: tells so, then
  // shows it as stored now, or a new contract when it is gone.
  void mudou(cadastro::Conferencia c, const QString& codigo);
};
