// The settings from which 詳細設定 builds a network, and the rules that the dialog applies to them.
//
// The dialog edits a draft: a copy of the document's header in which only the settings it shows change
// (paper, orientation, direction, margins, people and rows). The document itself changes only when the user
// confirms the draft, so that a save, an undo snapshot or another document never meets half-made settings.

#pragma once

#include <QString>

#include <functional>

#include "engine/model/document.h"
#include "formats/result.h"

namespace tovami {

// Maps every object of `document` from the drawing frame `from` onto `to` and rewrites the margins from `to`.
using ReframeFunction = std::function<void(Document& document, const Frame& from, const Frame& to)>;

// Copies the settings that the dialog shows from `from` into `to`, and nothing else of the header.
void CopyNetworkSettings(const DocumentHeader& from, DocumentHeader& to);
bool SameNetworkSettings(const DocumentHeader& a, const DocumentHeader& b);

// Whether confirming `draft` over `current` only moves the drawing frame: the paper code, its orientation or
// a margin differs while the people, rows, per-row counts and direction are the same. No change at all is no
// such change, and neither is a new size of the user's own paper in the same orientation: the network is
// then generated anew.
bool OnlyFrameChanged(const DocumentHeader& current, const DocumentHeader& draft);

// Whether the drawing frame of these settings has an area on their paper.
bool FrameHasArea(const DocumentHeader& header);

// Reads the text typed into the box of margin `margin` (cm) against the paper of `header`: the margin, or
// the message that refuses it. A margin is refused when it is not a number ("数字を入力してください"), below
// 0, beyond half the paper, or when with the other margins it leaves the frame no area
// ("正しい値を入力してください").
Result<float> ReadMargin(const DocumentHeader& header, Margin margin, QStringView text);

// The per-row counts typed as numbers must lie in the ranges that their lists offer: 1 to 20 for rows 1 and
// 2, 0 to 20 for row 3 and the later rows. A field that holds no number keeps its row's count and is not
// checked.
bool RowCountsInListRanges(const std::array<QString, 4>& shownCounts);
inline constexpr int kMaxRowCount = 20;
inline constexpr int kMinPeople = 3;
inline constexpr int kMaxPeople = 150;

// The hint that the main window shows after a network has been generated.
QString GeneratedHint(const DocumentHeader& header);

}  // namespace tovami
