// Excel workbooks as rosters: libgsf opens the compound file, our own record reader does the rest.

#include <gsf/gsf.h>

#include <QFile>

#include <memory>

#include "formats/roster_values.h"
#include "reader/biff.h"
#include "reader/compound_file.h"
#include "reader/rosters.h"

namespace tovami {
namespace {

// Gives back one reference rather than deleting: a GObject is reference counted and lives until
// its last reference is dropped.
template <typename T>
struct GObjectUnref {
  void operator()(T* object) const {
    if (object) g_object_unref(object);
  }
};
template <typename T>
using GObjectPointer = std::unique_ptr<T, GObjectUnref<T>>;

// The stream of that name, which writers spell in any case ("Workbook", "WORKBOOK").
GsfInput* ChildNamed(GsfInfile* container, const char* name) {
  const int count = gsf_infile_num_children(container);
  for (int i = 0; i < count; ++i) {
    const char* child = gsf_infile_name_by_index(container, i);
    // ASCII case alone is ignored, and the first match wins. The child comes with a reference of
    // its own, which the caller has to release; no match gives nullptr.
    if (child && g_ascii_strcasecmp(child, name) == 0) return gsf_infile_child_by_index(container, i);
  }
  return nullptr;
}

// The workbook stream as libgsf reads it: "Workbook" in Excel 97 to 2003, "Book" in Excel 5 and 95.
Result<QByteArray> StreamByLibgsf(const QString& path) {
  gsf_init();
  GError* error = nullptr;
  GObjectPointer<GsfInput> file(gsf_input_stdio_new(QFile::encodeName(path).constData(), &error));
  if (error) g_error_free(error);
  if (!file) return Failure{"ファイルを開けませんでした。"};
  // The error was freed above, and GLib expects a null GError pointer on entry, so it must be
  // cleared before it is passed again.
  error = nullptr;
  GObjectPointer<GsfInfile> container(gsf_infile_msole_new(file.get(), &error));
  if (error) g_error_free(error);
  if (!container) return Failure{"Excel 97-2003 または Excel 5.0/95 形式のブックではありません。"};
  GObjectPointer<GsfInput> stream(ChildNamed(container.get(), "Workbook"));
  // "Book" is tried only when there is no "Workbook", so a file that holds both is read from
  // "Workbook".
  if (!stream) stream.reset(ChildNamed(container.get(), "Book"));
  if (!stream) return Failure{"ブックのシートが見つかりません。"};
  const gsf_off_t size = gsf_input_size(stream.get());
  // An empty stream is refused as damaged, and so is one above 1 GiB, before any memory is
  // allocated for it.
  if (size <= 0 || size > (gsf_off_t{1} << 30)) return Failure{"ファイルが壊れています。"};
  QByteArray bytes(static_cast<qsizetype>(size), '\0');
  if (!gsf_input_read(stream.get(), static_cast<size_t>(size), reinterpret_cast<guint8*>(bytes.data())))
    return Failure{"ファイルが壊れています。"};
  return bytes;
}

// A container that libgsf refuses may still hold its workbook, as spreadsheet programs find it.
Result<QByteArray> WorkbookStream(const QString& path) {
  const Result<QByteArray> stream = StreamByLibgsf(path);
  if (stream) return stream;
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return Failure{"ファイルを開けませんでした。"};
  // The fallback reads the whole file into memory, so the limit of 1 GiB applies to the file here.
  // When the fallback fails too, the first attempt's error is the one reported.
  if (file.size() > (qint64{1} << 30)) return stream.Error();
  const QByteArray bytes = file.readAll();
  const Result<QByteArray> forgiven = ReadCompoundFileStream(bytes, {"Workbook", "Book"});
  return forgiven ? forgiven : stream.Error();
}

// Each call reads and parses the file anew; nothing is kept between listing the sheets and reading
// one of them.
Result<BiffWorkbook> OpenWorkbook(const QString& path) {
  const Result<QByteArray> stream = WorkbookStream(path);
  if (!stream) return stream.Error();
  return BiffWorkbook::Parse(*stream);
}

// "-12.5" and "0.5", not "0123", "1,200" or "1.5E+10".
bool IsPlainNumber(const QString& text) {
  // In "-12.5" the whole part starts at 1 and has two digits, and the rest after the point must be
  // digits to the end. "0.5" passes because a single zero may lead, while "0123" does not. Empty
  // text, "-", ".5" and "5." are refused as well.
  qsizetype at = !text.isEmpty() && text[0] == '-' ? 1 : 0;
  const qsizetype wholeStart = at;
  while (at < text.size() && text[at].isDigit() && text[at].unicode() < 128) ++at;
  const qsizetype wholeDigits = at - wholeStart;
  if (wholeDigits == 0 || (wholeDigits > 1 && text[wholeStart] == '0')) return false;
  if (at == text.size()) return true;
  if (text[at] != '.' || at + 1 == text.size()) return false;
  // QChar::isDigit also accepts digits of other scripts, such as the full-width "５"; the bound of
  // 128 leaves only ASCII ones.
  for (++at; at < text.size(); ++at)
    if (!text[at].isDigit() || text[at].unicode() >= 128) return false;
  return true;
}

// Listing and reading share this test, so a hidden sheet can't be read by its name either.
bool IsListed(const BiffSheet& sheet) { return sheet.Visible && sheet.Worksheet; }

// Empty text counts as no value, but an error cell counts as one.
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
    case BiffCell::Type::Number:
      // The text as shown, the same that KindOfCells judged with IsPlainNumber, so a Number column
      // holds only plain numbers.
      return cell.Text;
  }
  return {};
}

// Cells without a value are passed over: 12, blank and 7.5 make a Number column, while 12 and a
// date make Text. A column with no values, or with only texts or only errors, is Text too.
RosterColumnKind KindOfCells(const QList<QList<BiffCell>>& rows, qsizetype first, int column) {
  std::optional<BiffCell::Type> common;
  for (qsizetype row = first; row < rows.size(); ++row) {
    if (column >= rows[row].size() || !HasValue(rows[row][column])) continue;
    const BiffCell& cell = rows[row][column];
    if (common && *common != cell.Kind) return RosterColumnKind::Text;
    // A number shown with a leading zero, a unit or separators ("060-0001", "3年", "1,200") compares as text.
    if (cell.Kind == BiffCell::Type::Number && !IsPlainNumber(cell.Text)) return RosterColumnKind::Text;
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
  // Starts high so that the first value sets it. Values in B3 and D5 alone give headingRow 2,
  // firstColumn 1 and endColumn 4, one past the last column.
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
  // A sheet without values is no failure; it gives a table with a name but no columns or rows.
  if (headingRow < 0) return table;

  QStringList headings;
  const QList<BiffCell>& headingCells = rows[headingRow];
  // Rows may differ in length, so a heading row shorter than the used range is filled up with
  // empty headings.
  for (int column = firstColumn; column < endColumn; ++column)
    headings << (column < headingCells.size() ? TextOf(headingCells[column], RosterColumnKind::Text)
                                              : QString());
  const QStringList names = DistinctColumnNames(headings);
  // The kind is judged from the row below the headings; a text heading would otherwise turn a
  // column of numbers into Text.
  for (int column = firstColumn; column < endColumn; ++column)
    table.Columns.append({names[column - firstColumn], KindOfCells(rows, headingRow + 1, column)});

  for (qsizetype row = headingRow + 1; row < rows.size(); ++row) {
    const QList<BiffCell>& rowCells = rows[row];
    // Rows without a value are dropped, so a row's index in the table may differ from its row in
    // the sheet.
    if (std::ranges::none_of(rowCells, HasValue)) continue;
    QStringList values;
    values.reserve(endColumn - firstColumn);
    // Every row gets exactly one value per column, padded with empty strings: three for a range
    // from B to D.
    for (int column = firstColumn; column < endColumn; ++column)
      values << (column < rowCells.size() ? TextOf(rowCells[column], table.Columns[column - firstColumn].Kind)
                                          : QString());
    table.Rows.append(std::move(values));
  }
  return table;
}

}  // namespace tovami
