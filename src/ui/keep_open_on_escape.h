// Esc closes no tool window that takes typing: what the user typed stays until the window is closed by its
// close box or its own buttons. An editor inside it that answers Esc, such as a table cell's, still takes it
// first.

#pragma once

class QDialog;

namespace tovami {

void KeepOpenOnEscape(QDialog& dialog);

}  // namespace tovami
