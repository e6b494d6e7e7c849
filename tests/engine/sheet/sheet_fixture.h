#pragma once

#include "engine/model/document.h"

namespace tovami {

// A document with pattern 1 of two stacked cells, and helpers that add records in use.
inline Document PatternDocument() {
  Document document;
  document.Header.PatternCount = 1;
  document.Header.ItemCount[1] = 2;
  return document;
}

inline int AddBox(Document& document, float left, float top, float width, float height) {
  BoxRecord box;
  box.Kind = "B";
  box.InUse = true;
  box.Pattern = 1;
  box.Left = left;
  box.Top = top;
  box.Width = width;
  box.Height = height;
  for (int item = 1; item <= kCellsPerBox; ++item) {
    TextRecord& cell = box.Cell(item);
    cell.Kind = "T";
    cell.InUse = item <= 2;
    cell.ItemNo = static_cast<std::int16_t>(item);
    cell.Left = left + 10;
    cell.Width = width - 20;
    cell.Height = height / 2 - 10;
    cell.Top = item == 1 ? top + 5 : top + height / 2 + 5;
  }
  return document.Boxes.Add(box);
}

inline int AddLine(Document& document, float x1, float y1, float x2, float y2) {
  LineRecord line;
  line.Kind = "L";
  line.InUse = true;
  line.X1 = x1;
  line.Y1 = y1;
  line.X2 = x2;
  line.Y2 = y2;
  return document.Lines.Add(line);
}

inline int AddComment(Document& document, float left, float top, float width, float height) {
  TextRecord comment;
  comment.Kind = "C";
  comment.InUse = true;
  comment.Left = left;
  comment.Top = top;
  comment.Width = width;
  comment.Height = height;
  const int number = document.Comments.Add(comment);
  document.Comments(number).Index = static_cast<std::int16_t>(number);
  return number;
}

inline int AddPicture(Document& document, float left, float top, float width, float height) {
  PictureRecord picture;
  picture.Kind = "P";
  picture.InUse = true;
  picture.Left = left;
  picture.Top = top;
  picture.Width = width;
  picture.Height = height;
  return document.Pictures.Add(picture);
}

// The sheet that the tests of mouse gestures use. At 100 % a pixel of the sheet is 15 twips: box 1 spans
// pixels (100, 100) to (200, 160), box 2 (300, 100) to (400, 160), their cells leaving a rim of 10 twips at
// the sides; a line runs from (100, 400) up to (200, 300), and a picture spans (400, 400) to (500, 500).
inline Document GestureDocument() {
  Document document = PatternDocument();
  AddBox(document, 1500, 1500, 1500, 900);
  AddBox(document, 4500, 1500, 1500, 900);
  AddLine(document, 1500, 6000, 3000, 4500);
  AddPicture(document, 6000, 6000, 1500, 1500);
  return document;
}

}  // namespace tovami
