/*
 * Both setters hand a small function to one helper, which decides which lines it reaches and
 * applies it in a single undoable change.
 */
#include "engine/commands/restyle_lines.h"

#include "engine/model/workspace.h"

namespace tovami {
namespace {

bool RestyleLines(Workspace& workspace, const QString& label, ApplyTo reach,
                  const std::function<void(LineRecord&)>& restyle) {
  const Selection& selected = workspace.Selected;
  // 0 means that no line is selected or that the selected one is gone.
  const int line = selected.Kind == SelectionKind::Line && workspace.Current().Lines.Contains(selected.Index)
                       ? selected.Index
                       : 0;
  // Keeps 0 from being used as a line number below; when all lines are meant, the selection does
  // not matter.
  if (reach == ApplyTo::Selected && line == 0) return false;
  workspace.Change(label, [&](Document& document) {
    if (reach == ApplyTo::All) {
      for (LineRecord& each : document.Lines) restyle(each);
    } else {
      restyle(document.Lines(line));
    }
  });
  return true;
}

}  // namespace

int PenWidthOf(LineStyle style) { return style == LineStyle::Double ? 2 : 1; }

bool SetLineStyle(Workspace& workspace, LineStyle style, ApplyTo reach) {
  return RestyleLines(workspace, "線種", reach, [style](LineRecord& line) {
    line.PenStyle = style;
    line.PenWidth = PenWidthOf(style);
  });
}

bool SetLineColour(Workspace& workspace, Rgb colour, ApplyTo reach) {
  return RestyleLines(workspace, "線の色", reach, [colour](LineRecord& line) { line.Colour = colour; });
}

}  // namespace tovami
