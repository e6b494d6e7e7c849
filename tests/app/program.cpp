/*
 * Builds the whole program around a writable copy of a sample document, lets tests trigger its
 * commands by name, and closes its windows again. The constructor waits for the main window to be
 * exposed before it opens the copy. The two free functions at the end tell how one window stands
 * to another.
 */
#include "app/program.h"

#include <QFile>
#include <QTest>
#include <QWindow>

#include "support/samples.h"

namespace tovami {

Program::Program() {
  Work.WorkDatabasePath = Folder.filePath("work.mdb");
  const QString document = Folder.filePath("class-25.kvz");
  QFile::copy(SamplePath("documents/class-25.kvz"), document);
  // QFile::copy carries the permissions over, so a read-only sample would give a copy that cannot
  // be saved.
  QFile::setPermissions(document, QFile::ReadOwner | QFile::WriteOwner);
  Window.resize(1000, 700);
  Window.show();
  EXPECT_TRUE(QTest::qWaitForWindowExposed(&Window));
  EXPECT_TRUE(Window.OpenFromPath(document));
}

Program::~Program() {
  // The tool windows go before the workspace that they hold.
  for (QWidget* widget : QApplication::topLevelWidgets())
    if (widget != &Window && widget->isVisible()) widget->close();
  // Events posted by the closing run here, while Window and Work still exist; members are
  // destroyed only after this body.
  QApplication::processEvents();
}

void Program::Trigger(const QString& name) {
  QAction* action = Window.Action(name);
  ASSERT_NE(action, nullptr) << name.toStdString();
  ASSERT_TRUE(action->isEnabled()) << name.toStdString();
  action->trigger();
}

void Program::WriteRoster(const QString& fileName) const {
  QFile file(Folder.filePath(fileName));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(
      "氏名,電話番号,性別,学年\n"
      "青空 一郎,000-000-0101,男,1\n"
      "石橋 花子,000-000-0102,女,3\n"
      "海野 健太,000-000-0103,男,2\n"
      "江藤 三郎,000-000-0104,男,3\n");
}

bool BecomesActive(QWidget& window) {
  return QTest::qWaitFor([&window] { return QApplication::activeWindow() == &window; }, 2000);
}

bool StaysAbove(const QWidget& window, const QWidget& owner) {
  // A window handle is null until Qt has made the native window.
  if (!window.isWindow() || window.windowHandle() == nullptr || owner.windowHandle() == nullptr) return false;
  const Qt::WindowType type = window.windowType();
  const bool toldToTheManager = type == Qt::Dialog || type == Qt::Tool || type == Qt::Sheet;
  return toldToTheManager && window.windowHandle()->transientParent() == owner.windowHandle();
}

}  // namespace tovami
