#include <cstddef>
#include <cstdint>
#include <span>

#include "app/logic/results_report.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    sortie::app::ResultsReport report = sortie::app::MakeResultsReport(std::span(data, size));
    // At most the eleven lines that are read, under the title.
    if (report.sentences.size() > 11)
        __builtin_trap();
    if (report.caption.rfind(sortie::app::kResultsTitle, 0) != 0)
        __builtin_trap();
    return 0;
}
