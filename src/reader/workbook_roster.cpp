// Excel workbooks as rosters: libgsf opens the compound file, our own record reader does the rest.

#include <gsf/gsf.h>

#include <QFile>

#include <memory>

#include "formats/roster_values.h"
#include "reader/biff.h"
#include "reader/rosters.h"

namespace tovami {
namespace {

template <typename T>
struct GObjectUnref {
  void operator()(T* object) const {
    if (object) g_object_unref(object);
  }
};
template <typename T>
using GObjectPointer = std::unique_ptr<T, GObjectUnref<T>>;

// The workbook stream: "Workbook" in Excel 97 to 2003, "Book" in Excel 5 and 95.
Result<QByteArray> WorkbookStream(const QString& path) {
  gsf_init();
  GError* error = nullptr;
  GObjectPointer<GsfInput> file(gsf_input_stdio_new(QFile::encodeName(path).constData(), &error));
  if (error) g_error_free(error);
  if (!file) return Failure{"ファイルを開けませんでした。"};
  error = nullptr;
  GObjectPointer<GsfInfile> container(gsf_infile_msole_new(file.get(), &error));
  if (error) g_error_free(error);
  if (!container) return Failure{"Excel 97-2003 または Excel 5.0/95 形式のブックではありません。"};
  GObjectPointer<GsfInput> stream(gsf_infile_child_by_name(container.get(), "Workbook"));
  if (!stream) stream.reset(gsf_infile_child_by_name(container.get(), "Book"));
  if (!stream) return Failure{"ブックのシートが見つかりません。"};
  const gsf_off_t size = gsf_input_size(stream.get());
  if (size <= 0 || size > (gsf_off_t{1} << 30)) return Failure{"ファイルが壊れています。"};
  QByteArray bytes(static_cast<qsizetype>(size), '\0');
  if (!gsf_input_read(stream.get(), static_cast<size_t>(size), reinterpret_cast<guint8*>(bytes.data())))
    return Failure{"ファイルが壊れています。"};
  return bytes;
}

Result<BiffWorkbook> OpenWorkbook(const QString& path) {
  const Result<QByteArray> stream = WorkbookStream(path);
  if (!stream) return stream.Error();
  return BiffWorkbook::Parse(*stream);
}

bool IsListed(const BiffSheet& sheet) { return sheet.Visible && sheet.Worksheet; }

bool HasValue(const BiffCell& cell) {
  return cell.Kind != BiffCell::Type::Empty && !(cell.Kind == BiffCell::Type::Text && cell.Text.isEmpty());
}

QString TextOf(const BiffCell& cell, RosterColumnKind column) {
  switch (cell.Kind) {
    case BiffCell::Type::Empty:
      return {};
    case BiffCell::Type::Text:
    case BiffCell::Type::Error:
      return cell.Text;
    case BiffCell::Type::Date:
      return FormatRosterDate(cell.Value);
    case BiffCell::Type::Boolean:
      // A column of yes and no compares as -1 and 0; among other values a boolean reads as Excel shows it.
      if (column == RosterColumnKind::YesNo) return cell.Value != 0 ? "-1" : "0";
      return cell.Value != 0 ? "TRUE" : "FALSE";
    case BiffCell::Type::Number: {
      QString text = FormatRosterNumber(cell.Value);
      if (cell.ZeroDigits > 0 && cell.Value >= 0 && !text.contains('.') && !text.contains('e'))
        text = text.rightJustified(cell.ZeroDigits, '0');
      return text;
    }
  }
  return {};
}

RosterColumnKind KindOfCells(const QList<QList<BiffCell>>& rows, qsizetype first, int column) {
  std::optional<BiffCell::Type> common;
  for (qsizetype row = first; row < rows.size(); ++row) {
    if (column >= rows[row].size() || !HasValue(rows[row][column])) continue;
    const BiffCell& cell = rows[row][column];
    if (common && *common != cell.Kind) return RosterColumnKind::Text;
    // A whole number kept with leading zeros is a code, not a number.
    if (cell.Kind == BiffCell::Type::Number && cell.ZeroDigits > 0) return RosterColumnKind::Text;
    common = cell.Kind;
  }
  if (common == BiffCell::Type::Number) return RosterColumnKind::Number;
  if (common == BiffCell::Type::Date) return RosterColumnKind::Date;
  if (common == BiffCell::Type::Boolean) return RosterColumnKind::YesNo;
  return RosterColumnKind::Text;
}

}  // namespace

Result<QStringList> ListWorkbookSheets(const QString& path) {
  const Result<BiffWorkbook> book = OpenWorkbook(path);
  if (!book) return book.Error();
  QStringList names;
  for (const BiffSheet& sheet : book->Sheets())
    if (IsListed(sheet)) names << sheet.Name;
  return names;
}

Result<RosterTable> ReadWorkbookSheet(const QString& path, const QString& name) {
  const Result<BiffWorkbook> book = OpenWorkbook(path);
  if (!book) return book.Error();
  const auto sheet = std::ranges::find_if(book->Sheets(), [&](const BiffSheet& candidate) {
    return IsListed(candidate) && candidate.Name == name;
  });
  if (sheet == book->Sheets().end()) return Failure{"シート「" + name + "」がありません。"};
  const Result<QList<QList<BiffCell>>> read = book->ReadCells(*sheet);
  if (!read) return read.Error();
  const QList<QList<BiffCell>>& rows = *read;

  // The used range: from the first row and column that hold a value to the last.
  qsizetype headingRow = -1;
  int firstColumn = INT_MAX;
  int endColumn = 0;
  for (qsizetype row = 0; row < rows.size(); ++row)
    for (int column = 0; column < rows[row].size(); ++column)
      if (HasValue(rows[row][column])) {
        if (headingRow < 0) headingRow = row;
        firstColumn = qMin(firstColumn, column);
        endColumn = qMax(endColumn, column + 1);
      }
  RosterTable table;
  table.Name = name;
  if (headingRow < 0) return table;

  QStringList headings;
  const QList<BiffCell>& headingCells = rows[headingRow];
  for (int column = firstColumn; column < endColumn; ++column)
    headings << (column < headingCells.size() ? TextOf(headingCells[column], RosterColumnKind::Text)
                                              : QString());
  const QStringList names = DistinctColumnNames(headings);
  for (int column = firstColumn; column < endColumn; ++column)
    table.Columns.append({names[column - firstColumn], KindOfCells(rows, headingRow + 1, column)});

  for (qsizetype row = headingRow + 1; row < rows.size(); ++row) {
    const QList<BiffCell>& rowCells = rows[row];
    if (std::ranges::none_of(rowCells, HasValue)) continue;
    QStringList values;
    values.reserve(endColumn - firstColumn);
    for (int column = firstColumn; column < endColumn; ++column)
      values << (column < rowCells.size() ? TextOf(rowCells[column], table.Columns[column - firstColumn].Kind)
                                          : QString());
    table.Rows.append(std::move(values));
  }
  return table;
}

}  // namespace tovami
