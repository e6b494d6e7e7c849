// The document: one contact network with its settings, boxes, item cells, lines, comments and pictures.
//
// The records keep every member of the document file, reserved ones included, so that a file read and
// written again keeps its bytes. Counts are the sizes of the record lists; only the file code knows the
// counts that a file stores. Positions and sizes are twips of the paper from its top-left corner
// (1 cm = 567 twips), whatever the zoom. Colours are 24-bit RGB with red in the lowest byte.

#pragma once

#include <QImage>
#include <QString>

#include <array>
#include <cstdint>
#include <optional>

#include "engine/model/records.h"

namespace tovami {

// 0x00BBGGRR: red in the lowest byte.
using Rgb = std::int32_t;
inline constexpr Rgb kBlack = 0x000000;
inline constexpr Rgb kWhite = 0xFFFFFF;

inline constexpr double kTwipsPerCentimetre = 567;
inline constexpr double kTwipsPerMillimetre = 56.7;

// A box's outline style. Any other stored value is kept and drawn as the shadow style.
enum class BoxShape : std::int16_t { Unstyled = 0, Plain = 1, Rounded = 2, Double = 3, Shadow = 4 };

// A line's pen. Any other stored value is kept and drawn solid.
enum class LineStyle : std::int16_t { Solid = 0, Dash = 1, Dot = 2, DashDot = 3, Double = 6 };

inline constexpr int kPatternSlots = 11;  // pattern 0 belongs to no pattern; 1 to 10 can be registered
inline constexpr int kMaxPatterns = 10;
inline constexpr int kCellsPerBox = 8;
inline constexpr int kCellSlots = 9;  // cell 0 belongs to no cell

// The margins of the drawing frame, in cm.
enum Margin { kLeftMargin = 0, kRightMargin = 1, kTopMargin = 2, kBottomMargin = 3 };

// Which record a window or a command means, for as long as the program runs: a number changes when records
// before it are deleted, an identity does not. Never stored. Two records compare equal whatever their
// identities, since an identity says nothing about the document.
struct RunId {
  std::uint32_t Value = 0;  // 0 until the workspace gives the record one
  bool operator==(const RunId& /*other*/) const { return true; }
};

template <typename T>
using PatternTable = std::array<std::array<T, kCellSlots>, kPatternSlots>;  // [pattern][cell]

struct DocumentHeader {
  std::int16_t WriterVersion = 0;  // version of the program that saved the file: 611 for 6.1.1
  float Zoom = 1.0F;
  std::int16_t PaperCode = 9;  // paper table code; 256 is the user's own size
  bool Portrait = true;
  float PaperHeight = 16839.9F;
  float PaperWidth = 11907.0F;
  bool VerticalLayout = true;  // 縦: rows stacked top to bottom; 横: rows side by side
  std::array<float, 4> Margins{1.5F, 1.5F, 1.5F, 1.5F};  // indexed by Margin
  std::int16_t PeopleCount = 25;
  std::int16_t NetworkRows = 6;
  std::int16_t MaxColumns = 6;                         // the largest of RowColumns
  std::array<std::int16_t, 4> RowColumns{1, 3, 6, 6};  // boxes in rows 1, 2, 3 and in each later row
  std::int16_t ReservedWord1 = 1;
  std::int16_t PatternCount = 0;  // registered partition patterns, numbered 1 to PatternCount
  std::array<std::int16_t, kPatternSlots> ItemCount{};
  std::array<std::int16_t, kPatternSlots> PatternRows{};
  std::array<std::int16_t, kPatternSlots> PatternColumns{};
  std::array<float, 2> BaseBoxSize{};  // the reference box of the pattern cells: 2535 x 1575 once set
  PatternTable<QString> ItemNames;
  PatternTable<float> ItemTop{};
  PatternTable<float> ItemLeft{};
  PatternTable<float> ItemWidth{};
  PatternTable<float> ItemHeight{};
  BoxShape DefaultBoxShape = BoxShape::Plain;
  bool DefaultCentred = true;
  float LastBoxAlong = 0;
  float LastBoxAcross = 0;
  Rgb DefaultBorderColour = kBlack;
  Rgb DefaultFillColour = kWhite;
  float DefaultBorderWidth = 1.0F;
  std::int16_t ReservedWord2 = 0;
  std::int16_t DefaultLineWidth = 1;
  std::int32_t LineColourPreset = 0;
  std::int16_t ReservedWord3 = 1;
  std::array<char, 40> ReservedBlock{};

  bool operator==(const DocumentHeader&) const = default;
};

// An item cell (kind "T") or a free comment (kind "C").
struct TextRecord {
  QString Kind;
  bool InUse = false;
  std::int16_t Index = 0;  // cell: the owning box; comment: its own number
  std::int16_t BoxNo = 0;  // cell: stamped at its first layout; 0 while it has never been laid out
  std::int16_t ItemNo = 0;
  float Left = 0;
  float Top = 0;
  float Width = 0;
  float Height = 0;
  std::optional<QString> FontName;  // nothing in a record that never had a font
  float FontSize = 0;               // points at 100 %
  bool Underline = false;
  bool Bold = false;
  bool Italic = false;
  bool Strikethrough = false;
  Rgb TextColour = kBlack;
  bool Centred = false;
  QString Text;                  // lines separated by CR LF
  std::int16_t LineSpacing = 0;  // comment: extra spacing in percent of the character height
  std::int16_t ReservedText1 = 0;
  std::int16_t ReservedText2 = 0;

  RunId Id;

  bool operator==(const TextRecord&) const = default;
};

struct BoxRecord {
  QString Kind;
  bool InUse = false;
  std::int16_t Index = 0;
  BoxShape Shape = BoxShape::Unstyled;  // Unstyled until a generation gives it the defaults
  std::int16_t Row = 0;
  std::int16_t PositionInRow = 0;
  Rgb BorderColour = kBlack;
  std::int32_t BorderWidth = 0;
  std::int16_t ReservedBox1 = 0;
  Rgb FillColour = kBlack;
  float Left = 0;
  float Top = 0;
  float Width = 0;
  float Height = 0;
  std::int16_t Pattern = 0;  // registered partition pattern; 0 until a generation gives it one
  std::array<char, 6> ReservedBox2{};

  // Items 1 to 8 whatever the pattern. Only those up to its item count are shown; the others may still be in
  // use, keeping their text from a pattern with more items.
  std::array<TextRecord, kCellsPerBox> Cells;
  TextRecord& Cell(int item) { return Cells.at(static_cast<size_t>(item - 1)); }
  const TextRecord& Cell(int item) const { return Cells.at(static_cast<size_t>(item - 1)); }

  RunId Id;

  bool operator==(const BoxRecord&) const = default;
};

struct LineRecord {
  QString Kind;
  bool InUse = false;
  std::int16_t Index = 0;
  std::int16_t ExtraIndex = 0;  // set for lines read from the appended section of the earlier layout
  std::int16_t ReservedLine1 = 0;
  Rgb Colour = kBlack;
  std::int32_t PenWidth = 1;  // pixels; 2 for the double style
  LineStyle PenStyle = LineStyle::Solid;
  Rgb SpareColour = kBlack;
  float X1 = 0;
  float Y1 = 0;
  float X2 = 0;
  float Y2 = 0;
  std::array<char, 6> ReservedLine2{};

  RunId Id;

  bool operator==(const LineRecord&) const = default;
};

struct PictureRecord {
  QString Kind;
  bool InUse = false;
  std::int16_t Index = 0;
  float Scale = 1.0F;  // against the bitmap's native size
  std::array<char, 4> ReservedPicture1{};
  float Left = 0;
  float Top = 0;
  float Width = 0;
  float Height = 0;
  std::int16_t PixelWidth = 0;
  std::int16_t PixelHeight = 0;
  std::array<char, 6> ReservedPicture2{};

  // The bitmap, opaque. An undo snapshot leaves it out; undoing keeps the bitmap of the same number.
  QImage Image;

  RunId Id;

  bool operator==(const PictureRecord&) const = default;
};

struct Document {
  DocumentHeader Header;
  Records<BoxRecord> Boxes;
  Records<LineRecord> Lines;
  Records<TextRecord> Comments;
  Records<PictureRecord> Pictures;  // deleted pictures keep their numbers

  bool operator==(const Document&) const = default;
};

// Removes the deleted boxes with their cells, the deleted lines and the deleted comments, and renumbers
// those that remain. Pictures keep their numbers and are never removed.
void CompactDocument(Document& document);

// The drawing frame inside the margins, in twips of the paper.
struct Frame {
  float Left = 0;
  float Top = 0;
  float Width = 0;
  float Height = 0;
};
Frame DrawingFrame(const DocumentHeader& header);

// The number of cells of box `box`'s pattern, 0 for a pattern outside the table.
int ShownCellCount(const DocumentHeader& header, const BoxRecord& box);

}  // namespace tovami
