#include "core/ordemcolacao.h"

#include <unicode/ucol.h>

#include <QCollator>
#include <QLocale>
#include <algorithm>
#include <cstring>
#include <numeric>
#include <thread>

namespace ordemcolacao {

namespace {

// The collator the lists compare with (QString::localeAwareCompare through
// QCollator of the default locale), with QCollator's own settings; null for
// the C locale, which compares code units.
UCollator* abrecolacao() {
  const QLocale local;
  if (local.language() == QLocale::C) return nullptr;
  const QByteArray nome = local.bcp47Name().toLatin1().replace('-', '_');
  UErrorCode st = U_ZERO_ERROR;
  UCollator* c = ucol_open(nome.constData(), &st);
  if (U_FAILURE(st)) return nullptr;
  ucol_setAttribute(c, UCOL_NORMALIZATION_MODE, UCOL_ON, &st);
  ucol_setAttribute(c, UCOL_STRENGTH, UCOL_DEFAULT_STRENGTH, &st);
  ucol_setAttribute(c, UCOL_NUMERIC_COLLATION, UCOL_OFF, &st);
  ucol_setAttribute(c, UCOL_ALTERNATE_HANDLING, UCOL_NON_IGNORABLE, &st);
  if (U_FAILURE(st)) {
    ucol_close(c);
    return nullptr;
  }
  return c;
}

// One text's key: its first eight bytes as a number (compared first, most
// keys differ there), and where the rest lies.
struct Chave {
  quint64 inicio;
  quint32 posicao;
  quint32 deslocamento;
  quint32 tamanho;
};

quint64 oitobytes(const quint8* p, quint32 n) {
  quint64 v = 0;
  for (quint32 i = 0; i < 8; ++i) v = (v << 8) | (i < n ? p[i] : 0);
  return v;
}

// The keys of textos[de, ate), their bytes packed in bytes; where the rest
// of each key lies is counted from the start of bytes.
void fazchaves(UCollator* c, const std::vector<QStringView>& textos, size_t de, size_t ate, std::vector<Chave>& chaves,
               std::vector<quint8>& bytes) {
  bytes.reserve((ate - de) * 24);
  std::vector<quint8> area(256);
  for (size_t i = de; i < ate; ++i) {
    const QStringView s = textos[i];
    const auto* u = reinterpret_cast<const UChar*>(s.data());
    int n = ucol_getSortKey(c, u, int(s.size()), area.data(), int(area.size()));
    if (n > int(area.size())) {
      area.resize(size_t(n));
      n = ucol_getSortKey(c, u, int(s.size()), area.data(), int(area.size()));
    }
    chaves[i] = {oitobytes(area.data(), quint32(n)), quint32(i), quint32(bytes.size()), quint32(n)};
    bytes.insert(bytes.end(), area.data(), area.data() + n);
  }
}

std::vector<qsizetype> porchaves(UCollator* c, const std::vector<QStringView>& textos) {
  std::vector<Chave> chaves(textos.size());
  // A whole table's keys are made on several threads, each with a collator
  // of its own; a short list on this one.
  const size_t partes = textos.size() < 20000 ? 1 : std::clamp<size_t>(std::thread::hardware_concurrency(), 1, 4);
  std::vector<std::vector<quint8>> bytes(partes);
  std::vector<size_t> limites(partes + 1);
  for (size_t p = 0; p <= partes; ++p) limites[p] = textos.size() * p / partes;
  std::vector<std::thread> fios;
  for (size_t p = 1; p < partes; ++p)
    fios.emplace_back([&, p] {
      UCollator* propria = abrecolacao();
      fazchaves(propria ? propria : c, textos, limites[p], limites[p + 1], chaves, bytes[p]);
      if (propria) ucol_close(propria);
    });
  fazchaves(c, textos, limites[0], limites[1], chaves, bytes[0]);
  for (auto& f : fios) f.join();
  for (size_t p = 1; p < partes; ++p) {
    const auto base = quint32(bytes[0].size());
    for (size_t i = limites[p]; i < limites[p + 1]; ++i) chaves[i].deslocamento += base;
    bytes[0].insert(bytes[0].end(), bytes[p].begin(), bytes[p].end());
  }
  // ICU's keys end in a zero byte and hold no other: comparing bytes, a key
  // shorter than another that matches it so far sorts first.
  const quint8* base = bytes[0].data();
  std::stable_sort(chaves.begin(), chaves.end(), [base](const Chave& a, const Chave& b) {
    if (a.inicio != b.inicio) return a.inicio < b.inicio;
    if (a.tamanho <= 8 || b.tamanho <= 8) return a.tamanho < b.tamanho;
    const int r = std::memcmp(base + a.deslocamento + 8, base + b.deslocamento + 8, std::min(a.tamanho, b.tamanho) - 8);
    return r < 0 || (r == 0 && a.tamanho < b.tamanho);
  });
  std::vector<qsizetype> posicoes(chaves.size());
  for (size_t i = 0; i < chaves.size(); ++i) posicoes[i] = qsizetype(chaves[i].posicao);
  return posicoes;
}

// Without a collator of ICU's: QCollator's own keys.
std::vector<qsizetype> porqcollator(const std::vector<QStringView>& textos) {
  const QCollator colacao;
  std::vector<QCollatorSortKey> chaves;
  chaves.reserve(textos.size());
  for (const QStringView s : textos) chaves.push_back(colacao.sortKey(s.toString()));
  std::vector<qsizetype> posicoes(chaves.size());
  std::iota(posicoes.begin(), posicoes.end(), qsizetype(0));
  std::stable_sort(posicoes.begin(), posicoes.end(),
                   [&chaves](qsizetype a, qsizetype b) { return chaves[size_t(a)].compare(chaves[size_t(b)]) < 0; });
  return posicoes;
}

// Plates and codes. In the Portuguese collation (the root order, not
// tailored), a digit or a capital letter is one weight of its own, digits
// before letters, so texts made of these alone compare as their characters
// do: there is no key to make.
bool sodigitosemaiusculas(const std::vector<QStringView>& textos) {
  if (QLocale().language() != QLocale::Portuguese) return false;
  for (const QStringView s : textos)
    for (const QChar ch : s) {
      const char16_t u = ch.unicode();
      if (!((u >= u'0' && u <= u'9') || (u >= u'A' && u <= u'Z'))) return false;
    }
  return true;
}

std::vector<qsizetype> porcaracteres(const std::vector<QStringView>& textos) {
  std::vector<Chave> chaves(textos.size());
  for (size_t i = 0; i < textos.size(); ++i) {
    const QStringView s = textos[i];
    quint64 v = 0;
    for (qsizetype j = 0; j < 8; ++j) v = (v << 8) | (j < s.size() ? quint8(s.at(j).unicode()) : 0);
    chaves[i] = {v, quint32(i), 0, quint32(s.size())};
  }
  std::stable_sort(chaves.begin(), chaves.end(), [&textos](const Chave& a, const Chave& b) {
    if (a.inicio != b.inicio) return a.inicio < b.inicio;
    if (a.tamanho <= 8 || b.tamanho <= 8) return a.tamanho < b.tamanho;
    return textos[a.posicao].mid(8).compare(textos[b.posicao].mid(8)) < 0;
  });
  std::vector<qsizetype> posicoes(chaves.size());
  for (size_t i = 0; i < chaves.size(); ++i) posicoes[i] = qsizetype(chaves[i].posicao);
  return posicoes;
}

bool digitosemaiusculas(QByteArrayView t) {
  for (const char ch : t)
    if (!((ch >= '0' && ch <= '9') || (ch >= 'A' && ch <= 'Z'))) return false;
  return true;
}

}  // namespace

Comparador::Comparador()
    : colacao_(abrecolacao()), caracteres_(QLocale().language() == QLocale::Portuguese) {}

Comparador::~Comparador() {
  if (colacao_) ucol_close(colacao_);
}

int Comparador::compara(QByteArrayView a, QByteArrayView b) const {
  // Plates and codes compare as their characters do (sodigitosemaiusculas);
  // a pair holding anything else goes to the collator, whose order agrees.
  if (caracteres_ && digitosemaiusculas(a) && digitosemaiusculas(b)) {
    // An empty text may come without storage: memcmp must not see it.
    const size_t comum = size_t(std::min(a.size(), b.size()));
    const int r = comum ? std::memcmp(a.data(), b.data(), comum) : 0;
    if (r != 0) return r;
    return a.size() < b.size() ? -1 : a.size() > b.size() ? 1 : 0;
  }
  if (colacao_) {
    UErrorCode st = U_ZERO_ERROR;
    const UCollationResult r =
        ucol_strcollUTF8(colacao_, a.data(), int32_t(a.size()), b.data(), int32_t(b.size()), &st);
    if (U_SUCCESS(st)) return r == UCOL_LESS ? -1 : r == UCOL_GREATER ? 1 : 0;
  }
  return qcolacao_.compare(QString::fromUtf8(a), QString::fromUtf8(b));
}

std::vector<qsizetype> ordena(const std::vector<QStringView>& textos) {
  if (sodigitosemaiusculas(textos)) return porcaracteres(textos);
  UCollator* c = abrecolacao();
  if (!c) return porqcollator(textos);
  std::vector<qsizetype> posicoes = porchaves(c, textos);
  ucol_close(c);
  return posicoes;
}

}  // namespace ordemcolacao
