#pragma once

#include <string>
#include <vector>

namespace sortie::gamedata {

// A table of text cells as the program shows it: row 0 holds the headers,
// column 0 the row labels. Column widths are in form units (1/1440 inch);
// 0 keeps the view's default width.
struct Grid {
    std::vector<std::vector<std::string>> cells;
    std::vector<int> columnWidths;

    int rows() const { return static_cast<int>(cells.size()); }
    int columns() const { return static_cast<int>(columnWidths.size()); }
    const std::string& cell(int row, int column) const { return cells[row][column]; }
};

}  // namespace sortie::gamedata
