/*
 * Moves names between a name list and the boxes of a sample network and checks where each one ends
 * up. Dropping takes a name out of the list and puts it into a box; returning the boxes empties
 * them and appends their texts to the list. The last test mixes these operations at random and
 * checks that nobody is lost or doubled.
 */
#include "engine/names/names_into_boxes.h"

#include <gtest/gtest.h>

#include <QMap>

#include <random>
#include <vector>

#include "engine/boxes/box_content.h"
#include "engine/boxes/box_order.h"
#include "engine/file/document_file.h"
#include "engine/names/name_rows.h"
#include "support/samples.h"

namespace tovami {
namespace {

// The 25 boxes of a class network, every text taken out.
Document EmptyClass() {
  auto document = DecodeDocument(FileBytes(SamplePath("documents/class-25.kvz")), DocumentFileKind::Document);
  // ASSERT_TRUE cannot be used in a function that returns a value, so a failure is recorded here
  // and an empty document handed back. Callers therefore check the box count before they index
  // into it.
  EXPECT_TRUE(document);
  if (!document) return {};
  for (BoxRecord& box : document->Boxes)
    for (TextRecord& cell : box.Cells) cell.Text.clear();
  // Without the move this would copy the document, because *document is not itself a local
  // variable that a return moves from.
  return std::move(*document);
}

// Each name gets its own number in the text, so that a box or row can be traced back to the person
// it was given.
NameList People(int count, const QString& prefix = "P") {
  NameList names;
  for (int i = 1; i <= count; ++i) {
    NameRow row;
    row[1] = prefix + QString::number(i);
    row[2] = "tel" + QString::number(i);
    names.Rows.append(row);
  }
  RenumberNames(names);
  return names;
}

QString FirstText(const Document& document, int box) { return document.Boxes(box).Cell(1).Text; }

TEST(NamesIntoBoxes, RowOrderFillsTheEmptyBoxesInReadingOrderAndPassesOverFullOnes) {
  Document document = EmptyClass();
  ASSERT_GE(document.Boxes.Count(), 6);
  const std::vector<int> order = SortBoxesByPosition(document);
  document.Boxes(order[1]).Cell(1).Text = "kept";
  NameList names = People(3);
  std::vector<int> shown;
  // The second box in reading order is already full, so the three names go to the first, third and
  // fourth, and the callback reports those boxes in the order of filling.
  EXPECT_EQ(DropNamesInRowOrder(document, names, [&shown](int box) { shown.push_back(box); }), 3);
  EXPECT_EQ(shown, (std::vector<int>{order[0], order[2], order[3]}));
  EXPECT_EQ(FirstText(document, order[0]), "P1");
  EXPECT_EQ(FirstText(document, order[1]), "kept");
  EXPECT_EQ(FirstText(document, order[2]), "P2");
  EXPECT_EQ(FirstText(document, order[3]), "P3");
  EXPECT_EQ(names.Count(), 0);
  EXPECT_FALSE(HasBoxText(document, order[4]));

  // More names than empty boxes: the rest stay in the list.
  NameList many = People(30, "Q");
  // Four boxes are full by now, the kept one and three names. Of 25 boxes 21 remain, so 9 of the
  // 30 names stay in the list.
  EXPECT_EQ(DropNamesInRowOrder(document, many), document.Boxes.Count() - 4);
  EXPECT_EQ(many.Count(), 30 - (document.Boxes.Count() - 4));
}

TEST(NamesIntoBoxes, ColumnOrderTakesTheFirstPlaceOfEveryRowFirst) {
  Document document = EmptyClass();
  NameList names = People(document.Boxes.Count());
  DropNamesInColumnOrder(document, names);
  // Every box at place 1 of its row was filled before any box at place 2.
  QMap<int, int> firstOfRow;  // row -> its name's number
  int lastFirstPlace = 0;
  int firstSecondPlace = 1000;
  for (int box = 1; box <= document.Boxes.Count(); ++box) {
    const BoxRecord& record = document.Boxes(box);
    // The name is "P" and its number, so dropping the first character gives the position at which
    // it was taken from the list.
    const int number = FirstText(document, box).mid(1).toInt();
    if (record.PositionInRow == 1) {
      lastFirstPlace = std::max(lastFirstPlace, number);
      firstOfRow[record.Row] = number;
    }
    if (record.PositionInRow == 2) firstSecondPlace = std::min(firstSecondPlace, number);
  }
  EXPECT_LT(lastFirstPlace, firstSecondPlace);
  // Within the first column the rows come in order.
  EXPECT_EQ(firstOfRow.value(1), 1);
  EXPECT_EQ(firstOfRow.value(2), 2);

  // A box whose place lies beyond the settings is not filled by the column order.
  Document beyond = EmptyClass();
  beyond.Header.NetworkRows = 1;
  NameList two = People(5);
  // With the settings cut to one row, only the box of that row can be reached, and the other four
  // names stay in the list.
  EXPECT_EQ(DropNamesInColumnOrder(beyond, two), 1);
}

TEST(NamesIntoBoxes, ReturnAllHandsBackEveryShownTextWithThePatternInBoxOrder) {
  Document document = EmptyClass();
  NameList names = People(3);
  DropNamesInRowOrder(document, names);
  names = People(1, "waiting");
  ReturnAllBoxesToList(document, names);
  ASSERT_EQ(names.Count(), 4);
  EXPECT_EQ(names.Row(1)[1], "waiting1");
  QStringList returned;
  for (int row = 2; row <= 4; ++row) {
    returned << names.Row(row)[1];
    EXPECT_EQ(names.Row(row)[kPatternColumn], QString::number(document.Boxes(1).Pattern));
  }
  // Sorted so that the check does not depend on the box numbers following the reading order in
  // which the names were dropped.
  returned.sort();
  EXPECT_EQ(returned, (QStringList{"P1", "P2", "P3"}));
  for (int box = 1; box <= document.Boxes.Count(); ++box) EXPECT_FALSE(HasBoxText(document, box));
  EXPECT_TRUE(document.Boxes(1).Cell(1).InUse);  // the cells stay where they are
}

// Where every person is: the first texts of the boxes' shown cells and of the rows.
QStringList Everyone(const Document& document, const NameList& names) {
  QStringList people;
  for (int box = 1; box <= document.Boxes.Count(); ++box)
    if (HasBoxText(document, box)) people << FirstText(document, box);
  for (const NameRow& row : names.Rows) people << row[1];
  // Sorting makes two states comparable whatever box or row a person is in: a lost or doubled name
  // changes the list, a mere move does not.
  people.sort();
  return people;
}

TEST(NamesIntoBoxes, EveryPersonStaysInExactlyOneBoxOrRowThroughAnySequence) {
  const Document empty = EmptyClass();
  const int boxes = empty.Boxes.Count();
  ASSERT_GT(boxes, 0);
  for (unsigned seed = 1; seed <= 20; ++seed) {
    std::mt19937 random(seed);
    const auto pick = [&random](int from, int to) { return std::uniform_int_distribution(from, to)(random); };
    Document document = empty;
    // Five names more than boxes, so that filling every box still leaves some in the list.
    NameList names = People(boxes + 5);
    const QStringList everyone = Everyone(document, names);
    std::vector<std::pair<Document, NameList>> undo;
    for (int step = 0; step < 60; ++step) {
      const int action = pick(0, 5);
      if (action == 5) {
        if (!undo.empty()) {
          // Document and list are restored as a pair. Since a name moves from one to the other,
          // restoring just one of them would double or lose people.
          std::tie(document, names) = undo.back();
          undo.pop_back();
        }
      } else {
        undo.emplace_back(document, names);
        switch (action) {
          case 0:
            // The guard is needed because uniform_int_distribution requires a lower bound no
            // greater than the upper one, and pick(1, 0) would break that.
            if (names.Count() > 0) DropNameOnBox(document, names, pick(1, names.Count()), pick(1, boxes));
            break;
          case 1:
            DropNamesInRowOrder(document, names);
            break;
          case 2:
            DropNamesInColumnOrder(document, names);
            break;
          case 3:
            ReturnAllBoxesToList(document, names);
            break;
          case 4:
            // Both picks may give the same box, so swapping a box with itself is covered too.
            SwapBoxContents(document, pick(1, boxes), pick(1, boxes));
            break;
        }
        RenumberNames(names);
      }
      ASSERT_EQ(Everyone(document, names), everyone) << "seed " << seed << ", step " << step;
    }
  }
}

}  // namespace
}  // namespace tovami
