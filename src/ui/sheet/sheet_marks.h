// The marks that the sheet lays over its drawing: they move without the document being drawn again.

#pragma once

#include <QSizeF>

#include <optional>
#include <vector>

#include "engine/sheet/sheet_geometry.h"

namespace tovami {

// All positions are twips of the paper.
struct SheetMarks {
  std::optional<Outline> Shown;       // the selection outline over a box, cell, picture, comment or the frame
  std::optional<EditLine> Line;       // where the line handles sit
  bool EditLineShown = false;         // the edit line drawn over the line
  std::optional<Outline> HandlesOn;   // the rectangle whose eight resize handles are shown
  bool LineHandles = false;           // the two end handles on the edit line
  std::optional<Outline> Band;        // the rubber band, then the group rectangle
  std::vector<Outline> Members;       // one outline per group member
  std::optional<Outline> Carried;     // a handle being carried to its drop point
  std::optional<QSizeF> PrinterPage;  // the printer's page from the paper's top-left corner
  // The zoom at which the printer's page was last shown: its outline over the grey viewport keeps that
  // size, and its place at the viewport's top-left corner, whatever the zoom and the scrolling after.
  float PrinterPageZoom = 1;
};

// A handle under the pointer: a line end (1 or 2) or a resize handle (1 to 8).
struct HandleHit {
  bool LineEnd = false;
  int Number = 0;
  Outline Place;  // where the handle lies
};

}  // namespace tovami
