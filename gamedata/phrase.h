#pragma once

#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace sortie {

// A sentence of the core in its parts, so that the window can say it in its
// own language while sortie-cli and the files keep the English: an English
// pattern with %1 to %9 where its parts go, the pattern being the sentence's
// identifier, or, with no pattern, a text that is never translated (a number,
// a path, a name from the game's files, the system's own reason).
struct Phrase {
    std::string pattern;
    std::string text;           // the whole of it when pattern is empty
    std::vector<Phrase> parts;  // %1, %2, ... in order

    bool empty() const { return pattern.empty() && text.empty(); }
    friend bool operator==(const Phrase&, const Phrase&) = default;
    // The sentence in English.
    std::string english() const;
};

// A text said as it is.
inline Phrase Verbatim(std::string text) {
    return Phrase{{}, std::move(text), {}};
}

// The pattern with its parts: each part a Phrase, or a text said as it is.
template <class... Parts>
Phrase Say(std::string_view pattern, Parts&&... parts) {
    Phrase phrase{std::string(pattern), {}, {}};
    phrase.parts.reserve(sizeof...(parts));
    auto add = [&phrase](auto&& part) {
        if constexpr (std::is_same_v<std::decay_t<decltype(part)>, Phrase>) {
            phrase.parts.push_back(std::forward<decltype(part)>(part));
        } else {
            phrase.parts.push_back(Verbatim(std::string(std::forward<decltype(part)>(part))));
        }
    };
    (add(std::forward<Parts>(parts)), ...);
    (void)add;  // a pattern without parts
    return phrase;
}

// The pattern with %1 to %9 replaced by the texts of the parts, in one pass,
// so a part that itself holds "%1" (a path may) is left as it is. A % not
// followed by the number of a part stays.
std::string FillPattern(std::string_view pattern, const std::vector<std::string>& parts);

}  // namespace sortie
