/*
 * Prepares and judges the text that a barcode is to encode. ReplaceTags turns the typed text into
 * the final one; IsValidBarcodeText takes that result and applies the rule of the chosen
 * symbology, where of the other settings only the style counts, for Interleaved 2 of 5. No state
 * is kept between calls, though the date and time tags follow the default locale.
 */
#include "app/editing/barcodes/barcode_settings.h"

#include <QLocale>
#include <algorithm>
#include <utility>

namespace veldomark::app {
namespace {

QString DigitsOf(const QString& text) {
  QString digits;
  for (const QChar c : text) {
    if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) digits += c;
  }
  return digits;
}

bool AllDigits(const QString& text) {
  return std::ranges::all_of(text, [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); });
}

bool IsCode39Character(QChar c) {
  const char16_t u = c.unicode();
  return (u >= '0' && u <= '9') || (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') ||
         QStringView(u" $%+-./").contains(c);
}

bool ValidEan13(const QString& text) {
  if (text.size() != 13 || !AllDigits(text)) return false;
  int sum = 0;
  // Weights 1 and 3 alternate from the first digit. For 1234567890128 the sum is 26 + 3 * 22 = 92,
  // so the check digit is 10 - 2 = 8; the outer remainder below turns 10 into 0 when the sum ends
  // in 0.
  for (int i = 0; i < 12; ++i) sum += (text[i].unicode() - '0') * (i % 2 ? 3 : 1);
  return (10 - sum % 10) % 10 == text[12].unicode() - '0';
}

}  // namespace

QString ReplaceTags(const QString& text, const DocumentFacts& facts) {
  const QLocale locale;
  const std::pair<const char*, QString> tags[] = {
      {"{%au}", facts.author},
      {"{%cr}", facts.creator},
      {"{%pr}", facts.producer},
      {"{%ti}", facts.title},
      {"{%su}", facts.subject},
      {"{%ke}", facts.keywords},
      {"{%pc}", QString::number(facts.page)},
      {"{%pt}", QString::number(facts.page_count)},
      {"{%dc}", facts.created},
      {"{%dm}", facts.modified},
      {"{%dt}", locale.toString(facts.now.date(), QLocale::ShortFormat)},
      {"{%tm}", locale.toString(facts.now.time())},
  };
  QString replaced = text;
  for (const auto& [tag, value] : tags) replaced.replace(QLatin1String(tag), value, Qt::CaseSensitive);
  // Line breaks are removed last, so that those brought in by the values go too.
  replaced.remove(QLatin1Char('\n'));
  replaced.remove(QLatin1Char('\r'));
  return replaced;
}

bool IsValidBarcodeText(const BarcodeSettings& settings, const QString& replaced) {
  QString text = replaced;
  text.remove(QLatin1Char('\n'));
  text.remove(QLatin1Char('\r'));
  if (text.isEmpty()) return false;
  switch (settings.symbology) {
    case Symbology::kCode39:
      return std::ranges::all_of(text, IsCode39Character);
    case Symbology::kEan13:
      return ValidEan13(text);
    case Symbology::kCode128:
      return std::ranges::all_of(text, [](QChar c) { return c.unicode() >= 32 && c.unicode() <= 126; });
    case Symbology::kPostnet: {
      // Other characters are passed over, so 12345-6789 counts as 9 digits.
      const qsizetype n = DigitsOf(text).size();
      return n == 5 || n == 9 || n == 11;
    }
    case Symbology::kInterleaved2of5: {
      const qsizetype n = DigitsOf(text).size();
      const bool check_digit = settings.style == 1 || settings.style == 3;
      // Digits are encoded in pairs. With a check digit the text itself must hold an odd number of
      // them, 7 digits making 8; without one it needs an even number, and at least one pair.
      return check_digit ? n % 2 == 1 : n >= 2 && n % 2 == 0;
    }
    case Symbology::kIntelligentMail: {
      const qsizetype n = text.size();
      // Twenty digits of tracking code stand alone or before a ZIP code of 5, 9 or 11 digits. The
      // length is tested first, which keeps text[1] inside the text.
      return (n == 20 || n == 25 || n == 29 || n == 31) && AllDigits(text) && text[1] <= QLatin1Char('4');
    }
    case Symbology::kDataMatrix:
    case Symbology::kPdf417:
    case Symbology::kQrCode:
      return true;
  }
  return false;
}

bool TakesPlaceholders(Symbology symbology) {
  return symbology == Symbology::kCode39 || symbology == Symbology::kCode128 || symbology == Symbology::kDataMatrix ||
         symbology == Symbology::kPdf417 || symbology == Symbology::kQrCode;
}

}  // namespace veldomark::app
