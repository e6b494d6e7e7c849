// Registered patterns for the tests, made the way a user makes them: a standard entry shown in the
// miniature box, captured and registered.

#pragma once

#include <gtest/gtest.h>

#include "engine/boxes/partition_editor.h"

namespace tovami {

// The list index of standard entry `rows` x `columns` in a list with `registered` patterns before it.
inline int StandardEntryIndex(int registered, int rows, int columns) {
  return registered + (rows - 1) * 2 + (columns - 1);
}

// Shows standard entry `rows` x `columns` in a fresh editor.
inline PartitionEditor ShowStandard(DocumentHeader& header, const PatternRegistry& registry, int rows,
                                    int columns) {
  PartitionEditor editor;
  FillPatternList(editor, header);
  EXPECT_TRUE(ApplyPattern(editor, header, registry, StandardEntryIndex(header.PatternCount, rows, columns)));
  return editor;
}

// Registers the standard layout `rows` x `columns` and returns its pattern number.
inline int RegisterStandard(DocumentHeader& header, PatternRegistry& registry, int rows, int columns) {
  const PartitionEditor editor = ShowStandard(header, registry, rows, columns);
  const Result<int> pattern = FindOrRegisterPattern(header, registry, CaptureCellLayout(editor));
  EXPECT_TRUE(pattern) << pattern.Error().Reason.toStdString();
  return pattern ? *pattern : 0;
}

}  // namespace tovami
