// The partition patterns that many fixtures start from, written as a new network has them.

#pragma once

#include "engine/model/document.h"

namespace tovami {

// Pattern 1 of a new network: two cells stacked in the reference box of 2535 x 1575 twips. Only the
// reference box and the cells are written; the pattern count, rows and columns stay the caller's.
inline void SetTwoStackedCells(DocumentHeader& header) {
  header.BaseBoxSize = {2535, 1575};
  header.ItemCount[1] = 2;
  header.ItemLeft[1] = {0, 40, 40};
  header.ItemTop[1] = {0, 40, 807.5F};
  header.ItemWidth[1] = {0, 2455, 2455};
  header.ItemHeight[1] = {0, 727.5F, 727.5F};
}

// A document without records whose pattern 1 stacks two cells and whose pattern 2 has two rows of two.
inline Document TwoPatternDocument() {
  Document document;
  DocumentHeader& header = document.Header;
  header.PatternCount = 2;
  SetTwoStackedCells(header);
  header.ItemCount[2] = 4;
  header.ItemLeft[2] = {0, 40, 1287.5F, 40, 1287.5F};
  header.ItemTop[2] = {0, 40, 40, 807.5F, 807.5F};
  header.ItemWidth[2] = {0, 1207.5F, 1207.5F, 1207.5F, 1207.5F};
  header.ItemHeight[2] = {0, 727.5F, 727.5F, 727.5F, 727.5F};
  return document;
}

}  // namespace tovami
