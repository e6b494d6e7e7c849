// A workspace holding a sample network, and scripted answers, for the box windows' tests.

#pragma once

// Pointer events go through the window, as the user's do: to the widget under the pointer, or to the one
// that a press grabbed it for.
#define QTEST_QPA_MOUSE_HANDLING

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include "engine/file/document_file.h"
#include "engine/model/workspace.h"
#include "support/samples.h"
#include "support/scripted_prompts.h"

namespace tovami {

class BoxWindowTest : public testing::Test {
 protected:
  // The class network: 25 boxes of two stacked cells, all of pattern 1.
  void SetUp() override {
    Result<tovami::Document> document =
        DecodeDocument(FileBytes(SamplePath("documents/class-25.kvz")), DocumentFileKind::Document);
    ASSERT_TRUE(document) << document.Error().Reason.toStdString();
    workspace.Open(std::move(*document), "class-25.kvz");
    ASSERT_EQ(Current().Boxes.Count(), 25);
    ASSERT_EQ(Current().Header.PatternCount, 1);
  }

  const tovami::Document& Current() const { return workspace.Current(); }
  const BoxRecord& Box(int number) const { return Current().Boxes(number); }

  // Selects as a press on the sheet does, and lets the windows follow where it settles.
  void Select(SelectionKind kind, int index, int cell = 0) {
    workspace.Select(kind, index, cell);
    QCoreApplication::processEvents();
  }
  void SelectBox(int number) { Select(SelectionKind::Box, number); }
  // A press on box `number`: it lets go of the selection first, then takes the box.
  void PressBox(int number) {
    workspace.Select(SelectionKind::None, 0);
    Select(SelectionKind::Box, number);
  }

  // Shows `window` as the user would meet it, so that the pointer reaches its controls.
  static void ShowWindow(QWidget& window) {
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  }

  template <typename T>
  static T* Child(const QWidget& window, const QString& name) {
    T* child = window.findChild<T*>(name);
    EXPECT_NE(child, nullptr) << name.toStdString();
    return child;
  }

  QTemporaryDir folder;
  Workspace workspace{folder.path()};
  ScriptedPrompts prompts;
};

}  // namespace tovami
