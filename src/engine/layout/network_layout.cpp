#include "engine/layout/network_layout.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "formats/numbers.h"

namespace tovami {
namespace {

constexpr int kLargestGridLine = 1000;

template <typename Vector>
decltype(auto) At(Vector& vector, int index) {
  return vector[static_cast<size_t>(index)];
}

// The along-range, in whole twips, in which a box is centred.
struct Slot {
  int Start = 0;
  int Width = 0;
};

// The shape of the network, whatever the frame: the rows that have places, head row first.
struct Tree {
  std::vector<int> Places;
  std::vector<int> FirstNumber;   // the number of each row's first place
  std::vector<int> ColumnsTaken;  // by each row with everything below it

  int Rows() const { return static_cast<int>(Places.size()); }
  int LastNumber() const { return FirstNumber.back() + Places.back() - 1; }
};

Tree PlanTree(const DocumentHeader& header) {
  Tree tree;
  // Every row after the third has R4 places; a row without places is no row.
  const int rows = std::clamp<int>(header.NetworkRows, 0, kLargestGridLine);
  for (int row = 1; row <= rows; ++row) {
    const int places = header.RowColumns[static_cast<size_t>(std::min(row, 4) - 1)];
    if (places > 0) tree.Places.push_back(std::min(places, kLargestGridLine));
  }
  if (tree.Places.empty()) return tree;

  tree.FirstNumber.assign(tree.Places.size(), 1);
  for (int row = 1; row < tree.Rows(); ++row) {
    At(tree.FirstNumber, row) = At(tree.FirstNumber, row - 1) + At(tree.Places, row - 1);
  }
  // The last row takes a column per place, every other row those of its groups and a column of its own for
  // each box without children.
  tree.ColumnsTaken.assign(tree.Places.size(), tree.Places.back());
  for (int row = tree.Rows() - 2; row >= 0; --row) {
    const int childless = std::max(0, At(tree.Places, row) - At(tree.Places, row + 1));
    At(tree.ColumnsTaken, row) = At(tree.ColumnsTaken, row + 1) + childless;
  }
  return tree;
}

// How many places of a row hang under each of the `parents` places of the row above: equal shares, the
// parents nearest the start of the row taking one more. Where the row is narrower than the one above, the
// parents at the end have none.
std::vector<int> ChildCounts(int children, int parents) {
  const int share = children / parents;
  const int rest = children - parents * share;
  std::vector<int> counts(static_cast<size_t>(parents), share);
  for (int parent = 0; parent < rest; ++parent) At(counts, parent) += 1;
  return counts;
}

// A frame with room for boxes, whose far edges a 32-bit float still holds.
bool HasArea(const Frame& frame) {
  return std::isfinite(frame.Left + frame.Width) && std::isfinite(frame.Top + frame.Height) &&
         frame.Width > 0 && frame.Height > 0;
}

// Sizes and positions along a row and across the rows, in 32-bit floats computed from double-precision
// factors.
struct Grid {
  float BoxLength = 0;  // along a row
  float BoxDepth = 0;   // across the rows
  float RowPitch = 0;
  float Gap = 0;              // from the row above to a row
  float HalfGap = 0;          // where a row's buses run
  float LastRowPosition = 0;  // the across position of the last row
  std::vector<Slot> Columns;
};

Grid ComputeGrid(bool vertical, const Frame& frame, int rows, int columns) {
  Grid grid;
  const double along = vertical ? frame.Width : frame.Height;
  const double across = vertical ? frame.Height : frame.Width;
  const auto columnPitch = static_cast<float>(along / columns);
  grid.RowPitch = static_cast<float>(across / rows);
  if (vertical) {
    grid.BoxLength = static_cast<float>(0.8 * columnPitch);
    grid.BoxDepth = static_cast<float>(std::min(0.7 * grid.BoxLength, 0.6 * grid.RowPitch));
  } else {
    grid.BoxDepth = static_cast<float>(0.7 * grid.RowPitch);
    grid.BoxLength = static_cast<float>(std::min(0.7 * grid.BoxDepth, 0.7 * columnPitch));
  }
  grid.Gap = grid.RowPitch - grid.BoxDepth;
  grid.HalfGap = grid.Gap / 2;
  const double acrossStart = vertical ? frame.Top : frame.Left;
  grid.LastRowPosition = static_cast<float>(acrossStart + across - 0.9 * grid.RowPitch);

  grid.Columns.resize(static_cast<size_t>(columns));
  float start = vertical ? frame.Left : frame.Top;
  for (Slot& column : grid.Columns) {
    column = {RoundHalfEven(start), RoundHalfEven(columnPitch)};
    start += columnPitch;
  }
  return grid;
}

// Lays out the rows one by one from the last, each in the slots that the row below left for it.
class RowBuilder {
 public:
  RowBuilder(const Tree& tree, const Grid& grid, bool vertical, int people, NetworkLayout& layout)
      : tree_(tree), grid_(grid), vertical_(vertical), people_(people), layout_(layout) {}

  // Places the boxes of `row` and their connectors to the row above; returns the slots of the row above.
  std::vector<Slot> LayoutRow(int row, float position, const std::vector<Slot>& slots) {
    const float length = grid_.BoxLength;
    // Each box of the head row is a group of its own.
    const int parents = At(tree_.Places, row == 0 ? row : row - 1);
    const std::vector<int> children = ChildCounts(At(tree_.Places, row), parents);
    std::vector<Slot> parentSlots(static_cast<size_t>(parents));
    int freeColumn = At(tree_.ColumnsTaken, row);
    int place = 0;
    for (int parent = 0; parent < parents; ++parent) {
      const int groupSize = At(children, parent);
      float first = 0;
      float last = 0;
      for (int child = 0; child < groupSize; ++child, ++place) {
        const Slot& slot = At(slots, place);
        const float x = slot.Start + (slot.Width - length) / 2;
        const int number = At(tree_.FirstNumber, row) + place;
        if (number <= people_) {
          Place(number, row, place, x, position);
          const float centre = x + length / 2;
          const float from = position - (groupSize == 1 ? grid_.Gap : grid_.HalfGap);
          if (row > 0) Connect(centre, from, centre, position);
        }
        if (child == 0) first = x;
        last = x;
      }
      const bool parentIsBox = row > 0 && At(tree_.FirstNumber, row - 1) + parent <= people_;
      if (groupSize >= 2 && parentIsBox) {
        const float bus = position - grid_.HalfGap;
        Connect(first + length / 2, bus, last + length / 2, bus);
        const float middle = (first + last + length) / 2;
        Connect(middle, position - grid_.Gap, middle, bus);
      }
      // The parent is centred over its whole group, or in a free column when it has none.
      At(parentSlots, parent) = groupSize > 0
                                    ? Slot{RoundHalfEven(first), RoundHalfEven(last + length - first)}
                                    : At(grid_.Columns, freeColumn++);
    }
    return parentSlots;
  }

 private:
  void Place(int number, int row, int place, float along, float across) {
    PlacedBox& box = At(layout_.Boxes, number - 1);
    box = {.Number = number, .Row = row + 1, .PositionInRow = place + 1};
    const float length = grid_.BoxLength;
    const float depth = grid_.BoxDepth;
    if (vertical_) {
      std::tie(box.Left, box.Top, box.Width, box.Height) = std::tuple(along, across, length, depth);
    } else {
      std::tie(box.Left, box.Top, box.Width, box.Height) = std::tuple(across, along, depth, length);
    }
  }

  void Connect(float along1, float across1, float along2, float across2) {
    if (vertical_) {
      layout_.Connectors.push_back({along1, across1, along2, across2});
    } else {
      layout_.Connectors.push_back({across1, along1, across2, along2});
    }
  }

  const Tree& tree_;
  const Grid& grid_;
  bool vertical_;
  int people_;
  NetworkLayout& layout_;
};

}  // namespace

NetworkLayout LayoutNetwork(const DocumentHeader& header, const Frame& frame) {
  NetworkLayout layout;
  const Tree tree = PlanTree(header);
  const int people = header.PeopleCount;
  if (tree.Places.empty() || people <= 0 || !HasArea(frame)) return layout;

  const int columns =
      std::max(std::clamp<int>(header.MaxColumns, 0, kLargestGridLine), tree.ColumnsTaken.front());
  const Grid grid = ComputeGrid(header.VerticalLayout, frame, tree.Rows(), columns);
  layout.BoxAlong = grid.BoxLength;
  layout.BoxAcross = grid.BoxDepth;
  layout.Boxes.resize(static_cast<size_t>(std::min(people, tree.LastNumber())));

  RowBuilder builder(tree, grid, header.VerticalLayout, people, layout);
  std::vector<Slot> slots(grid.Columns.begin(), grid.Columns.begin() + tree.Places.back());
  float position = grid.LastRowPosition;
  for (int row = tree.Rows() - 1; row >= 0; --row) {
    slots = builder.LayoutRow(row, position, slots);
    position -= grid.RowPitch;
  }
  return layout;
}

}  // namespace tovami
