#include "engine/file/document_file.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>
#include <type_traits>
#include <vector>

#include "engine/file/byte_stream.h"
#include "engine/file/pixel_block.h"
#include "formats/shift_jis.h"

namespace tovami {
namespace {

// What the format can hold: counts, text lengths and pixel sizes are signed 16-bit numbers.
constexpr int kLargestCount = std::numeric_limits<std::int16_t>::max();
constexpr qsizetype kLongestText = std::numeric_limits<std::int16_t>::max();
constexpr qsizetype kLongestSnapshotText = std::numeric_limits<std::int32_t>::max();
constexpr int kLargestPixelSide = std::numeric_limits<std::int16_t>::max();

// What a reader accepts beyond that. The bounds are far from anything the program makes, and keep every
// document that is read drawable:
// - a paper side is more than 0 and at most 3 m;
// - the zoom is 1 % to 1000 %, and the paper's longer side at the zoom is at most 3 m too, about 11,000
//   pixels at 96 dots per inch (22,000 at twice that), well inside what a painter can cover;
// - every other number with a fraction (positions and sizes in twips, margins in cm, factors) lies within
//   ±1,000,000, which is 17.6 m in twips;
// - a font is at most 1,000 points and a pen at most 100 pixels wide, neither negative.
constexpr double kLargestPaperSide = 3000 * kTwipsPerMillimetre;
constexpr double kSmallestZoom = 0.01;
constexpr double kLargestZoom = 10;
constexpr double kLargestShownPaperSide = kLargestPaperSide;
constexpr float kFarthest = 1e6F;
constexpr float kLargestFontSize = 1000;
constexpr int kWidestPen = 100;

constexpr auto kBadPaper = "用紙の大きさが正しくありません。";
constexpr auto kBadZoom = "表示倍率が正しくありません。";
constexpr auto kNoMemory = "メモリが足りません。";
constexpr auto kTextTooLong = "文字が多すぎて保存できない項目があります。";
constexpr auto kPictureTooLarge = "大きすぎて保存できない画像があります。";
constexpr auto kTooManyObjects = "箱や線の数が多すぎて保存できません。";

// Type codes of the tagged font name.
constexpr std::int16_t kNothing = 0;
constexpr std::int16_t kTextCode = 8;

// The counts that the header stores, in their order there. The appended sections belong to the earlier
// layout; the writer stores them empty.
struct StoredCounts {
  std::int16_t Pictures = 0;
  std::int16_t Lines = 0;
  std::int16_t Boxes = 0;
  std::int16_t Comments = 0;
  std::int16_t ExtraBoxes = 0;
  std::int16_t ExtraLines = 0;
};

// The members of each record in the file's order. `Io` is the reader, which fills them, or the writer,
// which stores them; `Record` is then mutable or const.

template <typename Io, typename Header, typename Counts>
void HeaderFields(Io& io, Header& header, Counts& counts) {
  io.Int16(header.WriterVersion);
  io.Float(header.Zoom);
  io.Int16(header.PaperCode);
  io.Bool(header.Portrait);
  io.Float(header.PaperHeight);
  io.Float(header.PaperWidth);
  io.Bool(header.VerticalLayout);
  for (auto& margin : header.Margins) io.Float(margin);
  io.Int16(header.PeopleCount);
  io.Int16(header.NetworkRows);
  io.Int16(header.MaxColumns);
  for (auto& columns : header.RowColumns) io.Int16(columns);
  io.Int16(header.ReservedWord1);
  io.Int16(header.PatternCount);
  for (auto& count : header.ItemCount) io.Int16(count);
  for (auto& rows : header.PatternRows) io.Int16(rows);
  for (auto& columns : header.PatternColumns) io.Int16(columns);
  for (auto& side : header.BaseBoxSize) io.Float(side);

  // The pattern tables run through the patterns first, then the cells.
  const auto patternTable = [&io](auto& table, auto field) {
    for (int cell = 0; cell < kCellSlots; ++cell)
      for (int pattern = 0; pattern < kPatternSlots; ++pattern) (io.*field)(table[pattern][cell]);
  };
  patternTable(header.ItemNames, &Io::Text);
  patternTable(header.ItemTop, &Io::Float);
  patternTable(header.ItemLeft, &Io::Float);
  patternTable(header.ItemWidth, &Io::Float);
  patternTable(header.ItemHeight, &Io::Float);

  io.Enum(header.DefaultBoxShape);
  io.Bool(header.DefaultCentred);
  io.Float(header.LastBoxAlong);
  io.Float(header.LastBoxAcross);
  io.Int32(header.DefaultBorderColour);
  io.Int32(header.DefaultFillColour);
  io.Float(header.DefaultBorderWidth);
  io.Int16(counts.Pictures);
  io.Int16(header.ReservedWord2);
  io.Int16(counts.Lines);
  io.Int16(counts.Boxes);
  io.Int16(counts.Comments);
  io.Int16(counts.ExtraBoxes);
  io.Int16(counts.ExtraLines);
  io.Int16(header.DefaultLineWidth);
  io.Int32(header.LineColourPreset);
  io.Int16(header.ReservedWord3);
  io.Block(header.ReservedBlock);
}

// Without the cells, which follow all boxes.
template <typename Io, typename Box>
void BoxFields(Io& io, Box& box) {
  io.Text(box.Kind);
  io.Bool(box.InUse);
  io.Int16(box.Index);
  io.Enum(box.Shape);
  io.Int16(box.Row);
  io.Int16(box.PositionInRow);
  io.Int32(box.BorderColour);
  io.Int32(box.BorderWidth);
  io.Int16(box.ReservedBox1);
  io.Int32(box.FillColour);
  io.Float(box.Left);
  io.Float(box.Top);
  io.Float(box.Width);
  io.Float(box.Height);
  io.Int16(box.Pattern);
  io.Block(box.ReservedBox2);
}

template <typename Io, typename Text>
void TextFields(Io& io, Text& text) {
  io.Text(text.Kind);
  io.Bool(text.InUse);
  io.Int16(text.Index);
  io.Int16(text.BoxNo);
  io.Int16(text.ItemNo);
  io.Float(text.Left);
  io.Float(text.Top);
  io.Float(text.Width);
  io.Float(text.Height);
  io.TaggedText(text.FontName);
  io.Float(text.FontSize);
  io.Bool(text.Underline);
  io.Bool(text.Bold);
  io.Bool(text.Italic);
  io.Bool(text.Strikethrough);
  io.Int32(text.TextColour);
  io.Bool(text.Centred);
  io.Text(text.Text);
  io.Int16(text.LineSpacing);
  io.Int16(text.ReservedText1);
  io.Int16(text.ReservedText2);
}

template <typename Io, typename Line>
void LineFields(Io& io, Line& line) {
  io.Text(line.Kind);
  io.Bool(line.InUse);
  io.Int16(line.Index);
  io.Int16(line.ExtraIndex);
  io.Int16(line.ReservedLine1);
  io.Int32(line.Colour);
  io.Int32(line.PenWidth);
  io.Enum(line.PenStyle);
  io.Int32(line.SpareColour);
  io.Float(line.X1);
  io.Float(line.Y1);
  io.Float(line.X2);
  io.Float(line.Y2);
  io.Block(line.ReservedLine2);
}

// Without the pixel block, which follows in a document file.
template <typename Io, typename Picture>
void PictureFields(Io& io, Picture& picture) {
  io.Text(picture.Kind);
  io.Bool(picture.InUse);
  io.Int16(picture.Index);
  io.Float(picture.Scale);
  io.Block(picture.ReservedPicture1);
  io.Float(picture.Left);
  io.Float(picture.Top);
  io.Float(picture.Width);
  io.Float(picture.Height);
  io.Int16(picture.PixelWidth);
  io.Int16(picture.PixelHeight);
  io.Block(picture.ReservedPicture2);
}

// The fixed bytes of each record, and its texts, whose lengths take 2 bytes in a document file and 4 in a
// snapshot. Bounds the counts that the rest of a file can back.
constexpr int kBoxBytes = 48;
constexpr int kTextRecordBytes = 24 + 2 + 18 + 6;  // the font name's type code included
constexpr int kLineBytes = 44;
constexpr int kPictureBytes = 38;

qsizetype TextLengthBytes(DocumentFileKind kind) { return kind == DocumentFileKind::Document ? 2 : 4; }

class DocumentFileReader {
 public:
  DocumentFileReader(QByteArrayView bytes, DocumentFileKind kind) : in_(bytes), kind_(kind) {}

  Result<Document> Read() {
    Document document;
    StoredCounts counts;
    HeaderFields(*this, document.Header, counts);
    CheckHeader(document.Header, counts);
    if (!in_) return in_.Error();

    // The appended boxes and lines of the earlier layout become the last ones, numbered on from the others.
    const int boxCount = counts.Boxes + counts.ExtraBoxes;
    document.Boxes.Reserve(boxCount);
    for (int number = 1; number <= boxCount; ++number) {
      BoxRecord box;
      BoxFields(*this, box);
      in_.Require(box.Pattern >= 0 && box.Pattern <= kMaxPatterns, kDamagedFile);
      if (number > counts.Boxes) {
        box.Index = static_cast<std::int16_t>(number);
        box.Kind = "B";
      }
      document.Boxes.Add(std::move(box));
    }
    for (int number = 1; number <= boxCount; ++number) {
      for (TextRecord& cell : document.Boxes(number).Cells) {
        ReadText(cell);
        if (number > counts.Boxes && cell.BoxNo != 0) cell.BoxNo = static_cast<std::int16_t>(number);
      }
    }

    const int lineCount = counts.Lines + counts.ExtraLines;
    document.Lines.Reserve(lineCount);
    for (int number = 1; number <= lineCount; ++number) {
      LineRecord line;
      LineFields(*this, line);
      CheckPen(line.PenWidth);
      if (number > counts.Lines) {
        line.ExtraIndex = static_cast<std::int16_t>(number);
        line.Kind = "L";
      }
      document.Lines.Add(std::move(line));
    }

    document.Comments.Reserve(counts.Comments);
    for (int number = 1; number <= counts.Comments; ++number) {
      TextRecord comment;
      ReadText(comment);
      document.Comments.Add(std::move(comment));
    }

    document.Pictures.Reserve(counts.Pictures);
    for (int number = 1; number <= counts.Pictures; ++number) {
      PictureRecord picture;
      ReadPicture(picture);
      document.Pictures.Add(std::move(picture));
    }

    if (!in_) return in_.Error();
    return document;
  }

  // The members, as HeaderFields and the like ask for them.
  void Int16(std::int16_t& value) { value = in_.Int16(); }
  void Int32(std::int32_t& value) { value = in_.Int32(); }
  void Bool(bool& value) { value = in_.Bool(); }
  template <typename E>
  requires std::is_enum_v<E>
  void Enum(E& value) {
    // Values outside the enumeration are kept: the renderer draws them in a style of its own choice.
    value = static_cast<E>(in_.Int16());
  }
  void Float(float& value) {
    value = in_.Float();
    in_.Require(std::isfinite(value) && std::abs(value) <= kFarthest, kDamagedFile);
  }
  template <size_t size>
  void Block(std::array<char, size>& block) {
    block = in_.Block<size>();
  }
  void Text(QString& text) {
    const qsizetype length = kind_ == DocumentFileKind::Document ? in_.Int16() : in_.Int32();
    const QByteArrayView bytes = in_.Bytes(length);
    if (bytes.isEmpty()) {
      text = QString();
    } else {
      text = kind_ == DocumentFileKind::Document ? DecodeShiftJis(bytes) : QString::fromUtf8(bytes);
    }
  }
  void TaggedText(std::optional<QString>& text) {
    const std::int16_t code = in_.Int16();
    text.reset();
    if (code == kTextCode) {
      Text(text.emplace());
    } else {
      in_.Require(code == kNothing, kDamagedFile);
    }
  }

 private:
  void CheckHeader(const DocumentHeader& header, const StoredCounts& counts) {
    if (!in_) return;
    const auto within = [](auto value, auto low, auto high) { return value >= low && value <= high; };

    const double longerSide = std::max(header.PaperWidth, header.PaperHeight);
    const bool paperFits =
        std::min(header.PaperWidth, header.PaperHeight) > 0 && longerSide <= kLargestPaperSide;
    in_.Require(paperFits, kBadPaper);
    in_.Require(within(double{header.Zoom}, kSmallestZoom, kLargestZoom) &&
                    longerSide * header.Zoom <= kLargestShownPaperSide,
                kBadZoom);

    bool plausible = within(header.PatternCount, 0, kMaxPatterns);
    for (int pattern = 0; pattern < kPatternSlots; ++pattern) {
      plausible = plausible && within(header.ItemCount[pattern], 0, kCellsPerBox) &&
                  within(header.PatternRows[pattern], 0, kCellsPerBox) &&
                  within(header.PatternColumns[pattern], 0, kCellsPerBox);
    }
    plausible = plausible && header.PeopleCount >= 0 && header.NetworkRows >= 0 && header.MaxColumns >= 0 &&
                std::ranges::all_of(header.RowColumns, [](auto columns) { return columns >= 0; });
    plausible = plausible && within(double{header.DefaultBorderWidth}, 0.0, double{kWidestPen}) &&
                within(int{header.DefaultLineWidth}, 0, kWidestPen);

    // No count is negative, and the folded lists keep 16-bit numbers.
    plausible =
        plausible && std::ranges::all_of(std::array{counts.Pictures, counts.Lines, counts.Boxes,
                                                    counts.Comments, counts.ExtraBoxes, counts.ExtraLines},
                                         [](auto count) { return count >= 0; });
    plausible = plausible && counts.Boxes + counts.ExtraBoxes <= kLargestCount &&
                counts.Lines + counts.ExtraLines <= kLargestCount;
    in_.Require(plausible, kDamagedFile);
    if (!in_) return;

    // Before any list is reserved: the rest of the file must hold at least the smallest record of each.
    const qsizetype text = TextLengthBytes(kind_);
    const qsizetype textRecord = kTextRecordBytes + 2 * text;
    const qsizetype least =
        qsizetype{counts.Boxes + counts.ExtraBoxes} * (text + kBoxBytes + kCellsPerBox * textRecord) +
        qsizetype{counts.Lines + counts.ExtraLines} * (text + kLineBytes) +
        qsizetype{counts.Comments} * textRecord + qsizetype{counts.Pictures} * (text + kPictureBytes);
    in_.Require(in_.Remaining() >= least, kShortFile);
  }

  void CheckPen(std::int32_t width) { in_.Require(width >= 0 && width <= kWidestPen, kDamagedFile); }

  void ReadText(TextRecord& text) {
    TextFields(*this, text);
    in_.Require(text.FontSize >= 0 && text.FontSize <= kLargestFontSize, kDamagedFile);
  }

  void ReadPicture(PictureRecord& picture) {
    PictureFields(*this, picture);
    in_.Require(picture.PixelWidth >= 0 && picture.PixelHeight >= 0, kDamagedFile);
    if (kind_ != DocumentFileKind::Document) return;

    const qsizetype size = qsizetype{picture.PixelWidth} * picture.PixelHeight * kPixelBytes;
    const QByteArrayView block = in_.Bytes(size);  // refuses a block longer than the rest of the file
    if (!in_ || size == 0) return;
    picture.Image = ReadPixelBlock(block, picture.PixelWidth, picture.PixelHeight);
    in_.Require(!picture.Image.isNull(), kNoMemory);
  }

  ByteReader in_;
  DocumentFileKind kind_;
};

class DocumentFileWriter {
 public:
  explicit DocumentFileWriter(DocumentFileKind kind) : kind_(kind) {}

  Result<QByteArray> Write(const Document& document) {
    // A document file keeps only the pictures in use; a snapshot keeps all, for the numbers to stay.
    std::vector<const PictureRecord*> pictures;
    for (const PictureRecord& picture : document.Pictures)
      if (picture.InUse || kind_ == DocumentFileKind::Snapshot) pictures.push_back(&picture);

    // Refused before anything is written.
    const auto counted = [](int count) { return count <= kLargestCount; };
    if (!counted(document.Boxes.Count()) || !counted(document.Lines.Count()) ||
        !counted(document.Comments.Count()) || !counted(static_cast<int>(pictures.size())))
      return Failure{kTooManyObjects};
    qsizetype pixelBytes = 0;
    if (kind_ == DocumentFileKind::Document) {
      for (const PictureRecord* picture : pictures) {
        const QSize size = picture->Image.size();
        if (size.width() > kLargestPixelSide || size.height() > kLargestPixelSide)
          return Failure{kPictureTooLarge};
        pixelBytes += qsizetype{size.width()} * size.height() * kPixelBytes;
      }
    }

    // Room for the pixels and a fair guess at the records, so that a large picture is not copied on growth.
    const qsizetype records = qsizetype{document.Boxes.Count()} * (kCellsPerBox + 1) +
                              document.Lines.Count() + document.Comments.Count() +
                              static_cast<qsizetype>(pictures.size());
    out_.Reserve(pixelBytes + 4096 + 96 * records);

    const StoredCounts counts{
        .Pictures = static_cast<std::int16_t>(pictures.size()),
        .Lines = static_cast<std::int16_t>(document.Lines.Count()),
        .Boxes = static_cast<std::int16_t>(document.Boxes.Count()),
        .Comments = static_cast<std::int16_t>(document.Comments.Count()),
    };
    HeaderFields(*this, document.Header, counts);
    for (const BoxRecord& box : document.Boxes) BoxFields(*this, box);
    for (const BoxRecord& box : document.Boxes)
      for (const TextRecord& cell : box.Cells) TextFields(*this, cell);
    for (const LineRecord& line : document.Lines) LineFields(*this, line);
    for (const TextRecord& comment : document.Comments) TextFields(*this, comment);
    for (const PictureRecord* picture : pictures) WritePicture(*picture);
    return out_.Take();
  }

  void Int16(const std::int16_t& value) { out_.Int16(value); }
  void Int32(const std::int32_t& value) { out_.Int32(value); }
  void Bool(const bool& value) { out_.Bool(value); }
  template <typename E>
  requires std::is_enum_v<E>
  void Enum(const E& value) { out_.Int16(static_cast<std::int16_t>(value)); }
  void Float(const float& value) { out_.Float(value); }
  template <size_t size>
  void Block(const std::array<char, size>& block) {
    out_.Bytes(QByteArrayView(block.data(), size));
  }
  void Text(const QString& text) {
    if (kind_ == DocumentFileKind::Document) {
      const QByteArray bytes = EncodeShiftJis(text);
      if (!out_.Require(bytes.size() <= kLongestText, kTextTooLong)) return;
      out_.Int16(static_cast<std::int16_t>(bytes.size()));
      out_.Bytes(bytes);
    } else {
      const QByteArray bytes = text.toUtf8();
      if (!out_.Require(bytes.size() <= kLongestSnapshotText, kTextTooLong)) return;
      out_.Int32(static_cast<std::int32_t>(bytes.size()));
      out_.Bytes(bytes);
    }
  }
  void TaggedText(const std::optional<QString>& text) {
    out_.Int16(text ? kTextCode : kNothing);
    if (text) Text(*text);
  }

 private:
  void WritePicture(const PictureRecord& picture) {
    if (kind_ == DocumentFileKind::Snapshot) {
      PictureFields(*this, picture);
      return;
    }
    // The stored size is the bitmap's, whatever the record last said.
    PictureRecord stored = picture;
    stored.PixelWidth = static_cast<std::int16_t>(picture.Image.width());
    stored.PixelHeight = static_cast<std::int16_t>(picture.Image.height());
    PictureFields(*this, stored);
    if (picture.Image.isNull()) return;

    const QImage opaque = OpaquePixels(picture.Image);
    if (!out_.Require(!opaque.isNull(), kNoMemory)) return;
    if (char* block = out_.Extend(qsizetype{opaque.width()} * opaque.height() * kPixelBytes))
      WritePixelBlock(opaque, block);
  }

  ByteWriter out_;
  DocumentFileKind kind_;
};

// Every text that a document file stores, in the file's order.
template <typename Visit>
void ForEachStoredText(const Document& document, Visit visit) {
  for (int cell = 0; cell < kCellSlots; ++cell)
    for (int pattern = 0; pattern < kPatternSlots; ++pattern) visit(document.Header.ItemNames[pattern][cell]);
  const auto textRecord = [&visit](const TextRecord& text) {
    visit(text.Kind);
    if (text.FontName) visit(*text.FontName);
    visit(text.Text);
  };
  for (const BoxRecord& box : document.Boxes) visit(box.Kind);
  for (const BoxRecord& box : document.Boxes)
    for (const TextRecord& cell : box.Cells) textRecord(cell);
  for (const LineRecord& line : document.Lines) visit(line.Kind);
  for (const TextRecord& comment : document.Comments) textRecord(comment);
  for (const PictureRecord& picture : document.Pictures)
    if (picture.InUse) visit(picture.Kind);
}

}  // namespace

Result<QByteArray> EncodeDocument(const Document& document, DocumentFileKind kind) {
  return DocumentFileWriter(kind).Write(document);
}

Result<Document> DecodeDocument(QByteArrayView bytes, DocumentFileKind kind) {
  return DocumentFileReader(bytes, kind).Read();
}

QStringList CharactersLackingInDocument(const Document& document) {
  QStringList lacking;
  ForEachStoredText(document, [&lacking](const QString& text) {
    for (const QString& character : CharactersLackingInShiftJis(text))
      if (!lacking.contains(character)) lacking.append(character);
  });
  return lacking;
}

}  // namespace tovami
