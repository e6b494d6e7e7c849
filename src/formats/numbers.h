// Numbers as the user types and reads them.

#pragma once

#include <QString>

#include <optional>

namespace tovami {

// The nearest whole number, a half going to the even one. Values beyond int saturate; NaN gives 0.
int RoundHalfEven(double value);

// A finite decimal number with optional sign, point and exponent, blanks around it allowed. Full-width digits
// and signs count too, since a Japanese keyboard gives them.
std::optional<double> ParseNumber(QStringView text);

// One decimal and no leading zero: "15.0", ".5", "-.2".
QString FormatOneDecimal(double value);

}  // namespace tovami
