#include "engine/boxes/box_order.h"

#include <algorithm>
#include <cmath>
#include <tuple>

namespace tovami {
namespace {

struct OrderKey {
  double Row = 0;
  double Place = 0;
  int Box = 0;
};

// A box's extent less 5 twips measures its position. A box too thin for that is measured in single twips,
// so that its key stays finite and keeps its direction instead of turning over or blowing up; it then
// follows the boxes of ordinary size. An unreadable position counts as the paper's edge.
constexpr float kExtentAllowance = 5;
constexpr float kSmallestUnit = 1;

double Key(float position, float extent) {
  float unit = extent - kExtentAllowance;
  if (!(unit >= kSmallestUnit)) unit = kSmallestUnit;
  const float quotient = position / unit;
  if (std::isnan(quotient)) return 0;
  return std::round(double{quotient});  // halves away from zero; infinities stay ordered at the ends
}

OrderKey KeyOf(const Document& document, int number) {
  const BoxRecord& box = document.Boxes(number);
  if (document.Header.VerticalLayout) return {Key(box.Top, box.Height), Key(box.Left, box.Width), number};
  // Across the paper the rows stand side by side; the divisors stay as they are.
  return {Key(box.Left, box.Height), Key(box.Top, box.Width), number};
}

std::vector<OrderKey> SortedKeys(const Document& document) {
  std::vector<OrderKey> keys;
  for (int number = 1; number <= document.Boxes.Count(); ++number) keys.push_back(KeyOf(document, number));
  // Box 1 heads the network, so it stays first wherever it has been dragged.
  if (!keys.empty()) {
    std::stable_sort(keys.begin() + 1, keys.end(), [](const OrderKey& a, const OrderKey& b) {
      return std::tie(a.Row, a.Place, a.Box) < std::tie(b.Row, b.Place, b.Box);
    });
  }
  return keys;
}

}  // namespace

std::vector<int> SortBoxesByPosition(const Document& document) {
  std::vector<int> order;
  for (const OrderKey& key : SortedKeys(document)) order.push_back(key.Box);
  return order;
}

void NumberBoxRowsAndColumns(Document& document) {
  int row = 0;
  int position = 0;
  const OrderKey* previous = nullptr;
  const std::vector<OrderKey> keys = SortedKeys(document);
  for (const OrderKey& key : keys) {
    if (previous == nullptr || key.Row != previous->Row) {
      ++row;
      position = 0;
    }
    BoxRecord& box = document.Boxes(key.Box);
    box.Row = static_cast<std::int16_t>(row);
    box.PositionInRow = static_cast<std::int16_t>(++position);
    previous = &key;
  }
}

}  // namespace tovami
