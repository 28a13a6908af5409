/*
 * Turns the progress and the saved game into fixed-size little-endian blocks and back, and judges
 * whether decoded values can be used. One visitor per record walks its fields in stored order;
 * Writer, Reader and the compile-time Sizer all run through that same visitor, so both directions
 * agree on the layout. Decoding checks the length only, so a caller runs IsUsableProgress or
 * IsUsableBody on the result before it takes it. ProgressOf and SetProgress move the progress
 * between KGlobalData and the record that is encoded.
 */
#include "state/SaveCodec.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <cstring>
#include <type_traits>

#include "rules/SavedBodyFields.h"

namespace {

// Writes each field in little-endian order at the next offset.
class Writer {
public:
    explicit Writer(std::span<uint8_t> out) : out_(out) {}

    template <class T>
    void field(const T& value) {
        // An array has no length prefix: its elements follow one another, and a nested array
        // recurses row by row.
        if constexpr (std::is_array_v<T>) {
            for (const auto& element : value) {
                field(element);
            }
        } else if constexpr (std::is_floating_point_v<T>) {
            // A float goes as its bit pattern, so it comes back exactly; bit_cast refuses a type
            // that is not four bytes wide.
            field(std::bit_cast<uint32_t>(value));
        } else {
            static_assert(std::is_integral_v<T>);
            // Shifting the unsigned form gives the same bytes on any host: an int32 of 300 (0x12C)
            // becomes 2C 01 00 00, and -1 becomes four FF bytes.
            auto bits = static_cast<std::make_unsigned_t<T>>(value);
            for (size_t i = 0; i < sizeof(T); ++i) {
                // Nothing checks the end of the span here; the caller must supply as many bytes as
                // the visitor covers.
                out_[pos_++] = static_cast<uint8_t>(bits >> (8 * i));
            }
        }
    }
    size_t position() const { return pos_; }

private:
    std::span<uint8_t> out_;
    size_t pos_ = 0;
};

// Reads each field in little-endian order from the next offset.
class Reader {
public:
    explicit Reader(std::span<const uint8_t> in) : in_(in) {}

    template <class T>
    void field(T& value) {
        if constexpr (std::is_array_v<T>) {
            for (auto& element : value) {
                field(element);
            }
        } else if constexpr (std::is_floating_point_v<T>) {
            uint32_t bits = 0;
            field(bits);
            value = std::bit_cast<float>(bits);
        } else {
            static_assert(std::is_integral_v<T>);
            std::make_unsigned_t<T> bits = 0;
            for (size_t i = 0; i < sizeof(T); ++i) {
                // Each byte is widened to the field's type before the shift, so high bytes of a
                // wide field are not lost. The outer cast narrows the promoted result again for
                // small types. Bytes 2C 01 in a 16-bit field give 0x2C + 0x100 = 300.
                bits = static_cast<std::make_unsigned_t<T>>(
                    bits | (std::make_unsigned_t<T>(in_[pos_++]) << (8 * i)));
            }
            value = static_cast<T>(bits);
        }
    }
    size_t position() const { return pos_; }

private:
    std::span<const uint8_t> in_;
    size_t pos_ = 0;
};

// One list of the fields of each record, in stored order, for both directions.
template <class Io, class Normal>
constexpr void VisitNormal(Io& io, Normal& n) {
    // This order is the stored format. Swapping two fields of equal size still passes the size
    // check below but misreads every block already saved.
    io.field(n.gold);
    io.field(n.level);
    io.field(n.normalReserved6);
    io.field(n.newStageIndex);
    io.field(n.normalReserved10);
    io.field(n.finalStageReached);
    io.field(n.normalReserved14);
    io.field(n.normalReserved15);
    io.field(n.slotItem);
    io.field(n.ownedItem);
    io.field(n.stageOpen);
    io.field(n.stageStars);
    io.field(n.savedDifficulty);
    io.field(n.saveGeneration);
    io.field(n.savedGameMark);
    io.field(n.normalReserved96);
}

template <class Io, class Easy>
constexpr void VisitEasy(Io& io, Easy& e) {
    io.field(e.easyLevel);
    io.field(e.easyNewStageIndex);
    io.field(e.easyOwnedItem);
    io.field(e.easyStageOpen);
    io.field(e.easyStageStars);
}

template <class Io, class Cell>
constexpr void VisitCell(Io& io, Cell& c) {
    io.field(c.flags);
    io.field(c.colour);
    io.field(c.value);
    io.field(c.value2);
    io.field(c.reserved6);
    io.field(c.reserved7);
}

template <class Io, class Line>
constexpr void VisitShowLine(Io& io, Line& line) {
    io.field(line.startCol);
    io.field(line.startRow);
    io.field(line.endCol);
    io.field(line.endRow);
    io.field(line.direction);
    io.field(line.length);
    io.field(line.zero);
}

// Numbers go as they are; the cells and the show list field by field.
template <class Io>
struct PuzzleDataField {
    Io& io;
    template <class T>
    constexpr void operator()(T& value) const {
        using Plain = std::remove_const_t<T>;
        // The board and the show list are structs, which Io::field does not accept, so they are
        // taken apart here. The const is stripped first because encoding visits a const record.
        if constexpr (std::is_same_v<Plain, stPuzzleBoard>) {
            for (auto& column : value.cells) {
                for (auto& cell : column) {
                    VisitCell(io, cell);
                }
            }
        } else if constexpr (std::is_array_v<Plain> &&
                             std::is_same_v<std::remove_extent_t<Plain>, stShowLine>) {
            for (auto& line : value) {
                VisitShowLine(io, line);
            }
        } else {
            io.field(value);
        }
    }
};

template <class Io, class Data>
constexpr void VisitPuzzleData(Io& io, Data& d) {
    const PuzzleDataField<Io> field{io};
    // The shared field list walks two records side by side; with the same record on both sides the
    // second reference is ignored.
    VisitSavedPuzzleDataFields(
        d, d, [&field](auto& value, auto&) { field(value); }, field);
}

template <class Io, class Body>
constexpr void VisitBody(Io& io, Body& b) {
    VisitSavedBodyFields(b, b, [&io](auto& field, auto&) { io.field(field); });
    VisitPuzzleData(io, b.board);
}

// Counts the bytes a visitor covers, so that a record field left out of a list fails to compile.
class Sizer {
public:
    template <class T>
    constexpr void field(const T&) {
        // For an array this is the size of all its elements, the same number of bytes Writer puts
        // out one by one.
        bytes += sizeof(T);
    }
    size_t bytes = 0;
};

template <class Record, class Visit>
constexpr size_t VisitedBytes(Visit visit) {
    // Only the field types matter, so an empty record is enough and the whole count runs in the
    // compiler.
    Sizer sizer;
    Record record{};
    visit(sizer, record);
    return sizer.bytes;
}

// These compare sums only: a field left out changes the total, while two fields in the wrong order
// do not.
static_assert(VisitedBytes<stPuzzleBody>([](auto& io, auto& b) { VisitBody(io, b); }) == kBodyRecordSize);
static_assert(VisitedBytes<stProgressNormal>([](auto& io, auto& n) { VisitNormal(io, n); }) ==
              kNormalBlockSize);
static_assert(VisitedBytes<stProgressEasy>([](auto& io, auto& e) { VisitEasy(io, e); }) == kEasyBlockSize);

template <size_t N, class Record, class Visit>
std::array<uint8_t, N> Encode(const Record& record, Visit visit) {
    std::array<uint8_t, N> bytes{};
    Writer writer(bytes);
    visit(writer, record);
    assert(writer.position() == N);
    return bytes;
}

template <size_t N, class Record, class Visit>
bool Decode(std::span<const uint8_t> bytes, Record& out, Visit visit) {
    // A wrong length returns before the record is touched. With the right length every listed
    // field is overwritten, whatever values the bytes hold.
    if (bytes.size() != N) {
        return false;
    }
    Reader reader(bytes);
    visit(reader, out);
    assert(reader.position() == N);
    return true;
}

bool IsItemId(int id) {
    // Both ends are included, so -1 passes as well as 0 to 9.
    return id >= -1 && id <= 9;
}
bool IsStageIndex(int index) {
    return index >= -1 && index <= 19;
}

template <class Array>
bool AllItemIds(const Array& ids) {
    for (const int id : ids) {
        if (!IsItemId(id)) {
            return false;
        }
    }
    return true;
}

// The running totals of a game grow by a few per move; a total outside this range comes from a
// damaged file, and the game's sums on it would leave int32.
constexpr int32_t kMaxRunningTotal = 1 << 30;

bool IsRunningTotal(int32_t value) {
    // The limit is 1073741824, which leaves 1073741823 below the int32 maximum for later
    // additions.
    return value >= 0 && value <= kMaxRunningTotal;
}

}  // namespace

NormalBlock EncodeNormalBlock(const stProgressNormal& normal) {
    return Encode<kNormalBlockSize>(normal, [](Writer& w, const stProgressNormal& n) { VisitNormal(w, n); });
}

EasyBlock EncodeEasyBlock(const stProgressEasy& easy) {
    return Encode<kEasyBlockSize>(easy, [](Writer& w, const stProgressEasy& e) { VisitEasy(w, e); });
}

TimeBlock EncodeTimeBlock(const uint8_t (&slots)[10][32]) {
    TimeBlock bytes{};
    // The slots are single bytes, so they need no byte order and are copied as one run.
    std::memcpy(bytes.data(), slots, bytes.size());
    return bytes;
}

ProgressBytes EncodeProgress(const stProgress& progress) {
    ProgressBytes bytes{};
    const NormalBlock normal = EncodeNormalBlock(progress.normal);
    const EasyBlock easy = EncodeEasyBlock(progress.easy);
    const TimeBlock time = EncodeTimeBlock(progress.reservedSlots);
    // std::copy returns the position after the last byte written, so each block starts where the
    // one before it ended, and the last position takes the texture flag. DecodeProgress cuts the
    // bytes at these same offsets.
    auto out = bytes.begin();
    out = std::copy(normal.begin(), normal.end(), out);
    out = std::copy(easy.begin(), easy.end(), out);
    out = std::copy(time.begin(), time.end(), out);
    *out = progress.lowTextures;
    return bytes;
}

BodyBytes EncodeBody(const stPuzzleBody& body) {
    return Encode<kBodyRecordSize>(body, [](Writer& w, const stPuzzleBody& b) { VisitBody(w, b); });
}

bool DecodeNormalBlock(std::span<const uint8_t> bytes, stProgressNormal& out) {
    return Decode<kNormalBlockSize>(bytes, out, [](Reader& r, stProgressNormal& n) { VisitNormal(r, n); });
}

bool DecodeEasyBlock(std::span<const uint8_t> bytes, stProgressEasy& out) {
    return Decode<kEasyBlockSize>(bytes, out, [](Reader& r, stProgressEasy& e) { VisitEasy(r, e); });
}

bool DecodeTimeBlock(std::span<const uint8_t> bytes, uint8_t (&slots)[10][32]) {
    if (bytes.size() != kTimeBlockSize) {
        return false;
    }
    std::memcpy(slots, bytes.data(), kTimeBlockSize);
    return true;
}

bool DecodeProgress(std::span<const uint8_t> bytes, stProgress& out) {
    if (bytes.size() != kProgressFileSize) {
        return false;
    }
    // The results can be ignored: each subspan is cut to exactly the length its decoder asks for,
    // so none of the three can refuse it.
    DecodeNormalBlock(bytes.subspan(0, kNormalBlockSize), out.normal);
    DecodeEasyBlock(bytes.subspan(kNormalBlockSize, kEasyBlockSize), out.easy);
    DecodeTimeBlock(bytes.subspan(kNormalBlockSize + kEasyBlockSize, kTimeBlockSize), out.reservedSlots);
    out.lowTextures = bytes[kProgressFileSize - 1];
    return true;
}

bool DecodeBody(std::span<const uint8_t> bytes, stPuzzleBody& out) {
    return Decode<kBodyRecordSize>(bytes, out, [](Reader& r, stPuzzleBody& b) { VisitBody(r, b); });
}

bool IsUsableProgress(const stProgress& p) {
    // The generation and the saved-game mark are not judged here; a commit restarts a generation
    // below 1 at 1 by itself.
    return p.normal.level >= 1 && p.easy.easyLevel >= 1 && IsStageIndex(p.normal.newStageIndex) &&
           IsStageIndex(p.easy.easyNewStageIndex) && AllItemIds(p.normal.slotItem) &&
           AllItemIds(p.normal.ownedItem) && AllItemIds(p.easy.easyOwnedItem) &&
           (p.normal.savedDifficulty == DIFFICULTY_NORMAL || p.normal.savedDifficulty == DIFFICULTY_EASY);
}

bool IsUsableBody(const stPuzzleBody& b) {
    // A game is saved only while it has a chance left.
    if (b.chances < 1) {
        return false;
    }
    // One total out of range rejects the whole game, as nothing is clamped or repaired.
    for (const int32_t total :
         {b.moves, b.linesTotal, b.tuplesTotal, b.combosTotal, b.longestCombo, b.spiritsGathered}) {
        if (!IsRunningTotal(total)) {
            return false;
        }
    }
    // These are counts and not indexes, so the upper bounds themselves are allowed: a show list of
    // exactly kShowListSize lines is full but valid.
    if (b.level < 1 || b.itemCount < 0 || b.itemCount > 4 || b.effectCount < 0 || b.effectCount > 10 ||
        b.board.showCount < 0 || b.board.showCount > kShowListSize) {
        return false;
    }
    // Every slot is checked, including those past itemCount.
    for (const stItemSlot& slot : b.itemSlots) {
        if (!IsItemId(slot.itemId)) {
            return false;
        }
    }
    for (const auto& column : b.board.board.cells) {
        for (const KPuzzleCell& cell : column) {
            // A colour of -1 is accepted, and the highest one is kColourCount - 1.
            if (cell.colour < -1 || cell.colour >= kColourCount) {
                return false;
            }
        }
    }
    return true;
}

stProgress ProgressOf(const KGlobalData& data) {
    stProgress p;
    // KGlobalData derives from both progress parts, so each cast copies just that part and leaves
    // the rest of the global state out of the record.
    p.normal = static_cast<const stProgressNormal&>(data);
    p.easy = static_cast<const stProgressEasy&>(data);
    std::memcpy(p.reservedSlots, data.reservedSlots, sizeof p.reservedSlots);
    p.lowTextures = data.lowTextures;
    return p;
}

void SetProgress(KGlobalData& data, const stProgress& p) {
    // The normal part brings savedDifficulty, saveGeneration and savedGameMark with it. The
    // difficulty being played is a separate field and stays as it was; KGlobalData::Load sets it
    // afterwards.
    static_cast<stProgressNormal&>(data) = p.normal;
    static_cast<stProgressEasy&>(data) = p.easy;
    std::memcpy(data.reservedSlots, p.reservedSlots, sizeof p.reservedSlots);
    data.lowTextures = p.lowTextures;
}
