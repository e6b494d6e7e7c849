#include "mainwindow/gestures/sheet_gestures.h"

#include <QCoreApplication>
#include <QKeyEvent>

#include "engine/model/workspace.h"
#include "engine/sheet/hit_test.h"
#include "mainwindow/gestures/gesture.h"
#include "mainwindow/gestures/group_gestures.h"
#include "mainwindow/gestures/handle_gestures.h"
#include "mainwindow/gestures/move_gestures.h"
#include "ui/sheet_view.h"

namespace tovami {
namespace {

constexpr float kShrink = 0.9F;
constexpr float kEnlarge = 1.1F;

const char* const kPictureHint = "画像の 拡大/縮小 は「ALTｷｰ」を押しながら 右/左 ボタンクリック";

}  // namespace

// Some styles open the menu bar when ALT is pressed and released with nothing in between that they see.
// After an ALT gesture the release of ALT is eaten here, before any menu bar sees it.
class AltReleaseEater : public QObject {
 public:
  using QObject::QObject;
  void Arm() {
    if (armed_) return;
    armed_ = true;
    QCoreApplication::instance()->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* /*watched*/, QEvent* event) override {
    if (event->type() != QEvent::KeyRelease && event->type() != QEvent::KeyPress) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() != Qt::Key_Alt && key->key() != Qt::Key_AltGr && key->key() != Qt::Key_Meta) return false;
    if (event->type() == QEvent::KeyRelease) {
      armed_ = false;
      QCoreApplication::instance()->removeEventFilter(this);
    }
    return true;
  }

 private:
  bool armed_ = false;
};

SheetGestures::SheetGestures(Workspace& workspace, SheetView& view)
    : QObject(&view), workspace_(workspace), view_(view), altEater_(new AltReleaseEater(this)) {
  view_.SetInput(this);
}

SheetGestures::~SheetGestures() { view_.SetInput(nullptr); }

void SheetGestures::EatAltRelease() { altEater_->Arm(); }

void SheetGestures::Press(const SheetPointer& pointer) {
  // A press while a gesture runs (a second button) changes nothing; its release ends the gesture.
  if (gesture_) return;
  marksStay_ = false;
  const bool alt = pointer.Modifiers == Qt::AltModifier;
  if (alt) EatAltRelease();

  // The handles lie over the sheet and take their own presses.
  if (const auto handle = view_.HandleAt({pointer.X, pointer.Y})) {
    if (pointer.Button == Qt::LeftButton && pointer.Modifiers == Qt::NoModifier)
      gesture_ = std::make_unique<HandleDrag>(workspace_, view_, *handle);
    marksStay_ = true;
    return;
  }

  Q_EMIT view_.Pressed();
  if (PressGroup(pointer)) return;
  view_.HideSelectionMarks();
  SelectAt(pointer, alt);
  Q_EMIT view_.SelectionChanged();
  if (pointer.Button == Qt::LeftButton) PressLeft(pointer, alt);
  if (pointer.Button == Qt::RightButton) PressRight(pointer, alt);
}

bool SheetGestures::PressGroup(const SheetPointer& pointer) {
  const auto& band = view_.Marks().Band;
  if (!band) return false;
  const bool inside = pointer.X >= band->Left && pointer.X <= band->Right() && pointer.Y >= band->Top &&
                      pointer.Y <= band->Bottom();
  if (!inside) {
    // Only the shown group ends; its members stay listed for a later paste.
    view_.Marks().Band.reset();
    view_.HideSelectionMarks();
    return true;
  }
  Selection& selected = workspace_.Selected;
  selected.GrabX = pointer.X - band->Left;
  selected.GrabY = pointer.Y - band->Top;
  selected.PressX = pointer.X;
  selected.PressY = pointer.Y;
  if (pointer.Button == Qt::LeftButton) {
    // The group's own selection: the tool windows beside the sheet stay as they are.
    workspace_.SelectQuietly(SelectionKind::Group, 0, selected.Cell);
    gesture_ = std::make_unique<GroupDrag>(workspace_, view_);
  } else {
    ShowMenu(PopupMenu::Group, pointer.Global);
  }
  return true;
}

void SheetGestures::SelectAt(const SheetPointer& pointer, bool alt) {
  Selection& selected = workspace_.Selected;
  const auto hit = HitTestObjects(workspace_.Current(), pointer.X, pointer.Y);
  selected.GrabX = hit ? hit->GrabX : 0;
  selected.GrabY = hit ? hit->GrabY : 0;
  selected.PressX = pointer.X;
  selected.PressY = pointer.Y;
  // One new selection per press: a box window open beside the sheet follows a box pressed outside its cells,
  // stays as it is for a cell about to be edited, and is not closed by an empty selection on the way.
  if (!hit) {
    workspace_.Select(SelectionKind::None, 0, selected.Cell);
    return;
  }
  const bool editsCell = pointer.Button == Qt::RightButton || (pointer.Button == Qt::LeftButton && !alt);
  if (hit->Kind == SelectionKind::Box && editsCell) {
    if (const int cell = HitTestCells(workspace_.Current(), hit->Index, pointer.X, pointer.Y)) {
      workspace_.Select(SelectionKind::Cell, hit->Index, cell);
      return;
    }
  }
  // A box pressed with ALT is the source of a swap: the box windows keep what they show.
  const bool swaps = alt && pointer.Button == Qt::LeftButton;
  workspace_.Select(hit->Kind, hit->Index, hit->Kind == SelectionKind::Comment ? hit->Cell : selected.Cell,
                    !swaps);
  SheetMarks& marks = view_.Marks();
  marks.Shown = hit->Shown;
  if (hit->BoxHandles) marks.HandlesOn = hit->Shown;
  if (hit->Line) {
    marks.Line = hit->Line;
    marks.EditLineShown = true;
    marks.LineHandles = true;
  }
  view_.UpdateMarks();
}

void SheetGestures::ShowCell(int box, int cell) {
  const TextRecord& record = workspace_.Current().Boxes(box).Cell(cell);
  view_.HideSelectionMarks();
  view_.Marks().Shown = Outline{record.Left, record.Top, record.Width, record.Height};
  view_.UpdateMarks();
  Q_EMIT view_.CellEditRequested(box, cell);
}

void SheetGestures::ShowMenu(PopupMenu menu, QPoint at) {
  marksStay_ = true;
  Q_EMIT view_.PopupRequested(menu, at);
}

void SheetGestures::PressLeft(const SheetPointer& pointer, bool alt) {
  const Selection& selected = workspace_.Selected;
  switch (selected.Kind) {
    case SelectionKind::Picture:
      Q_EMIT view_.Hint(kPictureHint);
      if (alt)
        Q_EMIT view_.PictureScaleRequested(selected.Index, kShrink);
      else
        gesture_ = std::make_unique<OutlineMove>(workspace_, view_);
      break;
    case SelectionKind::Cell:
      ShowCell(selected.Index, selected.Cell);
      break;
    case SelectionKind::Box:
      if (alt)
        gesture_ = std::make_unique<BoxSwap>(workspace_, view_);
      else
        gesture_ = std::make_unique<OutlineMove>(workspace_, view_);
      break;
    case SelectionKind::Frame:
    case SelectionKind::Comment:
      gesture_ = std::make_unique<OutlineMove>(workspace_, view_);
      break;
    case SelectionKind::Line:
      gesture_ = std::make_unique<LineMove>(workspace_, view_);
      break;
    default:
      gesture_ = std::make_unique<RubberBand>(workspace_, view_, pointer.X, pointer.Y);
      break;
  }
}

void SheetGestures::PressRight(const SheetPointer& pointer, bool alt) {
  const Selection& selected = workspace_.Selected;
  switch (selected.Kind) {
    case SelectionKind::Line:
      ShowMenu(PopupMenu::Line, pointer.Global);
      break;
    case SelectionKind::Cell:
      ShowCell(selected.Index, selected.Cell);
      ShowMenu(PopupMenu::Text, pointer.Global);
      break;
    case SelectionKind::Box:
      ShowMenu(PopupMenu::Box, pointer.Global);
      break;
    case SelectionKind::Comment:
      // A comment copied earlier gives way to the one pressed, so that the next paste duplicates this one;
      // a box copied last, or nothing copied, leaves the paste to the clipboard's text.
      if (selected.CopyKind == SelectionKind::Comment)
        workspace_.SetCopySource(SelectionKind::Comment, selected.Index);
      ShowMenu(PopupMenu::Comment, pointer.Global);
      break;
    case SelectionKind::Picture:
      if (alt)
        Q_EMIT view_.PictureScaleRequested(selected.Index, kEnlarge);
      else
        ShowMenu(PopupMenu::Picture, pointer.Global);
      break;
    case SelectionKind::Frame:
      break;
    default:
      ShowMenu(PopupMenu::Paper, pointer.Global);
      break;
  }
}

void SheetGestures::Move(const SheetPointer& pointer) {
  if (gesture_) gesture_->Move(pointer);
}

void SheetGestures::Release(const SheetPointer& pointer) {
  if (!gesture_) {
    // A release that ends no gesture (a click on a cell, an ALT click on a picture, a right click on the
    // frame, a middle click) hides the marks; those of a press that opened a menu stay for its commands,
    // and a handle takes its own clicks. The group rectangle stays.
    if (!marksStay_) view_.HideSelectionMarks();
    return;
  }
  std::unique_ptr<Gesture> gesture = std::move(gesture_);
  gesture->Release(pointer);
}

}  // namespace tovami
