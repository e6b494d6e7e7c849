/*
 * Turns the bytes of an Excel 5 to 2003 workbook stream into a list of sheets, shared strings,
 * number formats and, on request, grids of cells. Parse walks the global records once, gathers raw
 * texts and format numbers, and resolves them after the walk, when the code page and the format
 * codes are known. ReadCells then finds a sheet through StartOf, walks its records and puts their
 * values into rows, with NumberCell giving numbers their text or date. Both rest on RecordWalk,
 * which hands out views into the stream, and BIFF8 strings go through Pieces, which can follow
 * them into CONTINUE records.
 */
#include "reader/biff.h"

#include <QHash>
#include <QtEndian>

#include <cstring>

#include "formats/code_pages.h"
#include "formats/roster_values.h"
#include "formats/shift_jis.h"
#include "reader/workbook_encryption.h"

namespace tovami {
namespace {

enum RecordType : quint16 {
  kFormula = 0x0006,
  kFormulaOfBiff3 = 0x0206,  // older types of FORMULA that some writers still use
  kFormulaOfBiff4 = 0x0406,
  kEof = 0x000A,
  kDateMode = 0x0022,
  kFilePass = 0x002F,
  kFont = 0x0031,
  kContinue = 0x003C,
  kCodePage = 0x0042,
  kBoundSheet = 0x0085,
  kMulRk = 0x00BD,
  kRString = 0x00D6,
  kXf = 0x00E0,
  kSst = 0x00FC,
  kLabelSst = 0x00FD,
  kNumber = 0x0203,
  kLabel = 0x0204,
  kBoolErr = 0x0205,
  kString = 0x0207,
  kRk = 0x027E,
  kFormat = 0x041E,
  kBof = 0x0809,
};

const Failure kDamaged{"ファイルが壊れています。"};

constexpr quint16 kColumnsOfSheet = 256;

// Data is a view into the walked stream and owns nothing, so it goes stale when that buffer is
// replaced, as happens in Parse on decryption.
struct Record {
  quint16 Type = 0;
  QByteArrayView Data;
};

// The records of the stream from an offset on; a record cut short by the stream's end ends the walk.
class RecordWalk {
 public:
  RecordWalk(QByteArrayView stream, qsizetype offset) : stream_(stream), at_(offset) {}
  // A record is a 4-byte header, type and then length, followed by the data: one at 100 with
  // length 10 has its data at 104 to 113 and the next record at 114. The position moves on success
  // alone, so At() after a failure still gives where the walk stopped.
  bool Next(Record& record) {
    if (at_ < 0 || at_ + 4 > stream_.size()) return false;
    record.Type = qFromLittleEndian<quint16>(stream_.data() + at_);
    const auto length = qFromLittleEndian<quint16>(stream_.data() + at_ + 2);
    if (at_ + 4 + length > stream_.size()) return false;
    record.Data = stream_.sliced(at_ + 4, length);
    at_ += 4 + length;
    return true;
  }
  qsizetype At() const { return at_; }
  // The type of the next record without taking it, 0 at the end.
  quint16 PeekType() const {
    // No record type used here is 0, so a caller can compare the result without testing for the
    // end first.
    return at_ + 4 <= stream_.size() ? qFromLittleEndian<quint16>(stream_.data() + at_) : 0;
  }

 private:
  QByteArrayView stream_;
  qsizetype at_;
};

// Bytes read across the pieces of a record and its CONTINUE records. A string's characters that go on in a
// following piece start there with a new option byte, which may switch between 8 and 16 bits.
class Pieces {
 public:
  explicit Pieces(QList<QByteArrayView> pieces) : pieces_(std::move(pieces)) {}

  // Moves past used-up and empty pieces before it answers, so after a false result at least one
  // byte can be read at the current position.
  bool AtEnd() {
    SkipSpent();
    return piece_ >= pieces_.size();
  }
  bool Byte(quint8& value) {
    if (AtEnd()) return false;
    value = static_cast<quint8>(pieces_[piece_][at_++]);
    return true;
  }
  // Built from single bytes, so a value may be split between two pieces; the low byte comes first.
  bool Word(quint16& value) {
    quint8 low = 0, high = 0;
    if (!Byte(low) || !Byte(high)) return false;
    value = static_cast<quint16>(low | (high << 8));
    return true;
  }
  bool Long(quint32& value) {
    quint16 low = 0, high = 0;
    if (!Word(low) || !Word(high)) return false;
    value = low | (quint32{high} << 16);
    return true;
  }
  // Crosses piece borders without expecting an option byte there, unlike Characters, as formatting
  // and phonetic data go on without one. AtEnd leaves at least one byte in the piece, so each step
  // makes progress.
  bool Skip(quint64 count) {
    while (count > 0) {
      if (AtEnd()) return false;
      const quint64 step = qMin<quint64>(count, pieces_[piece_].size() - at_);
      at_ += static_cast<qsizetype>(step);
      count -= step;
    }
    return true;
  }
  // `count` characters, 16-bit ones when `wide`.
  bool Characters(quint32 count, bool wide, QString& text) {
    text.reserve(text.size() + static_cast<qsizetype>(count));
    while (count > 0) {
      // Tests the position directly instead of calling AtEnd, which would step into the next piece
      // unnoticed and let its option byte be read as a character.
      if (at_ >= Current().size()) {
        quint8 options = 0;
        ++piece_;
        at_ = 0;
        if (!Byte(options)) return false;
        wide = options & 1;
      }
      const QByteArrayView piece = Current();
      const qsizetype width = wide ? 2 : 1;
      // Whole characters left in this piece: 5 bytes of 16-bit text give 2, and the fifth byte is
      // dropped on the next turn.
      const auto fit = static_cast<quint32>((piece.size() - at_) / width);
      const quint32 take = qMin(count, fit);
      if (take == 0) {
        at_ = piece.size();  // a stray odd byte
        continue;
      }
      const char* data = piece.data() + at_;
      for (size_t i = 0; i < take; ++i)
        text += wide ? QChar(qFromLittleEndian<quint16>(data + 2 * i)) : QChar(static_cast<uchar>(data[i]));
      at_ += take * width;
      count -= take;
    }
    return true;
  }

 private:
  QList<QByteArrayView> pieces_;
  qsizetype piece_ = 0;
  qsizetype at_ = 0;

  QByteArrayView Current() const { return piece_ < pieces_.size() ? pieces_[piece_] : QByteArrayView(); }
  void SkipSpent() {
    while (piece_ < pieces_.size() && at_ >= pieces_[piece_].size()) {
      ++piece_;
      at_ = 0;
    }
  }
};

// A BIFF8 string with a length of `lengthBytes` bytes: options, rich-text runs and phonetic (furigana) data,
// the last two skipped.
bool UnicodeString(Pieces& in, int lengthBytes, QString& text) {
  quint16 length = 0;
  if (lengthBytes == 1) {
    quint8 short_ = 0;
    if (!in.Byte(short_)) return false;
    length = short_;
  } else if (!in.Word(length)) {
    return false;
  }
  // The option bits decide which fields follow, and the order of the reads is the order in the
  // file: run count, phonetic size, characters, then the runs and phonetic data themselves.
  quint8 options = 0;
  if (!in.Byte(options)) return false;
  quint16 runs = 0;
  quint32 phonetic = 0;
  if ((options & 0x08) && !in.Word(runs)) return false;
  if ((options & 0x04) && !in.Long(phonetic)) return false;
  // A run takes 4 bytes, so 2 runs and 10 phonetic bytes skip 18. Without the skip the next shared
  // string would start in the middle of this one's extras. The sum is 64-bit because the phonetic
  // size alone can fill 32 bits.
  return in.Characters(length, options & 1, text) && in.Skip(quint64{runs} * 4 + phonetic);
}

// For a string that lies in a single record. The success flag is dropped on purpose of the
// signature: a string cut short gives the characters read until then.
QString UnicodeString(QByteArrayView data, int lengthBytes) {
  Pieces in({data});
  QString text;
  UnicodeString(in, lengthBytes, text);
  return text;
}

// This and the two readers below give 0 when the data ends too early, which lets the record cases
// read fields without checking sizes first.
quint16 Word(QByteArrayView data, qsizetype at) {
  return at + 2 <= data.size() ? qFromLittleEndian<quint16>(data.data() + at) : 0;
}
quint32 Long(QByteArrayView data, qsizetype at) {
  return at + 4 <= data.size() ? qFromLittleEndian<quint32>(data.data() + at) : 0;
}
double Double(QByteArrayView data, qsizetype at) {
  double value = 0;
  // Copied bytewise since a double within a record, at offset 6 for instance, need not be aligned.
  if (at + 8 <= data.size()) std::memcpy(&value, data.data() + at, 8);
  return value;
}

// An RK number packs a value into 30 bits plus two flags: bit 1 says integer, bit 0 says divide by
// 100. 0x134B has both set, 0x134B >> 2 is 1234, and the result is 12.34. The shift is done on the
// signed type so that negative integers keep their sign.
double RkValue(quint32 rk) {
  double value = 0;
  if (rk & 2) {
    value = static_cast<qint32>(rk) >> 2;
  } else {
    // Without the integer flag the 30 bits are the top of a double whose other bits are zero:
    // 0x3FF00000 becomes 0x3FF0000000000000, which is 1.0.
    const quint64 bits = quint64{rk & 0xFFFFFFFCu} << 32;
    std::memcpy(&value, &bits, 8);
  }
  return (rk & 1) ? value / 100 : value;
}

QString ErrorName(quint8 code) {
  switch (code) {
    case 0x00:
      return "#NULL!";
    case 0x07:
      return "#DIV/0!";
    case 0x0F:
      return "#VALUE!";
    case 0x17:
      return "#REF!";
    case 0x1D:
      return "#NAME?";
    case 0x24:
      return "#NUM!";
    case 0x2A:
      return "#N/A";
    default:
      return "#ERROR";
  }
}

// The code page of a font's character set, for a BIFF5 workbook without a CODEPAGE record; 0 for ANSI and the
// sets that say nothing of one.
int CodePageOfCharacterSet(quint8 set) {
  const int codePage = CodePageOfCharset(set, 0);
  // Western, symbol and OEM fonts stand beside texts of any code page.
  return codePage == kWesternCodePage || codePage == kSymbolCodePage || codePage == 437 || codePage == 850
             ? 0
             : codePage;
}

// Days from 1899-12-30 for a serial date of the workbook's date system. In the 1900 system Excel counts a
// 29 February 1900 that never was, so serials before March 1900 are a day early.
double DaysOfSerial(double serial, bool system1904) {
  // 1462 days lie between 1899-12-30 and 1904-01-01, the day of serial 0 in the 1904 system.
  if (system1904) return serial + 1462;
  // Serial 59 becomes 60, which is 28 February 1900; serials 60 and 61 both give 61, 1 March.
  // Values below 1 are plain times of day and stay as they are.
  return serial >= 1 && serial < 61 ? serial + 1 : serial;
}

}  // namespace

// The stream is moved into the workbook, because ReadCells walks it again later. Strings and names
// are stored as copies, not as views into it.
Result<BiffWorkbook> BiffWorkbook::Parse(QByteArray stream) {
  BiffWorkbook book;
  book.stream_ = std::move(stream);
  RecordWalk walk(book.stream_, 0);
  Record record;
  if (!walk.Next(record)) return kDamaged;
  if (record.Type != kBof) {
    // BIFF2 to BIFF4 start with their own BOF types.
    if (record.Type == 0x0009 || record.Type == 0x0209 || record.Type == 0x0409)
      return Failure{"Excel 5.0 より古い形式のブックは読めません。"};
    return kDamaged;
  }
  const quint16 version = Word(record.Data, 0);
  if (version != 0x0600 && version != 0x0500) return Failure{"この形式のブックは読めません。"};
  book.biff8_ = version == 0x0600;

  // BIFF5 texts wait for the code page, which the fonts give when no CODEPAGE record does.
  int recordedCodePage = 0;
  int fontCodePage = 0;
  // Kept by position, since cells name an extended format by its index. The numbers are turned
  // into formats after the walk, so FORMAT records may come before or after the XF records.
  QList<int> formatOfXf;
  QHash<int, QString> codes;
  QHash<int, QByteArray> byteCodes;
  // In BIFF5 each BOUNDSHEET adds one entry here and one to sheets_, so equal indexes belong
  // together; in BIFF8 the list stays empty.
  QList<QByteArray> byteNames;
  bool decrypted = false;
  // A stream that ends without an EOF record is accepted with what was read until then.
  while (walk.Next(record) && record.Type != kEof) {
    const QByteArrayView data = record.Data;
    switch (record.Type) {
      case kFilePass: {
        if (decrypted) break;
        if (!book.biff8_) return Failure{"パスワードで保護されています。"};
        Result<QByteArray> plain = DecryptWorkbookStream(book.stream_, data);
        if (!plain) return plain.Error();
        // The position has to be taken before the buffer is replaced. The walk goes on at the same
        // offset in the decrypted bytes, which therefore must keep the layout of the encrypted
        // ones. `data` and `record` point into the old buffer and must not be used after the move.
        const qsizetype at = walk.At();
        book.stream_ = std::move(*plain);
        walk = RecordWalk(book.stream_, at);
        decrypted = true;
        break;
      }
      case kCodePage:
        recordedCodePage = Word(data, 0);
        break;
      case kFont:
        // Byte 12 of the font record is its character set. Once a font has given a code page,
        // later fonts are not asked.
        if (fontCodePage == 0 && data.size() > 12) fontCodePage = CodePageOfCharacterSet(uchar(data[12]));
        break;
      case kDateMode:
        book.system1904_ = Word(data, 0) == 1;
        break;
      case kXf:
        // A short record still adds an entry, with format 0; leaving it out would shift the index
        // of all later formats.
        formatOfXf << Word(data, 2);
        break;
      case kFormat:
        if (book.biff8_) {
          codes[Word(data, 0)] = UnicodeString(data.sliced(qMin<qsizetype>(2, data.size())), 2);
        } else {
          // The length byte is capped by what the record holds: a 10-byte record that claims 20
          // characters gives 7. The outer qMax keeps records under 3 bytes from giving a negative
          // length.
          const qsizetype length =
              qMin<qsizetype>(data.size() > 2 ? uchar(data[2]) : 0, qMax<qsizetype>(0, data.size() - 3));
          byteCodes[Word(data, 0)] = data.sliced(qMin<qsizetype>(3, data.size()), length).toByteArray();
        }
        break;
      case kBoundSheet: {
        // Four bytes of offset, one of visibility, one of sheet type and the length byte of the
        // name; the reads below rely on all 7.
        if (data.size() < 7) return kDamaged;
        BiffSheet sheet;
        sheet.Offset = Long(data, 0);
        // The low two bits hold the state, and both kinds of hidden sheet are non-zero.
        sheet.Visible = (uchar(data[4]) & 3) == 0;
        sheet.Worksheet = uchar(data[5]) == 0;
        if (book.biff8_) {
          sheet.Name = UnicodeString(data.sliced(6), 1);
        } else {
          const qsizetype length = qMin<qsizetype>(uchar(data[6]), data.size() - 7);
          byteNames << data.sliced(7, length).toByteArray();
        }
        book.sheets_ << sheet;
        break;
      }
      case kSst: {
        // The first 8 bytes are two counts, the second being that of the distinct strings. The
        // CONTINUE records are taken here, so the outer loop does not meet them. Reading them
        // overwrites `record`, but `data` still views the SST record itself.
        QList<QByteArrayView> pieces{data.sliced(qMin<qsizetype>(8, data.size()))};
        while (walk.PeekType() == kContinue && walk.Next(record)) pieces << record.Data;
        Pieces in(pieces);
        const quint32 unique = Long(data, 4);
        // The end test stops a count larger than the data from spinning on. Reading also ends at
        // the first broken string; those before it keep their indexes, by which LABELSST cells
        // refer to them.
        for (quint32 i = 0; i < unique && !in.AtEnd(); ++i) {
          QString text;
          if (!UnicodeString(in, 2, text)) break;
          book.strings_ << text;
        }
        break;
      }
      default:
        break;
    }
  }

  // The recorded code page wins over the one from the fonts; 0x8000 and 0x8001 are special marks
  // and not code page numbers. If neither source gives one, the default of 1252 stays.
  if (recordedCodePage == 0x8000)
    book.codePage_ = 10000;  // Mac Roman
  else if (recordedCodePage == 0x8001)
    book.codePage_ = 1252;
  else if (recordedCodePage != 0)
    book.codePage_ = recordedCodePage;
  else if (fontCodePage != 0)
    book.codePage_ = fontCodePage;
  // Must come after the choice above, since DecodeBytes reads codePage_.
  for (qsizetype i = 0; i < byteNames.size(); ++i) book.sheets_[i].Name = book.DecodeBytes(byteNames[i]);
  for (auto code = byteCodes.cbegin(); code != byteCodes.cend(); ++code)
    codes[code.key()] = book.DecodeBytes(code.value());

  // Each format is read once; the extended formats share them.
  QHash<int, NumberFormat> formats;
  book.formatOfXf_.reserve(formatOfXf.size());
  // A code written in the workbook takes precedence over the built-in format of the same number.
  for (const int number : formatOfXf) {
    auto format = formats.find(number);
    if (format == formats.end()) {
      const auto code = codes.constFind(number);
      format =
          formats.insert(number, code == codes.cend() ? NumberFormat::BuiltIn(number) : NumberFormat(*code));
    }
    book.formatOfXf_ << *format;
  }
  return book;
}

// Numbers with a decoder in Qt are handled here and the rest go to DecodeCodePage. For 1200,
// UTF-16, an odd last byte falls away in the division by 2.
QString BiffWorkbook::DecodeBytes(QByteArrayView bytes) const {
  if (codePage_ == 1200)
    return QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.data()), bytes.size() / 2);
  if (codePage_ == 65001) return QString::fromUtf8(bytes);
  if (codePage_ == 367) return QString::fromLatin1(bytes);  // US-ASCII
  return DecodeCodePage(bytes, codePage_);
}

// An index outside the table, possible in a damaged file, is shown like the General format. A date
// leaves Text empty and carries its day count in Value: a date cell with serial 0 in a 1904
// workbook gets 1462.
BiffCell BiffWorkbook::NumberCell(int xf, double value) const {
  BiffCell cell;
  cell.Kind = BiffCell::Type::Number;
  cell.Value = value;
  if (xf < 0 || xf >= formatOfXf_.size() || formatOfXf_[xf].IsGeneral()) {
    cell.Text = FormatRosterNumber(value);
  } else if (const NumberFormat& format = formatOfXf_[xf];
             format.ShowsFor(value) == NumberFormat::Shows::Date) {
    cell.Kind = BiffCell::Type::Date;
    cell.Value = DaysOfSerial(value, system1904_);
  } else {
    cell.Text = format.Text(value);
  }
  return cell;
}

// `sheet` must be an element of this workbook's own Sheets() list and not a copy, because the
// fallback derives its index from its address. Gives -1 when no start is found.
qsizetype BiffWorkbook::StartOf(const BiffSheet& sheet) const {
  RecordWalk walk(stream_, sheet.Offset);
  Record record;
  // The recorded offset is used if a BOF record stands there; otherwise the whole stream is
  // walked.
  if (walk.Next(record) && record.Type == kBof) return sheet.Offset;
  // The sheets' own BOF records follow the global records in the order the sheets are listed.
  const qsizetype index = std::distance(sheets_.data(), &sheet);
  RecordWalk all(stream_, 0);
  int depth = 0;
  qsizetype found = -1;
  qsizetype start = 0;
  while (true) {
    // Taken before Next, which moves on past the BOF record whose offset is wanted.
    start = all.At();
    if (!all.Next(record)) break;
    if (record.Type == kBof) {
      // Counts just the BOF records at depth 0, so embedded charts do not shift the numbering.
      // `found` is -1 at the globals' BOF, matching no index, then 0 at the first sheet's and 1 at
      // the second's.
      if (depth++ == 0 && found++ == index) return start;  // the first is the global records' own
    } else if (record.Type == kEof && depth > 0) {
      --depth;
    }
  }
  return -1;
}

// A walk that stops early in damaged records gives the rows read so far; an error comes back just
// when the sheet's start is missing.
Result<QList<QList<BiffCell>>> BiffWorkbook::ReadCells(const BiffSheet& sheet) const {
  const qsizetype start = StartOf(sheet);
  if (start < 0) return Failure{"シート「" + sheet.Name + "」が壊れています。"};
  RecordWalk walk(stream_, start);
  Record record;
  // Takes the sheet's own BOF, which StartOf has found there, so that depth 0 in the loop means
  // inside the sheet itself.
  walk.Next(record);
  QList<QList<BiffCell>> rows;
  // Grows the grid as needed, so cells may come in any order; gaps are left as Empty cells, and a
  // second record for the same cell replaces the first.
  const auto put = [&rows](quint16 row, quint16 column, BiffCell cell) {
    if (column >= kColumnsOfSheet) return;  // a damaged record; Excel 5 to 2003 sheets end at column IV
    if (rows.size() <= row) rows.resize(row + 1);
    QList<BiffCell>& cells = rows[row];
    if (cells.size() <= column) cells.resize(column + 1);
    cells[column] = std::move(cell);
  };
  // A formula whose result is a text gives it in the STRING record that follows it.
  int pendingRow = -1;
  int pendingColumn = -1;
  int depth = 0;  // charts embedded in the sheet bring their own BOF and EOF
  while (walk.Next(record)) {
    const QByteArrayView data = record.Data;
    if (record.Type == kBof) {
      ++depth;
      continue;
    }
    if (record.Type == kEof) {
      // At depth 0 this is the sheet's own EOF and ends it; deeper, it closes an embedded chart.
      if (depth-- == 0) break;
      continue;
    }
    // Number records inside an embedded chart would otherwise land in the sheet's cells.
    if (depth > 0) continue;
    // The cell records used below start with row, column and extended format. For other types
    // these values mean nothing and are not used.
    const quint16 row = Word(data, 0);
    const quint16 column = Word(data, 2);
    const int xf = Word(data, 4);
    switch (record.Type) {
      case kLabelSst: {
        // An index past the shared strings gives a text cell with empty text.
        const quint32 index = Long(data, 6);
        BiffCell cell{BiffCell::Type::Text, index < quint32(strings_.size()) ? strings_[index] : QString()};
        put(row, column, cell);
        break;
      }
      case kLabel:
      // The formatting runs that follow the text in an RSTRING are ignored, so both types read
      // alike.
      case kRString: {
        BiffCell cell{BiffCell::Type::Text, {}};
        if (biff8_) {
          cell.Text = UnicodeString(data.sliced(qMin<qsizetype>(6, data.size())), 2);
        } else {
          const qsizetype length = qMin<qsizetype>(Word(data, 6), qMax<qsizetype>(0, data.size() - 8));
          cell.Text = DecodeBytes(data.sliced(qMin<qsizetype>(8, data.size()), length));
        }
        put(row, column, cell);
        break;
      }
      case kNumber:
        put(row, column, NumberCell(xf, Double(data, 6)));
        break;
      case kRk:
        put(row, column, NumberCell(xf, RkValue(Long(data, 6))));
        break;
      case kMulRk: {
        // Row and first column take 4 bytes, each cell 6, and the last column 2. A record of 18
        // bytes gives (18 - 6) / 6 = 2 cells, with formats at 4 and 10 and values at 6 and 12.
        const qsizetype count = (data.size() - 6) / 6;
        for (qsizetype i = 0; i < count; ++i)
          put(row, static_cast<quint16>(column + i),
              NumberCell(Word(data, 4 + 6 * i), RkValue(Long(data, 6 + 6 * i))));
        break;
      }
      case kBoolErr: {
        if (data.size() < 8) break;
        const auto value = static_cast<quint8>(data[6]);
        // Byte 7 tells an error code from a truth value in byte 6.
        if (data[7])
          put(row, column, {BiffCell::Type::Error, ErrorName(value)});
        else
          put(row, column, {BiffCell::Type::Boolean, {}, value ? 1.0 : 0.0});
        break;
      }
      case kFormula:
      case kFormulaOfBiff3:
      case kFormulaOfBiff4: {
        if (data.size() < 14) break;
        // The result takes bytes 6 to 13. 0xFFFF in its top two bytes marks one that is not a
        // number; then byte 6 is the kind and byte 8 the value. Kinds other than 0, 1 and 2 put no
        // cell.
        if (Word(data, 12) != 0xFFFF) {
          put(row, column, NumberCell(xf, Double(data, 6)));
          break;
        }
        const auto type = static_cast<quint8>(data[6]);
        const auto value = static_cast<quint8>(data[8]);
        if (type == 0) {
          // Stays pending across other records until a STRING record comes, or until another
          // formula with a text result replaces it.
          pendingRow = row;
          pendingColumn = column;
        } else if (type == 1) {
          put(row, column, {BiffCell::Type::Boolean, {}, value ? 1.0 : 0.0});
        } else if (type == 2) {
          put(row, column, {BiffCell::Type::Error, ErrorName(value)});
        }
        break;
      }
      case kString: {
        // A STRING record with no formula waiting for it belongs to no cell.
        if (pendingRow < 0) break;
        QString text;
        if (biff8_) {
          // A long result goes on in CONTINUE records, as the shared strings do.
          QList<QByteArrayView> pieces{data};
          while (walk.PeekType() == kContinue && walk.Next(record)) pieces << record.Data;
          Pieces in(pieces);
          UnicodeString(in, 2, text);
        } else {
          text =
              DecodeBytes(data.sliced(qMin<qsizetype>(2, data.size()),
                                      qMin<qsizetype>(Word(data, 0), qMax<qsizetype>(0, data.size() - 2))));
        }
        put(static_cast<quint16>(pendingRow), static_cast<quint16>(pendingColumn),
            {BiffCell::Type::Text, text});
        // Cleared so that a further STRING record cannot overwrite this cell.
        pendingRow = pendingColumn = -1;
        break;
      }
      default:
        break;
    }
  }
  return rows;
}

}  // namespace tovami
