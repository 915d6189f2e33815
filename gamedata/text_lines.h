#pragma once

#include <cstddef>
#include <string_view>

namespace sortie::gamedata {

// Splits text into lines the way the program's text files are read: a line
// ends at a carriage return, a carriage return and line feed, a line feed
// alone (files edited on Linux) or the end of the text. The line end is not
// part of the line, and a line end at the very end starts no further line.
class LineReader {
public:
    explicit LineReader(std::string_view text) : text_(text) {}

    // The next line into line; false when the text has no lines left.
    bool next(std::string_view& line) {
        if (pos_ >= text_.size()) {
            return false;
        }
        std::size_t end = text_.find_first_of("\r\n", pos_);
        if (end == std::string_view::npos) {
            line = text_.substr(pos_);
            pos_ = text_.size();
            return true;
        }
        line = text_.substr(pos_, end - pos_);
        pos_ = end + 1;
        if (text_[end] == '\r' && pos_ < text_.size() && text_[pos_] == '\n') {
            ++pos_;
        }
        return true;
    }

private:
    std::string_view text_;
    std::size_t pos_ = 0;
};

}  // namespace sortie::gamedata
