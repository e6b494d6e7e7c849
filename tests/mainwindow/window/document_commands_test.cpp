/*
 * Runs the save, open and save-question commands against a real temporary folder, with scripted
 * prompts in place of dialogs. Replies holds the answers in the order they will be asked for, an
 * empty optional being a cancelled file dialog, and Shown collects what was shown: "save" for the
 * name dialog, otherwise the text of the question or message. The tests bring the Workspace into a
 * known state, run a command and compare its result, the modified flag, the remembered path and
 * the bytes on disk.
 */
#include "mainwindow/window/document_commands.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "engine/file/document_file.h"
#include "engine/model/workspace.h"
#include "formats/files.h"
#include "support/printers.h"
#include "support/samples.h"
#include "support/scripted_prompts.h"

namespace tovami {
namespace {

using Answer = Prompts::Answer;

class DocumentCommandsTest : public testing::Test {
 protected:
  QString InFolder(const QString& name) const { return folder.filePath(name); }

  // A document with a comment, saved at `path` and then changed, so that it is modified and has a path.
  void SavedThenChanged(const QString& path) {
    workspace.Change("準備", [&](Document& document) {
      TextRecord record;
      record.Kind = "C";
      record.InUse = true;
      record.Text = "三年二組";
      document.Comments.Add(record);
    });
    prompts.Replies.emplace_back(std::optional<QString>(path));
    ASSERT_TRUE(SaveDocument(workspace, prompts, nullptr, SaveMode::AskName));
    workspace.Change("人数", [](Document& document) { document.Header.PeopleCount = 40; });
    // The helper's own name dialog is dropped from the record, so a test counts just the prompts
    // it causes.
    prompts.Shown.clear();
  }

  // Declared before workspace, whose constructor takes the folder's path.
  QTemporaryDir folder;
  Workspace workspace{folder.path()};
  ScriptedPrompts prompts;
};

TEST_F(DocumentCommandsTest, SavesWithItsVersionAndOverwritesWithoutAskingOnceItHasAPath) {
  const QString path = InFolder("network.kvz");
  // Without a path, 上書き保存 asks for a name like 名前をつけて保存.
  prompts.Replies.emplace_back(std::optional<QString>(path));
  ASSERT_TRUE(SaveDocument(workspace, prompts, nullptr, SaveMode::Overwrite));
  EXPECT_EQ(prompts.Shown, QStringList{"save"});
  EXPECT_FALSE(workspace.Modified());
  EXPECT_EQ(workspace.Path(RememberedPath::Document), path);

  workspace.Change("人数", [](Document& document) { document.Header.PeopleCount = 31; });
  // No reply is queued for this save, since the path remembered by the first one is to be used.
  ASSERT_TRUE(SaveDocument(workspace, prompts, nullptr, SaveMode::Overwrite));
  EXPECT_EQ(prompts.Shown, QStringList{"save"}) << "the second save asks nothing";

  const auto read = DecodeDocument(FileBytes(path), DocumentFileKind::Document);
  ASSERT_TRUE(read);
  EXPECT_EQ(read->Header.WriterVersion, 611);
  EXPECT_EQ(read->Header.PeopleCount, 31);

  // 名前をつけて保存 always asks; cancelling it writes nothing and keeps the document modified.
  workspace.Change("人数", [](Document& document) { document.Header.PeopleCount = 32; });
  prompts.Replies.emplace_back(std::optional<QString>());
  EXPECT_FALSE(SaveDocument(workspace, prompts, nullptr, SaveMode::AskName));
  EXPECT_TRUE(workspace.Modified());
  // The file still has the 31 of the second save, not the 32 held in memory.
  EXPECT_EQ(DecodeDocument(FileBytes(path), DocumentFileKind::Document)->Header.PeopleCount, 31);
}

TEST_F(DocumentCommandsTest, AFileThatCannotBeReadChangesNothing) {
  const QString saved = InFolder("saved.kvz");
  SavedThenChanged(saved);
  const QString damaged = InFolder("damaged.kvz");
  ASSERT_TRUE(WriteFileAtomically(damaged, QByteArray("not a network")));
  const QString missing = InFolder("missing.kvz");

  // The two paths fail at different stages: the damaged file can be read but not decoded, the
  // missing one cannot be read.
  for (const QString& path : {damaged, missing}) {
    SCOPED_TRACE(path.toStdString());
    prompts.Shown.clear();
    EXPECT_FALSE(OpenDocumentFromPath(workspace, prompts, nullptr, path));
    ASSERT_EQ(prompts.Shown.size(), 1);
    EXPECT_TRUE(prompts.Shown.front().startsWith(path + "\n")) << prompts.Shown.front().toStdString();
    // The path and its line break take size() + 1 characters, so a longer message has a reason
    // after them.
    EXPECT_GT(prompts.Shown.front().size(), path.size() + 1) << "the message gives the reason";
    EXPECT_EQ(workspace.Current().Header.PeopleCount, 40);
    EXPECT_TRUE(workspace.Modified());
    EXPECT_EQ(workspace.Path(RememberedPath::Document), saved);
  }
  EXPECT_EQ(FileBytes(damaged), QByteArray("not a network"));
  EXPECT_FALSE(QFile::exists(missing));
}

TEST_F(DocumentCommandsTest, AFailedSaveSaysWhyAndKeepsTheWorkModified) {
  const QString saved = InFolder("saved.kvz");
  SavedThenChanged(saved);
  const QByteArray before = FileBytes(saved);

  // A folder that is a file refuses every writer, root too.
  const QString underAFile = saved + "/inside.kvz";
  prompts.Replies.emplace_back(std::optional<QString>(underAFile));
  EXPECT_FALSE(SaveDocument(workspace, prompts, nullptr, SaveMode::AskName));
  // Entry 0 is the name dialog and entry 1 the error, which names the path that failed.
  ASSERT_EQ(prompts.Shown.size(), 2);
  EXPECT_TRUE(prompts.Shown[1].startsWith(underAFile + "\n"));
  EXPECT_TRUE(workspace.Modified());
  EXPECT_EQ(workspace.Path(RememberedPath::Document), saved);

  // What the format cannot hold is refused before the earlier file is touched.
  workspace.ChangeWithoutUndo([](Document& document) {
    PictureRecord picture;
    picture.Kind = "P";
    picture.InUse = true;
    // One row keeps the image small in memory while its width of 40000 is more than the format
    // takes.
    picture.Image = QImage(40000, 1, QImage::Format_RGB32);
    document.Pictures.Add(picture);
  });
  prompts.Shown.clear();
  EXPECT_FALSE(SaveDocument(workspace, prompts, nullptr, SaveMode::Overwrite));
  ASSERT_EQ(prompts.Shown.size(), 1);
  EXPECT_TRUE(prompts.Shown[0].startsWith(saved + "\n"));
  EXPECT_TRUE(workspace.Modified());
  // `before` was read after the successful save, so equal bytes show that the refused one left the
  // file alone.
  EXPECT_EQ(FileBytes(saved), before);
}

TEST_F(DocumentCommandsTest, AsksAboutCharactersThatTheFileCannotHoldBeforeWriting) {
  const QString saved = InFolder("saved.kvz");
  SavedThenChanged(saved);
  // 𠮷 lies outside Unicode's Basic Multilingual Plane and takes two QChars, while 野 is an ordinary
  // character; the question must name the first and leave out the second.
  workspace.Change("名前", [](Document& document) { document.Comments(1).Text = "𠮷野"; });
  const QByteArray before = FileBytes(saved);
  prompts.Replies.emplace_back(Answer::No);
  EXPECT_FALSE(SaveDocument(workspace, prompts, nullptr, SaveMode::Overwrite));
  ASSERT_EQ(prompts.Shown.size(), 1);
  EXPECT_TRUE(prompts.Shown[0].contains("𠮷"));
  EXPECT_FALSE(prompts.Shown[0].contains("野"));
  EXPECT_EQ(FileBytes(saved), before);
  EXPECT_TRUE(workspace.Modified());

  prompts.Replies.emplace_back(Answer::Yes);
  EXPECT_TRUE(SaveDocument(workspace, prompts, nullptr, SaveMode::Overwrite));
  // The 40 was set after the first save, so reading it back shows that Yes let the write go ahead.
  EXPECT_EQ(DecodeDocument(FileBytes(saved), DocumentFileKind::Document)->Header.PeopleCount, 40);
}

TEST_F(DocumentCommandsTest, TheSaveQuestionGoesOnOnlyAfterNoOrASave) {
  // Nothing to save: nothing asked.
  EXPECT_TRUE(ConfirmSave(workspace, prompts, nullptr));
  EXPECT_TRUE(prompts.Shown.isEmpty());

  const QString saved = InFolder("saved.kvz");
  SavedThenChanged(saved);
  const QString question = "現在編集中の連絡網を保存しますか?";

  // Yes, then the dialog cancelled: the caller stops.
  prompts.Replies = {Answer::Yes, std::optional<QString>()};
  EXPECT_FALSE(ConfirmSave(workspace, prompts, nullptr));
  // Yes leads to the name dialog although the document already has a path, unlike a save with
  // SaveMode::Overwrite.
  EXPECT_EQ(prompts.Shown, QStringList({question, "save"}));

  // Yes, then a save that fails: the caller stops too.
  prompts.Replies = {Answer::Yes, std::optional<QString>(saved + "/inside.kvz")};
  EXPECT_FALSE(ConfirmSave(workspace, prompts, nullptr));
  EXPECT_TRUE(workspace.Modified());

  // The question closed with Esc: the caller stops and nothing is lost.
  prompts.Replies = {Answer::Cancel};
  EXPECT_FALSE(ConfirmSave(workspace, prompts, nullptr));
  EXPECT_TRUE(workspace.Modified());

  // No: the caller goes on and the changes may go.
  prompts.Replies = {Answer::No};
  EXPECT_TRUE(ConfirmSave(workspace, prompts, nullptr));
  // The document is as modified after No as after Cancel; the return value alone tells the caller
  // whether to go on.
  EXPECT_TRUE(workspace.Modified());

  // Yes and a save: the caller goes on with the work saved.
  prompts.Replies = {Answer::Yes, std::optional<QString>(InFolder("other.kvz"))};
  EXPECT_TRUE(ConfirmSave(workspace, prompts, nullptr));
  EXPECT_FALSE(workspace.Modified());
  EXPECT_TRUE(QFile::exists(InFolder("other.kvz")));
}

TEST_F(DocumentCommandsTest, OpeningFromTheDialogAsksFirstAndEmptiesTheUndoRing) {
  SavedThenChanged(InFolder("saved.kvz"));
  const QString sample = SamplePath("documents/class-25.kvz");

  // No to the question, then a cancelled dialog: the document stays, modified.
  prompts.Replies = {Answer::No, std::optional<QString>()};
  // No permits the open, but the cancelled file dialog still ends it before the document is
  // replaced.
  EXPECT_FALSE(OpenDocumentFromDialog(workspace, prompts, nullptr));
  EXPECT_EQ(workspace.Current().Header.PeopleCount, 40);
  EXPECT_TRUE(workspace.Modified());

  prompts.Replies = {Answer::No, std::optional<QString>(sample)};
  ASSERT_TRUE(OpenDocumentFromDialog(workspace, prompts, nullptr));
  EXPECT_FALSE(workspace.Modified());
  EXPECT_EQ(workspace.Path(RememberedPath::Document), sample);
  EXPECT_FALSE(workspace.CanUndo()) << "an undo would bring back the document before the open";
  // The expected count comes from decoding the same sample directly, so the test holds no number
  // of its own to keep in step with it.
  EXPECT_EQ(workspace.Current().Boxes.Count(),
            DecodeDocument(FileBytes(sample), DocumentFileKind::Document)->Boxes.Count());
}

}  // namespace
}  // namespace tovami
