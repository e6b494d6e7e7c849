/*
 * Carries a document between the workspace and a file, along with the questions and messages this
 * needs. Opening runs from the file's bytes through decoding into the workspace; saving runs a
 * copy of the document through encoding into the file. Each step that can fail or be cancelled
 * returns early, so the workspace gets its new document or its saved state only after the last of
 * them. ReadDocumentFile reports through its result and shows nothing; the commands above it do
 * the talking.
 */
#include "mainwindow/window/document_commands.h"

#include <QStringList>

#include "engine/file/document_file.h"
#include "engine/model/workspace.h"
#include "formats/files.h"
#include "ui/prompts.h"

namespace tovami {
namespace {

QString FileProblem(const QString& path, const QString& reason) {
  return QStringLiteral("%1\n%2").arg(path, reason);
}

// No is preselected: a user who presses Enter keeps the file as it was.
bool AcceptLostCharacters(Prompts& prompts, QWidget* parent, const QStringList& lacking) {
  if (lacking.isEmpty()) return true;
  const QString question = QStringLiteral(
                               "次の文字はファイルに保存できないため「?」に置き換わります。\n%1\n"
                               "このまま保存しますか?")
                               .arg(lacking.join(QStringLiteral("　")));
  return prompts.Ask(parent, question, Prompts::Choices::YesNo, Prompts::Answer::No) == Prompts::Answer::Yes;
}

}  // namespace

std::int16_t WriterVersion() {
  // The sum is unique only while minor and patch stay below 10: 6.1.1 gives 600 + 10 + 1 = 611,
  // but 6.0.10 would give 610 just as 6.1.0 does.
  return static_cast<std::int16_t>(TOVAMI_VERSION_MAJOR * 100 + TOVAMI_VERSION_MINOR * 10 +
                                   TOVAMI_VERSION_PATCH);
}

bool SaveDocument(Workspace& workspace, Prompts& prompts, QWidget* parent, SaveMode mode) {
  workspace.ForgetSelection();
  QString path = workspace.Path(RememberedPath::Document);
  if (mode == SaveMode::AskName || path.isEmpty()) {
    const auto chosen = prompts.SaveFileName(parent, path, kDocumentFilter);
    if (!chosen || chosen->isEmpty()) return false;
    // Only the local path changes here. The workspace learns the new name from MarkSaved at the
    // end, so a name chosen for a save that then fails is not remembered.
    path = *chosen;
  }
  if (!AcceptLostCharacters(prompts, parent, CharactersLackingInDocument(workspace.Current()))) return false;

  // The version is stamped into a copy, so the document being edited keeps its own header whether
  // or not the save succeeds.
  Document document = workspace.Current();
  document.Header.WriterVersion = WriterVersion();
  const auto bytes = EncodeDocument(document, DocumentFileKind::Document);
  if (!bytes) {
    prompts.Tell(parent, FileProblem(path, bytes.Error().Reason));
    return false;
  }
  if (const auto written = WriteFileAtomically(path, *bytes); !written) {
    prompts.Tell(parent, FileProblem(path, written.Error().Reason));
    return false;
  }
  workspace.MarkSaved(path);
  return true;
}

bool ConfirmSave(Workspace& workspace, Prompts& prompts, QWidget* parent) {
  if (!workspace.Modified()) return true;
  const auto answer = prompts.Ask(parent, QStringLiteral("現在編集中の連絡網を保存しますか?"),
                                  Prompts::Choices::YesNo, Prompts::Answer::Yes);
  switch (answer) {
    case Prompts::Answer::Yes:
      // AskName brings up the dialog even when a path is remembered. Cancelling it counts as a
      // failed save and so stops the caller too.
      return SaveDocument(workspace, prompts, parent, SaveMode::AskName);
    case Prompts::Answer::No:
      return true;
    case Prompts::Answer::Cancel:  // the question was closed: nothing is thrown away
      return false;
  }
  return false;
}

Result<Document> ReadDocumentFile(const QString& path) {
  const auto bytes = ReadWholeFile(path);
  // The path goes in front of the reason here, so callers can show the message as it comes.
  if (!bytes) return Failure{FileProblem(path, bytes.Error().Reason)};
  auto document = DecodeDocument(*bytes, DocumentFileKind::Document);
  if (!document) return Failure{FileProblem(path, document.Error().Reason)};
  return document;
}

bool OpenDocumentFromPath(Workspace& workspace, Prompts& prompts, QWidget* parent, const QString& path) {
  auto document = ReadDocumentFile(path);
  if (!document) {
    prompts.Tell(parent, document.Error().Reason);
    return false;
  }
  workspace.Open(std::move(*document), path);
  return true;
}

bool OpenDocumentFromDialog(Workspace& workspace, Prompts& prompts, QWidget* parent,
                            const std::function<void()>& questionPassed) {
  workspace.ForgetSelection();
  if (!ConfirmSave(workspace, prompts, parent)) return false;
  // Runs before the file is chosen, so its effect stands even when the dialog is then cancelled or
  // the file cannot be read.
  if (questionPassed) questionPassed();
  const auto chosen = prompts.OpenFileName(parent, workspace.Path(RememberedPath::Document), kDocumentFilter);
  if (!chosen || chosen->isEmpty()) return false;
  return OpenDocumentFromPath(workspace, prompts, parent, *chosen);
}

}  // namespace tovami
