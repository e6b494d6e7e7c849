// What a run starts with: the first document, the hint that greets the user, the name of the work database
// and the document named on the command line.

#pragma once

#include <QString>
#include <QStringList>

#include <optional>

#include "engine/model/document.h"
#include "mainwindow/window/printer_paper.h"

namespace tovami {

// An empty document on `paper` (A4 upright without a printer) at 100 %, with the settings a first
// generation starts from.
Document StartDocument(const std::optional<PrinterPaper>& paper);

// "まずは「詳細設定」から。　　用紙サイズ：" and the name of the header's paper ("" for a code the paper
// table lacks).
QString StartHint(const DocumentHeader& header);

// A fresh name in `folder` for the work database: a "qmx" temporary name whose ".tmp" ending becomes
// ".mdb". No file of that name is left behind. Empty when the folder takes no file.
QString NewWorkDatabasePath(const QString& folder);

// The document path that the command line names: every argument joined by a blank, without double quotes.
// Empty for an empty command line.
QString CommandLinePath(const QStringList& arguments);

}  // namespace tovami
