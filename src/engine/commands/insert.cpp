/*
 * Creates boxes, lines and pictures at the point last pressed, which is read from the selection
 * before the document changes. Boxes and lines take their look from the workspace's templates, or
 * from generated defaults when a template has no Kind; the Init functions then fill the blank
 * record just added. Inserting a box or picture goes through Change with a label, a line through
 * ChangeWithoutUndo.
 */
#include "engine/commands/insert.h"

#include <QPainter>

#include <cmath>

#include "engine/boxes/box_content.h"
#include "engine/boxes/partition_patterns.h"
#include "engine/boxes/workspace_patterns.h"
#include "engine/layout/network_generation.h"
#include "engine/model/workspace.h"

namespace tovami {
namespace {

// 96 pixels to the inch on the screen at 100 %.
constexpr double kTwipsPerScreenPixel = 15;
// A press this close to a picture's edge still hits it.
constexpr float kPictureHitMargin = 113.4F;

// The first picture in use whose widened rectangle holds (x, y), 0 for none.
int HitPicture(const Document& document, float x, float y) {
  // Where pictures overlap, the lowest number wins.
  for (int number = 1; number <= document.Pictures.Count(); ++number) {
    const PictureRecord& picture = document.Pictures(number);
    if (!picture.InUse) continue;
    // A picture at Left 1000 with Width 500 is hit from 886.6 to 1613.4.
    if (x >= picture.Left - kPictureHitMargin && x <= picture.Left + picture.Width + kPictureHitMargin &&
        y >= picture.Top - kPictureHitMargin && y <= picture.Top + picture.Height + kPictureHitMargin)
      return number;
  }
  return 0;
}

QImage FlattenOntoWhite(const QImage& image) {
  QImage flat(image.size(), QImage::Format_RGB32);
  // A new QImage has undefined pixels, so without the fill the transparent parts would show
  // whatever was in memory.
  flat.fill(Qt::white);
  QPainter painter(&flat);
  painter.drawImage(0, 0, image);
  return flat;
}

// A template that was never filled from a record: there was no box or line to take it from.
bool HasTemplate(const BoxRecord& box) { return !box.Kind.isEmpty(); }
bool HasTemplate(const LineRecord& line) { return !line.Kind.isEmpty(); }

}  // namespace

// Expects a freshly added record: cells past the template's shown count are not touched and keep
// what they hold. The template's pattern is looked up in `header`, so it has to be that of the
// document receiving the box.
void InitBoxFromTemplate(const DocumentHeader& header, const BoxRecord& templateBox, BoxRecord& box,
                         int number, float x, float y) {
  box.Kind = "B";
  box.InUse = true;
  box.Index = static_cast<std::int16_t>(number);
  box.Shape = templateBox.Shape;
  box.BorderWidth = templateBox.BorderWidth;
  box.BorderColour = templateBox.BorderColour;
  box.FillColour = templateBox.FillColour;
  box.Pattern = templateBox.Pattern;
  box.Width = templateBox.Width;
  box.Height = templateBox.Height;
  box.Row = 0;
  box.PositionInRow = 0;
  box.Left = x;
  box.Top = y;
  for (int item = 1; item <= ShownCellCount(header, templateBox); ++item) {
    const TextRecord& source = templateBox.Cell(item);
    TextRecord& cell = box.Cell(item);
    CopyCellContent(source, cell);
    // Cells hold positions on the sheet, not within the box, so each keeps its offset: a cell at
    // 1040 in a template box at 1000 lands at 3040 when x is 3000.
    cell.Left = x + (source.Left - templateBox.Left);
    cell.Top = y + (source.Top - templateBox.Top);
    cell.Index = box.Index;
  }
}

void InitLineFromTemplate(const LineRecord& templateLine, LineRecord& line, int number, float x, float y) {
  // Only the extent survives, not the direction: a template from (500, 300) to (200, 100) gives a
  // line running 300 right and 200 down from the press.
  const float dx = std::abs(templateLine.X2 - templateLine.X1);
  const float dy = std::abs(templateLine.Y2 - templateLine.Y1);
  line.InUse = true;
  line.Index = static_cast<std::int16_t>(number);
  line.Kind = "L";
  line.Colour = templateLine.Colour;
  line.PenWidth = templateLine.PenWidth;
  line.PenStyle = templateLine.PenStyle;
  line.SpareColour = templateLine.SpareColour;
  line.X1 = x;
  line.Y1 = y;
  // A template without length would give an invisible point, so it becomes a horizontal line of
  // 600. A vertical one has dy above 0 and keeps dx 0.
  line.X2 = dx == 0 && dy == 0 ? x + 600 : x + dx;
  line.Y2 = y + dy;
}

void InsertBox(Workspace& workspace) {
  const float x = workspace.Selected.PressX;
  const float y = workspace.Selected.PressY;
  const bool fromDefaults = !HasTemplate(workspace.Templates.Box);
  bool registered = false;
  workspace.Change("箱の挿入", [&](Document& document) {
    BoxRecord templateBox = workspace.Templates.Box;
    // Registration runs first because the default box needs a pattern that the header already
    // holds, and inside the change so that it belongs to the same undo step as the box.
    if (fromDefaults) {
      // No box to copy: a box as a generation makes one, in a pattern that the document registers.
      registered = RegisterDefaultPattern(document.Header);
      templateBox =
          DefaultBox(document.Header, SettledPattern(document.Header, workspace.CurrentPattern, registered));
    }
    const int number = document.Boxes.Add({});
    BoxRecord& box = document.Boxes(number);
    InitBoxFromTemplate(document.Header, templateBox, box, number, x, y);
    // Clears every cell, so the new box starts without text whatever its template carried.
    for (TextRecord& cell : box.Cells) cell.Text.clear();
  });
  // The workspace's current pattern is settled by the same rule that chose the box's pattern
  // above, so the two agree.
  if (fromDefaults) SettleCurrentPattern(workspace, registered);
}

void InsertLine(Workspace& workspace) {
  const LineRecord templateLine = HasTemplate(workspace.Templates.Line)
                                      ? workspace.Templates.Line
                                      : DefaultLine(workspace.Current().Header);
  const float x = workspace.Selected.PressX;
  const float y = workspace.Selected.PressY;
  workspace.ChangeWithoutUndo([&](Document& document) {
    const int number = document.Lines.Add({});
    InitLineFromTemplate(templateLine, document.Lines(number), number, x, y);
  });
}

QSizeF NativePictureSize(const QImage& image) {
  // Counts pixels only and ignores any resolution stored in the image: 200 x 100 pixels give 3000
  // x 1500.
  return {image.width() * kTwipsPerScreenPixel, image.height() * kTwipsPerScreenPixel};
}

bool AddPicture(Workspace& workspace, const QImage& image, const QString& label) {
  if (image.isNull()) return false;
  const float x = workspace.Selected.PressX;
  const float y = workspace.Selected.PressY;
  const QSizeF native = NativePictureSize(image);
  workspace.Change(label, [&](Document& document) {
    PictureRecord picture;
    picture.Kind = "P";
    picture.InUse = true;
    // The record is built before it is added, so its number is foreseen as one past the count.
    // Deleted pictures keep their places and count too.
    picture.Index = static_cast<std::int16_t>(document.Pictures.Count() + 1);
    picture.Left = x;
    picture.Top = y;
    picture.Width = static_cast<float>(native.width());
    picture.Height = static_cast<float>(native.height());
    picture.Scale = 1;
    picture.Image = image.hasAlphaChannel() ? FlattenOntoWhite(image) : image;
    document.Pictures.Add(std::move(picture));
  });
  if (const int hit = HitPicture(workspace.Current(), x, y); hit != 0)
    workspace.Select(SelectionKind::Picture, hit);
  return true;
}

}  // namespace tovami
