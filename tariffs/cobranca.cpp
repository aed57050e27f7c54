#include "tariffs/cobranca.h"

#include <QRegularExpression>
#include <limits>
#include <vector>

namespace cobranca {

using funcoescadastrovalores::Valores;

namespace {

constexpr int kMinuto = 60;
constexpr int kHora = 3600;

// A band of modes 3 to 7: stays strictly shorter than T + ate pay preco.
struct Faixa {
  int ate;
  Dinheiro preco;
};

// The bands in order, then the steps beyond the last one: the steps start at
// T + 1 hour in every mode, whatever the last band's bound, and each started
// step adds adicional to the last band's price.
Dinheiro porfaixas(qint64 x, int t, const std::vector<Faixa>& faixas, int passo, Dinheiro adicional) {
  for (const Faixa& f : faixas)
    if (x < t + f.ate) return f.preco;
  const qint64 inicio = t + kHora;
  const qint64 n = x > inicio ? (x - inicio + passo - 1) / passo : 0;
  return faixas.back().preco + adicional.vezes(n);
}

}  // namespace

int toleranciasegundos(const QString& texto) {
  static const QRegularExpression re(QStringLiteral("^\\s*(\\d{1,2})\\s*$"));
  const auto m = re.match(texto);
  if (!m.hasMatch()) return 0;
  const int minutos = m.captured(1).toInt();
  return minutos < 60 ? minutos * kMinuto : 0;
}

std::optional<int> minutospermanencia(const QDate& dataentrada, const QTime& horaentrada, const QDateTime& agora) {
  if (!dataentrada.isValid() || !horaentrada.isValid() || !agora.isValid()) return std::nullopt;
  const qint64 dias = dataentrada.daysTo(agora.date());
  if (dias < 0) return std::nullopt;
  const QTime t = agora.time();
  const qint64 minutos = dias * 24 * 60 + (t.hour() * 60 + t.minute()) - (horaentrada.hour() * 60 + horaentrada.minute());
  // Only an entry of today can lie after now (a clock set back): the time
  // between the two is counted.
  const qint64 absoluto = minutos < 0 ? -minutos : minutos;
  if (absoluto > std::numeric_limits<int>::max()) return std::nullopt;
  return static_cast<int>(absoluto);
}

int horascobradas(int minutos, const Configuracao& cfg) {
  const int t = cfg.tolerancia;
  if (minutos < 60) {
    const bool gratis = cfg.usatolerancia && cfg.toleranciaprimeirahora && minutos * kMinuto <= t;
    return gratis ? 0 : 1;
  }
  int horas = minutos / 60;
  const int resto = minutos % 60;
  if (resto > 0 && (!cfg.usatolerancia || resto * kMinuto > t)) ++horas;
  return horas;
}

QString horaspermanencia(int minutos, const Configuracao& cfg) { return QString::number(horascobradas(minutos, cfg)); }

QString tempopermanencia(int minutos) {
  return QStringLiteral("%1:%2:00")
      .arg(minutos / 60, 2, 10, QLatin1Char('0'))
      .arg(minutos % 60, 2, 10, QLatin1Char('0'));
}

std::optional<qint64> leduracao(const QString& texto) {
  static const QRegularExpression re(QStringLiteral("^\\s*(\\d{1,9}):(\\d{2})(?::(\\d{2}))?\\s*$"));
  const auto m = re.match(texto);
  if (!m.hasMatch()) return std::nullopt;
  const qint64 h = m.captured(1).toLongLong();
  const int min = m.captured(2).toInt();
  const int s = m.captured(3).isEmpty() ? 0 : m.captured(3).toInt();
  if (min > 59 || s > 59) return std::nullopt;
  return h * kHora + min * kMinuto + s;
}

int lehoras(const QString& texto) {
  // Every leading digit counts: an entry dated with a mistyped year ("0026")
  // gives a stay of eight digits, and reading only the first seven would
  // charge a tenth of what the stay shows.
  static const QRegularExpression re(QStringLiteral("^\\s*(\\d+)"));
  const auto m = re.match(texto);
  if (!m.hasMatch()) return 0;
  bool ok = false;
  const int horas = m.captured(1).toInt(&ok);
  return ok ? horas : std::numeric_limits<int>::max();
}

namespace {

// The charge by the row's mode: horas is the stay in the hours form (modes 0
// to 2), duracao in seconds (modes 3 to 7; nullopt when it could not be read).
Dinheiro cobra(int horas, std::optional<qint64> duracao, int tipoveiculo, const std::optional<Valores>& linha,
               const Configuracao& cfg) {
  if (!linha) return Dinheiro();
  const Valores& v = *linha;
  auto preco = [&v](const QString& campo) { return Dinheiro::leOuZero(v.campo(campo)); };
  auto tabela = [&v](int n) { return Dinheiro::leOuZero(v.tabela[static_cast<size_t>(n - 1)]); };
  const int modo = v.modo();
  const bool tipovalido = tipoveiculo >= 0 && tipoveiculo <= 4;

  switch (modo) {
    case 0:  // "Hora ou Fração": every hour or started hour at one price
      return preco(QStringLiteral("valorhora")).vezes(horas);

    case 1: {  // "Tabelada": the table's price of up to h hours; the tolerance is in h already
      const int h = horas;
      if (h <= 1) return tabela(1);
      if (h <= 12) return tabela(h);
      if (h < 24) return tabela(12) + tabela(13).vezes(h - 12);
      const int dias = h / 24;
      return tabela(14).vezes(dias) + tabela(13).vezes(h - 24 * dias);
    }

    case 2: {  // "Diferenciada (FIXA)": one price per entry, whatever the stay
      const qint64 x = static_cast<qint64>(horas) * kHora;
      if (cfg.toleranciaprimeirahora && x <= cfg.tolerancia) return Dinheiro();
      return tipovalido ? tabela(1 + tipoveiculo) : Dinheiro();
    }

    case 3:
    case 4:
    case 5:
    case 6:
    case 7: {
      if (!duracao) return Dinheiro();
      const qint64 x = *duracao;
      if (cfg.toleranciaprimeirahora && x <= cfg.tolerancia) return Dinheiro();

      int t = cfg.tolerancia;
      if ((modo == 5 || modo == 7) && !cfg.usatolerancia) t = 0;
      if (modo == 3 && !cfg.usatolerancia && !cfg.toleranciaprimeirahora) t = 0;

      switch (modo) {
        case 3: {  // "DIF + TAB": one column of the grid per vehicle type
          if (!tipovalido) return Dinheiro();
          const int c = tipoveiculo;
          const Dinheiro sessenta = c < 4 ? tabela(11 + c) : preco(QStringLiteral("pernoite"));
          const Dinheiro adicional = c == 0 ? preco(QStringLiteral("valorhora")) : tabela(14 + c);
          return porfaixas(x, t,
                           {{0, Dinheiro()},
                            {13 * kMinuto + 59, tabela(1 + c)},
                            {29 * kMinuto + 59, tabela(6 + c)},
                            {kHora, sessenta}},
                           30 * kMinuto, adicional);
        }
        case 4:  // "A cada 30 Minutos"
          return porfaixas(x, t, {{13 * kMinuto + 59, tabela(1)}, {29 * kMinuto + 59, tabela(2)}, {kHora, tabela(3)}},
                           30 * kMinuto, tabela(4));
        case 5:  // "A cada 15 Minutos"
          return porfaixas(x, t,
                           {{0, Dinheiro()},
                            {14 * kMinuto + 59, tabela(1)},
                            {29 * kMinuto + 59, tabela(2)},
                            {44 * kMinuto + 59, tabela(3)},
                            {59 * kMinuto + 59, tabela(4)}},
                           15 * kMinuto, tabela(5));
        case 6:  // "A cada 60 Minutos"
          return porfaixas(x, t, {{13 * kMinuto + 59, tabela(1)}, {29 * kMinuto + 59, tabela(2)}, {kHora, tabela(3)}},
                           kHora, tabela(4));
        default:  // 7, "A cada 10 Minutos"
          return porfaixas(x, t,
                           {{0, Dinheiro()},
                            {9 * kMinuto + 59, tabela(1)},
                            {19 * kMinuto + 59, tabela(2)},
                            {29 * kMinuto + 59, tabela(3)},
                            {39 * kMinuto + 59, tabela(4)}},
                           10 * kMinuto, tabela(5));
      }
    }

    default:  // a mode the system does not know charges nothing
      return Dinheiro();
  }
}

}  // namespace

Dinheiro calculacobranca(const QString& tempo, int tipoveiculo, const std::optional<Valores>& linha,
                         const Configuracao& cfg) {
  if (!linha) return Dinheiro();
  const int modo = linha->modo();
  if (modo >= 3 && modo <= 7) return cobra(0, leduracao(tempo), tipoveiculo, linha, cfg);
  return cobra(lehoras(tempo), std::nullopt, tipoveiculo, linha, cfg);
}

bool cobraportempo(const std::optional<Valores>& linha) {
  if (!linha) return false;
  const int modo = linha->modo();
  return modo >= 3 && modo <= 7;
}

QString textopermanencia(int minutos, const std::optional<Valores>& linha, const Configuracao& cfg) {
  return cobraportempo(linha) ? tempopermanencia(minutos) : horaspermanencia(minutos, cfg);
}

Dinheiro calculacobranca(int minutos, int tipoveiculo, const std::optional<Valores>& linha, const Configuracao& cfg) {
  if (cobraportempo(linha)) return cobra(0, static_cast<qint64>(minutos) * kMinuto, tipoveiculo, linha, cfg);
  return cobra(horascobradas(minutos, cfg), std::nullopt, tipoveiculo, linha, cfg);
}

ValorAPagar calculavalorapagar(const QString& tempo, int tipoveiculo, const QString& sinal,
                               const std::optional<Valores>& linha, const Configuracao& cfg) {
  ValorAPagar r;
  r.cobranca = calculacobranca(tempo, tipoveiculo, linha, cfg);
  const Dinheiro s = Dinheiro::leOuZero(sinal);
  r.valorigualsinal = r.cobranca == s;
  r.valor = r.cobranca - s;
  return r;
}

ValorAPagar calculavalorapagar(int minutos, int tipoveiculo, const Dinheiro& sinal, const std::optional<Valores>& linha,
                               const Configuracao& cfg) {
  ValorAPagar r;
  r.cobranca = calculacobranca(minutos, tipoveiculo, linha, cfg);
  r.valorigualsinal = r.cobranca == sinal;
  r.valor = r.cobranca - sinal;
  return r;
}

}  // namespace cobranca
