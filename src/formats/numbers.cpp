/*
 * Three stateless functions round doubles to whole numbers, parse typed text and format one
 * decimal.
 */
#include "formats/numbers.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace tovami {

int RoundHalfEven(double value) {
  // Clamping would let NaN through to the cast.
  if (std::isnan(value)) return 0;
  using Limits = std::numeric_limits<int>;
  // Clamped first, because casting a double outside int's range is undefined; 2.5 then gives 2 and
  // 3.5 gives 4.
  return static_cast<int>(std::nearbyint(std::clamp<double>(value, Limits::min(), Limits::max())));
}

std::optional<double> ParseNumber(QStringView text) {
  QString plain = text.trimmed().toString().normalized(QString::NormalizationForm_KC);
  // What the full stop and minus keys type while the input method is on.
  plain.replace(u'。', u'.').replace(u'ー', u'-').replace(u'−', u'-');
  bool valid = false;
  const double value = plain.toDouble(&valid);
  if (!valid || !std::isfinite(value)) return std::nullopt;
  return value;
}

QString FormatOneDecimal(double value) {
  // Rounded before the sign is tested, so -0.04 gives ".0" and not "-.0".
  const double tenths = std::round(value * 10);
  QString digits = QString::number(std::abs(tenths) / 10, 'f', 1);
  if (digits.startsWith(u'0')) digits.remove(0, 1);
  return tenths < 0 ? u'-' + digits : digits;
}

}  // namespace tovami
