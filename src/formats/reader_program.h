// The helper program tovami-reader, which draws metafiles and reads Access and Excel rosters in a process of
// its own, so that a damaged file costs a message and never the open document.

#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <variant>

#include "formats/result.h"

namespace tovami {

// How long the reader may take and how much memory it may use.
struct ReaderLimits {
  QString Program;  // empty: tovami-reader beside the running program
  int TimeLimitMs = 10000;
  qint64 MemoryLimitBytes = qint64{1} << 30;
};

// The reader program beside the running program.
QString ReaderProgramPath();

// Why a run of the reader gave no output.
enum class ReaderTrouble { NotStarted, TooSlow, Crashed, Refused };

struct ReaderFailure {
  ReaderTrouble Trouble;
  QString Reason;  // what the reader said of a refusal, on its standard output; may be empty
};

// What the reader writes on its standard output for `arguments` with `input` on its standard input, read as
// it comes so that a large output never fills the pipe and stalls it; started without a shell, stopped at
// the time limit.
std::variant<QByteArray, ReaderFailure> RunReaderProgram(const QStringList& arguments,
                                                         const QByteArray& input, const ReaderLimits& limits);

}  // namespace tovami
