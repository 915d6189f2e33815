#pragma once

#include <string>

namespace sortie::gamedata {

// A table of text cells as the program shows it: row 0 holds the headers,
// column 0 the row labels. The texts are made from the records when asked
// for, so a table of 65,536 records holds no text per cell.
class Grid {
public:
    virtual ~Grid() = default;

    virtual int rows() const = 0;  // the header row included
    virtual int columns() const = 0;
    // In form units (1/1440 inch); 0 keeps the view's default width.
    virtual int columnWidth(int column) const = 0;
    // Row 0 gives the headers. Both indices must lie in the table.
    virtual std::string cellText(int row, int column) const = 0;

protected:
    Grid() = default;
    Grid(const Grid&) = default;
    Grid(Grid&&) = default;
    Grid& operator=(const Grid&) = default;
    Grid& operator=(Grid&&) = default;
};

}  // namespace sortie::gamedata
