// Saving and opening a document with a photograph of 12 megapixels, beside the plain copying of as many
// bytes. Both sides allocate their results afresh, as saving and opening do.

#include <benchmark/benchmark.h>

#include <QImage>

#include <cstring>

#include "engine/file/document_file.h"

namespace tovami {
namespace {

constexpr int kWidth = 4000;
constexpr int kHeight = 3000;

QImage Photograph() {
  QImage image(kWidth, kHeight, QImage::Format_RGB32);
  for (int y = 0; y < kHeight; ++y) {
    auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < kWidth; ++x) row[x] = qRgb(x % 256, y % 256, (x ^ y) % 256);
  }
  return image;
}

Document WithPhotograph() {
  Document document;
  PictureRecord picture{.Kind = "P", .InUse = true, .Index = 1, .Width = 5670, .Height = 4252};
  picture.Image = Photograph();
  document.Pictures.Add(std::move(picture));
  return document;
}

void SaveAndOpen(benchmark::State& state) {
  const Document document = WithPhotograph();
  for ([[maybe_unused]] auto _ :
       state) {  // NOLINT(clang-analyzer-deadcode.DeadStores): the loop idiom of the library
    const auto bytes = EncodeDocument(document, DocumentFileKind::Document);
    const auto opened = DecodeDocument(*bytes, DocumentFileKind::Document);
    benchmark::DoNotOptimize(opened->Pictures(1).Image.constBits());
  }
  state.SetBytesProcessed(state.iterations() * qint64{kWidth} * kHeight * 4);
}
BENCHMARK(SaveAndOpen)->Unit(benchmark::kMillisecond);

// The floor: the pixels copied into a new byte array, and back into a new image.
void CopyAsManyBytes(benchmark::State& state) {
  const QImage image = Photograph();
  for ([[maybe_unused]] auto _ :
       state) {  // NOLINT(clang-analyzer-deadcode.DeadStores): the loop idiom of the library
    QByteArray bytes(image.sizeInBytes(), Qt::Uninitialized);
    std::memcpy(bytes.data(), image.constBits(), bytes.size());
    QImage copy(kWidth, kHeight, QImage::Format_RGB32);
    std::memcpy(copy.bits(), bytes.constData(), bytes.size());
    benchmark::DoNotOptimize(copy.constBits());
  }
  state.SetBytesProcessed(state.iterations() * qint64{kWidth} * kHeight * 4);
}
BENCHMARK(CopyAsManyBytes)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tovami
