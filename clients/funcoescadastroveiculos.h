#pragma once
// The vehicle window's record work, and the quick registration of the
// counter windows, without a window: the window copies its boxes into a
// FormVeiculo, calls these routines and shows what they answer.
#include <QString>
#include <array>
#include <optional>

#include "clients/veiculos.h"
#include "core/cadastro.h"

namespace funcoescadastroveiculos {

// The vehicle window's boxes, by the names of its controls.
struct FormVeiculo {
  QString txtcodigo;
  std::array<QString, 2> txtplaca;  // three letters, four characters
  // The plate as stored while the operator edited neither plate box since
  // the vehicle was shown: written back unchanged, whatever its form.
  std::optional<QString> placaguardada;
  QString txtdatacadastro, txtcodigocliente;
  int cbcombustivel = -1;  // position in combustiveis(); -1 none chosen
  QString txtoleo, txtltsoleo;
  QString combo;           // the manufacturer box (combo 0), its text
  QString txtmarca, txtano, txtpotencia, txtcor;
  int combotipo = -1;      // Combotipo: the type code of the chosen name; -1 none
  // No type chosen since the vehicle was shown: its type as stored (null: none),
  // written unchanged.
  std::optional<QString> tipoguardado;
  // The vehicle the window shows, as it was loaded; none in a new record. A
  // change or delete goes on only while the stored row is still this one.
  std::optional<Veiculo> carregado;
};

// Row into form, on a form the window has just emptied: the fuel box shows its
// blank entry unless the row says otherwise ("-1": none chosen), the plate is
// split 3 + 4, the manufacturer box is emptied when the row has none, the type
// is chosen by its code (none when the row has none), and every other field
// with text fills its box.
void carregadadosveiculos(const Veiculo& v, FormVeiculo& form);
// Form into row: a box with text gives its field, the plate in capitals (an
// unedited stored plate as stored); the fuel position and the type code are
// always written.
Veiculo gravadadosveiculos(const FormVeiculo& form);

// A step to the previous or the next vehicle from the code the window shows.
struct Passo {
  std::optional<Veiculo> veiculo;  // the vehicle to load read-only, or
  QString mensagem;                // what the operator is told
  Icone icone = Icone::Informacao;
};
Passo registroanteriorveiculos(const QString& txtcodigo);
// Refused for a code no row holds (a new vehicle being registered).
Passo proximoregistroveiculos(const QString& txtcodigo);

// recarregapatio: the yard list shows vehicle texts, so it is rebuilt.
// Mudou: another counter changed or removed the vehicle meanwhile; nothing
// was written, and the window shows the vehicle as stored now.
struct ResultadoVeiculo : cadastro::Resultado {
  bool recarregapatio = false;
  std::optional<Veiculo> gravado;  // Alterado: the vehicle as now stored
};
// Save (toolbar button 7, F5): refused without a full plate; registroexiste,
// modificando and proposta as for clients. Inserido: the window starts a new
// vehicle; after a change, whatever its outcome, the window reads "Somente
// Leitura".
ResultadoVeiculo salvaregistroveiculos(const FormVeiculo& form, bool registroexiste, bool modificando,
                                       const cadastro::Confirmacao& confirma, bool proposta = false);
// Adds the form's vehicle under codigo: refused without a code or a full
// plate, or when a vehicle holds the plate or the code (unless it is a
// proposal, proposta, which then goes under the next free code: the
// result's codigo).
ResultadoVeiculo insereregistroveiculos(const QString& codigo, const FormVeiculo& form, bool proposta = false);
// Asks, then rewrites the vehicle of form.txtcodigo; another vehicle's plate is refused.
ResultadoVeiculo alteraregistroveiculos(const FormVeiculo& form, const cadastro::Confirmacao& confirma);
// Asks (naming the window's description line), then deletes the vehicle.
// Excluido: the window closes and opens again on a new vehicle.
// With carregado the delete goes on only while the stored row is still that one.
ResultadoVeiculo excluiregistroveiculos(const QString& codigo, const QString& descricao,
                                        const cadastro::Confirmacao& confirma,
                                        const std::optional<Veiculo>& carregado = std::nullopt);

// The quick registration of the counter windows: the plate, the
// manufacturer, model and colour boxes and the type the window shows.
struct CadastroRapido {
  std::array<QString, 2> txtplaca;
  QString combo;  // manufacturer box text
  QString txtmarca, txtcor;
  int tipo = -1;  // type code; none stored outside 0..4
};
// Stores the vehicle under the next code with today's date; refused for an
// incomplete plate or a plate already registered.
ResultadoVeiculo cadastrarapidoveiculo(const CadastroRapido& dados);

}  // namespace funcoescadastroveiculos
