#include "app/termination.h"

#include <fcntl.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QFile>

#include <array>
#include <cerrno>
#include <csignal>
#include <cstring>

namespace tovami {
namespace {

constexpr std::array kSignals{SIGTERM, SIGHUP, SIGINT};

// What the handler reads. A name is written whole before the count takes it in, and the handler reads
// only the names counted.
std::array<std::array<char, 4096>, 8> filesToRemove{};
volatile std::sig_atomic_t filesCounted = 0;
// The handler writes the signal's number into the one end; the event loop reads it from the other.
std::array<int, 2> signalPipe{-1, -1};

// Only async-signal-safe calls: unlink and write.
void OnSignal(int signal) {
  const int savedErrno = errno;
  for (int file = 0; file < filesCounted; ++file) ::unlink(filesToRemove[static_cast<size_t>(file)].data());
  const auto number = static_cast<unsigned char>(signal);
  [[maybe_unused]] const ssize_t written = ::write(signalPipe[1], &number, 1);
  errno = savedErrno;
}

}  // namespace

TerminationSignals::TerminationSignals() {
  filesCounted = 0;
  if (::pipe2(signalPipe.data(), O_CLOEXEC | O_NONBLOCK) != 0) signalPipe = {-1, -1};
  struct sigaction action {};
  action.sa_handler = OnSignal;
  sigemptyset(&action.sa_mask);
  for (const int signal : kSignals) sigaddset(&action.sa_mask, signal);
  // Once handled, a signal has its default action again: a second one ends the process at once.
  action.sa_flags = SA_RESTART | SA_RESETHAND;
  for (const int signal : kSignals) sigaction(signal, &action, nullptr);
}

TerminationSignals::~TerminationSignals() {
  for (const int signal : kSignals) std::signal(signal, SIG_DFL);
  delete notifier_;
  for (int& end : signalPipe) {
    if (end >= 0) ::close(end);
    end = -1;
  }
  filesCounted = 0;
}

void TerminationSignals::RemoveAtSignal(const QString& file) {
  const QByteArray name = QFile::encodeName(file);
  const auto counted = static_cast<size_t>(filesCounted);
  if (name.isEmpty() || counted == filesToRemove.size() ||
      static_cast<size_t>(name.size()) >= filesToRemove[counted].size())
    return;
  std::memcpy(filesToRemove[counted].data(), name.constData(), static_cast<size_t>(name.size()) + 1);
  filesCounted = static_cast<std::sig_atomic_t>(counted + 1);
}

void TerminationSignals::Listen() {
  if (signalPipe[0] < 0) return;
  notifier_ = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, QCoreApplication::instance());
  QObject::connect(notifier_, &QSocketNotifier::activated, [] {
    unsigned char number = 0;
    if (::read(signalPipe[0], &number, 1) == 1) QCoreApplication::exit(128 + number);
  });
}

}  // namespace tovami
