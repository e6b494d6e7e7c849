// Which window owns which, as the program opens them: every tool window stays above the window it was opened
// from, so that a click on that window never buries it.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QDialog>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <functional>

#include "app/program.h"
#include "namelist/import/import_dialog.h"

namespace tovami {
namespace {

class WindowOwners : public testing::Test {
 protected:
  // Runs `open`, which shows a modal window, and checks from inside its loop that `name` stays above the
  // window `owner`, then closes it.
  void ExpectModalAbove(const std::function<void()>& open, const QString& name, const QString& owner) {
    bool seen = false;
    QTimer::singleShot(0, &program.Window, [&] {
      auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      ASSERT_NE(modal, nullptr) << name.toStdString();
      EXPECT_EQ(modal->objectName(), name);
      const QWidget* expected = program.Shown(owner);
      ASSERT_NE(expected, nullptr) << owner.toStdString();
      EXPECT_TRUE(StaysAbove(*modal, *expected)) << name.toStdString() << " over " << owner.toStdString();
      seen = true;
      modal->reject();
    });
    open();
    EXPECT_TRUE(seen) << name.toStdString();
  }

  void ExpectAbove(const QString& name, const QString& owner) {
    const QWidget* window = program.Shown(name);
    const QWidget* expected = program.Shown(owner);
    ASSERT_NE(window, nullptr) << name.toStdString();
    ASSERT_NE(expected, nullptr) << owner.toStdString();
    EXPECT_TRUE(StaysAbove(*window, *expected)) << name.toStdString() << " over " << owner.toStdString();
  }

  Program program;
};

TEST_F(WindowOwners, EveryToolWindowStaysAboveTheWindowThatOwnsIt) {
  struct Case {
    const char* Opener;  // a button or menu item of the main window
    const char* Window;
  };
  const auto mainWindowsOwn = std::to_array<Case>({
      {"詳細設定", "Form5"},
      {"Cmd仕切り", "FormA"},
      {"CmdBoxType", "FormB"},
      {"箱の座標", "FormE"},
      {"コメント挿入", "FormF"},
      {"線座標変更", "FormD"},
      {"文字置換", "FormG"},
      {"使用方法", "Form6"},
      {"バージョン情報", "Form9"},
      {"Cmd名前一覧", "Form7"},
      {"CmdDBOpen", "FormR"},
  });
  for (const Case& test : mainWindowsOwn) {
    program.Trigger(test.Opener);
    ExpectAbove(test.Window, "Form1");
  }
  ExpectModalAbove([this] { program.Trigger("Text文字挿入"); }, "FormC", "Form1");

  // Opened from 詳細設定, 仕切変更 and the user's own paper belong to it; 仕切変更, open already for the
  // main window, moves over to 詳細設定.
  auto* settings = program.Shown("Form5");
  ASSERT_NE(settings, nullptr);
  QTest::mouseClick(settings->findChild<QPushButton*>("仕切り変更"), Qt::LeftButton);
  ExpectAbove("FormA", "Form5");
  ExpectModalAbove(
      [settings] {
        auto* paper = settings->findChild<QComboBox*>("Cmb用紙");
        const int user = paper->findText("ユーザ定義");
        paper->setCurrentIndex(user);
        Q_EMIT paper->activated(user);
      },
      "PszUser", "Form5");

  // データ抽出 belongs to the roster import dialog that opened it.
  auto* import = program.Shown<ImportDialog>("FormR");
  ASSERT_NE(import, nullptr);
  program.WriteRoster("class.csv");
  import->ShowFolder(program.Folder.path());
  ASSERT_TRUE(import->ChooseFile("class.csv"));
  QTest::mouseClick(import->findChild<QPushButton*>("CmdSelect"), Qt::LeftButton);
  ExpectAbove("Form2", "FormR");
}

TEST_F(WindowOwners, TheNameListOpensBelowTheMenuBarOfTheMainWindow) {
  program.Trigger("Cmd名前一覧");
  const QWidget* list = program.Shown("Form7");
  ASSERT_NE(list, nullptr);
  // (165, 750) twips from the screen's corner.
  EXPECT_EQ(list->frameGeometry().topLeft(), list->screen()->geometry().topLeft() + QPoint(11, 50));
}

}  // namespace
}  // namespace tovami
