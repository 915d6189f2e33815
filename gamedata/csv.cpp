/*
 * Turns records of text fields into comma-separated lines and back. On the way out CsvLine joins
 * the fields that CsvField has quoted. On the way in ParseCsv first has Utf8ValidUpTo check the
 * whole text, then walks it once with the offset p, gathering fields into a record and records
 * into the result. The first fault ends the parse, and no records are returned with it.
 */
#include "gamedata/csv.h"

#include <optional>

namespace sortie::gamedata {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

}  // namespace

std::string CsvField(std::string_view text) {
    if (text.find_first_of(",\"\r\n") == std::string_view::npos) {
        return std::string(text);
    }
    std::string quoted = "\"";
    for (char c : text) {
        if (c == '"') {
            quoted += '"';
        }
        quoted += c;
    }
    quoted += '"';
    return quoted;
}

std::string CsvLine(const CsvRecord& fields) {
    std::string line;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0) {
            line += ',';
        }
        line += CsvField(fields[i]);
    }
    line += "\r\n";
    return line;
}

std::size_t Utf8ValidUpTo(std::string_view text) {
    std::size_t p = 0;
    while (p < text.size()) {
        const auto lead = static_cast<unsigned char>(text[p]);
        std::size_t length = 0;
        char32_t cp = 0;
        if (lead < 0x80) {
            ++p;
            continue;
        } else if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
            cp = lead & 0x1F;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            cp = lead & 0x0F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            cp = lead & 0x07;
        } else {
            return p;  // a continuation byte, an overlong lead or past U+10FFFF
        }
        // Written as a subtraction because p is below text.size() here, so it cannot wrap; the
        // bytes read below then lie inside the text.
        if (length > text.size() - p) {
            return p;
        }
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[p + k]);
            if ((next & 0xC0) != 0x80) {
                return p;
            }
            // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
            cp = (cp << 6) | (next & 0x3F);
        }
        // The lead byte alone does not settle these: E0 80 80 would give 0, and F4 90 80 80 gives
        // 0x110000. Two-byte forms need no test, as the lowest lead, C2, already gives 0x80.
        const bool overlong = (length == 3 && cp < 0x800) || (length == 4 && cp < 0x10000);
        if (overlong || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) {
            return p;
        }
        p += length;
    }
    return p;
}

Result<std::vector<CsvRecord>> ParseCsv(std::span<const std::uint8_t> bytes,
                                        const std::string& fileLabel) {
    std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    std::size_t p = 0;
    if (text.starts_with(kByteOrderMark)) {
        p = kByteOrderMark.size();
    }
    // Checked from the start of the text, not from p, so that the offset counts a byte order mark
    // too. Valid UTF-8 also lets the loop below compare single bytes: a comma, quote, CR or LF is
    // never part of a longer character.
    if (const std::size_t valid = Utf8ValidUpTo(text); valid != text.size()) {
        return MakeError(fileLabel, valid, ErrorKind::Damaged, Say("is not UTF-8 text"));
    }
    auto damaged = [&fileLabel](std::size_t at, Phrase why) {
        return MakeError(fileLabel, at, ErrorKind::Damaged, std::move(why));
    };
    std::vector<CsvRecord> records;
    CsvRecord record;
    // Each pass reads one field and the comma or line end after it.
    while (p < text.size()) {
        std::string field;
        if (text[p] == '"') {
            const std::size_t opened = p;
            ++p;
            for (;;) {
                if (p >= text.size()) {
                    return damaged(opened, Say("a quoted field is never closed"));
                }
                if (text[p] == '"') {
                    // Two quotes in a row stand for one, and the field goes on: "a""b" is read as
                    // a"b.
                    if (p + 1 < text.size() && text[p + 1] == '"') {
                        field += '"';
                        p += 2;
                        continue;
                    }
                    ++p;
                    break;
                }
                field += text[p++];
            }
            if (p < text.size() && text[p] != ',' && text[p] != '\r' && text[p] != '\n') {
                return damaged(p, Say("a quoted field goes on after its closing quote"));
            }
        } else {
            const std::size_t end = text.find_first_of(",\r\n\"", p);
            const std::size_t stop = end == std::string_view::npos ? text.size() : end;
            if (stop < text.size() && text[stop] == '"') {
                return damaged(stop, Say("a double quote inside a field that is not quoted"));
            }
            field.assign(text.substr(p, stop - p));
            p = stop;
        }
        record.push_back(std::move(field));
        if (p >= text.size()) {
            break;
        }
        if (text[p] == ',') {
            ++p;
            // Without this the loop would end here, and the text a,b, would give two fields
            // instead of three.
            if (p == text.size()) {
                record.emplace_back();  // a last field left empty
            }
            continue;
        }
        // A line end: CR LF, or LF alone; a CR alone ends a record too.
        if (text[p] == '\r' && p + 1 < text.size() && text[p + 1] == '\n') {
            ++p;
        }
        ++p;
        records.push_back(std::move(record));
        // A moved-from vector has no promised contents, so it is emptied before the next record.
        record.clear();
    }
    // Not empty only for a last record without a line end, so a final line end adds no extra
    // record.
    if (!record.empty()) {
        records.push_back(std::move(record));
    }
    return records;
}

}  // namespace sortie::gamedata
