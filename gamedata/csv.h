#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "gamedata/result.h"

// Comma-separated values as RFC 4180 has them, the form every spreadsheet
// reads: records end with CR LF; a field holding a comma, a double quote, a
// CR or an LF is put in double quotes, a quote inside doubled.
namespace sortie::gamedata {

using CsvRecord = std::vector<std::string>;

// The field as it is written: quoted only when it must be.
std::string CsvField(std::string_view text);

// The fields of one record, comma-separated, ending in CR LF.
std::string CsvLine(const CsvRecord& fields);

// The records of CSV text, UTF-8. A UTF-8 byte order mark at the start is
// passed over; records may also end in LF alone (a file saved on Linux), and
// the last one may end with the text. An empty text has no records. Bytes
// that are not UTF-8, a quote inside an unquoted field, anything but a comma
// or a line end after a closing quote, and a quote never closed are an Error
// (kind Damaged) at the offset of the byte where it went wrong; fileLabel
// names the file.
Result<std::vector<CsvRecord>> ParseCsv(std::span<const std::uint8_t> bytes,
                                        const std::string& fileLabel);

// Whether text is UTF-8 throughout: no stray continuation byte, no character
// cut short, no overlong form, surrogate or value past U+10FFFF. Gives the
// offset of the first byte that is not, else text.size().
std::size_t Utf8ValidUpTo(std::string_view text);

}  // namespace sortie::gamedata
