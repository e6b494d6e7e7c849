// The end of the program by a signal: a logout's or a kill's SIGTERM, a closed terminal's SIGHUP, Ctrl+C's
// SIGINT. Without a handler each ends the process at once and leaves the temporary files behind, the undo
// slots and the work database, which hold people's names and numbers.

#pragma once

#include <QPointer>
#include <QSocketNotifier>
#include <QString>

namespace tovami {

class TerminationSignals {
 public:
  // From now on the first of the three signals removes the files named to RemoveAtSignal at once, in the
  // handler, so that they go even while the event loop is busy; then it ends the event loops with the exit
  // code 128 + the signal, once Listen has been called and a loop runs, and the program ends as after a
  // normal close, without the save question that no one could answer. A second signal ends the process at
  // once. One object at a time; made before the files, so that no signal finds them unguarded.
  TerminationSignals();
  // Gives the three signals their default action again.
  ~TerminationSignals();
  TerminationSignals(const TerminationSignals&) = delete;
  TerminationSignals& operator=(const TerminationSignals&) = delete;

  // Up to eight files; an empty name is passed over.
  void RemoveAtSignal(const QString& file);
  // Once the application exists: a signal that came before then ends the first loop that runs.
  void Listen();

 private:
  QPointer<QSocketNotifier> notifier_;  // the application's, which may go first
};

}  // namespace tovami
