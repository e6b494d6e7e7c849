// Takes the addresses that the program hands to the desktop, so that a test sees them and nothing opens.

#pragma once

#include <QList>
#include <QObject>
#include <QStringList>
#include <QUrl>

namespace tovami {

class OpenedAddresses : public QObject {
  Q_OBJECT

 public:
  // Takes every address of the `schemes` for as long as it lives.
  explicit OpenedAddresses(const QStringList& schemes);
  ~OpenedAddresses() override;

  QList<QUrl> Opened;

 public Q_SLOTS:
  void Open(const QUrl& address);

 private:
  QStringList schemes_;
};

}  // namespace tovami
