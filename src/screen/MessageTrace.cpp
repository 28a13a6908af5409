/*
 * Gathers a text log of logic messages and boards in one shared buffer and writes it out on
 * request. startMessageTrace must come first with a path that is not empty; until then the trace
 * calls return without adding text. The buffer is kept after a flush, so each write holds the
 * whole run so far.
 */
#include "screen/MessageTrace.h"

#include <cstdio>

#include "engine/core/FileUtils.h"
#include "rules/KPuzzleBoard.h"
#include "rules/tagLogicMsg.h"

namespace {

struct Trace {
    std::string path;
    std::string text;
    // Set while the text holds something the file does not.
    bool dirty = false;
};

Trace& trace() {
    static Trace t;
    return t;
}

}  // namespace

void startMessageTrace(const std::string& path) {
    Trace& t = trace();
    t.path = path;
    t.text.clear();
    // A new trace counts as unsaved at once, so a flush creates the file even when nothing was
    // traced.
    t.dirty = !path.empty();
}

bool messageTraceActive() {
    return !trace().path.empty();
}

void traceMessage(const tagLogicMsg& msg) {
    if (!messageTraceActive()) {
        return;
    }
    // Four 32-bit numbers need at most 48 characters with the prefix, spaces and newline, so the
    // line fits and n is its full length.
    char line[64];
    const int n = std::snprintf(line, sizeof line, "MSG %u %u %u %u\n", static_cast<unsigned>(msg.id),
                                static_cast<unsigned>(msg.param1), static_cast<unsigned>(msg.param2),
                                static_cast<unsigned>(msg.param3));
    trace().text.append(line, static_cast<size_t>(n));
    trace().dirty = true;
}

void traceBoard(const KPuzzleBoard& board) {
    if (!messageTraceActive()) {
        return;
    }
    std::string& out = trace().text;
    for (int row = 0; row < board.rowCount; ++row) {
        for (int col = 0; col < board.rowStride; ++col) {
            const KPuzzleCell& cell = board.Cell(col, row);
            if (col > 0) {
                out += ' ';
            }
            // Flags follow in fixed order: a frozen spirit of colour 2 and value 3 reads 2FS3.
            out +=
                cell.colour >= 0 && cell.colour < kColourCount ? static_cast<char>('0' + cell.colour) : 'x';
            if (cell.Has(CELL_FROZEN)) {
                out += 'F';
            }
            if (cell.Has(CELL_SPIRIT)) {
                out += 'S';
                out += std::to_string(cell.value);
            }
            if (cell.Has(CELL_MATCHED)) {
                out += 'M';
            }
            if (cell.Has(CELL_FALLING)) {
                out += 'L';
            }
        }
        out += '\n';
    }
    trace().dirty = true;
}

bool flushMessageTrace() {
    Trace& t = trace();
    if (t.path.empty() || !t.dirty) {
        return true;
    }
    if (!engine::FileUtils::shared().writeFileAtomic(t.path, t.text, false, engine::FileUtils::kSharedFile)) {
        // The text stays marked as unsaved, so the next flush tries again.
        return false;
    }
    t.dirty = false;
    return true;
}

const std::string& messageTraceText() {
    return trace().text;
}
