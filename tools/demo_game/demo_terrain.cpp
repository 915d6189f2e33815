#include "tools/demo_game/demo_terrain.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "tools/demo_game/demo_random.h"

namespace sortie::tools {

namespace {

// Only +, -, *, /, sqrt and floor below: each is exactly rounded, so the maps come
// out the same on every IEEE machine (no sin, exp or pow from the C library).

double LatticeValue(int x, int y, std::uint64_t seed) {
    const auto ux = static_cast<std::uint64_t>(static_cast<std::uint32_t>(x));
    const auto uy = static_cast<std::uint64_t>(static_cast<std::uint32_t>(y));
    const std::uint64_t h = MixBits(seed * 0xD6E8FEB86659FD93ULL ^ ((ux << 32) | uy));
    return static_cast<double>(h >> 11) * 0x1.0p-52 - 1.0;  // -1 <= v < 1
}

double SmoothStep(double t) {
    return t * t * (3.0 - 2.0 * t);
}

// Value noise: random values on the integer lattice, blended smoothly.
double ValueNoise(double x, double y, std::uint64_t seed) {
    const double fx = std::floor(x);
    const double fy = std::floor(y);
    const int ix = static_cast<int>(fx);
    const int iy = static_cast<int>(fy);
    const double tx = SmoothStep(x - fx);
    const double ty = SmoothStep(y - fy);
    const double a = LatticeValue(ix, iy, seed);
    const double b = LatticeValue(ix + 1, iy, seed);
    const double c = LatticeValue(ix, iy + 1, seed);
    const double d = LatticeValue(ix + 1, iy + 1, seed);
    const double top = a + (b - a) * tx;
    const double bottom = c + (d - c) * tx;
    return top + (bottom - top) * ty;
}

// Octaves of value noise, each twice as fine and `gain` times as strong; about -1 to 1.
double Fractal(double x, double y, std::uint64_t seed, int octaves, double gain = 0.5) {
    double sum = 0.0;
    double amplitude = 1.0;
    double total = 0.0;
    for (int i = 0; i < octaves; ++i) {
        sum += amplitude * ValueNoise(x, y, seed + static_cast<std::uint64_t>(i) * 7919);
        total += amplitude;
        amplitude *= gain;
        x *= 2.0;
        y *= 2.0;
    }
    return sum / total;
}

// Sharp crests where the noise crosses zero: mountain ranges. 0 to 1.
double Ridges(double x, double y, std::uint64_t seed) {
    const double v = Fractal(x, y, seed, 4);
    const double r = 1.0 - (v < 0 ? -v : v);
    return r * r;
}

// The highest height written: 65280 is 256 times this.
constexpr double kHeightBand = 255.0;

double Clamp01(double v) {
    return std::clamp(v, 0.0, 1.0);
}

// The island: a tilted oval in the north-west. Positive on land.
double IslandField(double c, double r) {
    const double dx = c - 150.0;
    const double dy = r - 122.0;
    // Tilted by about 20 degrees: (cos, sin) = (0.94, 0.34).
    const double u = (dx * 0.94 + dy * 0.34) / 72.0;
    const double v = (dy * 0.94 - dx * 0.34) / 112.0;
    const double base = 1.0 - (u * u + v * v);
    constexpr double kRoughness = 0.7;
    if (base <= -kRoughness) {
        return base;  // open sea whatever the noise (it stays within -1 to 1)
    }
    return base + kRoughness * Fractal(c / 22.0, r / 22.0, 11, 6, 0.62);
}

// The continent: a south coast that rises eastwards and an east coast that
// runs north, joined where the narrow strait lies. Positive on land.
double ContinentField(double c, double r) {
    const double south = (r - (272.0 - 0.12 * c)) / 26.0;
    const double east = (c - (352.0 + 0.16 * r)) / 26.0;
    const double base = std::max(south, east);
    constexpr double kRoughness = 1.1;
    if (base <= -kRoughness) {
        return base;
    }
    return base + kRoughness * Fractal(c / 30.0, r / 30.0, 23, 6, 0.62);
}

double IslandHeight(double c, double r, double field) {
    const double inland = Clamp01(field * 3.0);
    double h = 8.0 + 160.0 * Clamp01(field) +
               260.0 * inland * (0.5 + 0.5 * Fractal(c / 28.0, r / 28.0, 31, 3));
    // Highlands in the north.
    if (const double north = Clamp01((95.0 - r) / 60.0); north > 0) {
        h += 1700.0 * north * inland * Ridges(c / 16.0, r / 16.0, 37);
    }
    return h;
}

double ContinentHeight(double c, double r, double field) {
    const double inland = Clamp01(field * 2.5);
    double h = 6.0 + 180.0 * Clamp01(field / 3.0) +
               300.0 * inland * (0.5 + 0.5 * Fractal(c / 32.0, r / 32.0, 41, 3));
    // A high range in the south-east.
    if (const double range = Clamp01((r - 262.0) / 38.0) * Clamp01((c - 330.0) / 70.0); range > 0) {
        h += 4200.0 * range * inland * Ridges(c / 14.0, r / 14.0, 43);
    }
    return h;
}

std::uint8_t LandType(std::uint16_t height, std::uint16_t seaSteps, double x, double y) {
    if (seaSteps == 1 && height < 60) {
        return 1;  // shore
    }
    if (height >= 2600) {
        return 6;
    }
    if (height >= 1300) {
        return 5;
    }
    if (height >= 600) {
        return 4;
    }
    return Fractal(x / 6.0, y / 6.0, 53, 3) > 0.15 ? 3 : 0;  // woods, fields
}

// Steps to the nearest sea tile (4-neighbour), 0 at sea.
std::vector<std::uint16_t> SeaSteps(const std::vector<Land>& land) {
    constexpr std::uint16_t kFar = 0xFFFF;
    std::vector<std::uint16_t> steps(land.size(), kFar);
    std::vector<int> queue;
    queue.reserve(land.size());
    for (int k = 0; k < kDemoTiles; ++k) {
        if (land[static_cast<std::size_t>(k)] == Land::Sea) {
            steps[static_cast<std::size_t>(k)] = 0;
            queue.push_back(k);
        }
    }
    for (std::size_t head = 0; head < queue.size(); ++head) {
        const int k = queue[head];
        const int c = k % kDemoColumns;
        const int r = k / kDemoColumns;
        const std::uint16_t next =
            static_cast<std::uint16_t>(steps[static_cast<std::size_t>(k)] + 1);
        const int around[4][2] = {{c - 1, r}, {c + 1, r}, {c, r - 1}, {c, r + 1}};
        for (const auto& [nc, nr] : around) {
            if (nc < 0 || nc >= kDemoColumns || nr < 0 || nr >= kDemoRows) {
                continue;
            }
            const auto n = static_cast<std::size_t>(nr * kDemoColumns + nc);
            if (steps[n] == kFar) {
                steps[n] = next;
                queue.push_back(static_cast<int>(n));
            }
        }
    }
    return steps;
}

}  // namespace

DemoTerrain BuildDemoTerrain() {
    DemoTerrain t;
    t.heights.assign(kDemoTiles, 0);
    t.tiles.assign(kDemoTiles, kSeaType);
    t.land.assign(kDemoTiles, Land::Sea);

    std::vector<double> fields(kDemoTiles, 0.0);
    for (int r = 0; r < kDemoRows; ++r) {
        for (int c = 0; c < kDemoColumns; ++c) {
            const auto k = static_cast<std::size_t>(r * kDemoColumns + c);
            const double x = c + 0.5;
            const double y = r + 0.5;
            if (const double island = IslandField(x, y); island > 0) {
                t.land[k] = Land::Island;
                fields[k] = island;
            } else if (const double continent = ContinentField(x, y); continent > 0) {
                t.land[k] = Land::Continent;
                fields[k] = continent;
            }
        }
    }
    t.seaSteps = SeaSteps(t.land);

    t.relief.assign(kDemoTiles, 0);
    double highest = 1.0;
    for (int r = 0; r < kDemoRows; ++r) {
        for (int c = 0; c < kDemoColumns; ++c) {
            const auto k = static_cast<std::size_t>(r * kDemoColumns + c);
            if (t.land[k] != Land::Sea) {
                const double x = c + 0.5;
                const double y = r + 0.5;
                const double h = t.land[k] == Land::Island ? IslandHeight(x, y, fields[k])
                                                           : ContinentHeight(x, y, fields[k]);
                t.relief[k] = static_cast<std::uint16_t>(std::clamp(h, 1.0, 65535.0) + 0.5);
                highest = std::max(highest, static_cast<double>(t.relief[k]));
            }
        }
    }

    SplitMix64 bits(0x5EA5CA9E);
    for (int r = 0; r < kDemoRows; ++r) {
        for (int c = 0; c < kDemoColumns; ++c) {
            const auto k = static_cast<std::size_t>(r * kDemoColumns + c);
            const double x = c + 0.5;
            const double y = r + 0.5;
            std::uint8_t type = kSeaType;
            if (t.land[k] != Land::Sea) {
                // The map's colour number falls by 65280 / hmax a height unit,
                // its red byte the low byte of that: with the highest tile at
                // exactly kHeightBand every tile's red is 0 and its green steps
                // by one a unit, so the drawn map shades smoothly.
                // The square root spreads the lowlands over more shades and
                // flattens the mountains' steep sides; it is exactly rounded.
                const double scaled =
                    std::floor(kHeightBand * std::sqrt(t.relief[k] / highest) + 0.5);
                t.heights[k] = static_cast<std::uint16_t>(std::max(scaled, 1.0));
                type = LandType(t.relief[k], t.seaSteps[k], x, y);
            }
            // The game keeps other flags in the two upper bits; set them on a
            // few tiles so that only the low six bits decide the type.
            const std::uint64_t roll = bits.next();
            if ((roll & 15) == 0) {
                type = static_cast<std::uint8_t>(type | (((roll >> 8) % 3 + 1) << 6));
            }
            t.tiles[k] = type;
        }
    }
    return t;
}

}  // namespace sortie::tools
