// Prints what a saved document holds, a line each, for the end-to-end test to read back:
//   paper CODE                        the paper table's code
//   zoom Z
//   frame LEFT TOP WIDTH HEIGHT        the drawing frame, in twips of the paper
//   cell BOX ITEM LEFT TOP WIDTH HEIGHT TEXT
// one cell line for each cell that a box in use shows, its line breaks written as "\n". A file that is not
// a document prints its reason on standard error and ends with status 1.

#include <QCoreApplication>
#include <QTextStream>

#include "engine/file/document_file.h"
#include "engine/model/document.h"
#include "formats/files.h"

int main(int argc, char** argv) {
  const QCoreApplication application(argc, argv);
  QTextStream out(stdout);
  QTextStream errors(stderr);
  const QStringList arguments = QCoreApplication::arguments();
  if (arguments.size() != 2) {
    errors << "Usage: show_document FILE.kvz\n";
    return 2;
  }

  const auto bytes = tovami::ReadWholeFile(arguments.at(1));
  const auto document = bytes ? tovami::DecodeDocument(*bytes, tovami::DocumentFileKind::Document)
                              : tovami::Result<tovami::Document>(bytes.Error());
  if (!document) {
    errors << arguments.at(1) << ": " << document.Error().Reason << "\n";
    return 1;
  }

  out << "paper " << document->Header.PaperCode << "\n";
  out << "zoom " << document->Header.Zoom << "\n";
  const tovami::Frame frame = tovami::DrawingFrame(document->Header);
  out << "frame " << frame.Left << ' ' << frame.Top << ' ' << frame.Width << ' ' << frame.Height << "\n";
  for (int box = 1; box <= document->Boxes.Count(); ++box) {
    const tovami::BoxRecord& record = document->Boxes(box);
    if (!record.InUse) continue;
    for (int item = 1; item <= tovami::ShownCellCount(document->Header, record); ++item) {
      const tovami::TextRecord& cell = record.Cell(item);
      QString text = cell.Text;
      text.replace(QStringLiteral("\r\n"), QStringLiteral("\\n"));
      out << "cell " << box << ' ' << item << ' ' << cell.Left << ' ' << cell.Top << ' ' << cell.Width << ' '
          << cell.Height << ' ' << text << "\n";
    }
  }
  return 0;
}
