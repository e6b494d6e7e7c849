#include "formats/files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QTemporaryDir>

#include <array>

namespace tovami {
namespace {

// Reads a file whole, however it compares with one read, and refuses at once what is not a regular file: a
// pipe without a writer would otherwise keep it waiting for good.
TEST(Files, ReadsARegularFileWholeAndRefusesTheRest) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const QByteArray large(3 * 1024 * 1024 + 7, '\x81');
  ASSERT_TRUE(WriteFileAtomically(folder.filePath("large.kvz"), large));
  ASSERT_TRUE(WriteFileAtomically(folder.filePath("empty.kvz"), QByteArray()));
  ASSERT_TRUE(QDir(folder.path()).mkdir("folder.kvz"));
  ASSERT_EQ(mkfifo(QFile::encodeName(folder.filePath("pipe.kvz")).constData(), 0600), 0);

  EXPECT_EQ(*ReadWholeFile(folder.filePath("large.kvz")), large);
  EXPECT_EQ(*ReadWholeFile(folder.filePath("empty.kvz")), QByteArray());
  struct Refused {
    const char* Name;
    const char* Reason;
  };
  for (const auto& [name, reason] :
       std::array<Refused, 3>{{{"missing.kvz", "ファイルまたはフォルダがありません。"},
                               {"folder.kvz", "通常のファイルではありません。"},
                               {"pipe.kvz", "通常のファイルではありません。"}}}) {
    SCOPED_TRACE(name);
    const auto read = ReadWholeFile(folder.filePath(name));
    ASSERT_FALSE(read);
    EXPECT_EQ(read.Error().Reason, QString::fromUtf8(reason));
  }
}

}  // namespace
}  // namespace tovami
