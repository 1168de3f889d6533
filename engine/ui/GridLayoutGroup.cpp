/*
 * Computes the sizes a grid asks for and then places equal cells in it. The input passes turn the
 * child count and the constraint into columns and rows, and report the space these take. The
 * horizontal layout pass gives children their cell size and nothing more; the vertical one
 * positions them on both axes, since the arrangement can depend on width and height together. The
 * vertical input pass reads the grid's current width, so that width must be settled before it
 * runs.
 */
#include "engine/ui/GridLayoutGroup.h"

#include "engine/math/Mathf.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace engine {
namespace {

// How many cells of `cell` plus `spacing` fit in `space`, at least one; a cell without extent
// leaves the count to the number of children.
int CellsThatFit(float space, int padding, float cell, float spacing) {
    // INT_MAX stands for "no limit" here, so callers must cap the result by the child count before
    // doing arithmetic with it.
    if (cell + spacing <= 0) return INT_MAX;
    // n cells need n - 1 gaps, so one spacing is added to the space before dividing: 320 wide,
    // padding 20, cell 100, spacing 10 gives 310 / 110, so 2 cells. The 0.001 keeps an exact fit
    // from losing a cell to rounding.
    return std::max(1, Mathf::FloorToInt((space - static_cast<float>(padding) + spacing + 0.001f) / (cell + spacing)));
}

}  // namespace

void GridLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    const int count = static_cast<int>(RectChildren().size());
    int minColumns = 0, preferredColumns = 0;
    if (constraint_ == Constraint::FixedColumnCount) {
        minColumns = preferredColumns = constraintCount_;
    } else if (constraint_ == Constraint::FixedRowCount) {
        // Rounds up: 7 children in 3 rows need 3 columns. Taking off 0.001 keeps a quotient a hair
        // above a whole number from adding an empty column.
        minColumns = preferredColumns = Mathf::CeilToInt(static_cast<float>(count) / static_cast<float>(constraintCount_) - 0.001f);
    } else {
        minColumns = 1;
        // A flexible grid prefers to be about square: 7 children ask for 3 columns, while the
        // minimum stays at one.
        preferredColumns = Mathf::CeilToInt(std::sqrt(static_cast<float>(count)));
    }
    const float padding = static_cast<float>(Padding().horizontal());
    SetLayoutInputForAxis(padding + (cellSize_.x + spacing_.x) * static_cast<float>(minColumns) - spacing_.x,
                          padding + (cellSize_.x + spacing_.x) * static_cast<float>(preferredColumns) - spacing_.x, -1, 0);
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
    const int count = static_cast<int>(RectChildren().size());
    int minRows = 0;
    if (constraint_ == Constraint::FixedColumnCount) {
        minRows = Mathf::CeilToInt(static_cast<float>(count) / static_cast<float>(constraintCount_) - 0.001f);
    } else if (constraint_ == Constraint::FixedRowCount) {
        minRows = constraintCount_;
    } else {
        const float width = GetRectTransform()->GetRect().width;
        // Capping by the child count also tames the INT_MAX of a cell without extent, and the
        // floor of 1 keeps the division below valid for an empty grid.
        const int cellCountX = std::min(CellsThatFit(width, Padding().horizontal(), cellSize_.x, spacing_.x), std::max(count, 1));
        minRows = Mathf::CeilToInt(static_cast<float>(count) / static_cast<float>(cellCountX));
    }
    const float minSpace =
        static_cast<float>(Padding().vertical()) + (cellSize_.y + spacing_.y) * static_cast<float>(minRows) - spacing_.y;
    SetLayoutInputForAxis(minSpace, minSpace, -1, 1);
}

void GridLayoutGroup::SetCellsAlongAxis(int axis) {
    const auto& children = RectChildren();
    const int count = static_cast<int>(children.size());
    if (axis == 0) {
        // Sizes first, so that the vertical pass sees the children as cells.
        for (RectTransform* child : children) {
            child->SetAnchorMin({0, 1});
            child->SetAnchorMax({0, 1});
            child->SetSizeDelta(cellSize_);
        }
        return;
    }
    // Beyond this point count is at least 1, which the clamps and divisions below rely on.
    if (count == 0) return;
    const Rect rect = GetRectTransform()->GetRect();
    int cellCountX = 1, cellCountY = 1;
    if (constraint_ == Constraint::FixedColumnCount) {
        cellCountX = constraintCount_;
        if (count > cellCountX) cellCountY = count / cellCountX + (count % cellCountX > 0 ? 1 : 0);
    } else if (constraint_ == Constraint::FixedRowCount) {
        cellCountY = constraintCount_;
        if (count > cellCountY) cellCountX = count / cellCountY + (count % cellCountY > 0 ? 1 : 0);
    } else {
        cellCountX = CellsThatFit(rect.width, Padding().horizontal(), cellSize_.x, spacing_.x);
        cellCountY = CellsThatFit(rect.height, Padding().vertical(), cellSize_.y, spacing_.y);
    }
    // The Corner values encode two bits: the remainder by 2 means right, the quotient means lower,
    // so LowerLeft (2) gives 0 and 1.
    const int cornerX = static_cast<int>(startCorner_) % 2;
    const int cornerY = static_cast<int>(startCorner_) / 2;
    int cellsPerMainAxis = 0, actualX = 0, actualY = 0;
    if (startAxis_ == Axis::Horizontal) {
        cellsPerMainAxis = std::min(cellCountX, count);
        actualX = Mathf::Clamp(cellCountX, 1, count);
        // The second bound is the number of lines in use, rounded up: 7 children at 3 per row give
        // (7 + 2) / 3 = 3 rows, even if the height has room for 10.
        actualY = Mathf::Clamp(cellCountY, 1, (count + cellsPerMainAxis - 1) / cellsPerMainAxis);
    } else {
        cellsPerMainAxis = std::min(cellCountY, count);
        actualY = Mathf::Clamp(cellCountY, 1, count);
        actualX = Mathf::Clamp(cellCountX, 1, (count + cellsPerMainAxis - 1) / cellsPerMainAxis);
    }
    // The block counts the cells in use, so alignment moves the filled part: 3 columns of 100 with
    // spacing 10 take 320.
    const float requiredX = static_cast<float>(actualX) * cellSize_.x + static_cast<float>(actualX - 1) * spacing_.x;
    const float requiredY = static_cast<float>(actualY) * cellSize_.y + static_cast<float>(actualY - 1) * spacing_.y;
    const float startX = GetStartOffset(0, requiredX);
    const float startY = GetStartOffset(1, requiredY);
    for (int i = 0; i < count; ++i) {
        int x = 0, y = 0;
        if (startAxis_ == Axis::Horizontal) {
            x = i % cellsPerMainAxis;
            y = i / cellsPerMainAxis;
        } else {
            x = i / cellsPerMainAxis;
            y = i % cellsPerMainAxis;
        }
        // Mirrors the index within the used columns: with 3 of them, column 0 becomes 2.
        if (cornerX == 1) x = actualX - 1 - x;
        if (cornerY == 1) y = actualY - 1 - y;
        SetChildAlongAxis(children[static_cast<size_t>(i)], 0, startX + (cellSize_.x + spacing_.x) * static_cast<float>(x), cellSize_.x);
        SetChildAlongAxis(children[static_cast<size_t>(i)], 1, startY + (cellSize_.y + spacing_.y) * static_cast<float>(y), cellSize_.y);
    }
}

} // namespace engine
