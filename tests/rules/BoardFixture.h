#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "rules/KMsgSystem_Manager.h"
#include "rules/KPuzzleData.h"

// Boards written as text, one string per row from the top: Y B G R M are the colours 0..4, a lowercase
// letter is a frozen stone of that colour, '.' a cell without a stone.
namespace fixture {

inline constexpr char kLetters[] = "YBGRM";

inline void FillBoard(KPuzzleData& data, std::initializer_list<const char*> rows) {
    if (data.width == 0) {
        data.CreateBoardAndCell(static_cast<uint8_t>(std::string(*rows.begin()).size()),
                                static_cast<uint8_t>(rows.size()));
    }
    ASSERT_EQ(rows.size(), data.rowCount);
    int r = 0;
    for (const char* row : rows) {
        const std::string text(row);
        ASSERT_EQ(text.size(), data.rowStride) << "row " << r;
        for (int c = 0; c < data.rowStride; ++c) {
            KPuzzleCell& cell = data.Cell(c, r);
            cell.Clear();
            const char ch = text[static_cast<size_t>(c)];
            if (ch == '.') {
                continue;
            }
            const bool frozen = ch >= 'a' && ch <= 'z';
            const char upper = frozen ? static_cast<char>(ch - 'a' + 'A') : ch;
            const std::string letters(kLetters);
            const size_t colour = letters.find(upper);
            ASSERT_NE(colour, std::string::npos) << "bad letter " << ch;
            cell.SetColour(static_cast<int>(colour));
            if (frozen) {
                cell.flags |= CELL_FROZEN;
            }
        }
        ++r;
    }
}

// The board as the same text, for comparisons.
inline std::vector<std::string> Rows(const KPuzzleBoard& data) {
    std::vector<std::string> rows;
    for (int r = 0; r < data.rowCount; ++r) {
        std::string row;
        for (int c = 0; c < data.rowStride; ++c) {
            const KPuzzleCell& cell = data.Cell(c, r);
            char ch = cell.colour >= 0 && cell.colour < 5 ? kLetters[cell.colour] : '.';
            if (cell.Has(CELL_FROZEN) && ch != '.') {
                ch = static_cast<char>(ch - 'A' + 'a');
            }
            row += ch;
        }
        rows.push_back(row);
    }
    return rows;
}

// Which cells carry a flag, as rows of 'x' and '.'.
inline std::vector<std::string> FlagRows(const KPuzzleBoard& data, uint16_t flag) {
    std::vector<std::string> rows;
    for (int r = 0; r < data.rowCount; ++r) {
        std::string row;
        for (int c = 0; c < data.rowStride; ++c) {
            row += data.Cell(c, r).Has(flag) ? 'x' : '.';
        }
        rows.push_back(row);
    }
    return rows;
}

inline void SetSpirit(KPuzzleBoard& data, int col, int row, int countdown) {
    KPuzzleCell& cell = data.Cell(col, row);
    cell.flags |= CELL_SPIRIT;
    cell.value = static_cast<uint8_t>(countdown);
}

// Every message waiting in the queue, oldest first.
inline std::vector<tagLogicMsg> Drain() {
    std::vector<tagLogicMsg> out;
    tagLogicMsg msg;
    while (g_MsgManager.PopLogicMsg(msg)) {
        out.push_back(msg);
    }
    return out;
}

inline std::vector<LogicMsgId> Ids(const std::vector<tagLogicMsg>& msgs) {
    std::vector<LogicMsgId> ids;
    for (const auto& m : msgs) {
        ids.push_back(m.id);
    }
    return ids;
}

inline int CountId(const std::vector<tagLogicMsg>& msgs, LogicMsgId id) {
    int n = 0;
    for (const auto& m : msgs) {
        n += m.id == id ? 1 : 0;
    }
    return n;
}

// A message with its parameters widened, to compare whole messages at once.
struct Msg {
    LogicMsgId id;
    uint32_t param1, param2, param3;
    bool operator==(const Msg&) const = default;
};

inline std::vector<Msg> Strip(const std::vector<tagLogicMsg>& msgs) {
    std::vector<Msg> out;
    for (const auto& m : msgs) {
        out.push_back({m.id, m.param1, m.param2, m.param3});
    }
    return out;
}

}  // namespace fixture
