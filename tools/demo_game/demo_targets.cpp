/*
 * Chooses tiles, world positions and names for the demo's targets, the same on each run because
 * the generators start from fixed seeds. PlaceDemoTargets spreads the quotas over a shuffled list
 * of slots, puts the wanted kinds at the two start-up records and has a Placer fill the slots. The
 * Placer remembers what it placed and which names it used, so the order of calls matters, and one
 * random draw more or less shifts the results after it. PlaceCrowdedDemoTargets keeps that list as
 * its beginning and appends sites up to the count asked for.
 */
#include "tools/demo_game/demo_targets.h"

#include <array>
#include <cstddef>
#include <initializer_list>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tools/demo_game/demo_random.h"

namespace sortie::tools {

namespace {

// The left edge of column 0, which lies 160 tiles of 262144 units left of zero. Column 205
// therefore starts at -41943040 + 205 * 262144 = 11796480.
constexpr std::int32_t kWorldLeft = -41943040;
// The edge of row 0, 1760 tiles before zero; Z grows with the row, so row 212 starts at
// -405798912.
constexpr std::int32_t kWorldTop = -461373440;
constexpr std::int32_t kTileSize = 262144;

// Place names are made of two syllables in the style of the land they lie in.
// The words are Windows-1252 bytes, hence the few escapes.
struct NameStyle {
    // The views point at string literals, which last as long as the program, so the words need no
    // owner.
    std::vector<std::string_view> heads;
    std::vector<std::string_view> tails;
};

// Built on the first call and shared afterwards. The 38 heads and 19 tails make 722 pairs for the
// 120 island targets, so placeName seldom has to draw again.
const NameStyle& EnglishStyle() {
    static const NameStyle style{
        {"Ash",   "Brad", "Brom", "Chal", "Cran", "Dun", "Eller", "Farn", "Gold", "Hals",
         "Ick",   "Kel",  "Lang", "Marl", "Nor",  "Ock", "Pen",   "Rad",  "Sand", "Stan",
         "Thorn", "Wal",  "Wex",  "Whit", "Ald",  "Bex", "Crow",  "Elm",  "Hart", "Kings",
         "Lynd",  "Mill", "Oak",  "Red",  "Stow", "Tad", "Wen",   "Yar"},
        {"ford", "well", "ton", "bury", "ham", "ley", "field", "wood", "by", "minster", "stead",
         "worth", "combe", "den", "hurst", "gate", "mouth", "wick", "thorpe"}};
    return style;
}

const NameStyle& FrenchStyle() {
    // A hex escape swallows every hex digit after it. The words here go on with a letter beyond f,
    // as in \xC9tre; one that goes on with a to f or a digit would have to be split into two
    // literals.
    static const NameStyle style{
        {"Beau", "Mont", "Roche", "Ville", "Chate", "Pont", "Aube",   "Cler", "Font",
         "Lan",  "Mar",  "Ros",   "Sain",  "Ver",   "Bel",  "Char",   "Cour", "Gra",
         "Mor",  "Val",  "Aur",   "Dam",   "Fleur", "Lou",  "\xC9tre"},
        {"ville", "court", "mont", "fort", "lieu", "bec", "ais", "ac", "i\xE8res", "ois", "ange",
         "eux", "elles", "ard", "ay"}};
    return style;
}

const NameStyle& GermanStyle() {
    static const NameStyle style{
        {"Alt", "Neu",   "Ober",    "Rosen",    "Wald",  "Hoh",  "Stein", "Linden",
         "Ham", "Fried", "M\xFChl", "Sch\xF6n", "Kirch", "Sonn", "Wolf",  "Eich",
         "Lau", "Hild",  "Dorn",    "Blum",     "Gross", "Rot",  "Lind",  "Hasel"},
        {"heim", "burg", "dorf", "hausen", "stadt", "feld", "bach", "berg", "ingen", "au", "hof",
         "dorp", "rode", "wald", "horst", "werder"}};
    return style;
}

// The continent west of this column speaks French, east of it German.
constexpr int kLanguageBorder = 340;

const std::array<std::string_view, 8> kWorks = {"Aircraft Works", "Steel Works",   "Oil Refinery",
                                                "Rail Yards",     "Power Station", "Chemical Works",
                                                "Engine Works",   "Gas Works"};

// A target still to be placed: its land and kind are settled, its tile is not. The index of a slot
// in the list is the record number of its target.
struct Slot {
    bool island;
    DemoTargetKind kind;
};

// How many targets of each kind stand on each land.
struct Quota {
    DemoTargetKind kind;
    int island;
    int continent;
};
// The rows add up to 120 on the island and 180 on the continent, together the 300 of
// kDemoTargetCount, so a change to one number needs a balancing one elsewhere. The order of the
// rows matters as well, since the shuffle starts from it.
constexpr std::array<Quota, 6> kQuotas = {{
    {DemoTargetKind::Airfield, 28, 42},
    {DemoTargetKind::Town, 32, 46},
    {DemoTargetKind::Port, 14, 20},
    {DemoTargetKind::Radar, 14, 16},
    {DemoTargetKind::Factory, 20, 34},
    {DemoTargetKind::Bridge, 12, 22},
}};

// Kinds may share tiles: height 600 with seaSteps 3 suits a town, a bridge and a radar, but not a
// factory, which needs 4 steps, nor an airfield, which must lie below 500. A port takes seaSteps 1
// alone and so shares no tile with a town. Keeping targets apart is left to roomAt.
bool Suits(DemoTargetKind kind, std::uint16_t height, std::uint16_t seaSteps) {
    switch (kind) {
        case DemoTargetKind::Town:
            return seaSteps >= 2 && height < 1500;
        case DemoTargetKind::Port:
            return seaSteps == 1 && height < 400;
        case DemoTargetKind::Bridge:
            return seaSteps >= 3 && height < 800;
        case DemoTargetKind::Factory:
            return seaSteps >= 4 && height < 700;
        case DemoTargetKind::Radar:
            return seaSteps >= 1 && seaSteps <= 3;
        case DemoTargetKind::Airfield:
            return seaSteps >= 3 && height < 500;
    }
    return false;
}

// Distances are compared as squares, which keeps them in whole numbers, without roots or rounding.
int Squared(int v) {
    return v * v;
}

// Hands out tiles and turns them into named targets, one at a time. Later choices depend on
// earlier ones through placed_, usedNames_ and the state of bits_.
class Placer {
public:
    explicit Placer(const DemoTerrain& terrain) : terrain_(terrain), bits_(0xA1F1E1D5) {}

    // The tiles that suit a target of this kind on this land, in tile order.
    const std::vector<int>& candidates(const Slot& slot) {
        // One list for each land and kind: the kinds count from 0 to 5 and the island adds 6, so
        // an island radar (kind 4) uses list 10. A new kind would need a larger step and array.
        std::vector<int>& out = candidates_[(slot.island ? 6 : 0) + static_cast<int>(slot.kind)];
        // Filled lists are reused, so the terrain is scanned once for them. A list that found
        // nothing stays empty and is scanned again on the next call, with the same result.
        if (!out.empty()) {
            return out;
        }
        const Land wanted = slot.island ? Land::Island : Land::Continent;
        for (int k = 0; k < kDemoTiles; ++k) {
            const auto i = static_cast<std::size_t>(k);
            if (terrain_.land[i] == wanted &&
                Suits(slot.kind, terrain_.relief[i], terrain_.seaSteps[i])) {
                out.push_back(k);
            }
        }
        return out;
    }

    // Keeps targets apart so that their markers do not overlap, airfields
    // further apart than the rest.
    bool roomAt(int tile, DemoTargetKind kind, int spacing) const {
        // Tiles are numbered row by row, so the remainder is the column and the quotient the row.
        const int c = tile % kDemoColumns;
        const int r = tile / kDemoColumns;
        for (const DemoTarget& t : placed_) {
            int need = spacing;
            if (kind == DemoTargetKind::Airfield && t.kind == DemoTargetKind::Airfield) {
                // With spacing 6 two airfields must be 12 tiles apart, while an airfield and a
                // town need 6.
                need = spacing * 2;
            }
            // A target exactly need tiles away is allowed: 6 columns apart gives 36, which is not
            // less than 36. With need 1 only the same tile is refused.
            if (Squared(t.column - c) + Squared(t.row - r) < Squared(need)) {
                return false;
            }
        }
        return true;
    }

    // A random suitable tile with room, asking for less room when the land is
    // crowded. -1 when no suitable tile is free at all.
    int pickRandom(const Slot& slot) {
        const std::vector<int>& tiles = candidates(slot);
        if (tiles.empty()) {
            return -1;
        }
        // Tries 400 draws at each spacing before it settles for less room, so crowding appears
        // only where the land forces it. The number of failed draws also moves the generator on
        // and so affects later targets.
        for (int spacing : {6, 4, 2, 1}) {
            for (int attempt = 0; attempt < 400; ++attempt) {
                const int tile = tiles[bits_.below(static_cast<std::uint32_t>(tiles.size()))];
                if (roomAt(tile, slot.kind, spacing)) {
                    return tile;
                }
            }
        }
        // The draws may have missed the last free tiles, so every candidate is now tried in order.
        // Only when this fails too is there no room, which for an airfield still means 2 tiles
        // from the next one.
        for (int tile : tiles) {
            if (roomAt(tile, slot.kind, 1)) {
                return tile;
            }
        }
        return -1;
    }

    // The suitable tile nearest to a point (the first in tile order on a tie).
    int pickNearest(const Slot& slot, int column, int row) {
        int best = -1;
        int bestDistance = 0;
        for (int tile : candidates(slot)) {
            const int d =
                Squared(tile % kDemoColumns - column) + Squared(tile / kDemoColumns - row);
            // Demands the full spacing of 6 and does not relax it; when no tile has that much room
            // the result is -1 and the caller turns to pickRandom. The strict comparison keeps the
            // first tile on a tie. No random number is drawn here.
            if (roomAt(tile, slot.kind, 6) && (best < 0 || d < bestDistance)) {
                best = tile;
                bestDistance = d;
            }
        }
        return best;
    }

    // Records the target, so that later calls of roomAt see it. The reference points into placed_
    // and holds only until the next call, which may move the vector's contents; the callers copy
    // the target at once.
    DemoTarget& place(const Slot& slot, int tile) {
        DemoTarget t;
        t.kind = slot.kind;
        t.onIsland = slot.island;
        t.column = tile % kDemoColumns;
        t.row = tile / kDemoColumns;
        // Somewhere inside the tile, away from its edges.
        t.X = kWorldLeft + t.column * kTileSize + kTileSize / 4 +
              static_cast<std::int32_t>(bits_.below(kTileSize / 2));
        // As for X, the offset lies between 65536 and 196607 within the tile's 262144 units. Two
        // separate statements fix the order of the draws, X before Z.
        t.Z = kWorldTop + t.row * kTileSize + kTileSize / 4 +
              static_cast<std::int32_t>(bits_.below(kTileSize / 2));
        // Comes after the land, kind and column are set, because the name depends on all three.
        t.name = nameFor(t);
        placed_.push_back(std::move(t));
        return placed_.back();
    }

private:
    std::string placeName(const DemoTarget& t) {
        const NameStyle& style = t.onIsland                   ? EnglishStyle()
                                 : t.column < kLanguageBorder ? FrenchStyle()
                                                              : GermanStyle();
        // Draws until a name is new. From attempt 200 on the number is added, which makes the
        // candidates differ and so ends the loop even if the pairs were used up.
        for (int attempt = 0;; ++attempt) {
            std::string name(
                style.heads[bits_.below(static_cast<std::uint32_t>(style.heads.size()))]);
            name += style.tails[bits_.below(static_cast<std::uint32_t>(style.tails.size()))];
            if (attempt >= 200) {
                name += ' ' + std::to_string(attempt);  // never reached with these word lists
            }
            // The set holds bare place names, without the words for the kind, so a place that has
            // a bridge does not lend its name to a radar as well.
            if (usedNames_.insert(name).second) {
                return name;
            }
        }
    }

    std::string nameFor(const DemoTarget& t) {
        const std::string place = placeName(t);
        switch (t.kind) {
            case DemoTargetKind::Town:
                return place;
            case DemoTargetKind::Port:
                return place + (t.onIsland ? " Docks" : " Harbour");
            case DemoTargetKind::Bridge:
                return place + " Bridge";
            case DemoTargetKind::Factory:
                // Only a factory draws once more here, for the kind of works.
                return place + ' ' +
                       std::string(kWorks[bits_.below(static_cast<std::uint32_t>(kWorks.size()))]);
            case DemoTargetKind::Radar:
                return place + " Radar";
            case DemoTargetKind::Airfield:
                return t.onIsland ? "RAF " + place : place + " Airfield";
        }
        // Not reached for the six kinds, which return above.
        return place;
    }

    // Held by reference: the terrain must outlive the Placer.
    const DemoTerrain& terrain_;
    SplitMix64 bits_;
    std::vector<DemoTarget> placed_;
    std::array<std::vector<int>, 12> candidates_;
    std::set<std::string> usedNames_;
};

// Where the home base and the start-up target are looked for: the island's
// south-east shore at the strait, and the continent some 45 tiles beyond it.
constexpr int kHomeBaseColumn = 205;
constexpr int kHomeBaseRow = 212;
constexpr int kTargetColumn = 245;
constexpr int kTargetRow = 262;

}  // namespace

std::vector<DemoTarget> DemoTargets() {
    return PlaceDemoTargets(BuildDemoTerrain());
}

std::vector<DemoTarget> PlaceDemoTargets(const DemoTerrain& terrain) {
    std::vector<Slot> slots;
    for (const Quota& q : kQuotas) {
        // Before the shuffle the slots stand in blocks: 28 island airfields, 42 continental ones,
        // then 32 island towns and so on.
        slots.insert(slots.end(), static_cast<std::size_t>(q.island), Slot{true, q.kind});
        slots.insert(slots.end(), static_cast<std::size_t>(q.continent), Slot{false, q.kind});
    }
    SplitMix64 shuffle(0x7A6E7);
    // Swaps each slot, from the last down to the second, with one at or before it. The partner may
    // be the slot itself, hence i + 1. The loop relies on a list that is not empty, since size() -
    // 1 would wrap around.
    for (std::size_t i = slots.size() - 1; i > 0; --i) {
        std::swap(slots[i], slots[shuffle.below(static_cast<std::uint32_t>(i + 1))]);
    }
    // The records that start-up shows: an island airfield and a continental works.
    const auto bringTo = [&slots](std::size_t at, Slot wanted, std::size_t keep) {
        for (std::size_t i = 0; i < slots.size(); ++i) {
            if (i != keep && slots[i].island == wanted.island && slots[i].kind == wanted.kind) {
                std::swap(slots[i], slots[at]);
                return;
            }
        }
    };
    const auto home = static_cast<std::size_t>(kDemoHomeBaseRecord);
    const auto target = static_cast<std::size_t>(kDemoTargetRecord);
    bringTo(home, Slot{true, DemoTargetKind::Airfield}, target);
    bringTo(target, Slot{false, DemoTargetKind::Factory}, home);

    // Those two are placed first, where they make a short mission across the
    // strait; then the rest in record order.
    Placer placer(terrain);
    // Sized in advance because the records are not filled in order: the two start-up records come
    // first.
    std::vector<DemoTarget> placed(slots.size());
    struct Anchor {
        std::size_t record;
        int column;
        int row;
    };
    for (const Anchor& a :
         {Anchor{home, kHomeBaseColumn, kHomeBaseRow}, Anchor{target, kTargetColumn, kTargetRow}}) {
        // The nearest tile may fail for want of 6 tiles of room, and pickRandom then accepts less.
        int tile = placer.pickNearest(slots[a.record], a.column, a.row);
        if (tile < 0) {
            tile = placer.pickRandom(slots[a.record]);
        }
        placed[a.record] = placer.place(slots[a.record], tile < 0 ? 0 : tile);
    }
    for (std::size_t i = 0; i < slots.size(); ++i) {
        // Already placed above; a second call would add another target and use up another name.
        if (i == home || i == target) {
            continue;
        }
        const int tile = placer.pickRandom(slots[i]);
        placed[i] = placer.place(slots[i], tile < 0 ? 0 : tile);
    }
    return placed;
}

// The first 300 records are those of the plain demo, start-up records included, and a count of 300
// or fewer returns just them.
std::vector<DemoTarget> PlaceCrowdedDemoTargets(const DemoTerrain& terrain, int count) {
    // n starts at 0, so n = 3499 gives Site 3500 and n = 3500 begins again with Site 1.
    constexpr std::size_t kSiteNames = 3500;
    std::vector<DemoTarget> placed = PlaceDemoTargets(terrain);
    std::vector<int> land;
    for (int k = 0; k < kDemoTiles; ++k) {
        if (terrain.land[static_cast<std::size_t>(k)] != Land::Sea) {
            land.push_back(k);
        }
    }
    // Without land the shuffle's size() - 1 would wrap around and the remainder below would divide
    // by zero.
    if (land.empty()) {
        return placed;
    }
    // Every land tile once in a random order, so that a smaller crowd still
    // covers the whole land.
    SplitMix64 bits(0xC0FFEE5);
    for (std::size_t i = land.size() - 1; i > 0; --i) {
        std::swap(land[i], land[bits.below(static_cast<std::uint32_t>(i + 1))]);
    }
    // Neither airfields nor ports are among the added kinds, so the airfield list keeps its 70
    // entries however large the crowd.
    const auto kinds = {DemoTargetKind::Town, DemoTargetKind::Factory, DemoTargetKind::Bridge,
                        DemoTargetKind::Radar};
    for (std::size_t n = 0; static_cast<int>(placed.size()) < count; ++n) {
        // Once every land tile has had a site the round begins again, so a tile can hold several.
        // Spacing is not checked here, as crowding is the aim.
        const int tile = land[n % land.size()];
        DemoTarget t;
        t.kind = *(kinds.begin() + n % kinds.size());
        t.onIsland = terrain.land[static_cast<std::size_t>(tile)] == Land::Island;
        t.column = tile % kDemoColumns;
        t.row = tile / kDemoColumns;
        // The offset covers the whole tile, 0 to 262143, unlike the inner half that Placer uses,
        // so sites that share a tile are spread across it.
        t.X = kWorldLeft + t.column * kTileSize + static_cast<std::int32_t>(bits.below(kTileSize));
        t.Z = kWorldTop + t.row * kTileSize + static_cast<std::int32_t>(bits.below(kTileSize));
        // tarnames.str holds at most 64 KiB of names and offsets: the sites
        // share a few thousand names, as records of a real game share theirs.
        t.name = "Site " + std::to_string(n % kSiteNames + 1);
        placed.push_back(std::move(t));
    }
    return placed;
}

}  // namespace sortie::tools
