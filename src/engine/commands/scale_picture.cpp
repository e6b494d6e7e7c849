/*
 * Resizes the selected picture from its native size, with the undo snapshot taken before the new
 * size is judged.
 */
#include "engine/commands/scale_picture.h"

#include "engine/commands/insert.h"
#include "engine/model/workspace.h"

namespace tovami {

bool ScalePicture(Workspace& workspace, float factor) {
  const Selection& selected = workspace.Selected;
  const Document& current = workspace.Current();
  if (selected.Kind != SelectionKind::Picture || !current.Pictures.Contains(selected.Index)) return false;
  const int number = selected.Index;
  const PictureRecord& picture = current.Pictures(number);
  if (picture.Image.isNull()) return false;

  workspace.TakeUndoSnapshot("画像拡大");
  const QSizeF native = NativePictureSize(picture.Image);
  // Based on the native size, not the present one: 1000 twips at 0.81, two shrinking steps, gives
  // 810.
  const float width = static_cast<float>(native.width()) * factor;
  const float height = static_cast<float>(native.height()) * factor;
  const Frame frame = DrawingFrame(current.Header);
  if (width < 10 || height < 10 || width > frame.Width || height > frame.Height) return false;

  // The snapshot above already holds the old size, so no second undo step is taken.
  workspace.ChangeWithoutUndo([&](Document& document) {
    PictureRecord& scaled = document.Pictures(number);
    scaled.Width = width;
    scaled.Height = height;
    scaled.Scale = factor;
  });
  return true;
}

}  // namespace tovami
