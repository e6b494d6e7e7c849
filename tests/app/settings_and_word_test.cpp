// What 詳細設定 and the Word export make of the document, through the buttons and menu items that reach
// them.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "app/program.h"
#include "support/zip_member.h"

namespace tovami {
namespace {

class SettingsAndWord : public testing::Test {
 protected:
  // Opens 詳細設定, enters the user's own paper of `height` by `width` mm and presses 更新OK.
  void ConfirmUserPaper(const QString& height, const QString& width) {
    program.Trigger("詳細設定");
    QWidget* settings = program.Shown("Form5");
    ASSERT_NE(settings, nullptr);
    QTimer::singleShot(0, settings, [height, width] {
      QWidget* paper = QApplication::activeModalWidget();
      ASSERT_NE(paper, nullptr);
      ASSERT_EQ(paper->objectName(), "PszUser");
      paper->findChild<QLineEdit*>("TxtLng(1)")->setText(height);
      paper->findChild<QLineEdit*>("TxtLng(2)")->setText(width);
      QTest::mouseClick(paper->findChild<QPushButton*>("CmdOK"), Qt::LeftButton);
    });
    auto* papers = settings->findChild<QComboBox*>("Cmb用紙");
    const int user = papers->findText("ユーザ定義");
    papers->setCurrentIndex(user);
    Q_EMIT papers->activated(user);
    QTest::mouseClick(settings->findChild<QPushButton*>("CmdOK"), Qt::LeftButton);
    EXPECT_EQ(program.Shown("Form5"), nullptr);
  }

  Program program;
};

TEST_F(SettingsAndWord, ANewSizeOfTheUsersOwnPaperGeneratesTheNetworkAnew) {
  // From A4 to the user's paper is another paper: the drawing is fitted into the new frame.
  ConfirmUserPaper("200", "300");
  EXPECT_EQ(program.Work.Current().Header.PaperCode, 256);
  EXPECT_EQ(program.Work.UndoTooltip(), "詳細変更のやり直し");

  // Another size of it, lying the same way, is a new network, with its fonts fitted.
  ConfirmUserPaper("210", "320");
  EXPECT_EQ(program.Work.Current().Header.PaperWidth, 18144);
  EXPECT_EQ(program.Work.UndoTooltip(), "最適化のやり直し");
  EXPECT_EQ(program.Work.Current().Boxes.Count(), 25);
}

TEST_F(SettingsAndWord, TheWordDocumentOpensAtTheSheetsZoom) {
  program.Trigger("rate(150)");
  const QString path = program.Folder.filePath("network.docx");
  program.Prompts.Replies = {Prompts::Answer::Yes, Prompts::Answer::Yes, std::optional<QString>(path)};
  program.Trigger("Wordへ出力");
  QFile written(path);
  ASSERT_TRUE(written.open(QIODevice::ReadOnly));
  const QString settings = QString::fromUtf8(ZipMember(written.readAll(), "word/settings.xml"));
  EXPECT_TRUE(settings.contains(R"(<w:zoom w:percent="150"/>)")) << settings.toStdString();
}

}  // namespace
}  // namespace tovami
