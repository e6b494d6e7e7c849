// Sizing the texts of all item cells so that each fits its cell, and giving the cells that stand at the same
// place of their boxes one size, so that all names, and likewise all telephone numbers, print alike.
//
// A place is a cell's row and its position within the row in its box's pattern, so boxes of different
// patterns are compared place by place. Rows 1 to 4 and positions 1 to 2 cover every pattern that the
// partition editor makes; a cell at any other place keeps its size.

#pragma once

namespace tovami {

class Workspace;

// Every cell of every box takes the smallest fitted size of its place. One undo step,
// "文字サイズの最適化"; texts, faces, styles and the layout of the cells stay. The name list's column count
// becomes one more than the largest cell count of the registered patterns.
void OptimiseFontSizes(Workspace& workspace);

}  // namespace tovami
