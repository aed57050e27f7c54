#pragma once
// Amounts: stored as the text the system has always used ("12,50"), computed
// as fixed-point numbers with four decimals.
#include <QString>
#include <cstdint>
#include <optional>

class Dinheiro {
 public:
  static constexpr int64_t kEscala = 10000;

  constexpr Dinheiro() = default;
  static constexpr Dinheiro deUnidades(int64_t u) { return Dinheiro(u); }  // 1/10000
  static constexpr Dinheiro deCentavos(int64_t c) { return Dinheiro(c * 100); }
  static constexpr Dinheiro deReais(int64_t r) { return Dinheiro(r * kEscala); }

  // pt-BR text: optional blanks, "R$" and sign; digits with "." between
  // groups of three; "," before up to four decimals ("1.234,5", "12,50",
  // "-3", "R$ 7,00"). A text with no comma and one "." followed by one or two
  // digits reads the "." as the decimal mark ("12.5"). Anything else (empty
  // text included) is not an amount.
  static std::optional<Dinheiro> le(const QString& texto);
  // As le(), with 0 for what is not an amount.
  static Dinheiro leOuZero(const QString& texto);

  // "0,00": two decimals, rounded half away from zero, no thousands separator.
  QString formata() const;

  int64_t unidades() const { return v_; }
  int64_t centavos() const;  // rounded like formata()
  bool ehZero() const { return v_ == 0; }

  // Multiplies by a count (hours, blocks).
  Dinheiro vezes(int64_t n) const { return Dinheiro(v_ * n); }
  // Multiplies by a percentage given as an amount (2,5 means 2,5%), rounding
  // to the fourth decimal.
  Dinheiro porcentagem(const Dinheiro& taxa) const;

  friend constexpr Dinheiro operator+(Dinheiro a, Dinheiro b) { return Dinheiro(a.v_ + b.v_); }
  friend constexpr Dinheiro operator-(Dinheiro a, Dinheiro b) { return Dinheiro(a.v_ - b.v_); }
  Dinheiro& operator+=(Dinheiro o) { v_ += o.v_; return *this; }
  Dinheiro& operator-=(Dinheiro o) { v_ -= o.v_; return *this; }
  friend constexpr bool operator==(Dinheiro a, Dinheiro b) { return a.v_ == b.v_; }
  friend constexpr bool operator!=(Dinheiro a, Dinheiro b) { return a.v_ != b.v_; }
  friend constexpr bool operator<(Dinheiro a, Dinheiro b) { return a.v_ < b.v_; }
  friend constexpr bool operator>(Dinheiro a, Dinheiro b) { return a.v_ > b.v_; }
  friend constexpr bool operator<=(Dinheiro a, Dinheiro b) { return a.v_ <= b.v_; }
  friend constexpr bool operator>=(Dinheiro a, Dinheiro b) { return a.v_ >= b.v_; }

 private:
  constexpr explicit Dinheiro(int64_t v) : v_(v) {}
  int64_t v_ = 0;
};
