// assetgen: draws every picture, sprite sheet and bitmap font of the game, copies the fonts and
// string tables, and has the sound bank written, into one asset tree.
#include <chrono>
#include <cstdio>
#include <future>
#include <memory>
#include <set>

#include "Args.h"
#include "ArtIcon.h"
#include "ArtWords.h"
#include "AtomicDir.h"
#include "BitmapFonts.h"
#include "ContactSheet.h"
#include "Pictures.h"
#include "PngWriteQueue.h"
#include "SpriteSheet.h"
#include "StringTables.h"

#ifdef SW_HAVE_SOUND_ASSETS
#include "sound/SoundBank.h"
#endif

namespace {

using namespace assetgen;
namespace fs = std::filesystem;

// Returns the exit status 1, so that main can report and leave in one statement; bad arguments
// exit with 2 instead.
int fail(const std::string& message) {
    std::fprintf(stderr, "assetgen: %s\n", message.c_str());
    return 1;
}

// The main sheets and the sheets of the translated words, each at both scales.
struct Sheet {
    // Names the output files, and is also what the contact sheet option is compared with.
    const char* stem;
    double scale;
    bool words;
};
// Each set of frames is drawn afresh for each scale, not resized: a frame 40 units wide is 60
// pixels in imgAll and 40 in imgMin, unless it is defined in design pixels.
constexpr Sheet kSheets[] = {
    {"imgAll", 1.5, false}, {"imgMin", 1.0, false}, {"wordsAll", 1.5, true}, {"wordsMin", 1.0, true}};

}  // namespace

int main(int argc, char** argv) {
    const auto started = std::chrono::steady_clock::now();
    Options options;
    std::string error;
    if (!parseArgs(argc, argv, options, error)) {
        std::fputs(error.c_str(), stderr);
        return 2;
    }
    Palette palette;
    if (!palette.load(options.source / "art" / "palette.txt", error))
        return fail(error);
    Fonts fonts;
    if (!fonts.load(error))
        return fail(error);

    // Independent of the asset tree: the icon theme is written even when no output folder is
    // given.
    if (!options.icons.empty() && !writeIconTheme(palette, fonts, options.icons, error))
        return fail(error);

    const fs::path strings = options.source / "strings";
    const std::vector<StringTable> tables = loadStringTables(strings);
    const std::vector<FrameDef> frames = allFrames();
    const std::vector<FrameDef> words = wordSheetFrames(tables);
    // One set serves both lists, so a word frame may not reuse a main frame's name either. Within
    // a sheet the name is the key in the property list, where a duplicate would be ambiguous.
    std::set<std::string> names;
    for (const std::vector<FrameDef>* list : {&frames, &words}) {
        for (const FrameDef& f : *list) {
            if (!names.insert(f.name).second)
                return fail("two frames are named " + f.name);
        }
    }

    std::unique_ptr<AtomicDir> tree;
    // Pictures are written into the tree's folder in the background: an early return on a failure
    // waits for them here, before the tree removes its unfinished folder.
    struct DrainPngWrites {
        // Locals are destroyed in reverse order, so this guard must stay declared after the tree.
        // Once the finish() call further down has run, the queue's list is empty and this second
        // call has nothing to wait for.
        ~DrainPngWrites() {
            std::string ignored;
            PngWriteQueue::shared().finish(ignored);
        }
    } drainPngWrites;
    if (!options.out.empty()) {
        tree = std::make_unique<AtomicDir>(options.out);
        if (!tree->create("imgAll.plist", error))
            return fail(error);
    }
#ifdef SW_HAVE_SOUND_ASSETS
    // The sounds do not depend on the pictures: synthesise them on a second core meanwhile.
    std::future<bool> sounds;
    // The task holds its own copy of the path. A future from std::async waits in its destructor,
    // and this one is declared after the tree, so an early return also lets the sound thread end
    // before the tree is destroyed.
    if (tree)
        sounds = std::async(std::launch::async, [dir = tree->path()] { return writeSoundAssets(dir); });
#endif
    std::vector<SheetInfo> sheets;
    double artSeconds = 0;
    for (const Sheet& sheet : kSheets) {
        // Without an output tree, only the sheet wanted for the contact sheet is drawn: with
        // contactStem "imgMin" the other three passes are skipped.
        const bool review = !options.contactSheet.empty() && options.contactStem == sheet.stem;
        if (!tree && !review)
            continue;
        const std::vector<FrameDef>& defs = sheet.words ? words : frames;
        // Lives for one pass, so the pictures of one sheet are released before the next sheet is
        // drawn.
        std::vector<RenderedFrame> rendered;
        rendered.reserve(defs.size());
        for (const FrameDef& f : defs)
            rendered.push_back(renderFrame(f, palette, fonts, sheet.scale));
        if (tree) {
            SheetInfo info;
            if (!writeSheet(rendered, sheet.stem, tree->path(), info, error))
                return fail(error);
            sheets.push_back(info);
        }
        if (review && !writeContactSheet(rendered, fonts, options.contactSheet)) {
            return fail("cannot write " + options.contactSheet.string());
        }
    }
    if (tree) {
        if (!writePictures(allPictures(tables), palette, fonts, tree->path(), error))
            return fail(error);
        if (!writeBitmapFonts(palette, fonts, tree->path(), error))
            return fail(error);
        if (!writeIcon(palette, fonts, kWindowIconSize, tree->path() / "icon.png", error))
            return fail(error);
        if (!copyShippedFonts(tree->path() / "fonts", error))
            return fail(error);
        if (!copyStringTables(strings, tree->path(), error))
            return fail(error);
        // Until this returns, a queued picture may be unfinished or have failed, so it has to
        // precede the commit.
        if (!PngWriteQueue::shared().finish(error))
            return fail(error);
        // Taken before waiting for the sounds, so it measures the pictures, sheets and fonts
        // alone; it stays 0 when there is no tree.
        artSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
#ifdef SW_HAVE_SOUND_ASSETS
        // Waits for the sound thread, whose files must be in place before the commit. The future
        // is valid here because it was started under the same condition, that a tree exists.
        if (!sounds.get())
            return fail("the sound bank could not be written");
#endif
    }
    // Checked after all drawing, so that one message names all the missing colours, and before the
    // commit, so that such a run fails without committing its tree.
    if (!palette.missing().empty()) {
        std::string list;
        for (const std::string& name : palette.missing())
            list += " " + name;
        return fail("assets/art/palette.txt lacks the colours" + list);
    }
    // Comes last of the steps that can fail: an earlier failure returns before this point, and
    // only the printed summary follows.
    if (tree && !tree->commit(error))
        return fail(error);

    if (!options.quiet) {
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        // Filled only when a tree is written, so a run for the contact sheet alone prints just the
        // timing line.
        for (const SheetInfo& s : sheets) {
            std::printf("%s: %zu frames on %d x %d\n", s.stem.c_str(), s.frames, s.width, s.height);
        }
        if (!options.out.empty()) {
            std::printf("asset tree %s: %.1f MB\n", options.out.string().c_str(),
                        static_cast<double>(treeSize(options.out)) / 1e6);
        }
        std::printf("done in %.2f s (pictures, sheets and fonts ready after %.2f s)\n", seconds, artSeconds);
    }
    return 0;
}
