// The records of an Excel 5 to 2003 workbook stream (BIFF5 and BIFF8) that a roster needs: the sheets, the
// cell values with the number formats that show them, and the date system.

#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include "formats/result.h"
#include "reader/number_format.h"

namespace tovami {

struct BiffSheet {
  QString Name;
  quint32 Offset = 0;  // of the sheet's BOF record in the stream
  bool Visible = true;
  bool Worksheet = true;  // not a chart, macro or dialog sheet
};

// A cell's value as the file holds it.
struct BiffCell {
  enum class Type { Empty, Text, Number, Date, Boolean, Error };
  Type Kind = Type::Empty;
  QString Text;      // Text; Number as its format shows it ("060-0001", "3年"); the error's name for Error
  double Value = 0;  // Number; Date in days from 1899-12-30; Boolean 1 or 0
};

class BiffWorkbook {
 public:
  // Reads the workbook's global records; fails on a workbook that needs a password or one that is not BIFF5
  // or BIFF8. A workbook encrypted with Excel's built-in key, as Excel keeps one protected against changes
  // alone, is decrypted.
  static Result<BiffWorkbook> Parse(QByteArray stream);

  const QList<BiffSheet>& Sheets() const { return sheets_; }

  // The cells of a sheet, row by row from row 0; a row as long as its last cell. A sheet whose recorded
  // position misses its records is found in the order the sheets follow each other in the stream.
  Result<QList<QList<BiffCell>>> ReadCells(const BiffSheet& sheet) const;

 private:
  QByteArray stream_;
  bool biff8_ = true;
  bool system1904_ = false;
  int codePage_ = 1252;
  QList<BiffSheet> sheets_;
  QList<QString> strings_;          // the shared strings
  QList<NumberFormat> formatOfXf_;  // the number format of each extended format
  QList<quint32> sheetStarts_;      // the sheets' BOF records in stream order

  QString DecodeBytes(QByteArrayView bytes) const;
  BiffCell NumberCell(int xf, double value) const;
  qsizetype StartOf(const BiffSheet& sheet) const;
};

}  // namespace tovami
