// Adding characters to a cell's text by a template, typically separators into a telephone number.

#pragma once

#include <QString>

namespace tovami {

// Merges `value` into `template_`, in which each half-width "x" or "X" stands for the next character of the
// value: "334471" with "xx-" gives "33-4471". The value's outer half-width spaces are dropped first;
// characters of the value left over follow the template, and an "x" with no character left gives nothing.
// Characters are whole characters, a pair of surrogates being one.
QString InsertByTemplate(const QString& value, const QString& template_);

}  // namespace tovami
