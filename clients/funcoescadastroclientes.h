#pragma once
// The client window's record work without the window: the window copies its
// boxes into a FormCliente, calls these routines and shows what they answer
// (the message in a box titled "Parvela", the focus, the next mode).
#include <QObject>
#include <QString>
#include <array>
#include <functional>
#include <optional>

#include "clients/clientes.h"
#include "core/cadastro.h"

namespace funcoescadastroclientes {

// The client window's boxes, by the names of its controls.
struct FormCliente {
  QString txtcodigo, txtrazaosocial, txtbairro, txtcep, txtcgc, txtcidade;
  QString txtcnpj;  // masked "999.999.999-99" while the window is clear
  QString txtemail, txtfantasia;
  QString txtfax;   // masked "(99) 9999-9999" while the window is clear
  QString txtresponsavel, txtrua, txtversao;
  QString txttel;   // masked "(99) 9999-9999" while the window is clear
  QString cbestado;  // the combo's text, "RJ - Rio de Janeiro"
  QString txtinternet, txtmsn, txtdatacadastro, txtobs;
  int opttipopessoa = 1;  // 0 "Pessoa Jurídica", 1 "Pessoa Física"
  std::array<QString, 2> txtbanco, txtagencia, txtconta;
  QString txttrabalho, txtteltrabalho, txtprofissao, txtsalario2;
  QString cbestadocivil;  // the combo's text, "Casado(a)"
  QString txtfiliacao, txtconjuge;

  // Whether txttel, txtfax and txtcnpj carry their masks; a stored client
  // shows its texts as they were saved, without masks.
  bool mascaras = true;
  // The small photo to show; "" clears the picture and shows "Sem Foto".
  QString foto;
  // A new record: the photo files under txtcodigo as they were when the
  // record took that code (clientes' marcafotos). Those still the same at
  // its save were left by a deleted client and go; what its own photo
  // window stored since stays.
  QStringList fotosanteriores;
  // The client the window shows, as it was loaded; none in a new record. A
  // change or delete goes on only while the stored row is still this one.
  std::optional<Cliente> carregado;
};

// How a client registered on the spot goes back to the counter window that
// asked for one: the entry window (or the single window) asks when it opens
// the client search for the vehicle being entered, and stops asking when it
// clears its plate or closes. Every insert while a window asks answers
// paraentrada, and the client window then emits clientesalvo, which reaches
// the asking window alone: a window that asks replaces the one that asked
// before, and a window that stops asking never ends another's request. A
// client window that goes away ends the request.
class PedidoCliente : public QObject {
  Q_OBJECT
 public:
  // janela asks from now on; recebe runs, in janela's lifetime, with the code
  // of the client saved.
  void pede(QObject* janela, std::function<void(const QString& codigo)> recebe);
  // janela no longer asks; a request of another window stays.
  void desiste(const QObject* janela);
  // No window asks any more.
  void esquece();
  // Whether a window asks.
  bool pedido() const;

 signals:
  void clientesalvo(const QString& codigo);
};

// The one request of the program (it names no window: the asking window is
// the one connected).
PedidoCliente& pedidocliente();

// Row into form: the three masked boxes lose their masks and are emptied,
// then every field with a value (not empty) fills its box; the other boxes
// are left as they are (the window clears them first), but the two list
// boxes always take the record's value, empty or not. opttipopessoa 0 for a
// company. foto becomes the client's small photo.
void carregadadosclientes(const Cliente& c, FormCliente& form);
// Form into row: a box with text gives its field (cgc, cnpj and fantasia
// without outer blanks, every other as typed); an empty box leaves its field
// without value. tipopessoa is true exactly for opttipopessoa 0.
Cliente gravadadosclientes(const FormCliente& form);

// A step to the previous or the next client from the code the window shows.
struct Passo {
  std::optional<Cliente> cliente;  // the client to load read-only, or
  QString mensagem;                // "Primeiro Registro" / "Último Registro" (information)
};
Passo registroanteriorclientes(const QString& txtcodigo);
Passo proximoregistroclientes(const QString& txtcodigo);

// Save (toolbar button 7, F5). registroexiste: the shown code is a stored
// client's, as the window asks funcoesgerais::registroexiste; modificando:
// its mode label reads "Modificando Registro"; proposta: the code is the
// window's untouched proposal (funcoesgerais::salvamento), which the insert
// moves to the next free code when another counter took it, and says so. An empty txtresponsavel
// becomes "Setor Administrativo" first, also when the save is then refused
// (the window shows the new text).
// Inserido: with paraentrada the client goes to the entry window's client
// panel and the client window closes, else the window starts a new client.
// Alterado and NaoEncontrado leave the window "Somente Leitura"; Cancelado
// leaves it in modify mode.
// Mudou: another counter changed or removed the client meanwhile; nothing was
// written, and the window shows the client as stored now.
struct ResultadoCliente : cadastro::Resultado {
  bool paraentrada = false;
  std::optional<Cliente> gravado;  // Alterado: the client as now stored
};
ResultadoCliente salvaregistroclientes(FormCliente& form, bool registroexiste, bool modificando,
                                       const cadastro::Confirmacao& confirma, bool proposta = false);
// Adds the form's client under codigo (no name check here: the save makes
// it); refused without a code or when a row holds the code, unless it is a
// proposal (proposta), which then goes under the next free code (the
// result's codigo).
ResultadoCliente insereregistroclientes(const QString& codigo, const FormCliente& form, bool proposta = false);
// Asks, then rewrites the client of form.txtcodigo with the form.
ResultadoCliente alteraregistroclientes(const FormCliente& form, const cadastro::Confirmacao& confirma);
// Asks, then deletes the client; refused while vehicles or subscriber
// contracts point to it. Excluido: the window closes and opens on a new client.
// With carregado (the client the window shows) the question names it, and
// the delete goes on only while the stored row is still that one.
ResultadoCliente excluiregistroclientes(const QString& codigo, const cadastro::Confirmacao& confirma,
                                        const std::optional<Cliente>& carregado = std::nullopt);

}  // namespace funcoescadastroclientes
