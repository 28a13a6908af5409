/*
 * Lays out help text in two columns: usageText writes each option and pads to the text column,
 * where appendWrapped takes over, counting from that column and ending the entry's last line.
 */
#include "engine/core/OptionHelp.h"

namespace engine {
namespace {

constexpr size_t kTextColumn = 26;
constexpr size_t kWidth = 100;

// Appends `text` wrapped at word boundaries into lines that start at kTextColumn.
void appendWrapped(std::string& out, std::string_view text) {
    size_t column = kTextColumn;
    bool first = true;
    while (!text.empty()) {
        const size_t space = text.find(' ');
        const std::string_view word = text.substr(0, space);
        text = space == std::string_view::npos ? std::string_view() : text.substr(space + 1);
        if (word.empty()) {
            continue;
        }
        // The 1 is the space before the word: at column 90 a 9-character word ends at exactly 100
        // and stays, a 10-character one wraps. A word too long for a line is not split.
        if (!first && column + 1 + word.size() > kWidth) {
            out += '\n';
            out.append(kTextColumn, ' ');
            column = kTextColumn;
            first = true;
        }
        if (!first) {
            out += ' ';
            ++column;
        }
        out += word;
        column += word.size();
        first = false;
    }
    out += '\n';
}

}  // namespace

std::string usageText(std::string_view program, std::string_view synopsis,
                      std::span<const OptionHelp> options) {
    std::string out = "usage: ";
    out += program;
    out += ' ';
    out += synopsis;
    out += "\n\noptions:\n";
    for (const OptionHelp& entry : options) {
        out += "  ";
        out += entry.option;
        // Indent and gap take two columns each, so an option of up to 22 characters shares its
        // line with the text; at 23 the text starts below.
        if (2 + entry.option.size() + 2 > kTextColumn) {
            out += '\n';
            out.append(kTextColumn, ' ');
        } else {
            out.append(kTextColumn - 2 - entry.option.size(), ' ');
        }
        appendWrapped(out, entry.text);
    }
    return out;
}

}  // namespace engine
