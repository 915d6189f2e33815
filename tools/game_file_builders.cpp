/*
 * Collects strings or fixed-size records and turns them into the byte images of three game files:
 * the string table, the targets and the airfields. Entries are gathered in call order, and that
 * order is the order in the file. Each bytes() call builds a new vector and leaves its builder
 * unchanged, so more can be added and the image built again. Numbers go through two helpers that
 * write the low byte first on any host.
 */
#include "tools/game_file_builders.h"

#include <cstddef>

namespace sortie::tools {

namespace {

// Bits above the low 16 are dropped: 0x12345 is stored as 45 23. The caller provides room for two
// bytes.
void putU16(std::uint8_t* p, std::uint32_t value) {
    p[0] = static_cast<std::uint8_t>(value & 0xFF);
    p[1] = static_cast<std::uint8_t>((value >> 8) & 0xFF);
}

// Shifts an unsigned copy so that negative values give their two's complement bytes: -2 becomes FE
// FF FF FF.
void putI32(std::uint8_t* p, std::int32_t value) {
    auto bits = static_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i) {
        p[i] = static_cast<std::uint8_t>((bits >> (8 * i)) & 0xFF);
    }
}

}  // namespace

StringTableBuilder& StringTableBuilder::add(std::string_view rawBytes) {
    strings_.emplace_back(rawBytes);
    return *this;
}

// One value serves the whole table, including strings added earlier, since bytes() reads it only
// when building.
StringTableBuilder& StringTableBuilder::terminator(std::uint8_t value) {
    terminator_ = value;
    return *this;
}

// Layout: S (bytes after the 8-byte header) at 0, N at 4, then N offset
// entries of 4 bytes whose first two hold the string's position counted from
// byte 8, then each string followed by the terminator. The 16-bit fields keep
// their low 16 bits only; tables that large are not the game's.
std::vector<std::uint8_t> StringTableBuilder::bytes() const {
    constexpr std::size_t kHeader = 8;
    const std::size_t count = strings_.size();
    // Counts the offset table as well as the text: "AB" and "C" give 8 + 3 + 2 = 13.
    std::size_t area = 4 * count;
    for (const std::string& s : strings_) {
        area += s.size() + 1;
    }
    // Zero filling also settles the bytes that no putU16 call below reaches, such as the upper
    // half of each offset entry.
    std::vector<std::uint8_t> out(kHeader + 4 * count, 0);
    out.reserve(kHeader + area);
    putU16(out.data(), static_cast<std::uint32_t>(area));
    putU16(out.data() + 4, static_cast<std::uint32_t>(count));
    // The first string starts right after the table, so "AB" and "C" get offsets 8 and 11.
    std::size_t offset = 4 * count;
    for (std::size_t k = 0; k < count; ++k) {
        putU16(out.data() + kHeader + 4 * k, static_cast<std::uint32_t>(offset));
        offset += strings_[k].size() + 1;
    }
    for (const std::string& s : strings_) {
        out.insert(out.end(), s.begin(), s.end());
        out.push_back(terminator_);
    }
    return out;
}

// The record starts zeroed. The returned reference holds only until the next add, which may move
// the records.
std::array<std::uint8_t, 32>& TargetsBuilder::add(std::int32_t x, std::int32_t z,
                                                  std::uint16_t nameIndex) {
    std::array<std::uint8_t, 32>& record = records_.emplace_back();
    putI32(record.data(), x);               // bytes 1-4
    putI32(record.data() + 4, z);           // bytes 5-8
    putU16(record.data() + 16, nameIndex);  // bytes 17-18
    return record;
}

TargetsBuilder& TargetsBuilder::header(std::array<std::uint8_t, 4> bytes) {
    header_ = bytes;
    return *this;
}

std::vector<std::uint8_t> TargetsBuilder::bytes() const {
    std::vector<std::uint8_t> out(header_.begin(), header_.end());
    out.reserve(header_.size() + 32 * records_.size());
    for (const auto& record : records_) {
        out.insert(out.end(), record.begin(), record.end());
    }
    return out;
}

// As with targets, finish editing the returned record before adding another.
std::array<std::uint8_t, 44>& AirfieldsBuilder::add(std::uint16_t targetRecord) {
    std::array<std::uint8_t, 44>& record = records_.emplace_back();
    putU16(record.data() + 36, targetRecord);  // bytes 37-38
    return record;
}

std::vector<std::uint8_t> AirfieldsBuilder::bytes() const {
    std::vector<std::uint8_t> out(4, 0);
    out.reserve(4 + 44 * records_.size());
    for (const auto& record : records_) {
        out.insert(out.end(), record.begin(), record.end());
    }
    return out;
}

}  // namespace sortie::tools
