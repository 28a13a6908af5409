// Asset files that are missing, damaged, absurd or not files at all: nothing is loaded from them,
// nothing hangs, and each is named once on standard error.
#include <sys/stat.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>

#include "RenderFixture.h"
#include "engine/audio/AudioPlayer.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/render/formats/PngCheck.h"
#include "engine/scene/Sprite.h"

namespace engine::testing {
namespace {

// Starts from a sound PNG or a small text file, spoils it in a known way and hands it to a loader.
// The PNG checker is tried on bytes in memory; the other tests write the spoiled bytes as assets
// and load them through the shared caches, capturing standard error on the way. In the tests that
// look for a silent repeat, order matters: the first load must print its line and the second must
// add nothing, so the failure has to be remembered between the two calls.
class DamagedAssetsTest : public RenderTest {
protected:
    std::string readBack(const std::string& name) const {
        std::ifstream in(assetPath(name), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // Runs load with standard error captured; the lines it printed.
    template <class Load>
    std::string errorsOf(Load load) {
        ::testing::internal::CaptureStderr();
        // Google Test allows one standard error capture at a time, so load must not call errorsOf
        // itself.
        load();
        return ::testing::internal::GetCapturedStderr();
    }
};

TEST_F(DamagedAssetsTest, PngFilesAreCheckedWholeBeforeDecoding) {
    writeSolidPng("good.png", 5, 3, kBlack);
    const std::string good = readBack("good.png");
    uint32_t w = 0, h = 0;
    ASSERT_EQ(checkPng(good, w, h), PngCheck::ok);
    EXPECT_EQ(w, 5u);
    EXPECT_EQ(h, 3u);
    // Bytes 16 to 23 of a PNG hold width and height, four bytes each, high byte first. The length
    // 8 is given because the literals start with a zero byte, which would otherwise end the string
    // at once. The header's checksum stays that of the 5 x 3 picture.
    const auto withSize = [&](const char* size) {
        return good.substr(0, 16) + std::string(size, 8) + good.substr(24);
    };
    std::string changed = good;
    changed[good.size() / 2] ^= 0x10;
    // The first two cases claim 1000000 x 3 and 8192 x 8193. Their checksum is stale too, yet
    // tooLarge is expected, so the size has to be judged before the checksum. Cutting at 23 bytes
    // leaves the height incomplete and counts as notPng, while 40 bytes hold a full header and
    // count as damaged.
    const std::pair<std::string, PngCheck> cases[] = {
        {withSize("\x00\x0f\x42\x40\x00\x00\x00\x03"), PngCheck::tooLarge},
        {withSize("\x00\x00\x20\x00\x00\x00\x20\x01"), PngCheck::tooLarge},
        {withSize("\x00\x00\x00\x00\x00\x00\x00\x03"), PngCheck::damaged},
        {withSize("\x00\x00\x00\x06\x00\x00\x00\x03"), PngCheck::damaged},  // the header's checksum
        {good.substr(0, good.size() - 1), PngCheck::damaged},
        {good.substr(0, 40), PngCheck::damaged},
        {changed, PngCheck::damaged},
        {good.substr(0, 23), PngCheck::notPng},
        {"GIF89a" + good.substr(6), PngCheck::notPng},
    };
    for (const auto& [bytes, expected] : cases) {
        EXPECT_EQ(checkPng(bytes, w, h), expected) << &bytes - &cases[0].first;
    }
}

TEST_F(DamagedAssetsTest, PicturesThatCannotBeDecodedAreRefusedAndNamed) {
    writeSolidPng("good.png", 4, 4, kBlack);
    const std::string good = readBack("good.png");
    // The header claims a million pixels a side; the decoder would try to allocate for it.
    std::string huge = good;
    huge.replace(16, 8, std::string("\x00\x0f\x42\x40\x00\x0f\x42\x40", 8));
    writeText("huge.png", huge);
    // The signature and header chunk take 8 + 25 = 33 bytes, so the cut at 40 falls inside the
    // start of the next chunk.
    writeText("truncated.png", good.substr(0, 40));
    // The fixed seed gives the same noise on every run.
    std::mt19937 random(3);
    std::string noise(2000, '\0');
    for (char& c : noise) {
        c = static_cast<char>(random());
    }
    writeText("noise.png", noise);
    // Opening a FIFO for reading normally blocks until a writer appears, and none does here, so a
    // loader that simply opened it would hang the test.
    ASSERT_EQ(mkfifo(assetPath("fifo.png").c_str(), 0600), 0);

    const std::pair<const char*, const char*> cases[] = {{"huge.png", "claims 1000000 x 1000000 pixels"},
                                                         {"truncated.png", "damaged: cut short"},
                                                         {"noise.png", "not a PNG picture"},
                                                         {"fifo.png", "not a regular file"},
                                                         {"absent.png", "no such file"}};
    for (const auto& [name, why] : cases) {
        const std::string errors =
            errorsOf([&] { EXPECT_EQ(TextureCache::shared().addImage(name), nullptr) << name; });
        // rfind with position 0 matches at the very start or not at all, which makes this a test
        // of the line's prefix.
        EXPECT_EQ(errors.rfind("cannot load " + assetPath(name) + ": ", 0), 0u) << errors;
        EXPECT_NE(errors.find(why), std::string::npos) << errors;
        EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;
        EXPECT_EQ(errorsOf([&] { TextureCache::shared().addImage(name); }), "") << name << " named twice";
    }
    EXPECT_NE(TextureCache::shared().addImage("good.png"), nullptr);
}

// A picture within the side limit may still decode to far more than its use needs: a picture of the
// screen is kept to a million pixels, a sprite sheet to the size its list declares.
TEST_F(DamagedAssetsTest, PicturesDecodeOnlyToTheSizeTheirUseNeeds) {
    // 2048 x 1024 is 2097152 pixels, about twice what addImage allows by default.
    writeSolidPng("large.png", 2048, 1024, kBlack);
    const std::string errors =
        errorsOf([] { EXPECT_EQ(TextureCache::shared().addImage("large.png"), nullptr); });
    EXPECT_NE(errors.find("too large for its use: 2048 x 1024 pixels"), std::string::npos) << errors;

    // The two lists differ in their declared size alone, so that size decides whether the same
    // picture is accepted.
    const auto sheet = [this](const char* name, const char* size) {
        writeText(name,
                  std::string("<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>frames</key>"
                              "<dict></dict><key>metadata</key><dict><key>format</key><integer>2</integer>"
                              "<key>textureFileName</key><string>large.png</string><key>size</key>"
                              "<string>") +
                      size + "</string></dict></dict></plist>");
    };
    sheet("small.plist", "{512,512}");
    errorsOf([] { EXPECT_FALSE(SpriteFrameCache::shared().addSpriteFramesWithFile("small.plist")); });
    sheet("fits.plist", "{2048,1024}");
    // This must succeed although large.png was refused twice above: a refusal under a smaller
    // limit must not block a later load with a larger one.
    EXPECT_TRUE(SpriteFrameCache::shared().addSpriteFramesWithFile("fits.plist"));
}

TEST_F(DamagedAssetsTest, DamagedListsFontsAndSoundsAreNamedOnce) {
    installFonts();
    writeText("cut.plist", "<?xml version=\"1.0\"?><plist><dict><key>frames</key><dict><key>a.png</key>");
    writeText("cut.fnt", "info face=\"Number\" size=32\ncommon lineHeight=36 base=29 scale");
    writeText("fonts/Random.ttf", std::string(5000, '\x5a'));
    ASSERT_EQ(mkfifo(assetPath("fifo.ogg").c_str(), 0600), 0);
    // The names carry the folder the error line must show, so the fonts are listed under fonts/
    // but requested without it.
    const std::pair<std::string, std::function<bool()>> cases[] = {
        {"cut.plist", [] { return SpriteFrameCache::shared().addSpriteFramesWithFile("cut.plist"); }},
        {"cut.fnt", [] { return BitmapFont::load("cut.fnt") != nullptr; }},
        {"fonts/Random.ttf", [] { return TrueTypeFonts::shared().face("Random.ttf", 12) >= 0; }},
        {"fonts/Absent.ttf", [] { return TrueTypeFonts::shared().face("Absent.ttf", 12) >= 0; }},
        {"fifo.ogg", [] { return AudioPlayer::shared().preloadEffect("fifo.ogg"); }},
    };
    for (const auto& [name, load] : cases) {
        // Starts as true so that EXPECT_FALSE passes just when the loader itself reported failure.
        bool loaded = true;
        const std::string errors = errorsOf([&] { loaded = load(); });
        EXPECT_FALSE(loaded) << name;
        EXPECT_EQ(errors.rfind("cannot load " + assetPath(name) + ": ", 0), 0u) << errors;
        EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;
        EXPECT_EQ(errorsOf([&] { load(); }), "") << name << " named twice";
    }
    // A usable font must still load after the two failed ones.
    EXPECT_GE(TrueTypeFonts::shared().face("ArialMT", 12), 0);
    AudioPlayer::end();
}

}  // namespace
}  // namespace engine::testing
