// A small network for the command tests: two registered patterns, three boxes, two lines and a comment,
// opened in a workspace of its own.
//
// Pattern 1 is two rows of one cell, pattern 2 two rows of two. Box 1 (pattern 1) and box 2 (pattern 2)
// stand side by side, box 3 (pattern 1) below box 1. Line 1 rises to the right; line 2 has no length.

#pragma once

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "../boxes/pattern_fixture.h"
#include "engine/layout/network_generation.h"
#include "engine/model/workspace.h"
#include "engine/text/text_metrics.h"
#include "support/printers.h"

namespace tovami {

class CommandsTest : public testing::Test {
 protected:
  CommandsTest() { workspace.Open(SmallNetwork(), QString()); }

  static BoxRecord MakeBox(const DocumentHeader& header, int pattern, float left, float top, int number) {
    BoxRecord box;
    box.Kind = "B";
    box.InUse = true;
    box.Index = static_cast<std::int16_t>(number);
    box.Shape = BoxShape::Rounded;
    box.BorderColour = 0x0000FF;
    box.FillColour = kWhite;
    box.BorderWidth = 2;
    box.Pattern = static_cast<std::int16_t>(pattern);
    box.Left = left;
    box.Top = top;
    box.Width = 2535;
    box.Height = 1575;
    box.Row = 2;
    box.PositionInRow = 1;
    LayoutBoxCells(header, box);
    for (int item = 1; item <= kCellsPerBox; ++item)
      box.Cell(item).Text = QString("%1-%2").arg(number).arg(item);
    return box;
  }

  static Document SmallNetwork() {
    Document document;
    PatternRegistry registry;
    EXPECT_EQ(RegisterStandard(document.Header, registry, 2, 1), 1);
    EXPECT_EQ(RegisterStandard(document.Header, registry, 2, 2), 2);
    document.Boxes.Add(MakeBox(document.Header, 1, 1000, 1000, 1));
    document.Boxes.Add(MakeBox(document.Header, 2, 4000, 1000, 2));
    document.Boxes.Add(MakeBox(document.Header, 1, 1000, 4000, 3));

    LineRecord rising;
    rising.Kind = "L";
    rising.InUse = true;
    rising.Index = 1;
    rising.Colour = 0x00FF00;
    rising.PenStyle = LineStyle::Dash;
    rising.X1 = 1000;
    rising.Y1 = 3000;
    rising.X2 = 4000;
    rising.Y2 = 2600;
    document.Lines.Add(rising);
    LineRecord point = rising;
    point.Index = 2;
    point.X1 = point.X2 = 6000;
    point.Y1 = point.Y2 = 6000;
    document.Lines.Add(point);

    TextRecord comment = CellFontTemplate();
    comment.Kind = "C";
    comment.InUse = true;
    comment.Index = 1;
    comment.Left = 7000;
    comment.Top = 7000;
    comment.Width = 1200;
    comment.Height = 300;
    comment.Text = "お知らせ";
    comment.Centred = true;
    comment.LineSpacing = 20;
    comment.Bold = true;
    document.Comments.Add(comment);
    return document;
  }

  const Document& Current() const { return workspace.Current(); }
  void PressAt(float x, float y) {
    workspace.Selected.PressX = x;
    workspace.Selected.PressY = y;
  }
  QStringList CellTexts(int box) const {
    QStringList texts;
    for (const TextRecord& cell : Current().Boxes(box).Cells) texts << cell.Text;
    return texts;
  }

  QTemporaryDir folder;
  Workspace workspace{folder.path()};
};

}  // namespace tovami
