/*
 * Checks the Word export at three levels: the page and objects worked out from a document, the XML
 * inside the built package, and the command with its questions. The first level fills records in
 * code and compares twips; the second unzips document.xml and compares EMU, 635 to the twip. The
 * command tests share a fixture whose scripted prompts hand out replies in order and log what was
 * shown, so the replies must match the kind and order of the dialogs that ExportToWord opens.
 */
#include "output/word_export.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QLineF>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

#include <array>

#include "engine/file/document_file.h"
#include "engine/model/workspace.h"
#include "formats/files.h"
#include "output/output_commands.h"
#include "support/samples.h"
#include "support/scripted_prompts.h"
#include "support/zip_member.h"

namespace tovami {
namespace {

Document Sample(const char* name) {
  auto bytes = ReadWholeFile(SamplePath(QString("documents/") + name));
  // A read error is passed on as a failed Result, so one check covers reading and decoding. On
  // failure the caller gets an empty document and runs on, with the failure already recorded.
  auto document =
      bytes ? DecodeDocument(*bytes, DocumentFileKind::Document) : Result<Document>(bytes.Error());
  EXPECT_TRUE(document) << name;
  return document ? *document : Document{};
}

TEST(WordPage, HasTheSheetsSizeWithPracticallyNoMargins) {
  struct Case {
    std::int16_t Code;
    float Width, Height;
    // Expected code in the Word page; 0 where the sheet's code has no entry there, as for 256 and
    // 1, leaving the size to speak for itself.
    int WordCode;
  };
  for (const Case& paper : {Case{9, 11907, 16840, 9}, Case{8, 23814, 16840, 8},
                            // The postcard keeps its own size, not Letter's.
                            Case{43, 5670, 8392, 43}, Case{256, 10000, 12000, 0},
                            // A code outside the table takes the sheet's size.
                            Case{1, 12240, 15840, 0}}) {
    DocumentHeader header;
    header.PaperCode = paper.Code;
    header.PaperWidth = paper.Width;
    header.PaperHeight = paper.Height;
    const DocxPage page = WordPage(header);
    EXPECT_EQ(page.Size, QSizeF(paper.Width, paper.Height)) << paper.Code;
    EXPECT_EQ(page.PaperCode, paper.WordCode) << paper.Code;
    EXPECT_EQ(page.Margins.Left, 2) << "1.5 cm gives 0.075 pt";
  }
}

TEST(WordObjects, FollowTheSheetsOrderStylesAndPlaces) {
  Document document;
  document.Header.PatternCount = 1;
  // Pattern 1 has one cell, so cell 2 of each box below is in use but must yield no text box.
  document.Header.ItemCount[1] = 1;
  for (const BoxShape shape : {BoxShape::Plain, BoxShape::Double, BoxShape::Shadow}) {
    BoxRecord box;
    box.InUse = true;
    box.Shape = shape;
    box.Left = 1000;
    box.Top = 2000;
    box.Width = 2535;
    box.Height = 1575;
    // The lowest byte is red, so 0x0000FF must come out as Qt::red and not as blue.
    box.FillColour = 0x0000FF;  // red
    box.Pattern = 1;
    box.Cell(1).InUse = true;
    box.Cell(1).Height = 900;
    box.Cell(1).Text = "一\r\n二\r\n三";
    box.Cell(2).InUse = true;  // past the pattern's single cell
    document.Boxes.Add(box);
  }
  // Records count from 1, so this drops the Double box. An unused record must leave no shape and
  // no cell text behind.
  document.Boxes(2).InUse = false;
  LineRecord line;
  line.InUse = true;
  line.PenStyle = LineStyle::Double;
  line.PenWidth = 2;
  line.X1 = 100;
  line.Y1 = 900;
  line.X2 = 500;
  line.Y2 = 300;
  // Added after the boxes, yet expected first in the list: the order goes by kind of record, not
  // by when each was added.
  document.Lines.Add(line);
  PictureRecord picture;
  picture.InUse = true;
  picture.Left = 300;
  picture.Top = 400;
  picture.Width = 3000;  // resized from its native 20 pixels
  picture.Height = 1500;
  picture.Image = QImage(20, 10, QImage::Format_RGB32);
  picture.Image.fill(Qt::green);
  document.Pictures.Add(picture);

  const std::vector<DocxObject> objects = WordObjects(document);
  ASSERT_EQ(objects.size(), 7U);  // line; box 1; shadow and box 3; picture; the cells of boxes 1 and 3

  // std::get throws when the object is of another kind, so these reads check the order of kinds as
  // well as the values.
  const auto& wordLine = std::get<DocxShape>(objects[0]);
  EXPECT_EQ(wordLine.Geometry, DocxGeometry::Line);
  EXPECT_EQ(wordLine.Dash, DocxDash::SquareDot);
  EXPECT_EQ(wordLine.OutlinePoints, 2);
  // The height keeps its sign: 300 - 900 = -600. Normalising the rectangle would lose which way
  // the line slopes.
  EXPECT_EQ(wordLine.Rect, QRectF(100, 900, 400, -600)) << "a rising line";

  const auto& shadow = std::get<DocxShape>(objects[2]);
  // The shadow is a shape of its own, 20 twips right of and below its box (1000 + 20, 2000 + 20),
  // and comes before the box in the list.
  EXPECT_EQ(shadow.Rect, QRectF(1020, 2020, 2535, 1575));
  EXPECT_EQ(shadow.Fill, QColor(Qt::red));
  EXPECT_EQ(std::get<DocxShape>(objects[3]).Rect, QRectF(1000, 2000, 2535, 1575));

  EXPECT_EQ(std::get<DocxPicture>(objects[4]).Rect, QRectF(300, 400, 3000, 1500)) << "fills its rectangle";

  const auto& cell = std::get<DocxTextBox>(objects[5]);
  EXPECT_EQ(cell.Paragraphs, (QStringList{"一", "二", "三"}));
  EXPECT_EQ(cell.LineTwips, 300) << "900 twips shared by three lines: 15 pt each";
}

TEST(WordDocument, IsAValidPackageOfPageAnchoredShapes) {
  const Document document = Sample("every-record.kvz");
  const Result<QByteArray> docx = WordDocument(document);
  ASSERT_TRUE(docx);
  const QString xml = QString::fromUtf8(ZipMember(*docx, "word/document.xml"));
  ASSERT_FALSE(xml.isEmpty());
  EXPECT_FALSE(ZipMember(*docx, "[Content_Types].xml").isEmpty());

  // Every object anchored to the page, with an id of its own.
  static const QRegularExpression ids(R"re(<wp:docPr id="(\d+)")re");
  QSet<QString> seen;
  for (const auto& match : ids.globalMatch(xml)) EXPECT_FALSE(seen.contains(match.captured(1)));
  for (const auto& match : ids.globalMatch(xml)) seen.insert(match.captured(1));
  // The set holds distinct ids, so two objects sharing one would leave it smaller than the object
  // list.
  EXPECT_EQ(static_cast<size_t>(seen.size()), WordObjects(document).size());
  EXPECT_EQ(xml.count(R"(<wp:positionH relativeFrom="page">)"), seen.size());
  EXPECT_TRUE(xml.contains(R"(w:eastAsia="ＭＳ Ｐゴシック")"));
}

// The place, extent and turn of each line in a document.xml, in EMU, as "x y cx cy rot flip".
QStringList LineFrames(const QString& xml) {
  // Groups 1 and 2 are the place, 3 the turn, 4 the flip, 5 and 6 the extent. The output puts the
  // extent before the turn, and simplified() removes the blanks that an absent turn or flip
  // leaves.
  static const QRegularExpression frame(
      R"re(<wp:posOffset>(\d+)</wp:posOffset>.*?<wp:posOffset>(\d+)</wp:posOffset>.*?)re"
      R"re(<a:xfrm( rot="\d+")?( flipV="1")?><a:off x="0" y="0"/><a:ext cx="(\d+)" cy="(\d+)"/>)re");
  QStringList frames;
  for (const auto& match : frame.globalMatch(xml))
    frames << QStringList{match.captured(1), match.captured(2),           match.captured(5),
                          match.captured(6), match.captured(3).trimmed(), match.captured(4).trimmed()}
                  .join(' ')
                  .simplified();
  return frames;
}

TEST(WordLines, UprightOnesGoAsLevelOnesTurnedAboutTheirMiddle) {
  // LibreOffice turns or drops lines whose frame is narrower than about a twip, depending on where they
  // lie; a level line turned a quarter keeps its place.
  struct Case {
    QLineF Line;  // twips
    QString Frame;
  };
  // For the aslant upright line, the middle is 1000.5, 1500 and the length 1000 twips. Laid level
  // about that middle it starts at 500.5 twips, which is 317817.5 EMU, rounded to 317818; its top
  // is 1500 x 635 = 952500. Three twips across is enough to keep a real width: 3 x 635 = 1905.
  const auto cases = std::to_array<Case>({
      // From 5265.5, 4048.38 down 272.16 twips: the middle stays at 5265.5, 4184.46.
      {QLineF(5265.5, 4048.38, 5265.5, 4320.54), "3257182 2657132 172822 0 rot=\"5400000\""},
      {QLineF(5265.5, 4320.54, 5265.5, 4048.38), "3257182 2657132 172822 0 rot=\"5400000\""},
      // Less than two twips aslant counts as upright.
      {QLineF(1000, 1000, 1001, 2000), "317818 952500 635000 0 rot=\"5400000\""},
      {QLineF(1000, 1000, 2000, 1000), "635000 635000 635000 0"},
      {QLineF(1000, 1000, 1003, 2000), "635000 635000 1905 635000"},
      {QLineF(1000, 2000, 2000, 1000), "635000 635000 635000 635000 flipV=\"1\""},
  });
  for (const Case& item : cases) {
    DocxShape line;
    line.Geometry = DocxGeometry::Line;
    // Built from two points, the rectangle takes a negative height when the second lies higher, as
    // from y 2000 to 1000; that case expects flipV.
    line.Rect = QRectF(item.Line.p1(), item.Line.p2());
    line.Outline = QColor(Qt::black);
    const Result<QByteArray> docx = BuildDocx(DocxPage{QSizeF(16840, 11907)}, {line});
    ASSERT_TRUE(docx);
    // Joined with a bar, a second frame would show up as a mismatch, and a missing one as an empty
    // string.
    EXPECT_EQ(LineFrames(QString::fromUtf8(ZipMember(*docx, "word/document.xml"))).join('|').toStdString(),
              item.Frame.toStdString())
        << item.Line.x1() << "," << item.Line.y1() << " " << item.Line.x2() << "," << item.Line.y2();
  }
}

// Each test gets a fresh fixture, and the failure test counts on being asked the opening question
// again. The members' order matters: workspace_ needs the path of folder_, and commands_ is built
// from the members above it.
class WordExport : public testing::Test {
 protected:
  WordExport() { workspace_.Open(Sample("class-25.kvz"), folder_.filePath("class.kvz")); }

  QTemporaryDir folder_;
  Workspace workspace_{folder_.path()};
  ScriptedPrompts prompts_;
  PatientPrintService service_{std::make_shared<CupsPrintService>(), std::chrono::seconds(5),
                               std::chrono::seconds(5)};
  OutputCommands commands_{workspace_, prompts_, service_, nullptr};
};

TEST_F(WordExport, AsksOnceInARunAndSavesWhereTheUserSays) {
  // No to the first question exports nothing and asks again next time.
  prompts_.Replies = {Prompts::Answer::No};
  commands_.ExportToWord();
  // Shown keeps growing across exports, so this single entry is the one skipped by mid(1) below.
  EXPECT_EQ(prompts_.Shown.size(), 1);

  const QString target = folder_.filePath("class");
  // Three replies serve four dialogs, since the notice between the two questions takes no answer.
  // The path is wrapped in an optional because the script matches replies by type.
  prompts_.Replies = {Prompts::Answer::Yes, Prompts::Answer::Yes, std::optional<QString>(target)};
  commands_.ExportToWord();
  EXPECT_EQ(prompts_.Shown.mid(1),
            (QStringList{"出力に数分から１０数分かかります\n\n本当に出力しますか?",
                         "出力が完了したら、「保存しますか?」のメッセージが表示されます", "保存しますか?",
                         "save"}));
  // The scripted dialog returns the name just as given, without an ending, so the .docx comes from
  // the export itself.
  EXPECT_TRUE(QFile::exists(target + ".docx"));

  // The second export goes straight to the save question; No keeps no file.
  prompts_.Shown.clear();
  // One reply is enough here: a repeated opening question would use it up and leave the save
  // question without an answer, failing the test.
  prompts_.Replies = {Prompts::Answer::No};
  commands_.ExportToWord();
  EXPECT_EQ(prompts_.Shown, QStringList{"保存しますか?"});
  EXPECT_FALSE(workspace_.Modified());
}

TEST_F(WordExport, AFileThatCannotBeWrittenIsReported) {
  // Nothing creates the folder "missing", so the file cannot be written there although the user
  // agreed to everything.
  prompts_.Replies = {Prompts::Answer::Yes, Prompts::Answer::Yes,
                      std::optional<QString>(folder_.filePath("missing/class.docx"))};
  commands_.ExportToWord();
  // The two questions, the notice and the save dialog make four entries; the error is the fifth.
  // The assertion also guards the index below.
  ASSERT_EQ(prompts_.Shown.size(), 5);
  EXPECT_TRUE(prompts_.Shown[4].startsWith(folder_.filePath("missing/class.docx") + "\n"));
}

}  // namespace
}  // namespace tovami
