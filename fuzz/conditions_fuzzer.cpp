// Any text (UTF-8) as a condition of the extraction dialog and as the field it applies to, for each class of
// field, and as a date the user types.

#include <cstddef>
#include <cstdint>

#include "namelist/extract/extraction_query.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tovami;
  const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  (void)ParseNumberCondition(text);
  (void)ParseDateCondition(text);
  (void)ReadDate(text, QDate(2011, 4, 2));
  // The first line names the field, the rest is its condition.
  const qsizetype lineEnd = text.indexOf('\n');
  const QString field = lineEnd < 0 ? QStringLiteral("氏名") : text.left(lineEnd);
  const QString condition = lineEnd < 0 ? text : text.mid(lineEnd + 1);
  for (const FieldClass fieldClass : {FieldClass::Text, FieldClass::Number, FieldClass::Date})
    (void)BuildConditionTerm(field, condition, fieldClass);
  (void)BuildExtractionQuery({ConditionRow{field, condition, condition, FieldClass::Date}});
  return 0;
}
