// Texts and picture names from the string tables: a logo the tables do not name, or name but cannot
// be found, is left out; a localised format whose conversions differ from the call's is not used.
#include <fstream>

#include "FrontendFixture.h"
#include "engine/scene/TextLabel.h"
#include "frontend/LayerMain.h"
#include "frontend/LayerReadyLevel.h"
#include "menukit/LayerMessage.h"
#include "state/GameTables.h"

namespace fronttest {
namespace {

class LocalizedTextsTest : public FrontendTest {
protected:
    // Reads the English strings from a folder holding only `table` (none when it is empty).
    void useStrings(const std::string& table) {
        const std::filesystem::path strings = dir_ / "strings";
        std::filesystem::create_directories(strings);
        if (!table.empty()) {
            std::ofstream(strings / "string_en.lng") << table;
        }
        engine::FileUtils& files = engine::FileUtils::shared();
        files.setAssetRoot(strings.string());
        KDataBase::sharedDataBase()->init();
        files.setAssetRoot(SW_TEST_ASSET_DIR);
    }
};

TEST_F(LocalizedTextsTest, TheLogoIsLeftOutWhenTheTablesDoNotGiveAPictureThatExists) {
    launch();
    EXPECT_NE(pageAt<LayerMain>(0)->logo(), nullptr) << "the build's tables name the logo picture";

    useStrings("zelLogo.png||no_such_logo.png\n");
    engine::RefPtr<LayerMain> named(LayerMain::node());
    ASSERT_NE(named.get(), nullptr);
    EXPECT_EQ(named->logo(), nullptr);

    useStrings("");
    engine::RefPtr<LayerMain> missing(LayerMain::node());
    ASSERT_NE(missing.get(), nullptr);
    EXPECT_EQ(missing->logo(), nullptr);
    EXPECT_EQ(missing->playButton()->getChildrenCount(), 2u) << "the buttons are still made";
}

TEST_F(LocalizedTextsTest, AFormatWithOtherConversionsFallsBackToItsKey) {
    launch();
    useStrings(
        "Unlock: Stage %s Cleared!||Stage %d %s\n"
        "%dG more gold is needed to buy items.||Il manque %s d'or.\n");
    g_Data.gold = 0;
    g_Data.ownedItem[0] = g_stageItem[0];
    engine::RefPtr<LayerReadyLevel> ready(LayerReadyLevel::node());
    ASSERT_NE(ready.get(), nullptr);
    menu()->addChild(ready.get(), 5);
    settle();
    tap(ready->itemButton(4));
    EXPECT_EQ(ready->lockMessage()->getString(), "Unlock: Stage V Cleared!");
    tap(ready->itemButton(0));
    tap(ready->playButton());
    LayerMessage* dialog = nullptr;
    for (engine::Node* child : ready->getChildren()) {
        dialog = dialog ? dialog : dynamic_cast<LayerMessage*>(child);
    }
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->text()->getString(), "1000G more gold is needed to buy items.");
    ready->removeFromParent();
}

}  // namespace
}  // namespace fronttest
