/*
 * Renders a Phrase tree from the leaves up: english() turns each part into text first, then
 * FillPattern sets those texts into the pattern.
 */
#include "gamedata/phrase.h"

namespace sortie {

std::string FillPattern(std::string_view pattern, const std::vector<std::string>& parts) {
    std::string out;
    out.reserve(pattern.size());
    for (std::size_t k = 0; k < pattern.size(); ++k) {
        const char c = pattern[k];
        // Just one digit counts, so "%12" is part 1 followed by a plain "2".
        if (c == '%' && k + 1 < pattern.size() && pattern[k + 1] >= '1' && pattern[k + 1] <= '9') {
            const std::size_t n = static_cast<std::size_t>(pattern[k + 1] - '1');
            if (n < parts.size()) {
                out += parts[n];
                // Steps over the digit; the loop's own increment passes the '%'.
                ++k;
                continue;
            }
        }
        out += c;
    }
    return out;
}

std::string Phrase::english() const {
    if (pattern.empty()) {
        return text;
    }
    std::vector<std::string> texts;
    texts.reserve(parts.size());
    for (const Phrase& part : parts) {
        texts.push_back(part.english());
    }
    return FillPattern(pattern, texts);
}

}  // namespace sortie
