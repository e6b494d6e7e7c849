// Zooming the selected picture in steps against its native size.

#pragma once

namespace tovami {

class Workspace;

// The factors of one step: an ALT press with the left button shrinks, with the right button enlarges.
inline constexpr float kPictureShrinkStep = 0.9F;
inline constexpr float kPictureEnlargeStep = 1.1F;

// Sets the selected picture's size to `factor` times its native size, keeping its top-left corner, and
// its scale to `factor`. The undo step "画像拡大" is taken first, also when the size is refused: a size below
// 10 twips or beyond the drawing frame leaves the picture as it was and returns false. Repeated steps
// multiply, since the caller passes the picture's scale times the step. False without an undo step when no
// picture is selected.
bool ScalePicture(Workspace& workspace, float factor);

}  // namespace tovami
