/*
 * Runs the reader program once per call and returns its standard output, or the kind of trouble
 * that prevented it. Control goes from starting the process, through feeding its input, to a loop
 * that drains output until it exits or runs out of time. Only then is the exit status judged.
 */
#include "formats/reader_program.h"

#include <sys/resource.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>

namespace tovami {

QString ReaderProgramPath() { return QDir(QCoreApplication::applicationDirPath()).filePath("tovami-reader"); }

std::variant<QByteArray, ReaderFailure> RunReaderProgram(const QStringList& arguments,
                                                         const QByteArray& input,
                                                         const ReaderLimits& limits) {
  QProcess reader;
  const qint64 memory = limits.MemoryLimitBytes;
  // Runs in the child before the reader program is loaded, so the limit binds the reader and not
  // this program.
  reader.setChildProcessModifier([memory] {
#ifndef TOVAMI_READER_WITHOUT_MEMORY_LIMIT
    const rlimit limit{static_cast<rlim_t>(memory), static_cast<rlim_t>(memory)};
    setrlimit(RLIMIT_AS, &limit);
#else
    Q_UNUSED(memory);
#endif
  });
  if (input.isEmpty()) reader.setStandardInputFile(QProcess::nullDevice());
  // The libraries' warnings go where the program's own go, never into a message.
  reader.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  reader.start(limits.Program.isEmpty() ? ReaderProgramPath() : limits.Program, arguments);
  if (!reader.waitForStarted(limits.TimeLimitMs)) return ReaderFailure{ReaderTrouble::NotStarted, {}};
  // Starting has its own wait, so with a limit of 10000 ms a call may take nearly twice that.
  QElapsedTimer clock;
  clock.start();
  if (!input.isEmpty()) {
    reader.write(input);
    // Gives the reader the end of its input once the bytes are written.
    reader.closeWriteChannel();
  }
  QByteArray output;
  while (reader.state() != QProcess::NotRunning) {
    const qint64 left = limits.TimeLimitMs - clock.elapsed();
    if (left <= 0) {
      reader.kill();
      reader.waitForFinished(1000);
      return ReaderFailure{ReaderTrouble::TooSlow, {}};
    }
    // Waits at most 100 ms at a time, so that output is collected and the deadline checked while
    // the reader still runs.
    reader.waitForFinished(static_cast<int>(qMin<qint64>(left, 100)));
    output += reader.readAllStandardOutput();
  }
  output += reader.readAllStandardOutput();
  if (reader.exitStatus() != QProcess::NormalExit) return ReaderFailure{ReaderTrouble::Crashed, {}};
  // On a refusal the standard output holds the reason instead of a result.
  if (reader.exitCode() != 0)
    return ReaderFailure{ReaderTrouble::Refused, QString::fromUtf8(output).trimmed()};
  return output;
}

}  // namespace tovami
