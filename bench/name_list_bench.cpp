// What the name list costs with a large roster: the undo snapshot before every change must not grow with
// 10,000 rows (the list is shared, not copied), sorting or converting a column must feel immediate, and the
// drop of 150 names into the boxes of the largest network must be over in well under a second.

#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include <array>

#include "engine/file/document_file.h"
#include "engine/model/workspace.h"
#include "engine/names/name_rows.h"
#include "engine/names/name_sort.h"
#include "engine/names/names_into_boxes.h"
#include "formats/files.h"

namespace tovami {
namespace {

Document EmptySchool() {
  const auto bytes = ReadWholeFile(TOVAMI_TEST_DATA "/documents/school-150.kvz");
  auto document = DecodeDocument(bytes ? *bytes : QByteArray(), DocumentFileKind::Document);
  if (!document) qFatal("school-150.kvz cannot be read");
  for (BoxRecord& box : document->Boxes)
    for (TextRecord& cell : box.Cells) cell.Text.clear();
  return std::move(*document);
}

NameList Roster(int count) {
  NameList names;
  for (int i = 0; i < count; ++i) {
    NameRow row;
    row[1] = QStringLiteral("生徒%1 Name").arg((i * 7919) % count);
    row[2] = QStringLiteral("03-%1").arg((i * 104729) % 10000, 4, 10, QLatin1Char('0'));
    row[kPatternColumn] = QStringLiteral("1");
    names.Rows.append(row);
  }
  RenumberNames(names);
  return names;
}

void UndoSnapshot(benchmark::State& state) {
  const QTemporaryDir folder;
  Workspace workspace(folder.path());
  workspace.Open(EmptySchool(), "school-150.kvz");
  const NameList roster = Roster(static_cast<int>(state.range(0)));
  workspace.ChangeNamesWithoutUndo([&roster](NameList& names) { names = roster; });
  for ([[maybe_unused]] auto _ :
       state)  // NOLINT(clang-analyzer-deadcode.DeadStores): the loop idiom of the library
    workspace.TakeUndoSnapshot("箱移動");
}
BENCHMARK(UndoSnapshot)->Arg(0)->Arg(10000)->Unit(benchmark::kMillisecond);

void SortColumn(benchmark::State& state) {
  const NameList roster = Roster(10000);
  for ([[maybe_unused]] auto _ :
       state) {  // NOLINT(clang-analyzer-deadcode.DeadStores): the loop idiom of the library
    NameList names = roster;
    SortNames(names, std::array{1, 2}, SortOrder::Ascending);
    benchmark::DoNotOptimize(names.Rows.constData());
  }
}
BENCHMARK(SortColumn)->Unit(benchmark::kMillisecond);

void ConvertColumnToFullWidth(benchmark::State& state) {
  const NameList roster = Roster(10000);
  for ([[maybe_unused]] auto _ :
       state) {  // NOLINT(clang-analyzer-deadcode.DeadStores): the loop idiom of the library
    NameList names = roster;
    ConvertColumn(names, 1, TextConversion::FullWidth);
    benchmark::DoNotOptimize(names.Rows.constData());
  }
}
BENCHMARK(ConvertColumnToFullWidth)->Unit(benchmark::kMillisecond);

void FillEveryBox(benchmark::State& state) {
  const Document school = EmptySchool();
  const NameList roster = Roster(school.Boxes.Count());
  for ([[maybe_unused]] auto _ :
       state) {  // NOLINT(clang-analyzer-deadcode.DeadStores): the loop idiom of the library
    Document document = school;
    NameList names = roster;
    benchmark::DoNotOptimize(DropNamesInRowOrder(document, names));
  }
}
BENCHMARK(FillEveryBox)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tovami
