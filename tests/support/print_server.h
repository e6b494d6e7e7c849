// What the tests that print to the private print server of scripts/private-cups share.

#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QTimer>

#include <functional>

namespace tovami {

// The jobs that the server's queues have passed on so far.
inline int JobsDone() {
  return static_cast<int>(QDir(qEnvironmentVariable("CUPS_JOBS")).entryList({"*.txt"}, QDir::Files).size());
}

// Runs `act` on the modal dialog that the next exec() shows.
inline void OnNextDialog(const std::function<void(QDialog&)>& act) {
  QTimer::singleShot(0, [act] {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (dialog == nullptr) {
      ADD_FAILURE() << "No dialog was shown";
      return;
    }
    act(*dialog);
  });
}

}  // namespace tovami
