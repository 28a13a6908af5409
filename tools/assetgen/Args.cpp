/*
 * Turns the argument list into an Options value in a single left-to-right pass, then checks that
 * some output was asked for. A repeated option keeps its last value, and a failed parse leaves in
 * the options whatever was stored before the error.
 */
#include "Args.h"

namespace assetgen {

namespace {

constexpr const char* kUsage =
    "usage: assetgen [--out DIR] [--source DIR] [--contact-sheet FILE [--sheet imgAll|imgMin]] [--icons "
    "DIR]\n"
    "                [--quiet]\n"
    "  --out DIR            write the whole asset tree into DIR (replaced as a whole)\n"
    "  --source DIR         the hand-written assets (palette, string tables); default: the repository's\n"
    "  --contact-sheet FILE write a PNG showing every frame of a sheet with its name\n"
    "  --icons DIR          write the desktop icon in every size of the icon theme, as\n"
    "                       DIR/NxN/apps/stonewright.png\n";

}  // namespace

bool parseArgs(int argc, char** argv, Options& options, std::string& message) {
    // Set before the loop so that a later --source replaces it.
    options.source = SW_ASSET_SOURCE_DIR;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // An option given last without its value matches no branch below and ends in the usage
        // text: with argc 2, "--out" at i = 1 has none.
        const bool hasValue = i + 1 < argc;
        if (arg == "--out" && hasValue) {
            options.out = argv[++i];
        } else if (arg == "--source" && hasValue) {
            options.source = argv[++i];
        } else if (arg == "--contact-sheet" && hasValue) {
            options.contactSheet = argv[++i];
        } else if (arg == "--sheet" && hasValue) {
            options.contactStem = argv[++i];
            if (options.contactStem != "imgAll" && options.contactStem != "imgMin") {
                message = "--sheet takes imgAll or imgMin\n";
                return false;
            }
        } else if (arg == "--icons" && hasValue) {
            options.icons = argv[++i];
        } else if (arg == "--quiet") {
            options.quiet = true;
        } else {
            message = kUsage;
            return false;
        }
    }
    // --source, --sheet and --quiet produce nothing by themselves, so a command line with only
    // these gets the usage text.
    if (options.out.empty() && options.contactSheet.empty() && options.icons.empty()) {
        message = kUsage;
        return false;
    }
    return true;
}

}  // namespace assetgen
