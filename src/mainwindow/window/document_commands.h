// Moving the whole document between the workspace and a document file (.kvz): opening, saving and the
// question whether to save before the document is replaced or the program ends.
//
// Each command answers whether it went through. Nothing here loses work: a file that cannot be read leaves
// the document, its path and its modified flag as they were; a save that fails leaves the earlier file
// whole and the document modified; a save question answered Yes goes on only once the save succeeded.

#pragma once

#include <QString>

#include <cstdint>
#include <functional>

#include "engine/model/document.h"
#include "formats/result.h"

class QWidget;

namespace tovami {

class Prompts;
class Workspace;

// The file dialogs' filter.
inline constexpr auto kDocumentFilter = "kvz (*.kvz)";

// The version that a save writes into the header: 611 for 6.1.1.
std::int16_t WriterVersion();

enum class SaveMode {
  Overwrite,  // to the remembered path, or through the dialog when there is none (上書き保存)
  AskName,    // always through the dialog, preset with the remembered path (名前をつけて保存)
};

// Saves the document. Asks first when some of its characters cannot be stored (No keeps the file as it
// was). False when the dialog or the question was cancelled or the file could not be written; the user
// has then been told why.
bool SaveDocument(Workspace& workspace, Prompts& prompts, QWidget* parent, SaveMode mode);

// When the document is modified, asks "現在編集中の連絡網を保存しますか?"; Yes saves through the dialog.
// True when the caller may go on and replace or drop the document: nothing to save, No, or a save that
// went through.
bool ConfirmSave(Workspace& workspace, Prompts& prompts, QWidget* parent);

// The document in the file at `path`; a missing or damaged file fails with the message that names it and
// gives the reason.
Result<Document> ReadDocumentFile(const QString& path);

// Reads `path` and makes it the document. A missing or damaged file is named in a message with the reason
// and changes nothing.
bool OpenDocumentFromPath(Workspace& workspace, Prompts& prompts, QWidget* parent, const QString& path);

// The save question, then the open dialog preset with the remembered path, then the open.
// `questionPassed` runs once the question let the open go on, before the dialog shows.
bool OpenDocumentFromDialog(Workspace& workspace, Prompts& prompts, QWidget* parent,
                            const std::function<void()>& questionPassed = {});

}  // namespace tovami
