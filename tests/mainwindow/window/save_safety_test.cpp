// Saving over a document where the disk lets the user down: it is full, its folder refuses writing, or the
// program is killed halfway. Whatever happens, the earlier file stays whole.
//
// Each save runs in a child process, so that a private mount or a dropped user stays with that child and
// the test program goes on as it was.

#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDataStream>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <array>
#include <cerrno>
#include <cstring>
#include <functional>
#include <thread>
#include <variant>

#include "engine/file/document_file.h"
#include "engine/model/workspace.h"
#include "formats/files.h"
#include "mainwindow/window/document_commands.h"
#include "support/samples.h"
#include "support/scripted_prompts.h"

namespace tovami {
namespace {

constexpr uid_t kNobody = 65534;

Document SampleDocument(const char* name) {
  auto document =
      DecodeDocument(FileBytes(SamplePath(QString("documents/") + name)), DocumentFileKind::Document);
  EXPECT_TRUE(document) << name;
  return document ? std::move(*document) : Document{};
}

QString SystemReason(const char* step) { return QStringLiteral("%1: %2").arg(step, std::strerror(errno)); }

bool WriteAll(int descriptor, const QByteArray& bytes) {
  for (qsizetype done = 0; done < bytes.size();) {
    const ssize_t written =
        ::write(descriptor, bytes.constData() + done, static_cast<size_t>(bytes.size() - done));
    if (written <= 0) return false;
    done += written;
  }
  return true;
}

QByteArray ReadAll(int descriptor) {
  QByteArray bytes;
  std::array<char, 4096> chunk{};
  for (ssize_t got = 0; (got = ::read(descriptor, chunk.data(), chunk.size())) != 0;) {
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) break;
    bytes.append(chunk.data(), got);
  }
  return bytes;
}

// What a failed save left, seen from where it ran.
struct SaveOutcome {
  bool Saved = false;
  bool Modified = false;
  QStringList Shown;
  bool EarlierFileWhole = false;
  QStringList FolderAfter;
};

// Runs `enter` and then `save` in a child process and brings back what `save` saw. `enter` puts the child
// where the save is to fail and answers an empty text, or why that cannot be done here: the answer is then
// that reason.
std::variant<SaveOutcome, QString> InChild(const std::function<QString()>& enter,
                                           const std::function<SaveOutcome()>& save) {
  std::array<int, 2> channel{};
  if (pipe2(channel.data(), O_CLOEXEC) != 0) return SystemReason("pipe");
  const pid_t child = fork();
  if (child < 0) return SystemReason("fork");
  if (child == 0) {
    ::close(channel[0]);
    alarm(60);  // never outlives a stuck test
    QByteArray report;
    QDataStream out(&report, QIODevice::WriteOnly);
    if (const QString reason = enter(); !reason.isEmpty()) {
      out << false << reason;
    } else {
      const SaveOutcome outcome = save();
      out << true << outcome.Saved << outcome.Modified << outcome.Shown << outcome.EarlierFileWhole
          << outcome.FolderAfter;
    }
    _exit(WriteAll(channel[1], report) ? 0 : 1);
  }
  ::close(channel[1]);
  const QByteArray report = ReadAll(channel[0]);
  ::close(channel[0]);
  int status = 0;
  waitpid(child, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    ADD_FAILURE() << "the saving child ended with status " << status;
    return SaveOutcome{};
  }
  QDataStream in(report);
  bool entered = false;
  in >> entered;
  if (!entered) {
    QString reason;
    in >> reason;
    return reason;
  }
  SaveOutcome outcome;
  in >> outcome.Saved >> outcome.Modified >> outcome.Shown >> outcome.EarlierFileWhole >> outcome.FolderAfter;
  return outcome;
}

bool WriteText(const char* path, const QByteArray& text) {
  const int file = ::open(path, O_WRONLY | O_CLOEXEC);
  const bool written = file >= 0 && WriteAll(file, text);
  if (file >= 0) ::close(file);
  return written;
}

// Mounts a tmpfs of `size` over `folder`, in a mount namespace of this process's own. A user without the
// right to mount gets a user namespace first, in which it may.
QString MountSmallDisk(const QString& folder, const char* size) {
  if (geteuid() != 0) {
    const QByteArray uidMap = QByteArray("0 ") + QByteArray::number(getuid()) + " 1";
    const QByteArray gidMap = QByteArray("0 ") + QByteArray::number(getgid()) + " 1";
    if (unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) return SystemReason("no user and mount namespace");
    if (!WriteText("/proc/self/setgroups", "deny") || !WriteText("/proc/self/uid_map", uidMap) ||
        !WriteText("/proc/self/gid_map", gidMap))
      return SystemReason("no identity in the user namespace");
  } else if (unshare(CLONE_NEWNS) != 0) {
    return SystemReason("no mount namespace");
  }
  // Keeps the tmpfs from showing in the namespace that the test program runs in.
  if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
    return SystemReason("no private mounts");
  if (mount("tmpfs", QFile::encodeName(folder).constData(), "tmpfs", MS_NOSUID | MS_NODEV,
            (QByteArray("size=") + size).constData()) != 0)
    return SystemReason("no tmpfs");
  return {};
}

// Makes the process an ordinary user, whom a folder's mode bits bind (root passes them by). Answers why not
// when the folder takes a file all the same.
QString BecomeUserBoundByModes(const QString& closedFolder) {
  if (geteuid() == 0 && (setgroups(0, nullptr) != 0 || setresgid(kNobody, kNobody, kNobody) != 0 ||
                         setresuid(kNobody, kNobody, kNobody) != 0))
    return SystemReason("cannot become an ordinary user");
  const QByteArray probe = QFile::encodeName(closedFolder + "/probe");
  const int file = ::open(probe.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (file >= 0) {
    ::close(file);
    ::unlink(probe.constData());
    return QStringLiteral("the closed folder takes files all the same");
  }
  return {};
}

QStringList Entries(const QString& folder) {
  return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                QDir::Name);
}

// Whether the process `id` holds a file open in `folder`: a save's new file, while it is being written.
bool HasFileOpenIn(pid_t id, const QString& folder) {
  const QString descriptors = QStringLiteral("/proc/%1/fd").arg(id);
  for (const QString& name : QDir(descriptors).entryList(QDir::Files | QDir::System))
    if (QFile::symLinkTarget(descriptors + "/" + name).startsWith(folder + "/")) return true;
  return false;
}

class SaveSafetyTest : public testing::Test {
 protected:
  SaveSafetyTest() {
    // A bigger document than the earlier one, so that it needs more room.
    workspace.Open(SampleDocument("school-150.kvz"), QString());
    workspace.Change("人数", [](Document& document) { document.Header.PeopleCount = 151; });
    earlier = *EncodeDocument(SampleDocument("class-25.kvz"), DocumentFileKind::Document);
  }

  // Saves over the earlier file at `path` in the folder `place`: with 上書き保存, or with 名前をつけて保存
  // under `newName` in the same folder. Writes the earlier file first unless it is already there.
  SaveOutcome SaveOver(const QString& place, SaveMode mode, const QString& newName) {
    const QString path = place + "/network.kvz";
    SaveOutcome outcome;
    if (!QFile::exists(path) && !WriteFileAtomically(path, earlier)) {
      outcome.Shown << "the earlier file could not be written";
      return outcome;
    }
    workspace.MarkSaved(path);
    workspace.ChangeWithoutUndo([](Document& document) { document.Header.PeopleCount = 152; });
    if (mode == SaveMode::AskName)
      prompts.Replies.emplace_back(std::optional<QString>(place + "/" + newName));
    outcome.Saved = SaveDocument(workspace, prompts, nullptr, mode);
    outcome.Modified = workspace.Modified();
    outcome.Shown = prompts.Shown;
    outcome.EarlierFileWhole = FileBytes(path) == earlier;
    outcome.FolderAfter = Entries(place);
    return outcome;
  }

  // Both save commands, each refused with `reason` and leaving the folder with the earlier file alone.
  void ExpectRefused(const std::function<QString()>& enter, const QString& place, const QString& reason) {
    struct Case {
      SaveMode Mode;
      QString Target;
      QStringList Shown;
    };
    const QString path = place + "/network.kvz";
    const QString other = place + "/other.kvz";
    for (const Case& next : {Case{SaveMode::Overwrite, path, {path + "\n" + reason}},
                             Case{SaveMode::AskName, other, {"save", other + "\n" + reason}}}) {
      SCOPED_TRACE(next.Target.toStdString());
      const auto result =
          InChild(enter, [&] { return SaveOver(place, next.Mode, QFileInfo(next.Target).fileName()); });
      if (const auto* skipped = std::get_if<QString>(&result)) GTEST_SKIP() << skipped->toStdString();
      const auto& outcome = std::get<SaveOutcome>(result);
      EXPECT_FALSE(outcome.Saved);
      EXPECT_EQ(outcome.Shown, next.Shown) << "one message naming the file and the reason";
      EXPECT_TRUE(outcome.Modified);
      EXPECT_TRUE(outcome.EarlierFileWhole);
      EXPECT_EQ(outcome.FolderAfter, QStringList{"network.kvz"}) << "no temporary file is left behind";
    }
  }

  QTemporaryDir folder;
  Workspace workspace{folder.path()};
  ScriptedPrompts prompts;
  QByteArray earlier;
};

TEST_F(SaveSafetyTest, AFullDiskKeepsTheEarlierFile) {
  const QString disk = folder.filePath("disk");
  ASSERT_TRUE(QDir().mkdir(disk));
  // Room for the earlier file and part of the new one, so that the disk fills up in the middle of a write.
  const QByteArray room = QByteArray::number(earlier.size() + qsizetype{24} * 1024);
  ExpectRefused([&] { return MountSmallDisk(disk, room.constData()); }, disk,
                "ディスクの空き容量が足りません。");
}

TEST_F(SaveSafetyTest, AFolderWithoutWriteAccessKeepsTheEarlierFile) {
  const QString closed = folder.filePath("closed");
  ASSERT_TRUE(QDir().mkdir(closed));
  ASSERT_TRUE(WriteFileAtomically(closed + "/network.kvz", earlier));
  // The ordinary user may pass through to the folder but not write in it.
  ASSERT_EQ(chmod(QFile::encodeName(folder.path()).constData(), 0755), 0);
  ASSERT_EQ(chmod(QFile::encodeName(closed).constData(), 0555), 0);
  ExpectRefused([&] { return BecomeUserBoundByModes(closed); }, closed, "アクセスが許可されていません。");
  chmod(QFile::encodeName(closed).constData(), 0755);
}

// A child saves two documents in turn over the same file and is killed at random moments. The file reads
// as one of the two every time, never as anything else.
TEST_F(SaveSafetyTest, AKillInTheMiddleOfASaveLeavesTheOldOrTheNewDocument) {
  // The larger the file, the longer a kill can fall inside its writing.
  Document first = SampleDocument("school-150.kvz");
  PictureRecord picture;
  picture.Kind = "P";
  picture.InUse = true;
  picture.Image = QImage(1200, 900, QImage::Format_RGB32);
  for (int y = 0; y < picture.Image.height(); ++y)
    for (int x = 0; x < picture.Image.width(); ++x)
      picture.Image.setPixel(x, y, QRandomGenerator::global()->generate());
  first.Pictures.Add(picture);
  Document second = first;
  second.Header.PeopleCount = 153;

  const QString path = folder.filePath("network.kvz");
  std::array<QByteArray, 2> versions;
  for (int which = 0; which < 2; ++which) {
    workspace.Open(which == 0 ? first : second, QString());
    prompts.Replies.emplace_back(std::optional<QString>(path));
    ASSERT_TRUE(SaveDocument(workspace, prompts, nullptr, SaveMode::AskName));
    versions.at(static_cast<size_t>(which)) = FileBytes(path);
  }
  ASSERT_NE(versions[0], versions[1]);

  QElapsedTimer timer;
  timer.start();
  ASSERT_TRUE(SaveDocument(workspace, prompts, nullptr, SaveMode::Overwrite));
  const qint64 oneSave = std::max<qint64>(1, timer.elapsed());

  int killedWhileWriting = 0;
  std::array<int, 2> seen{};
  for (int attempt = 0; attempt < 50; ++attempt) {
    std::array<int, 2> progress{};
    ASSERT_EQ(pipe2(progress.data(), O_CLOEXEC), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(progress[0]);
      alarm(60);
      for (int round = 0;; ++round) {
        workspace.Open(round % 2 == 0 ? first : second, path);
        SaveDocument(workspace, prompts, nullptr, SaveMode::Overwrite);
        if (::write(progress[1], "s", 1) != 1) _exit(1);
      }
    }
    ::close(progress[1]);
    // Waits for up to two whole saves, then kills somewhere inside the next one.
    const int whole = QRandomGenerator::global()->bounded(3);
    char done = 0;
    for (int count = 0; count < whole; ++count) ASSERT_EQ(::read(progress[0], &done, 1), 1);
    std::this_thread::sleep_for(
        std::chrono::microseconds(QRandomGenerator::global()->bounded(oneSave * 1000)));
    if (HasFileOpenIn(child, folder.path())) ++killedWhileWriting;
    ASSERT_EQ(kill(child, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ::close(progress[0]);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended by itself with status " << status;

    const QByteArray now = FileBytes(path);
    SCOPED_TRACE(attempt);
    ASSERT_TRUE(now == versions[0] || now == versions[1])
        << "the file holds " << now.size() << " other bytes";
    ++seen.at(now == versions[0] ? 0 : 1);
  }
  EXPECT_GT(seen[0], 0);
  EXPECT_GT(seen[1], 0);
  EXPECT_GT(killedWhileWriting, 0) << "no kill fell inside a write";
}

}  // namespace
}  // namespace tovami
