#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace sortie::tools {

// Byte builders of the game's file formats, for the demo game folder and for
// test fixtures. Text is taken as raw single-byte (Windows-1252) bytes.

// A string-table (.str) file: area size, count, offset table, strings each
// followed by a terminator byte.
class StringTableBuilder {
public:
    StringTableBuilder& add(std::string_view rawBytes);
    StringTableBuilder& terminator(std::uint8_t value);
    std::vector<std::uint8_t> bytes() const;

private:
    std::vector<std::string> strings_;
    std::uint8_t terminator_ = 0;
};

// targets.dat: a 4-byte header, then one 32-byte record a target.
class TargetsBuilder {
public:
    // Appends a record; returns its 32 bytes for further edits.
    std::array<std::uint8_t, 32>& add(std::int32_t x, std::int32_t z, std::uint16_t nameIndex);
    TargetsBuilder& header(std::array<std::uint8_t, 4> bytes);
    std::vector<std::uint8_t> bytes() const;

private:
    std::array<std::uint8_t, 4> header_{};
    std::vector<std::array<std::uint8_t, 32>> records_;
};

// Airfield.dat: a 4-byte header, then one 44-byte record an airfield whose
// bytes 37-38 hold the target record number.
class AirfieldsBuilder {
public:
    std::array<std::uint8_t, 44>& add(std::uint16_t targetRecord);
    std::vector<std::uint8_t> bytes() const;

private:
    std::vector<std::array<std::uint8_t, 44>> records_;
};

}  // namespace sortie::tools
