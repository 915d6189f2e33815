/*
 * Feeds arbitrary bytes to the CSV and logbook parsers and traps when an accepted logbook changes
 * on being written and read back; the results of ParseCsv and TotalsOf are dropped, so those calls
 * only exercise the code.
 */
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "gamedata/csv.h"
#include "gamedata/logbook.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace sortie::gamedata;
    const std::span<const std::uint8_t> bytes(data, size);
    (void)ParseCsv(bytes, "fuzz.csv");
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
    // Flights are compared, not bytes, so input laid out differently still passes.
    if (!again || *again != *flights)
        __builtin_trap();
    (void)TotalsOf(*flights);
    return 0;
}
