#include "ui/prompts.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>

namespace tovami {
namespace {

// The width that a window manager's title bar needs for the program's title beside the window's icon and its
// three buttons, reckoned in the title bar's font.
int TitleBarWidth() {
  QFont font = QApplication::font("QMdiSubWindowTitleBar");
  font.setBold(true);
  const QFontMetrics metrics(font);
  return metrics.horizontalAdvance(QApplication::applicationName()) + 6 * metrics.height();
}

// The width of the message box that `show` puts up, read while it is shown, and the title it carries.
template <typename Show>
std::pair<int, QString> ShownBox(Show show) {
  std::pair<int, QString> seen{0, QString()};
  QTimer::singleShot(0, [&seen] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    seen = {box->width(), box->windowTitle()};
    box->done(QMessageBox::Cancel);
  });
  show();
  return seen;
}

TEST(DialogPrompts, EveryMessageBoxHasRoomForTheWholeTitle) {
  QApplication::setApplicationName("Tovami");
  DialogPrompts prompts;
  for (const QString& message : {QString("値が変です"), QString("数字を入力してください"),
                                 QString("連絡網を作成できません\n列数を変更して下さい")}) {
    const auto [width, title] = ShownBox([&] { prompts.Tell(nullptr, message); });
    EXPECT_EQ(title, "Tovami");
    EXPECT_GE(width, TitleBarWidth()) << message.toStdString();
  }
  const auto [width, title] =
      ShownBox([&] { prompts.Ask(nullptr, "削除しますか?", Prompts::Choices::YesNo, Prompts::Answer::No); });
  EXPECT_EQ(title, "Tovami");
  EXPECT_GE(width, TitleBarWidth());
}

TEST(DialogPrompts, AFileSavedOfOneKindGetsItsEndingWhereTheNameHasNone) {
  QTemporaryDir folder;
  DialogPrompts prompts;
  struct Case {
    const char* Filter;
    const char* Typed;
    const char* Saved;
  };
  for (const Case& test : {Case{"kvz (*.kvz)", "test1", "test1.kvz"}, Case{"csv (*.csv)", "名簿", "名簿.csv"},
                           Case{"Word文書 (*.docx)", "連絡網.docx", "連絡網.docx"},
                           // A comment file's ending is the comment dialog's to choose.
                           Case{"テキスト (*.rtf *.txt *.csv)", "メモ", "メモ"}}) {
    SCOPED_TRACE(test.Filter);
    QTimer::singleShot(0, [&test] {
      auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      ASSERT_NE(dialog, nullptr);
      dialog->selectFile(QString::fromUtf8(test.Typed));
      static_cast<QDialog*>(dialog)->accept();  // as its save button does
    });
    const std::optional<QString> chosen = prompts.SaveFileName(nullptr, folder.path(), test.Filter);
    ASSERT_TRUE(chosen);
    EXPECT_EQ(QFileInfo(*chosen).fileName(), QString::fromUtf8(test.Saved));
  }
}

}  // namespace
}  // namespace tovami
