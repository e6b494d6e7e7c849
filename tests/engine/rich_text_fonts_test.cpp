/*
 * Checks the conversions between text records and Qt's fonts, colours and documents, in both
 * directions. StyledCell supplies a record whose style differs from the defaults, so a member that
 * gets lost on the way shows up. The later tests load a QTextDocument, edit it through a cursor
 * and read it back, so their steps build on the document's state and can't be reordered freely.
 */
#include "engine/text/rich_text_fonts.h"

#include <gtest/gtest.h>

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include "engine/text/text_metrics.h"

namespace tovami {
namespace {

TextRecord StyledCell() {
  // Index, BoxNo and ItemNo are set so that a comparison of whole records also notices a change to
  // the numbers.
  TextRecord cell{.Kind = "T", .InUse = true, .Index = 4, .BoxNo = 4, .ItemNo = 2, .Left = 100, .Top = 200};
  cell.FontName = "Ume P Mincho";
  cell.FontSize = 12;
  cell.Bold = true;
  cell.Underline = true;
  cell.TextColour = 0x0080FF;  // orange: red in the lowest byte
  cell.Centred = true;
  cell.Text = "山田\r\n太郎";
  return cell;
}

TEST(RichTextFonts, ColoursKeepRedInTheLowestByte) {
  EXPECT_EQ(QColorOf(0x0080FF), QColor(0xFF, 0x80, 0x00));
  EXPECT_EQ(RgbOf(QColor(0x12, 0x34, 0x56)), 0x563412);
  EXPECT_EQ(RgbOf(QColorOf(0xABCDEF)), 0xABCDEF);
}

TEST(RichTextFonts, TextsCrossOverWithTheirLineEndsAndEveryOtherCharacter) {
  QTextDocument document;
  // CR LF, a lone LF and a lone CR each count as one break, hence four blocks, and all come back
  // as CR LF. The no-break space has to survive too, which QTextDocument::toPlainText would turn
  // into an ordinary space.
  document.setPlainText(RichTextOf(u"a\r\nb\nc\rd\u00A0e\u3000f"));
  EXPECT_EQ(document.blockCount(), 4);
  EXPECT_EQ(RecordTextOf(document), u"a\r\nb\r\nc\r\nd\u00A0e\u3000f");
}

TEST(RichTextFonts, TheFontDialogGoesBetweenARecordAndItsSevenMembersOnly) {
  const TextRecord cell = StyledCell();
  const QFont font = DialogFontOf(cell);
  EXPECT_EQ(font.family(), "Ume P Mincho");
  EXPECT_EQ(font.pointSizeF(), 12);
  EXPECT_TRUE(font.bold() && font.underline() && !font.italic() && !font.strikeOut());
  // A record without a font name falls back to the family of the cell template.
  EXPECT_EQ(DialogFontOf(TextRecord{}).family(), *CellFontTemplate().FontName);

  TextRecord stored = cell;
  QFont chosen("Ume P Gothic");
  chosen.setPointSizeF(8);
  chosen.setItalic(true);
  chosen.setStrikeOut(true);
  StoreFont(chosen, QColor(Qt::blue), stored);
  // Starting from a copy of the cell and changing just the seven font members makes the comparison
  // below fail if StoreFont touches anything else.
  TextRecord expected = cell;
  expected.FontName = "Ume P Gothic";
  expected.FontSize = 8;
  expected.Bold = expected.Underline = false;
  expected.Italic = expected.Strikethrough = true;
  // Blue sits in the third byte, so Qt::blue is stored as 0xFF0000.
  expected.TextColour = 0xFF0000;
  EXPECT_EQ(stored, expected);

  TextRecord blank;  // a cell never laid out keeps its kind and numbers
  StoreFont(chosen, QColor(Qt::black), blank);
  EXPECT_TRUE(blank.Kind.isEmpty());
  EXPECT_EQ(blank.BoxNo, 0);
}

TEST(RichTextFonts, AllTextTakesTheFormatAndTheDialogStartsFromIt) {
  const TextRecord cell = StyledCell();
  QTextDocument document;
  document.setPlainText(RichTextOf(cell.Text));
  // The size passed in, 18, wins over the record's own 12.
  FormatAllText(document, CharFormatOf(cell, 18));
  AlignAllText(document, cell.Centred);
  EXPECT_EQ(FontOfText(document).pointSizeF(), 18);
  EXPECT_TRUE(FontOfText(document).bold());
  EXPECT_EQ(SingleColourOf(document), QColorOf(cell.TextColour));
  // The mask drops the vertical alignment bits, which are not under test.
  EXPECT_EQ(document.lastBlock().blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
  EXPECT_EQ(DialogColourOfText(document), QColorOf(cell.TextColour));

  // Text typed into an emptied editor keeps the format.
  QTextCursor cursor(&document);
  cursor.select(QTextCursor::Document);
  cursor.removeSelectedText();
  cursor.insertText("x");
  EXPECT_TRUE(FontOfText(document).bold());

  // Two colours: no single colour, and the dialog starts from black.
  QTextCharFormat green;
  green.setForeground(QColor(Qt::green));
  // The cursor stands after the "x", which still has the cell's colour, so the document now holds
  // two colours.
  cursor.insertText("y", green);
  EXPECT_EQ(SingleColourOf(document), std::nullopt);
  EXPECT_EQ(DialogColourOfText(document), QColor(Qt::black));

  QTextDocument unsized;
  QFont noSize = unsized.defaultFont();
  // Setting a pixel size makes pointSizeF return -1, and the dialog's font then takes 10 points
  // instead.
  noSize.setPixelSize(12);  // a point size of -1
  unsized.setDefaultFont(noSize);
  EXPECT_EQ(DialogFontOfText(unsized).pointSizeF(), 10);
}

TEST(RichTextFonts, ACommentGoesIntoTheEditorAndBackMeasuredAtItsOwnSize) {
  TextRecord comment = StyledCell();
  comment.Kind = "C";
  comment.LineSpacing = 30;
  QTextDocument editor;
  LoadComment(comment, editor);
  EXPECT_EQ(FontOfText(editor).pointSizeF(), 12);

  // Left and LineSpacing differ from the comment's values, so the checks below can tell that
  // capturing leaves them alone.
  TextRecord captured{.Left = 5, .Top = 6, .Centred = false, .LineSpacing = 10};
  EXPECT_TRUE(CaptureComment(editor, captured));
  EXPECT_EQ(captured.Text, comment.Text);
  EXPECT_EQ(captured.Kind, "C");
  EXPECT_TRUE(captured.InUse);
  EXPECT_EQ(captured.FontName, comment.FontName);
  EXPECT_EQ(captured.TextColour, comment.TextColour);
  // Width and Height are expected to be the text's extent at the record's own 12 points.
  const QSizeF extent = MeasureText(FontOf(comment, 12), comment.Text);
  EXPECT_FLOAT_EQ(captured.Width, static_cast<float>(extent.width()));
  EXPECT_FLOAT_EQ(captured.Height, static_cast<float>(extent.height()));
  EXPECT_EQ(captured.Left, 5);
  EXPECT_EQ(captured.LineSpacing, 10);

  // Several colours: the record keeps its colour and the caller hears of it.
  QTextCursor cursor(&editor);
  QTextCharFormat blue;
  blue.setForeground(QColor(Qt::blue));
  cursor.insertText("!", blue);
  // A colour found nowhere in the editor shows that the failed capture did not overwrite it.
  captured.TextColour = 0x123456;
  EXPECT_FALSE(CaptureComment(editor, captured));
  EXPECT_EQ(captured.TextColour, 0x123456);
  EXPECT_TRUE(captured.Text.startsWith("!山田"));
}

TEST(RichTextFonts, APastedCommentKeepsItsOwnPlaceAlignmentAndSpacing) {
  TextRecord source = StyledCell();
  source.Kind = "C";
  source.Width = 900;
  source.LineSpacing = 40;
  // Centred and LineSpacing stay at their defaults here, while the source has true and 40, so
  // copying either would be noticed.
  TextRecord target{.Index = 7, .Left = 10, .Top = 20};
  CopyCommentContent(source, target);
  EXPECT_EQ(target.Text, source.Text);
  EXPECT_EQ(target.Width, 900);
  EXPECT_EQ(target.FontName, source.FontName);
  EXPECT_TRUE(target.InUse && target.Bold);
  EXPECT_EQ(target.Index, 7);
  EXPECT_EQ(target.Left, 10);
  EXPECT_FALSE(target.Centred);
  EXPECT_EQ(target.LineSpacing, 0);
}

}  // namespace
}  // namespace tovami
