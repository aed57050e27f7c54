#pragma once
// What the core asks of the subsystems it cannot link: the registration
// windows that the function keys and the search hand-back drive, the windows
// that the main window's commands drive (cash box, reports, settings,
// subscribers), the hand-offs between windows of different subsystems, and
// the lookups of clients, vehicles, the yard and subscribers.
//
// A registration window (operators, clients, vehicles, subscribers, ...)
// derives from JanelaCadastro besides QWidget, names it in Q_INTERFACES and
// keeps its own routines under their usual names; the overrides only pass
// on to them:
//
//   class Frmcadastroclientes : public QWidget, public JanelaCadastro {
//     Q_OBJECT
//     Q_INTERFACES(JanelaCadastro)
//    public:
//     void novoregistro() override { adicionaregistroclientes(); }
//     void registroanterior() override { funcoescadastroclientes::registroanteriorclientes(); }
//     ...
//   };
//
// The core finds it with qobject_cast<JanelaCadastro*>(janela) on the window
// it got by name from core/janelas.h.
//
// A subsystem answers the lookups by deriving from the matching Consultas*
// class, overriding disponivel() to true and the routines it has, and
// installing one instance in its start-up function (the one that also
// registers its windows, called from the program's start and from the test
// support):
//
//   class ConsultasClientesReal : public ConsultasClientes { ... };
//   void instalaclientes() {
//     static ConsultasClientesReal c;
//     consultas::instala(&c);
//     janelas::registra(...);
//   }
//
// Until a subsystem installs its lookups the defaults answer "not available":
// disponivel() is false, texts are empty, questions are false and actions
// do nothing; callers that act on an answer say textoindisponivel().
// Tests install doubles the same way and put back what instala answered.
// Lookups may throw ErroBanco and ProgramaEncerrado, as any data routine.
#include <QString>
#include <QtPlugin>
#include <optional>

class QObject;
class QWidget;
namespace consultaslocaliza {
class Escolhida;
}

// The message for a command whose window or routine is not in this build.
QString textoindisponivel();

// The routines of a registration window that the core calls: the F1 to F8
// router (core/funcoescadastro.h) and the search hand-back
// (core/funcoeslocaliza.h). codigo is the record's code as the window shows it.
class JanelaCadastro {
 public:
  virtual ~JanelaCadastro() = default;
  // F1: a blank record (AdicionaRegistrooperador, adicionaregistroclientes, ...).
  virtual void novoregistro() = 0;
  // F2 and F3 (registroanterior, proximoregistro, ...).
  virtual void registroanterior() = 0;
  virtual void proximoregistro() = 0;
  // F5 (salvaroperador, salvaregistroclientes, ...).
  virtual void salvaregistro() = 0;
  // F6, with the code in the window's txtcodigo (excluiroperador, ...).
  virtual void excluiregistro(const QString& codigo) = 0;
  // F7 (modificarregistro, modificaregistroclientes, ...).
  virtual void modificaregistro() = 0;
  // Shows the record of that code read-only (carregaoperadorcodigo,
  // carregaclientecodigo, carregaveiculocodigo, carregamensalidade).
  virtual void carregaregistrocodigo(const QString& codigo) = 0;
  // The search hand-back: shows read-only the very row the operator chose
  // (escolhida.guardada()), held as loaded so that the next change or
  // delete acts on it and not on a twin of its code. False, with the
  // operator told (consultaslocaliza::textonaoguardada) and nothing loaded,
  // when that row is no longer stored as shown. A window that keeps no
  // loaded row shows the record of the code (carregaregistrocodigo), and
  // the search writes the code in its txtcodigo.
  virtual bool carregaescolhido(const consultaslocaliza::Escolhida& escolhida);
};
#define JanelaCadastro_iid "parvela.JanelaCadastro"
Q_DECLARE_INTERFACE(JanelaCadastro, JanelaCadastro_iid)

// The subscriber window's procedures that the search hand-back and the main
// window's menu call.
class JanelaMensalidades {
 public:
  virtual ~JanelaMensalidades() = default;
  virtual void mensalidadesrecebidasdocliente(const QString& cliente) = 0;
  virtual void listarpagamentos(const QString& cliente, const QString& placa) = 0;
  // "Cadastro de Mensalistas" and "Recebimento de Mensalidade".
  virtual void janelamensalidade() = 0;
  virtual void recebimentodemensalidade() = 0;
};
#define JanelaMensalidades_iid "parvela.JanelaMensalidades"
Q_DECLARE_INTERFACE(JanelaMensalidades, JanelaMensalidades_iid)

// The windows the main window's commands drive. Each is found by name
// (frmfluxodecaixa, frmrelatorios, frmconfiguracoes) and cast to its
// interface; a window that is not built yet says textoindisponivel().

// The cash box window.
class JanelaCaixa {
 public:
  virtual ~JanelaCaixa() = default;
  // Shows the cash flow; true when the cash box is closed.
  virtual bool exibefluxo() = 0;
  virtual void abrecaixa() = 0;
  virtual void fecharcaixa() = 0;
};
#define JanelaCaixa_iid "parvela.JanelaCaixa"
Q_DECLARE_INTERFACE(JanelaCaixa, JanelaCaixa_iid)

// The reports window.
class JanelaRelatorios {
 public:
  virtual ~JanelaRelatorios() = default;
  virtual void janelarelatoriomensalistas() = 0;
  // The entries (and exits, with comsaida) from inicio to fim, dd/mm/yyyy,
  // of that operator, on the report sheet.
  virtual void gerarelatorioacessosperiodo(const QString& inicio, const QString& fim, const QString& operador,
                                           bool comsaida) = 0;
};
#define JanelaRelatorios_iid "parvela.JanelaRelatorios"
Q_DECLARE_INTERFACE(JanelaRelatorios, JanelaRelatorios_iid)

// The settings window: its system face and its tariff face.
class JanelaConfiguracoes {
 public:
  virtual ~JanelaConfiguracoes() = default;
  virtual void janelaconfiguracoes() = 0;
  virtual void janelacobranca() = 0;
};
#define JanelaConfiguracoes_iid "parvela.JanelaConfiguracoes"
Q_DECLARE_INTERFACE(JanelaConfiguracoes, JanelaConfiguracoes_iid)

// The hand-offs between windows of different subsystems. Each window that
// takes one implements the interface (Q_INTERFACES) and its subsystem's
// start-up function says so with janelas::oferece<I>(name); the other side
// reaches it with janelas::instancia<I>() (core/janelas.h), never by its name
// or its widgets' names.

// The entry window: another window hands it a plate as the operator would
// type it, so its own look-up runs.
class JanelaEntrada {
 public:
  virtual ~JanelaEntrada() = default;
  // Clears the plate and what its look-up showed.
  virtual void limpaplaca() = 0;
  // Clears, then writes the plate (7 characters, "ABC1234") into the plate
  // boxes, which runs the look-up. Returns the mark of this write, which
  // placaescrita answers for; 0, with nothing written, for a plate the boxes
  // do not take (placa::cabenascaixas).
  virtual quint64 escreveplaca(const QString& placa) = 0;
  // True while the boxes still hold the write of that mark untouched: not
  // typed in, written over, cleared or confirmed by the operator since. A
  // plate the operator typed, even the same one, is never a handed write.
  virtual bool placaescrita(quint64 marca) const {
    Q_UNUSED(marca);
    return false;
  }
  // True while the operator's confirmation of an entry runs (its questions,
  // its receipt): what the window holds then is being stored, and nothing
  // may be written into it.
  virtual bool confirmando() const { return false; }
};
#define JanelaEntrada_iid "parvela.JanelaEntrada"
Q_DECLARE_INTERFACE(JanelaEntrada, JanelaEntrada_iid)

// The photo window, prepared for one person before it is used. When the
// photo is kept the window says so with avisos().fotoalterada.
struct FotoPessoa {
  int tipo = 0;  // 1 operator, 2 client; any other kind names no photo file
  QString codigo;
  QString nome;
  QString chamador;  // the window that asked (its objectName), shown for the record
  QString pequena;   // the stored photos' files, shown when they exist
  QString grande;
  // A new record's photo, kept apart until its save by novo (its window's
  // cadastro::FotoDoNovo): pequena and grande are then the files the window
  // writes and deletes, never the photos under codigo, which may be another
  // record's; novo tells the window when the record is stored or given up.
  QObject* novo = nullptr;
};
class JanelaCapturaFoto {
 public:
  virtual ~JanelaCapturaFoto() = default;
  virtual void preparafoto(const FotoPessoa& pessoa) = 0;
};
#define JanelaCapturaFoto_iid "parvela.JanelaCapturaFoto"
Q_DECLARE_INTERFACE(JanelaCapturaFoto, JanelaCapturaFoto_iid)

// The fingerprint enrolment window, prepared for one person before it shows
// (its reader starts when it shows). operador: the code is an operator's.
class JanelaCapturaImpressao {
 public:
  virtual ~JanelaCapturaImpressao() = default;
  virtual void preparacaptura(const QString& nome, const QString& codigo, bool operador) = 0;
};
#define JanelaCapturaImpressao_iid "parvela.JanelaCapturaImpressao"
Q_DECLARE_INTERFACE(JanelaCapturaImpressao, JanelaCapturaImpressao_iid)

// The client window, shown read-only on one client for another window.
class JanelaClientes {
 public:
  virtual ~JanelaClientes() = default;
  // Loads the client of that code and leaves the code in the window's code box.
  virtual void mostracliente(const QString& codigo) = 0;
};
#define JanelaClientes_iid "parvela.JanelaClientes"
Q_DECLARE_INTERFACE(JanelaClientes, JanelaClientes_iid)

// Windows other subsystems only open, show, hide or close: the interface
// names them and has no routine (janelas::janela<JanelaPrincipal>()).
class JanelaPrincipal {
 public:
  virtual ~JanelaPrincipal() = default;
};
#define JanelaPrincipal_iid "parvela.JanelaPrincipal"
Q_DECLARE_INTERFACE(JanelaPrincipal, JanelaPrincipal_iid)
// The sign-in window.
class JanelaSenha {
 public:
  virtual ~JanelaSenha() = default;
};
#define JanelaSenha_iid "parvela.JanelaSenha"
Q_DECLARE_INTERFACE(JanelaSenha, JanelaSenha_iid)
// The subscribers' reception window.
class JanelaRecepcao {
 public:
  virtual ~JanelaRecepcao() = default;
};
#define JanelaRecepcao_iid "parvela.JanelaRecepcao"
Q_DECLARE_INTERFACE(JanelaRecepcao, JanelaRecepcao_iid)

// The vehicle window: the main window hands it the plate of a vehicle still
// to be registered.
class JanelaVeiculos {
 public:
  virtual ~JanelaVeiculos() = default;
  // Writes the plate (7 characters) into the plate boxes; one they do not
  // take (placa::cabenascaixas) is refused, naming it (placa::naocabe).
  virtual void escreveplaca(const QString& placa) = 0;
};
#define JanelaVeiculos_iid "parvela.JanelaVeiculos"
Q_DECLARE_INTERFACE(JanelaVeiculos, JanelaVeiculos_iid)

// The details an exit shows while its charge is worked out (the entry's
// date); the tariff routines write them through this, not by widget name.
class DetalhesSaida {
 public:
  virtual ~DetalhesSaida() = default;
  virtual void mostradataentrada(const QString& data) = 0;
};

class ConsultasClientes {
 public:
  virtual ~ConsultasClientes() = default;
  virtual bool disponivel() const { return false; }
  // The fields of the client with that code, empty when none: name (razão
  // social), CPF/CNPJ, CGC, telephone and fax.
  virtual QString retornarazaosocialcliente(const QString& codigo);
  virtual QString retornacnpjcliente(const QString& codigo);
  virtual QString retornacgccliente(const QString& codigo);
  virtual QString retornatelcliente(const QString& codigo);
  virtual QString retornafaxcliente(const QString& codigo);
};

class ConsultasVeiculos {
 public:
  virtual ~ConsultasVeiculos() = default;
  virtual bool disponivel() const { return false; }
  // The plate of the vehicle with that code (7 characters), empty when none.
  virtual QString retornaplacaveiculo(const QString& codigo);
  // The plate of the vehicle a search row chosen shows, read now: of twins
  // under its code, the one chosen; empty when no vehicle is stored as the
  // row showed it any more.
  virtual QString placaescolhida(const consultaslocaliza::Escolhida& escolhida);
  // The vehicle text of the first vehicle with that plate, empty when none.
  virtual QString descricaoveiculoplaca(const QString& placa);
  // Manufacturer, model (marca) and colour of the first vehicle with that
  // plate, empty when none.
  virtual QString retornafabricanteveiculo(const QString& placa);
  virtual QString retornamarcaveiculo(const QString& placa);
  virtual QString retornacorveiculo(const QString& placa);
};

// An open entry as a row of the yard list shows it: its code and what the
// row shows of it. An older folder may hold two entries under one code;
// the plate, time and date the row shows tell them apart.
struct EntradaMostrada {
  QString codigo;
  QString placa;  // as listed ("ABC-1234")
  QString hora;
  QString data;
  // Which stored row it is (its rowid), where the road that showed it read
  // one: twins alike in code, plate, time and date (two tickets) are then
  // still told apart. Unset, the first row of its code that shows the rest.
  std::optional<qint64> rowid{};
};

class ConsultasPatio {
 public:
  virtual ~ConsultasPatio() = default;
  virtual bool disponivel() const { return false; }
  // Whether the plate (7 characters) is in the yard list.
  virtual bool verificaplacanopatio(const QString& placa);
  // Gives the first entry of that receipt code another plate; true when
  // done, false when the entry is no longer open (nothing written).
  virtual bool alteraplacaentrada(const QString& codigo, const QString& placa);
  // Gives the open entry that row of the yard list shows another plate, and
  // no other entry of its code. Empty when done; otherwise what the operator
  // is told, nothing written: the entry left the yard, or another counter
  // changed it, since the list showed it.
  virtual QString alteraplacadalinha(const EntradaMostrada& linha, const QString& placa);
  // Rebuilds the yard list of the main window.
  virtual void carregalistatemporeal();
  // Starts in the background what the main window needs when it opens, while
  // the sign-in checks a password.
  virtual void antecipaprincipal() {}
};

class ConsultasMensalistas {
 public:
  virtual ~ConsultasMensalistas() = default;
  virtual bool disponivel() const { return false; }
  // The client code and the plate of the contract with that code.
  virtual QString retornacodigoclientemensalidade(const QString& codigo);
  virtual QString retornaplacamensalidade(const QString& codigo);
  // The client code of the contract a search row chosen shows, read now: of
  // twin contracts under its code, the one chosen; empty when no contract
  // is stored as the row showed it any more.
  virtual QString clientedaescolhida(const consultaslocaliza::Escolhida& escolhida);
  // Colours the paid months of the year in the subscriber window.
  virtual void coloremesespagos(QWidget* janela, int ano);
};

// Whether the signed-in operator may do the work of a window or of a main
// window command, asked by the shared roads (toolbar and function keys of
// the registration windows, the search hand-back, the windows opened from
// another window) at the moment the work is done: the permission of the menu
// command that does the same work. The answer that refuses has already told
// the operator so. The program installs the operators' answer at start-up;
// until then every work is refused ("ACESSO NEGADO!"), so that a start that
// forgets it opens nothing to an operator who lacks the right.
class ConsultasAcesso {
 public:
  virtual ~ConsultasAcesso() = default;
  virtual bool disponivel() const { return false; }
  // nome: a window ("frmcadastroclientes") or a main window command
  // ("cmdmudacarro").
  virtual bool permite(const QString& nome);
};

namespace consultas {

// The installed lookups; the "not available" defaults until a subsystem
// installs its own.
ConsultasClientes& clientes();
ConsultasVeiculos& veiculos();
ConsultasPatio& patio();
ConsultasMensalistas& mensalistas();
ConsultasAcesso& acesso();

// Installs c (not owned) and answers the previous one; nullptr puts the
// default back.
ConsultasClientes* instala(ConsultasClientes* c);
ConsultasVeiculos* instala(ConsultasVeiculos* c);
ConsultasPatio* instala(ConsultasPatio* c);
ConsultasMensalistas* instala(ConsultasMensalistas* c);
ConsultasAcesso* instala(ConsultasAcesso* c);

}  // namespace consultas
