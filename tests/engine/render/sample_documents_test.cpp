// Draws each sample document into a picture in the build folder, rendered/<name>.png at zoom 1, so that the
// sheets can be looked at.

#include <gtest/gtest.h>

#include <QDir>

#include "engine/file/document_file.h"
#include "engine/render/canvas.h"
#include "engine/render/renderer.h"
#include "support/samples.h"

namespace tovami {
namespace {

TEST(SampleDocuments, EachIsDrawnIntoAPictureToLookAt) {
  const QDir samples(SamplePath("documents"));
  const QStringList names = samples.entryList({"*.kvz"}, QDir::Files, QDir::Name);
  ASSERT_FALSE(names.isEmpty());
  const QDir rendered(TOVAMI_RENDERED_FOLDER);
  ASSERT_TRUE(rendered.mkpath("."));
  for (const QString& name : names) {
    Result<Document> document = DecodeDocument(FileBytes(samples.filePath(name)), DocumentFileKind::Document);
    ASSERT_TRUE(document) << name.toStdString() << ": " << document.Error().Reason.toStdString();
    const QImage sheet = RenderSheet(*document, 1, 1);
    EXPECT_FALSE(Ink(sheet).isEmpty()) << name.toStdString();
    const QString picture = rendered.filePath(QFileInfo(name).completeBaseName() + ".png");
    EXPECT_TRUE(sheet.save(picture)) << picture.toStdString();
  }
}

}  // namespace
}  // namespace tovami
