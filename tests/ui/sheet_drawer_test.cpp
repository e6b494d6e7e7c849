#include "ui/sheet/sheet_drawer.h"

#include <gtest/gtest.h>

#include <array>

#include "engine/file/document_file.h"
#include "engine/render/renderer.h"
#include "support/samples.h"

namespace tovami {
namespace {

Document Sample(const QString& name) {
  auto document = DecodeDocument(FileBytes(SamplePath("documents/" + name)), DocumentFileKind::Document);
  EXPECT_TRUE(document) << name.toStdString();
  return document ? *document : Document{};
}

// A run of drawings asked for faster than they are drawn: what is taken is the last one, as the screen's
// own drawing makes it, and the drawer ends with a drawing still under way.
TEST(SheetDrawerTest, TakesTheLastDrawingAskedFor) {
  const Document large = Sample("school-150.kvz");
  const Document small = Sample("class-25.kvz");
  struct Case {
    const Document& Sheet;
    float Zoom;
    qreal Ratio;
  };
  const std::array<Case, 3> cases{{{large, 1, 1}, {small, 0.75F, 2}, {large, 1.5F, 1.25}}};
  SheetDrawer drawer;
  for (const Case& last : cases) {
    drawer.Draw(large, 2, 1);
    drawer.Draw(small, 1, 1);
    drawer.Draw(last.Sheet, last.Zoom, last.Ratio);
    Document copy = last.Sheet;
    const QImage expected = RenderSheet(copy, last.Zoom, last.Ratio);
    const QImage drawing = drawer.Take();
    EXPECT_EQ(drawing.size(), expected.size());
    EXPECT_EQ(drawing.devicePixelRatio(), last.Ratio);
    EXPECT_TRUE(drawing == expected);
  }
  drawer.Draw(large, 2, 2);
}

}  // namespace
}  // namespace tovami
