#pragma once
// The 57 permissions of each operator: the table acesso (one row per
// operator), the loads into the main window and the operator window, and the
// test every guarded command calls.
#include <QSqlDatabase>
#include <QString>
#include <array>
#include <optional>

#include "core/banco.h"
#include "core/sessao.h"

class QTreeWidget;
class QWidget;

// The permissions by the meaning of their captions on the operator window
// (legendapermissao); the numbers are the stored fields' (acesso "01" ..).
// 0 and the unused 28 and 55 are never stored.
namespace permissao {
enum Permissao : int {
  Nenhuma = 0,  // no permission asked
  Recusada = -1,  // work no permission names: never granted
  ContasAReceber = 0,  // box 0, never stored
  FluxoDeCaixa = 1,
  Clientes = 2,
  DadosDoEstacionamento = 3,
  Operadores = 4,
  Veiculos = 5,
  EntradaDeVeiculos = 6,
  SaidaDeVeiculos = 7,
  EstacionamentoEmTempoReal = 8,
  EstornarMensalidade = 9,
  VisualizacaoDeVendas = 10,
  VisualizacaoDePreVendas = 11,
  ConfiguracoesDeBackup = 12,
  TarifacaoDoEstacionamento = 13,
  AlterarValorDoProduto = 14,
  EmitirReducaoZ = 15,
  CancelarPreVenda = 16,
  Cancelamentos = 17,
  CancelarCupomAberto = 18,
  CancelarCupomAnterior = 19,
  SolicitarPermissaoCasoNegada = 20,
  CancelarItemAnterior = 21,
  CancelarItemGenerico = 22,
  AbrirCaixa = 23,
  FecharCaixa = 24,
  InjecaoDeCapital = 25,
  EmitirRelatoriosDeVendas = 26,
  RetiradaDeCapital = 27,
  SemUso28 = 28,
  RestaurarSenhasDeAcesso = 29,
  AbrirGavetaPeloMenu = 30,
  EmitirRelatorios = 31,
  EstornarVenda = 32,
  Fabricantes = 33,
  AlterarValorDoServico = 34,
  AjustarPermissoesDeAcesso = 35,
  RestaurarConfiguracoesDoSistema = 36,
  NovoRegistro = 37,
  VoltarRegistro = 38,
  AvancarRegistro = 39,
  LocalizarRegistro = 40,
  SalvarRegistro = 41,
  ExcluirRegistro = 42,
  ModificarRegistro = 43,
  ControlarBarraDeComandos = 44,
  AlterarValorEmContasAReceber = 45,
  DescontoNoValorTotal = 46,
  MultiplosRecebimentos = 47,
  ParcelamentoEmPreVendas = 48,
  ParcelamentoNoPdv = 49,
  AlterarDadosDaEmpresa = 50,
  FerramentasDoCaixa = 51,
  ConfiguracaoPadraoDoSistema = 52,
  VisualizacaoDeNotasModelo02 = 53,
  EstornarNotaModelo02 = 54,
  SemUso55 = 55,
  VisualizacaoEEntradaDeNotas = 56,
  ExportarVendas = 57,
};
}  // namespace permissao

namespace funcoesacesso {

// Permission n at index n (1 to 57); index 0 is never stored.
using Permissoes = Sessao::Permissoes;
constexpr int kTotalPermissoes = Sessao::kTotalPermissoes;

// Caption of permission n (0 to 57) on the operator window, "" outside.
QString legendapermissao(int n);

// The stored permissions of codigo, or nothing when the operator has no row.
// Of several rows under one code (older data) the last stored counts: the
// sign-in, the signed-in operator's rights and the manager rule read this.
std::optional<Permissoes> lepermissoesbanco(const QString& codigo);
// The same on a connection whose transaction the caller holds.
std::optional<Permissoes> lepermissoesbanco(const QSqlDatabase& db, const QString& codigo);
// Replaces the row of codigo by one holding p, in one transaction: one
// operator, one row.
void gravapermissoesbanco(const QString& codigo, const Permissoes& p);
// The same on a connection whose transaction the caller holds.
void gravapermissoesbanco(const QSqlDatabase& db, const QString& codigo, const Permissoes& p);
// Deletes the row of codigo (the caller holds the transaction).
void excluipermissoesbanco(const QSqlDatabase& db, const QString& codigo);

// A change of the operators that would leave nobody able to manage them;
// texto() says why to the operator. Nothing was written.
class OperadorRecusado : public ErroBanco {
 public:
  using ErroBanco::ErroBanco;
};

// Throws OperadorRecusado when codigo is now an active operator who can sign
// in (funcoescadastrooperadores::podeentrar) holding both Operadores and
// AjustarPermissoesDeAcesso and no other such operator holds both. Run inside
// the transaction (on db) of a change that takes either of them, or the
// operator's sign-in, away.
void exigeoutrogestor(const QSqlDatabase& db, const QString& codigo);
// Whether some active operator who can sign in holds both Operadores and
// AjustarPermissoesDeAcesso. While none does, the master password still
// lets the manager in.
bool existegestor();
// p as the signed-in operator may store it over antes: he grants only what he
// holds himself (sessao()), so a permission he lacks stays as antes has it
// when p ticks it. The master sign-in holds every permission.
Permissoes concediveis(const Permissoes& p, const Permissoes& antes);
// Stores pedidas under codigo, limited by concediveis to what the signed-in
// operator may grant over the stored row, in one transaction; throws
// OperadorRecusado, with nothing written, when that takes Operadores or
// AjustarPermissoesDeAcesso from the last active operator holding both.
// False when some tick of pedidas was not stored.
bool substituipermissoes(const QString& codigo, const Permissoes& pedidas);

// Stores the operator window's boxes chkopcao_1 .. chkopcao_57 under codigo,
// as substituipermissoes does (and answers).
bool gravapermissoes(const QString& codigo);
// The boxes chkopcao_1 .. chkopcao_57 of the operator window as permissions
// (a box counts only when ticked).
Permissoes permissoesdajanela(QWidget* form);
// The list that shows the signed-in operator's permissions: the main window
// hands over its hidden list when it is built (nothing while it is gone).
void definelistapermissoes(QTreeWidget* lista);
// Grants the signed-in operator (sessao()) the row of codigo, and shows it in
// the main window's permission list; with no row nothing is granted and the
// list stays empty.
void carregapermissoes(const QString& codigo);
// Grants every permission and shows them: the master sign-in of a new
// installation.
void carregatodaspermissoes();
// Sets the boxes chkopcao_1 .. chkopcao_57 of form from the row of codigo;
// with no row the boxes keep their values.
void lepermissoes(QWidget* form, const QString& codigo);

// Whether the signed-in operator holds permission n (1 to 57), as sessao()
// holds it; False for anything else.
bool verificapermissao(int n);

}  // namespace funcoesacesso
