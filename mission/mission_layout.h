#pragma once

#include <array>
#include <cstdint>

// The 400-byte mission image, bytes numbered 1 to 400 as the game's file
// format counts them. Every field is little-endian; the 4-byte fields are
// signed. This is the one place that knows where a field lies: the encoder
// writes by it and `sortie-cli inspect` reads by it.
//
//   1-4      CRC-32 of bytes 5 to 400
//   5-8      fixed bytes 101 2 0 170
//   10       start: 128 air, 0 ground
//   13-272   title, Windows-1252, padded with 0
//   273...   the option groups' 4-byte fields (see option_groups.h)
//   289-290  target record number (low, high)
//   293      number of aircraft
//   301-302  home base record number (low, high)
//   305      my support aircraft (4 bytes)
//   321      enemy primary aircraft (4 bytes)
//   325      enemy secondary aircraft (4 bytes)
//   357      my aircraft (1 byte)
namespace sortie::mission::layout {

inline constexpr int kSize = 400;

inline constexpr int kCrcByte = 1;
inline constexpr int kCrcBytes = 4;
// The bytes that the CRC covers.
inline constexpr int kCrcFrom = 5;

inline constexpr int kFixedByte = 5;
inline constexpr std::array<std::uint8_t, 4> kFixedBytes = {101, 2, 0, 170};

inline constexpr int kStartFlagByte = 10;
inline constexpr std::uint8_t kAirStart = 128;
inline constexpr std::uint8_t kGroundStart = 0;

inline constexpr int kTitleByte = 13;
inline constexpr int kTitleLastByte = 272;
inline constexpr int kTitleBytes = kTitleLastByte - kTitleByte + 1;  // 260

// Record numbers are kept in two bytes; the 4-byte field's upper half stays 0.
inline constexpr int kTargetByte = 289;
inline constexpr int kHomeBaseByte = 301;
inline constexpr std::array<int, 2> kPlaceByte = {kTargetByte, kHomeBaseByte};
// The largest record number those two bytes hold.
inline constexpr int kLargestRecord = 0xFFFF;

inline constexpr int kPlanesByte = 293;

// Flight 0, my aircraft, is one byte; flights 1 to 3 are 4-byte fields that
// store "None" as -2 and "Random" as -1.
inline constexpr int kOwnAircraftByte = 357;
inline constexpr std::array<int, 4> kFlightByte = {kOwnAircraftByte, 305, 321, 325};
inline constexpr std::int32_t kNoneValue = -2;
inline constexpr std::int32_t kRandomValue = -1;

}  // namespace sortie::mission::layout
