// The records of an Excel 5 to 2003 workbook stream (BIFF5 and BIFF8) that a roster needs: the sheets, the
// cell values with the formats that tell dates from numbers, and the date system.

#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

#include "formats/result.h"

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
  QString Text;        // Text; the error's name for Error
  double Value = 0;    // Number; Date in days from 1899-12-30; Boolean 1 or 0
  int ZeroDigits = 0;  // a number format of zeros alone ("0000000000") pads whole numbers to so many digits
};

class BiffWorkbook {
 public:
  // Reads the workbook's global records; fails on an encrypted workbook or one that is not BIFF5 or BIFF8.
  static Result<BiffWorkbook> Parse(QByteArray stream);

  const QList<BiffSheet>& Sheets() const { return sheets_; }

  // The cells of a sheet, row by row from row 0; a row as long as its last cell.
  Result<QList<QList<BiffCell>>> ReadCells(const BiffSheet& sheet) const;

 private:
  QByteArray stream_;
  bool biff8_ = true;
  bool system1904_ = false;
  int codePage_ = 1252;
  QList<BiffSheet> sheets_;
  QList<QString> strings_;       // the shared strings
  QList<int> formatOfXf_;        // the number format of each extended format
  QHash<int, QString> formats_;  // the custom number formats by their number

  QString DecodeBytes(QByteArrayView bytes) const;
  BiffCell NumberCell(int xf, double value) const;
};

}  // namespace tovami
