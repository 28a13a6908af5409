// The interface help pages: the localised picture fills the screen, a touch anywhere closes the page,
// and a language without the picture's key (or without the picture) shows no picture.
#include "../menukit/ScopedStrings.h"
#include "OverlayFixture.h"
#include "overlays/PuzzleLayerInterfaceHelp.h"

namespace overlaytest {
namespace {

class InterfaceHelpTest : public OverlayTest {};

// The pictures of the page (the close button's pictures sit inside its menu).
std::vector<engine::Sprite*> pagePictures(PuzzleLayerInterfaceHelp* help) {
    std::vector<engine::Sprite*> out;
    for (engine::Node* child : help->getChildren()) {
        if (auto* sprite = dynamic_cast<engine::Sprite*>(child)) {
            out.push_back(sprite);
        }
    }
    return out;
}

TEST_F(InterfaceHelpTest, ThePictureFillsTheScreenAndATouchAnywhereClosesThePage) {
    for (int page : {1, 2}) {
        sounds_.clear();
        PuzzleLayerInterfaceHelp* help = PuzzleLayerInterfaceHelp::node(page);
        stage_->addChild(help);
        const std::vector<engine::Sprite*> pictures = pagePictures(help);
        ASSERT_EQ(pictures.size(), 1u);
        const engine::Rect box = pictures[0]->getBoundingBox();
        EXPECT_NEAR(box.size.width, 480.f, 0.01f);
        EXPECT_NEAR(box.size.height, 720.f, 0.01f);
        host().tap({30, 700});
        EXPECT_EQ(count(Sound::Click), 1);
        EXPECT_EQ(stage_->getChildrenCount(), 0u) << "page " << page;
    }
}

TEST_F(InterfaceHelpTest, AMissingKeyOrPictureLeavesThePictureOutButThePageStillCloses) {
    {
        ScopedStrings strings("game_in_help_2.png||no_such_picture.png\n");
        for (int page : {1, 2}) {
            PuzzleLayerInterfaceHelp* help = PuzzleLayerInterfaceHelp::node(page);
            stage_->addChild(help);
            EXPECT_TRUE(pagePictures(help).empty()) << "page " << page;
            host().tap({240, 360});
            EXPECT_EQ(stage_->getChildrenCount(), 0u);
        }
    }
    PuzzleLayerInterfaceHelp* help = PuzzleLayerInterfaceHelp::node(1);
    stage_->addChild(help);
    EXPECT_EQ(pagePictures(help).size(), 1u) << "the shipped strings are back";
}

}  // namespace
}  // namespace overlaytest
