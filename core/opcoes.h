#pragma once
// The on/off options of the settings group "opcoes", each named once by what
// it switches. An Opcao reads the settings on every call (nothing is cached),
// so a change saved by the settings window holds at the next use.
#include <QString>

#include "core/registro.h"

class Opcao {
 public:
  constexpr explicit Opcao(const char* codigo) : codigo_(codigo) {}
  // The value name under "opcoes" ("11").
  QString codigo() const { return QString::fromLatin1(codigo_); }
  bool ligada() const { return funcoesregistro::leopcao(codigo()); }
  explicit operator bool() const { return ligada(); }
  // Answers whether the value reached the settings file.
  bool grava(bool valor) const { return funcoesregistro::gravaopcao(codigo(), valor); }

 private:
  const char* codigo_;
};

namespace opcao {

inline constexpr Opcao toleranciaprimeirahora{"01"};   // tolerance counted in the first hour
inline constexpr Opcao verificaestadocaixa{"02"};      // "Verificar Estado do Caixa ao Iniciar o Sistema"
inline constexpr Opcao usatolerancia{"03"};            // the tariff's tolerance is used
inline constexpr Opcao recibocommargem{"04"};          // "Imprimir Recibo com Margem"
inline constexpr Opcao supremamanual{"05"};            // first fingerprint reader: "Manual" (off: "Auto")
inline constexpr Opcao nitgenmanual{"06"};             // second fingerprint reader: "Manual" (off: "Auto")
inline constexpr Opcao recibomensalista{"07"};         // "Impressão de recibos para mensalistas"
inline constexpr Opcao recibosaida{"08"};              // "Imprimir na Saída"
inline constexpr Opcao perguntarecibo{"09"};           // "Sempre perguntar antes de Imprimir Recibos"
inline constexpr Opcao selecionatipo{"10"};            // "Selecionar Tipo de Veículo ao realizar Entrada"
inline constexpr Opcao modoaluguel{"11"};              // "Habilitar modo "Aluguel de Veículos""
inline constexpr Opcao sinalnaentrada{"12"};           // "Receber Sinal na Entrada"
inline constexpr Opcao formarecebimentonasaida{"13"};  // "Selecionar Forma de Recebimento na Saída"
inline constexpr Opcao alteravalornasaida{"14"};       // "Permitir alterar valor A RECEBER na Saída do Veículo"
inline constexpr Opcao cadastrorapido{"15"};           // "Habilitar Cadastro Rápido de Veículos na Entrada"
inline constexpr Opcao acionanaentrada{"16"};          // relay: "Acionar na ENTRADA"
inline constexpr Opcao acionanasaida{"17"};            // relay: "Acionar na SAÍDA"
inline constexpr Opcao exibebotoescontrole{"18"};      // "Exibir Botões para acionamento manual"
inline constexpr Opcao reciboentrada{"19"};            // "Imprimir na Entrada"
inline constexpr Opcao codigoexterno{"20"};            // "Solicitar Código Externo na Entrada do Veículo"
inline constexpr Opcao entradaprimeiro{"21"};          // main window order "Entrada - Saída"
inline constexpr Opcao recibomensalidade{"22"};        // "Emitir Recibo ao Receber Mensalidade"
inline constexpr Opcao codigoautomaticosubcadastros{"subcodauto"};  // small lists number new items
inline constexpr Opcao abrecontasapagar{"apagar"};  // "&Inicializar com o sistema ?" of the payables overview

}  // namespace opcao
