/*
 * Turns a remembered template, comment or group, or what the clipboard holds, into new records at
 * the press point. Lines and pictures go to the insert commands; boxes, comments and groups are
 * added here, each paste in one undoable change. Comments and groups are checked before that
 * change, so a refused paste takes no undo step.
 */
#include "engine/commands/paste.h"

#include "engine/commands/insert.h"
#include "engine/model/workspace.h"
#include "engine/text/rich_text_fonts.h"
#include "engine/text/text_metrics.h"

namespace tovami {
namespace {

// A comment's lines end with CR LF, whatever the clipboard used.
QString WithWindowsLineEnds(const QString& text) { return TextLines(text).join("\r\n"); }

// The font members and the text must be set before the measuring, which reads them from the
// record.
TextRecord CommentFromText(const QString& text, float x, float y) {
  const TextRecord& font = CellFontTemplate();
  TextRecord comment;
  comment.Kind = "C";
  comment.InUse = true;
  comment.FontName = font.FontName;
  comment.FontSize = font.FontSize;
  comment.Bold = font.Bold;
  comment.Italic = font.Italic;
  comment.Underline = font.Underline;
  comment.Strikethrough = font.Strikethrough;
  comment.TextColour = font.TextColour;
  comment.Left = x;
  comment.Top = y + 15;
  comment.Text = WithWindowsLineEnds(text);
  // At 100 %, so that a comment made at any zoom fits its text on paper.
  const QSizeF size = MeasureText(FontOf(comment, comment.FontSize), comment.Text);
  comment.Width = static_cast<float>(size.width());
  comment.Height = static_cast<float>(size.height());
  return comment;
}

}  // namespace

void PasteBox(Workspace& workspace) {
  const BoxRecord templateBox = workspace.Templates.Box;
  const float x = workspace.Selected.PressX;
  const float y = workspace.Selected.PressY;
  workspace.Change("箱の貼付", [&](Document& document) {
    // The box is added first because the filling expects it to be counted already.
    const int number = document.Boxes.Add({});
    InitBoxFromTemplate(document.Header, templateBox, document.Boxes(number), number, x, y);
  });
}

void PasteLine(Workspace& workspace) { InsertLine(workspace); }

bool PasteComment(Workspace& workspace, const QString& clipboardText) {
  const Selection& selected = workspace.Selected;
  const Document& current = workspace.Current();
  // The workspace lets go of a copied comment that is gone, so a number here always names the copied one.
  const bool duplicate =
      selected.CopyKind == SelectionKind::Comment && current.Comments.Contains(selected.CopyIndex);
  // A copied comment wins over the clipboard's text, which matters only without one.
  if (!duplicate && clipboardText.isEmpty()) return false;
  const float x = selected.PressX;
  const float y = selected.PressY;
  TextRecord comment;
  if (duplicate) {
    CopyCommentContent(current.Comments(selected.CopyIndex), comment);
    comment.Left = x;
    comment.Top = y;
  } else {
    comment = CommentFromText(clipboardText, x, y);
  }
  // Set after both branches, so a duplicate also starts uncentred with zero line spacing, whatever
  // its original had.
  comment.Centred = false;
  comment.LineSpacing = 0;
  workspace.Change("ｺﾒﾝﾄ貼付", [&](Document& document) {
    // Numbered before it is added: with 3 comments in the list it becomes 4.
    comment.Index = static_cast<std::int16_t>(document.Comments.Count() + 1);
    document.Comments.Add(comment);
  });
  return true;
}

bool PastePicture(Workspace& workspace, const QImage& image) {
  return AddPicture(workspace, image, "画像貼付");
}

bool PasteGroup(Workspace& workspace) {
  const std::vector<GroupMember> members = workspace.Group;
  const auto pastes = [](const GroupMember& member) {
    return member.Kind == SelectionKind::Box || member.Kind == SelectionKind::Line;
  };
  // Also refuses an empty group, so that members.front() below has a member to read.
  if (std::ranges::none_of(members, pastes)) return false;
  // The group rectangle's corner, as every member recorded it at collection.
  const float dx = workspace.Selected.PressX - (members.front().X + members.front().OffsetX);
  // A member at 1000 with offset -200 puts the corner at 800; a press at 1500 gives 700, and the
  // member lands at 1700.
  const float dy = workspace.Selected.PressY - (members.front().Y + members.front().OffsetY);
  workspace.Change("貼り付け", [&](Document& document) {
    for (const GroupMember& member : members) {
      // A member whose record is gone from the document is skipped.
      if (member.Kind == SelectionKind::Box && document.Boxes.Contains(member.Index)) {
        // Copied before the list grows, so the source does not depend on where its record is kept.
        const BoxRecord source = document.Boxes(member.Index);
        const int number = document.Boxes.Add({});
        InitBoxFromTemplate(document.Header, source, document.Boxes(number), number, source.Left + dx,
                            source.Top + dy);
      } else if (member.Kind == SelectionKind::Line && document.Lines.Contains(member.Index)) {
        const LineRecord source = document.Lines(member.Index);
        const int number = document.Lines.Add({});
        LineRecord& line = document.Lines(number);
        InitLineFromTemplate(source, line, number, source.X1 + dx, source.Y1 + dy);
        // Unlike a single line's paste, a group keeps each line's direction and length.
        line.X2 = source.X2 + dx;
        // A line rising from 900 to 300, moved by 100, runs from 1000 to 400; filled from the
        // template alone it would run down to 1600.
        line.Y2 = source.Y2 + dy;
      }
    }
  });
  return true;
}

}  // namespace tovami
