// What a user waits for on the largest network, school-150.kvz: the undo snapshot and full redraw that
// follow every change (one 60 Hz frame is 16.7 ms), and a generation with its font fitting (three frames).

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QTemporaryDir>

#include "engine/file/document_file.h"
#include "engine/model/workspace.h"
#include "engine/render/renderer.h"
#include "formats/files.h"

namespace tovami {
namespace {

Document School() {
  const auto bytes = ReadWholeFile(TOVAMI_TEST_DATA "/documents/school-150.kvz");
  auto document = DecodeDocument(bytes ? *bytes : QByteArray(), DocumentFileKind::Document);
  if (!document) qFatal("school-150.kvz cannot be read");
  return std::move(*document);
}

void SnapshotAndRedraw(benchmark::State& state) {
  const QTemporaryDir folder;
  Workspace workspace(folder.path());
  workspace.Open(School(), "school-150.kvz");
  for ([[maybe_unused]] auto _ :
       state) {  // NOLINT(clang-analyzer-deadcode.DeadStores): the loop idiom of the library
    workspace.TakeUndoSnapshot("箱移動");
    Document document = workspace.Current();
    const QImage sheet = RenderSheet(document, document.Header.Zoom, 1);
    benchmark::DoNotOptimize(sheet.constBits());
  }
}
BENCHMARK(SnapshotAndRedraw)->Unit(benchmark::kMillisecond);

void GenerateWithFontFitting(benchmark::State& state) {
  const QTemporaryDir folder;
  Workspace workspace(folder.path());
  workspace.Open(School(), "school-150.kvz");
  workspace.CurrentPattern = 1;
  for ([[maybe_unused]] auto _ :
       state) {  // NOLINT(clang-analyzer-deadcode.DeadStores): the loop idiom of the library
    workspace.TakeUndoSnapshot("詳細変更");
    benchmark::DoNotOptimize(workspace.GenerateNetwork());
  }
}
BENCHMARK(GenerateWithFontFitting)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tovami

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  const QGuiApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
