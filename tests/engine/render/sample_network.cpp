/*
 * Builds render-test documents from constants and arithmetic, reading no file. EmptySheet
 * registers pattern 1, which TwoCellBox refers to by number, and SampleNetwork starts from that
 * sheet, divides the drawing frame into a grid and puts a box, usually with a line, into it for
 * each number. Positions derive from the frame of the header, so the header has to be filled
 * first.
 */
#include "engine/render/sample_network.h"

#include <array>

#include "engine/text/text_metrics.h"

namespace tovami {

Document EmptySheet() {
  Document document;
  DocumentHeader& header = document.Header;
  header.PatternCount = 1;
  header.ItemCount[1] = 2;
  header.PatternRows[1] = 2;
  header.PatternColumns[1] = 1;
  return document;
}

BoxRecord TwoCellBox(float left, float top, float width, float height, const QString& name,
                     const QString& telephone) {
  BoxRecord box;
  box.Kind = "B";
  box.InUse = true;
  box.Shape = BoxShape::Plain;
  box.BorderColour = kBlack;
  box.BorderWidth = 1;
  box.FillColour = kWhite;
  box.Left = left;
  box.Top = top;
  box.Width = width;
  box.Height = height;
  box.Pattern = 1;
  const auto texts = std::to_array<QString>({name, telephone});
  for (int item = 1; item <= 2; ++item) {
    TextRecord& cell = box.Cell(item);
    // Assigning the template replaces the whole record, so it has to come before the other members
    // are set.
    cell = CellFontTemplate();
    cell.Kind = "T";
    cell.InUse = true;
    cell.ItemNo = static_cast<std::int16_t>(item);
    cell.Left = left + 60;
    // With a height of 660 the cells are 300 high and start 30 and 330 below the box's top.
    cell.Top = top + 30 + static_cast<float>(item - 1) * (height - 60) / 2;
    cell.Width = width - 120;
    cell.Height = (height - 60) / 2;
    cell.Centred = true;
    cell.Text = texts[item - 1];
    // The fit depends on the cell's text, width and height, so it comes after them.
    cell.FontSize = static_cast<float>(FitFontSize(cell));
  }
  return box;
}

Document SampleNetwork(int count) {
  Document document = EmptySheet();
  const Frame frame = DrawingFrame(document.Header);
  constexpr int kPerRow = 6;
  // Rounds up: 6 boxes give 1 row, 7 give 2.
  const int rows = (count + kPerRow - 1) / kPerRow;
  const float pitchAcross = frame.Width / kPerRow;
  const float pitchDown = frame.Height / static_cast<float>(rows);
  const float width = pitchAcross * 0.85F;
  const float height = pitchDown * 0.7F;
  const auto shapes =
      std::to_array<BoxShape>({BoxShape::Plain, BoxShape::Rounded, BoxShape::Double, BoxShape::Shadow});
  for (int number = 1; number <= count; ++number) {
    const int row = (number - 1) / kPerRow;
    const int column = (number - 1) % kPerRow;
    BoxRecord box =
        TwoCellBox(frame.Left + static_cast<float>(column) * pitchAcross,
                   frame.Top + static_cast<float>(row) * pitchDown, width, height,
                   QString("山田 太郎%1").arg(number), QString("03-1234-%1").arg(number, 4, 10, QChar('0')));
    box.Shape = shapes[(number - 1) % 4];
    box.Index = static_cast<std::int16_t>(number);
    for (TextRecord& cell : box.Cells) cell.Index = box.Index;
    document.Boxes.Add(box);
    if (row == 0) continue;
    LineRecord line;
    line.Kind = "L";
    line.InUse = true;
    line.X1 = line.X2 = box.Left + width / 2;
    // The gap between rows is pitchDown - height, so the line starts at the bottom edge of the box
    // above.
    line.Y1 = box.Top - (pitchDown - height);
    line.Y2 = box.Top;
    line.Index = static_cast<std::int16_t>(document.Lines.Add(line));
  }
  TextRecord comment = CellFontTemplate();
  comment.Kind = "C";
  comment.InUse = true;
  comment.Index = 1;
  comment.Left = frame.Left;
  comment.Top = frame.Top + frame.Height + 100;
  comment.Width = frame.Width;
  comment.Text = "緊急連絡は上から順に\r\n電話してください";
  document.Comments.Add(comment);
  return document;
}

}  // namespace tovami
