// The paper of a new document against a print server of its own, whose default queue is set to A4.

#include <gtest/gtest.h>

#include <QProcess>

#include "mainwindow/window/printer_paper.h"

namespace tovami {
namespace {

void Administer(const QStringList& arguments) {
  QProcess lpadmin;
  lpadmin.start("lpadmin", arguments);
  ASSERT_TRUE(lpadmin.waitForFinished()) << lpadmin.errorString().toStdString();
  ASSERT_EQ(lpadmin.exitCode(), 0) << lpadmin.readAllStandardError().toStdString();
}

std::int16_t DefaultPaperCode() {
  const std::optional<PrinterPaper> paper = QueryDefaultPrinterPaper();
  return paper ? paper->Code : std::int16_t{-1};
}

TEST(DefaultPrinterTest, TheDocumentStartsOnThePaperThatThePrinterIsSetTo) {
  // Neither queue names a medium of its own; both are set to A4, which CUPS's own choice passes over.
  EXPECT_EQ(DefaultPaperCode(), 9);
  Administer({"-d", "Small"});
  EXPECT_EQ(DefaultPaperCode(), 9);

  // A medium that the user chose for the queue comes first.
  Administer({"-p", "Small", "-o", "media-default=na_letter_8.5x11in"});
  EXPECT_EQ(DefaultPaperCode(), 1);
}

}  // namespace
}  // namespace tovami
