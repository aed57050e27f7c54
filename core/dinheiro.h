#pragma once
// Amounts: stored as the text the system has always used ("12,50"), computed
// as fixed-point numbers with four decimals.
#include <QString>
#include <cstdint>
#include <optional>
#include <stdexcept>

// An amount beyond what the arithmetic holds: the operation is refused
// instead of wrapping to a wrong (even negative) amount. Its text is for the
// operator.
class EstouroDinheiro : public std::overflow_error {
 public:
  EstouroDinheiro();
};

class Dinheiro {
 public:
  static constexpr int64_t kEscala = 10000;
  // The largest amount a price, deposit or interest box takes: 9.999.999,99.
  static constexpr int64_t kMaximoCaixa = 9999999 * kEscala + 9900;

  constexpr Dinheiro() = default;
  static constexpr Dinheiro deUnidades(int64_t u) { return Dinheiro(u); }  // 1/10000
  static Dinheiro deCentavos(int64_t c) { return Dinheiro(c).vezes(100); }
  static Dinheiro deReais(int64_t r) { return Dinheiro(r).vezes(kEscala); }

  // pt-BR text: optional blanks, "R$" and sign; digits with "." between
  // groups of three; "," before up to four decimals ("1.234,5", "12,50",
  // "-3", "R$ 7,00"). A text with no comma and one "." followed by one or two
  // digits reads the "." as the decimal mark ("12.5"). Anything else (empty
  // text included) is not an amount.
  static std::optional<Dinheiro> le(const QString& texto);
  // As le(), with 0 for what is not an amount.
  static Dinheiro leOuZero(const QString& texto);
  // An amount typed in a price, deposit or interest box: the pt-BR form
  // ("1.234,50", "12,5", "7", "R$ 7,00"), up to two decimals, not negative,
  // up to 9.999.999,99. nullopt otherwise, the empty text included.
  static std::optional<Dinheiro> leCaixa(const QString& texto);

  // "0,00": two decimals, rounded half away from zero, no thousands separator.
  QString formata() const;

  int64_t unidades() const { return v_; }
  int64_t centavos() const;  // rounded like formata()
  bool ehZero() const { return v_ == 0; }

  // Multiplies by a count (hours, blocks). Every operation that would leave
  // the range throws EstouroDinheiro.
  Dinheiro vezes(int64_t n) const {
    int64_t r = 0;
    if (__builtin_mul_overflow(v_, n, &r)) throw EstouroDinheiro();
    return Dinheiro(r);
  }
  // Multiplies by a percentage given as an amount (2,5 means 2,5%), rounding
  // to the fourth decimal.
  Dinheiro porcentagem(const Dinheiro& taxa) const;

  friend Dinheiro operator+(Dinheiro a, Dinheiro b) {
    int64_t r = 0;
    if (__builtin_add_overflow(a.v_, b.v_, &r)) throw EstouroDinheiro();
    return Dinheiro(r);
  }
  friend Dinheiro operator-(Dinheiro a, Dinheiro b) {
    int64_t r = 0;
    if (__builtin_sub_overflow(a.v_, b.v_, &r)) throw EstouroDinheiro();
    return Dinheiro(r);
  }
  Dinheiro& operator+=(Dinheiro o) { return *this = *this + o; }
  Dinheiro& operator-=(Dinheiro o) { return *this = *this - o; }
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
