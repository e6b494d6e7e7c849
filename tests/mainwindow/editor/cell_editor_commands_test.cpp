/*
 * Checks the commands that act on the cell being edited: colour, font, copy, cut, paste and
 * alignment. A test opens a cell, may type text that is not yet stored, triggers an action by name
 * with scripted dialog replies, and then compares two states: the records in the workspace and the
 * text and look of the open editor. The two can differ until the cell is left or a command stores
 * it.
 */
#include "mainwindow/editor/cell_editor_commands.h"

#include <QAction>

#include "editor_fixture.h"
#include "engine/text/rich_text_fonts.h"
#include "support/scripted_prompts.h"
#include "ui/ask_apply_to_all.h"

namespace tovami {
namespace {

class EditorCommandsTest : public EditorTest {
 protected:
  // The actions are children of the window so that findChild can reach them, and they exist before
  // ConnectCellEditorCommands is given that window.
  EditorCommandsTest() {
    for (const char* name : {"Textフォント変更", "Text色変更", "Textコピー", "Text貼付", "Text切り取り",
                             "CmdCenter", "CmdLeft"}) {
      auto* action = new QAction(&window);
      action->setObjectName(QString::fromUtf8(name));
      window.addAction(action);
    }
    ConnectCellEditorCommands(window, editor, workspace, prompts);
  }

  QAction* Action(const QString& name) { return window.findChild<QAction*>(name); }
  void Trigger(const QString& name) { Action(name)->trigger(); }

  QWidget window;
  ScriptedPrompts prompts;
};

TEST(AskApplyToAll, AsksInFourLinesWithYesPreselected) {
  EXPECT_EQ(ApplyToAllQuestion("全ての 1行2列 の色を変更しますか?"),
            "全ての 1行2列 の色を変更しますか?\n         \n"
            "         \u3000\u3000\u3000全て変更する場合は     「Y」\n"
            "        \u3000\u3000\u3000 当データのみの場合は  「N」");
  DocumentHeader header = EditorDocument().Header;
  // In two columns, items 1 and 2 fill row 1, so item 3 is row 2, column 1. A name in ItemNames
  // replaces this form.
  EXPECT_EQ(CellName(header, 2, 3), "2行1列");
  header.ItemNames[2][3] = "電話";
  EXPECT_EQ(CellName(header, 2, 3), "電話");
}

TEST_F(EditorCommandsTest, ColourGoesToTheSameRowAndColumnOfEveryBoxOnYes) {
  editor.Open(1, 2);  // row 2, column 1 of a one-column box: item 3 of the two-column box 2
  prompts.Replies = {std::optional<QColor>(Qt::red), Prompts::Answer::Yes};
  Trigger("Text色変更");
  EXPECT_EQ(prompts.Shown.at(1).section('\n', 0, 0), "全ての 2行1列 の色を変更しますか?");
  EXPECT_EQ(workspace.UndoTooltip(), "文字の色のやり直し");
  constexpr Rgb red = 0x0000FF;
  EXPECT_EQ(Stored(1, 2).TextColour, red);
  EXPECT_EQ(Stored(3, 2).TextColour, red);
  EXPECT_EQ(Stored(2, 3).TextColour, red);
  EXPECT_EQ(Stored(2, 2).TextColour, kBlack);
  EXPECT_EQ(Stored(2, 4).TextColour, kBlack);
  EXPECT_TRUE(editor.IsOpen());
  EXPECT_EQ(SingleColourOf(*editor.document()), QColor(Qt::red));

  // Row 1, column 2 exists only in box 2.
  editor.Open(2, 2);
  prompts.Replies = {std::optional<QColor>(Qt::blue), Prompts::Answer::Yes};
  Trigger("Text色変更");
  EXPECT_EQ(Stored(2, 2).TextColour, 0xFF0000);
  EXPECT_EQ(Stored(1, 1).TextColour, kBlack);
  // Row and column decide the reach, not the item number: item 2 of box 1 is row 2, column 1, so
  // it keeps the red from before.
  EXPECT_EQ(Stored(1, 2).TextColour, red);
}

TEST_F(EditorCommandsTest, FontGoesToTheOneCellOnNoAndTheEditorShowsItAtTheZoom) {
  workspace.SetZoom(1.5F);
  editor.Open(3, 1);
  editor.SetText("未保存");
  QFont chosen("Ume P Mincho");
  chosen.setPointSizeF(12);
  chosen.setBold(true);
  prompts.Replies = {std::optional<Prompts::FontChoice>({chosen, QColor(Qt::black)}), Prompts::Answer::No};
  Trigger("Textフォント変更");
  EXPECT_EQ(workspace.UndoTooltip(), "ﾌｫﾝﾄ変更のやり直し");
  EXPECT_EQ(Stored(3, 1).FontName, "Ume P Mincho");
  // The stored size stays at the 12 points chosen; the zoom of 1.5 shows only in the editor.
  EXPECT_EQ(Stored(3, 1).FontSize, 12);
  EXPECT_TRUE(Stored(3, 1).Bold);
  EXPECT_FALSE(Stored(1, 1).Bold);
  EXPECT_EQ(editor.Text(), "未保存");  // still open, still unstored
  const QFont shown = FontOfText(*editor.document());
  EXPECT_TRUE(shown.bold());
  // 12 points are 240 twips, which is 16 pixels at 15 twips each and 24 at the zoom of 1.5.
  EXPECT_NEAR(QFontInfo(shown).pixelSize(), 12 * 1.5 * 20 / 15, 1);
}

TEST_F(EditorCommandsTest, ACancelledDialogChangesNothingACancelledQuestionKeepsItsUndoStep) {
  editor.Open(1, 1);
  prompts.Replies = {std::optional<QColor>()};
  Trigger("Text色変更");
  prompts.Replies = {std::optional<Prompts::FontChoice>()};
  Trigger("Textフォント変更");
  // One entry per command: neither went on to the question after its dialog was cancelled.
  EXPECT_EQ(prompts.Shown, QStringList({"colour", "font"}));
  EXPECT_EQ(UndoSteps(), 0);

  const Document before = workspace.Current();
  prompts.Replies = {std::optional<QColor>(Qt::green), Prompts::Answer::Cancel};
  Trigger("Text色変更");
  EXPECT_EQ(UndoSteps(), 1);
  EXPECT_TRUE(workspace.Modified());
  EXPECT_EQ(workspace.Current(), before);
}

TEST_F(EditorCommandsTest, CopyTakesTheEditorsTextCutEmptiesItPasteKeepsTheTargetsPlace) {
  EXPECT_FALSE(Action("Text貼付")->isEnabled());  // nothing copied yet in this run
  editor.Open(2, 1);
  editor.SetText("田中\r\n03-1111");
  // Changes the stored colour while the typed text is still unstored. The later paste shows both,
  // so a copy joins the editor's text with the record's colour.
  workspace.Change("文字の色", [](Document& document) { document.Boxes(2).Cell(1).TextColour = 0x00FF00; });
  Trigger("Textコピー");
  EXPECT_TRUE(Action("Text貼付")->isEnabled());
  EXPECT_EQ(workspace.Templates.CellClipboard.Text, "田中\r\n03-1111");
  EXPECT_EQ(Stored(2, 1).Text, "2-1");  // a copy stores nothing
  EXPECT_TRUE(editor.IsOpen());

  Trigger("Text切り取り");
  EXPECT_EQ(editor.Text(), "");
  Press(Qt::Key_Return);  // the cut text goes when the cell is left
  EXPECT_EQ(Stored(2, 1).Text, "");
  EXPECT_EQ(workspace.UndoTooltip(), "項目修正のやり直し");

  // The target is centred beforehand so that the check after the paste can show its own alignment
  // surviving.
  workspace.Change("ｾﾝﾀﾘﾝｸﾞ", [](Document& document) { document.Boxes(1).Cell(2).Centred = true; });
  editor.Open(1, 2);
  editor.SetText("消える");
  const TextRecord target = Stored(1, 2);
  Trigger("Text貼付");
  EXPECT_FALSE(editor.IsOpen());
  EXPECT_EQ(workspace.UndoTooltip(), "ﾃｷｽﾄ貼付のやり直し");
  const TextRecord& pasted = Stored(1, 2);
  EXPECT_EQ(pasted.Text, "田中\r\n03-1111");
  EXPECT_EQ(pasted.TextColour, 0x00FF00);
  EXPECT_TRUE(pasted.Centred);
  EXPECT_EQ(pasted.Left, target.Left);
  EXPECT_EQ(pasted.Width, target.Width);
  EXPECT_EQ(pasted.ItemNo, target.ItemNo);
}

TEST_F(EditorCommandsTest, AlignmentButtonsStoreTheCellThenAlignEveryShownCellAndTheDefault) {
  editor.Open(1, 1);
  editor.SetText("小林");
  Trigger("CmdCenter");
  EXPECT_FALSE(editor.IsOpen());
  EXPECT_EQ(Stored(1, 1).Text, "小林");
  EXPECT_EQ(workspace.UndoTooltip(), "ｾﾝﾀﾘﾝｸﾞのやり直し");
  for (const auto& [box, items] : {std::pair{1, 2}, {2, 4}, {3, 2}})
    for (int item = 1; item <= items; ++item) EXPECT_TRUE(Stored(box, item).Centred) << box << "-" << item;
  EXPECT_FALSE(Stored(1, 3).Centred);  // past the pattern's cells

  // A QAction is not checkable by default and only a checkable one can be checked, so this has to
  // precede the isChecked tests.
  Action("CmdCenter")->setCheckable(true);
  Action("CmdLeft")->setCheckable(true);
  // No cell is open now, since centring closed the editor; the command still reaches the shown
  // cells.
  Trigger("CmdLeft");
  EXPECT_EQ(workspace.UndoTooltip(), "左寄せのやり直し");
  // The alignment also goes into the header default and the template box, not just the boxes on
  // the sheet.
  EXPECT_FALSE(workspace.Current().Header.DefaultCentred);
  EXPECT_FALSE(Stored(2, 4).Centred);
  EXPECT_FALSE(workspace.Templates.Box.Cell(1).Centred);
  EXPECT_TRUE(Action("CmdLeft")->isChecked());
  EXPECT_FALSE(Action("CmdCenter")->isChecked());
}

}  // namespace
}  // namespace tovami
