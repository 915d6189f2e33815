#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "gamedata/csv.h"
#include "gamedata/logbook.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace sortie::gamedata;
    const std::span<const std::uint8_t> bytes(data, size);
    // Read record by record with few fields kept: the same records, cut,
    // and the same count of fields.
    sortie::Result<std::vector<CsvRecord>> records = ParseCsv(bytes, "fuzz.csv");
    std::size_t next = 0;
    sortie::Status read = ReadCsv(bytes, "fuzz.csv", 2, [&](CsvRecord& record, std::size_t fields) {
        if (!records)
            return sortie::success();  // malformed further on
        if (next == records->size())
            __builtin_trap();
        const CsvRecord& whole = (*records)[next++];
        if (fields != whole.size() || record.size() != std::min<std::size_t>(fields, 2) ||
            !std::equal(record.begin(), record.end(), whole.begin()))
            __builtin_trap();
        return sortie::success();
    });
    if (bool(read) != bool(records) || (records && next != records->size()))
        __builtin_trap();
    sortie::Result<std::vector<Flight>> flights = ParseLogbook(bytes, "fuzz.csv");
    if (!flights) {
        return 0;
    }
    // What reads as a logbook is written and read again to the same flights.
    std::string text = LogbookHeader();
    for (const Flight& flight : *flights)
        text += CsvLine(FlightFields(flight));
    sortie::Result<std::vector<Flight>> again = ParseLogbook(
        std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()), "again.csv");
    if (!again || *again != *flights)
        __builtin_trap();
    (void)TotalsOf(*flights);
    return 0;
}
