// Shift-JIS as Windows writes it (code page 932), the encoding of documents and of exported text files.

#pragma once

#include <QByteArray>
#include <QStringList>

namespace tovami {

// A character that Shift-JIS lacks becomes "?". Ask CharactersLackingInShiftJis first.
QByteArray EncodeShiftJis(QStringView text);

// A byte that is not Shift-JIS becomes U+FFFD.
QString DecodeShiftJis(QByteArrayView bytes);

// Each such character once, in the order of first appearance.
QStringList CharactersLackingInShiftJis(QStringView text);

// A text file: UTF-16 where it begins with that byte-order mark; UTF-8, with or without a byte-order mark,
// where the bytes are valid as that; else Shift-JIS.
QString DecodeUtf8OrShiftJis(QByteArrayView bytes);

}  // namespace tovami
