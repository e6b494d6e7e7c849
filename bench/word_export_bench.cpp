// The Word export of the largest sample network, from the document to the bytes of the .docx.

#include <benchmark/benchmark.h>

#include "engine/file/document_file.h"
#include "formats/files.h"
#include "output/word_export.h"

namespace tovami {
namespace {

void WordExportOfTheLargestNetwork(benchmark::State& state) {
  const auto bytes = ReadWholeFile(TOVAMI_TEST_DATA "/documents/school-150.kvz");
  const auto document =
      bytes ? DecodeDocument(*bytes, DocumentFileKind::Document) : Result<Document>(bytes.Error());
  if (!document) {
    state.SkipWithError("school-150.kvz cannot be read");
    return;
  }
  // A failing export would be timed as a fast one.
  if (const auto built = WordDocument(*document); !built) {
    state.SkipWithError(built.Error().Reason.toStdString().c_str());
    return;
  }
  for ([[maybe_unused]] auto _ : state) benchmark::DoNotOptimize(WordDocument(*document));
}
BENCHMARK(WordExportOfTheLargestNetwork)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tovami
