// A small document on a sheet view with a cell editor over it.
//
// Box 1 heads the sheet with pattern 1 (two rows of one cell). Below it, in one row, box 2 stands right of
// box 3: box 2 has pattern 2 (two rows of two cells), box 3 pattern 1. Reading order is therefore 1, 3, 2.
// Every cell holds "box-item" and is left-aligned in black ＭＳ Ｐゴシック 10 pt.

#pragma once

#include <gtest/gtest.h>

#include <QInputMethodEvent>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <array>

#include "engine/boxes/cell_addressing.h"
#include "engine/layout/network_generation.h"
#include "engine/model/workspace.h"
#include "mainwindow/editor/cell_editor.h"
#include "support/patterns.h"
#include "ui/sheet_view.h"

namespace tovami {

inline Document EditorDocument() {
  Document document = TwoPatternDocument();
  const DocumentHeader& header = document.Header;
  struct Spot {
    float Left, Top;
    std::int16_t Pattern;
  };
  const auto boxes = std::to_array<Spot>({{3000, 1000, 1}, {6000, 4000, 2}, {1000, 4000, 1}});
  for (const auto& [left, top, pattern] : boxes) {
    BoxRecord box{.Kind = "B", .InUse = true, .Left = left, .Top = top, .Width = 2535, .Height = 1575};
    box.Pattern = pattern;
    const int number = document.Boxes.Add(box);
    BoxRecord& added = document.Boxes(number);
    LayoutBoxCells(header, added);
    for (int item = 1; item <= kCellsPerBox; ++item) {
      added.Cell(item).Text = QString("%1-%2").arg(number).arg(item);
      added.Cell(item).Centred = false;
      added.Cell(item).FontSize = 10;
    }
  }
  return document;
}

class EditorTest : public testing::Test {
 protected:
  EditorTest() {
    workspace.Open(EditorDocument(), QString());
    view.resize(1000, 900);
    view.show();
    view.activateWindow();
    undoSpy.clear();
  }

  const TextRecord& Stored(int box, int item) const { return workspace.Current().Boxes(box).Cell(item); }
  CellAddress Edited() const { return {editor.Box(), editor.Cell()}; }
  // Undo steps taken since the fixture was made.
  int UndoSteps() const { return static_cast<int>(undoSpy.count()); }

  void Type(const QString& text) { QTest::keyClicks(&editor, text); }
  // Japanese arrives from the input method as committed text.
  void Commit(const QString& text) {
    QInputMethodEvent committed;
    committed.setCommitString(text);
    QApplication::sendEvent(&editor, &committed);
  }
  void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(&editor, key, modifiers);
  }

  QTemporaryDir folder;
  Workspace workspace{folder.path()};
  SheetView view{workspace};
  CellEditor editor{workspace, view};
  QSignalSpy undoSpy{&workspace, &Workspace::UndoChanged};
};

}  // namespace tovami
