#include <cstddef>
#include <cstdint>
#include <span>

#include "gamedata/results_report.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    sortie::gamedata::ResultsReport report =
        sortie::gamedata::MakeResultsReport(std::span(data, size));
    // At most the eleven lines that are read, under the title.
    if (report.sentences.size() > 11)
        __builtin_trap();
    if (report.caption.rfind(sortie::gamedata::kResultsTitle, 0) != 0)
        __builtin_trap();
    return 0;
}
