/*
 * Keeps one sprite per board cell and makes it show what the matching cell of pBody's board holds.
 * build must run first, since the other methods use the stones and the cursor without checking
 * them. A refresh goes cell by cell through updateBoard, which picks the stone's picture from the
 * cell's flags and hangs spirit, glow and poison on the stone as children found again by tag, so
 * repeated refreshes reuse them. clearStage drops what an interrupted move left behind, and
 * hideStones makes the board unseen.
 */
#include "screen/BoardView.h"

#include <cstdio>
#include <utility>
#include <vector>

#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Actions.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteBatchNode.h"
#include "menukit/MenuLayerBase.h"
#include "rules/KPuzzleBody_SinglePlay.h"
#include "rules/KPuzzleCell.h"
#include "screen/ActionEnds.h"
#include "screen/BoardGeometry.h"
#include "screen/StoneChildTags.h"
#include "screen/StoneStyle.h"
#include "state/Helpers.h"
#include "state/KGlobalData.h"

using namespace engine;

namespace {

constexpr int kTagSpiritBlink = 1;  // the blink of a spirit whose count is down to one (an action)

// The pictures a stone shows in place of its face; the face is StoneStyle's, which follows the
// high-contrast option.
struct CellPictures {
    const char* ice;
    const char* grey;
    const char* crash;
    // This one goes on a child sprite laid over the stone, so the face below stays.
    const char* glow;
};

// By colour index; the ice pictures do not follow the colour order of the others.
constexpr CellPictures kPictures[kColourCount] = {
    {"ice_05.png", "black_yellow.png", "daguz_e_001.png", "effect_y.png"},
    {"ice_02.png", "black_blue.png", "laguz_e_001.png", "effect_b.png"},
    {"ice_01.png", "black_green.png", "eiwaz_e_001.png", "effect_g.png"},
    {"ice_03.png", "black_red.png", "kenaz_e_001.png", "effect_r.png"},
    {"ice_04.png", "black_magenta.png", "nautiz_e_001.png", "effect_m.png"},
};

void setFrame(Sprite* sprite, const char* name) {
    // A null sprite is skipped, so the updateCellImage functions can be handed one.
    if (sprite) {
        sprite->setDisplayFrameName(name);
    }
}

Point overlayCentre() {
    return fccpx2(26, 26);
}

}  // namespace

// ---- building

BoardView::~BoardView() {
    stopSelectWobble();
    for (SpriteFrame* frame : spiritFrames) {
        // Balances the single retain build made for each frame it found; missing pictures left a
        // null entry.
        if (frame) {
            frame->release();
        }
    }
}

void BoardView::build(Node* parent, CrashShows shows) {
    screen = parent;
    crashShows = std::move(shows);
    static const char* const kSpiritColours[] = {"yellow", "blue", "green", "red", "magenta"};
    char name[32];
    for (int colour = 0; colour < kColourCount; ++colour) {
        // Frames are stored five to a colour, weakest count first: colour 2 with t = 2 loads
        // "green_03.png" into entry 12. updateBoard_WithSpirit computes the same index, so the
        // colour names must keep the order of the colour indices.
        for (int t = 0; t < 5; ++t) {
            std::snprintf(name, sizeof name, "%s_%02d.png", kSpiritColours[colour], t + 1);
            SpriteFrame* frame = SpriteFrameCache::shared().spriteFrameByName(name);
            if (frame) {
                // The array holds plain pointers, so the retain keeps a frame alive until the
                // destructor even if the cache lets it go.
                frame->retain();
            }
            spiritFrames[colour * 5 + t] = frame;
        }
    }

    stoneBatch = SpriteBatchNode::create(g_Data.runningArt().stonesImage);
    if (stoneBatch) {
        screen->addChild(stoneBatch);
    }
    for (int row = 0; row < kBoardRows; ++row) {
        for (int col = 0; col < kBoardColumns; ++col) {
            Sprite* stone = Sprite::createWithSpriteFrameName("daguz.png");
            if (!stone) {
                // An empty sprite takes the place of a missing picture, because the refresh and
                // clearing loops use every entry of stones unchecked.
                stone = Sprite::create();
            }
            stone->setPosition(centreOf(col, row));
            stone->setOpacity(0);
            batch()->addChild(stone);
            stones[row][col] = stone;
        }
    }
    // Added after the stones, so that at equal z it is drawn over them.
    cursorSprite = MenuLayerBase::frameSprite("cursor.png");
    cursorSprite->setVisible(false);
    batch()->addChild(cursorSprite);
}

Point BoardView::centreOf(int col, int row) {
    return cellCenter(static_cast<float>(col), static_cast<float>(row));
}

Node* BoardView::batch() const {
    return stoneBatch ? static_cast<Node*>(stoneBatch) : screen;
}

// ---- cell pictures

void BoardView::updateCellImageDefault(int colour, Sprite* sprite) {
    // The colour indexes kPictures in these functions, so the check also keeps a cell without a
    // stone colour from reading outside the table.
    if (IsStoneColour(colour)) {
        setFrame(sprite, restingStoneFrame(colour));
    }
}

void BoardView::updateCellImageIce(int colour, Sprite* sprite) {
    if (IsStoneColour(colour)) {
        setFrame(sprite, kPictures[colour].ice);
    }
}

void BoardView::updateCellImageGrey(int colour, Sprite* sprite) {
    if (IsStoneColour(colour)) {
        setFrame(sprite, kPictures[colour].grey);
    }
}

void BoardView::updateCellImageCrash(int colour, Sprite* sprite) {
    if (IsStoneColour(colour)) {
        setFrame(sprite, kPictures[colour].crash);
    }
}

void BoardView::updateCellImageGlowBorder(int colour, Sprite* sprite) {
    if (IsStoneColour(colour)) {
        setFrame(sprite, kPictures[colour].glow);
    }
}

void BoardView::updateCellImageQuest(int, Sprite* sprite) {
    setFrame(sprite, "gc_question_stone.png");
}

void BoardView::updateCellImage(int col, int row, Sprite* sprite) {
    const KPuzzleCell& cell = pBody->board.Cell(col, row);
    if (cell.Has(CELL_QUEST)) {
        updateCellImageQuest(cell.colour, sprite);
    } else if (cell.Has(CELL_FROZEN)) {
        updateCellImageIce(cell.colour, sprite);
    } else {
        updateCellImageDefault(cell.colour, sprite);
    }
}

void BoardView::updateBoard() {
    for (int col = 0; col < kBoardColumns; ++col) {
        for (int row = 0; row < kBoardRows; ++row) {
            Sprite* stone = stones[row][col];
            // A burst stone was hidden by hideNode and a moved one may stand off its cell, so
            // visibility and position are both restored. Running actions and opacity are left
            // alone.
            stone->setVisible(true);
            stone->setPosition(centreOf(col, row));
            updateBoard_WithSpirit(col, row);
            updateBoard_WithPoison(col, row);
            updateCellImage(col, row, stone);
        }
    }
}

void BoardView::updateBoard_WithSpirit(int col, int row) {
    Sprite* stone = stones[row][col];
    const KPuzzleCell& cell = pBody->board.Cell(col, row);
    if (!cell.Has(CELL_SPIRIT)) {
        removeSpiritPictures(stone);
        return;
    }
    // Counts above 5 share the strongest picture: colour 2 with value 7 gives t = 5 and entry 2 *
    // 5 + 5 - 1 = 14. A count below 1 has no picture, and whatever the stone already carries
    // stays.
    const int t = cell.value > 5 ? 5 : cell.value;
    if (t < 1) {
        return;
    }
    const int i = cell.colour * 5 + t - 1;
    // The range test also rejects bad colours: colour -1 reaches at most entry -1, and colour 5
    // starts at 25, one past the end.
    if (i < 0 || i >= kSpiritFrameCount || !spiritFrames[i]) {
        return;
    }
    auto* spirit = static_cast<Sprite*>(stone->getChildByTag(kTagStoneSpirit));
    if (spirit) {
        spirit->setDisplayFrame(spiritFrames[i]);
    } else {
        spirit = Sprite::createWithSpriteFrame(spiritFrames[i]);
        spirit->setOpacity(255);
        spirit->setAnchorPoint({0.5f, 0.5f});
        spirit->setPosition(overlayCentre());
        spirit->setBlendFunc(kBlendAdd);
        stone->addChild(spirit, 0, kTagStoneSpirit);
    }
    // Only the last count blinks. A fade can be stopped at any opacity, so full opacity is set
    // again when the count is no longer 1. A blink already running is kept, otherwise each refresh
    // would start it over.
    if (t != 1) {
        spirit->stopActionByTag(kTagSpiritBlink);
        spirit->setOpacity(255);
    } else if (!spirit->getActionByTag(kTagSpiritBlink)) {
        Action* blink = RepeatForever::create(FadeIn::create(0.2f));
        blink->setTag(kTagSpiritBlink);
        spirit->runAction(blink);
    }
    auto* glow = static_cast<Sprite*>(stone->getChildByTag(kTagStoneGlow));
    if (glow) {
        glow->setOpacity(255);
        // An existing glow is repainted too, as the stone may have changed colour since it was
        // added.
        updateCellImageGlowBorder(cell.colour, glow);
    } else if (IsStoneColour(cell.colour)) {
        glow = Sprite::createWithSpriteFrameName(kPictures[cell.colour].glow);
        if (glow) {
            glow->setOpacity(255);
            glow->setAnchorPoint({0.5f, 0.5f});
            glow->setPosition(overlayCentre());
            glow->setBlendFunc(kBlendAdd);
            stone->addChild(glow, 0, kTagStoneGlow);
        }
    }
}

void BoardView::updateBoard_WithPoison(int col, int row) {
    Sprite* stone = stones[row][col];
    if (!pBody->board.Cell(col, row).Has(CELL_POISON)) {
        stone->removeChildByTag(kTagStonePoison);
        return;
    }
    // A mark already there keeps its pulse; adding another on every refresh would stack them.
    if (stone->getChildByTag(kTagStonePoison)) {
        return;
    }
    Sprite* poison = Sprite::createWithSpriteFrameName("gc_poison.png");
    if (!poison) {
        return;
    }
    poison->setAnchorPoint({0.5f, 0.5f});
    poison->setPosition(overlayCentre());
    stone->addChild(poison, 0, kTagStonePoison);
    // The easing wraps the whole one-second sequence, not each half, so the mark stays near its
    // normal size for most of the second and swells and shrinks close to its end.
    poison->runAction(RepeatForever::create(EaseExponentialIn::create(
        Sequence::create(ScaleTo::create(0.5f, 1.15f), ScaleTo::create(0.5f, 1.0f)))));
}

// ---- clearing

void BoardView::clearStage() {
    stopSelectWobble();
    selectedCol = -1;
    selectedRow = -1;
    // The actions that would count these down are stopped or removed below, so the counters have
    // to be zeroed by hand or the next stage would begin with moves still counted as pending.
    pendingFalls = 0;
    pendingChanges = 0;
    pendingCrashes = 0;
    cursorSprite->setVisible(false);
    removeAllMarkers();
    for (auto& row : stones) {
        for (Sprite* stone : row) {
            stone->stopAllActions();
            // Stopping an action leaves the stone at whatever scale, turn or tint it had reached.
            stone->setScale(1.f);
            stone->setRotation(0.f);
            stone->setColor({255, 255, 255});
        }
    }
    // Stones crashed in a move that was cut short stand on the next board again: they are no spares.
    for (auto& column : spareStones) {
        for (Sprite*& slot : column) {
            // Only the pointer is forgotten; the sprite remains a child of the batch or screen.
            slot = nullptr;
        }
    }
    // Fragments still flying: the batch keeps only the board's own sprites, the cursor and the
    // chance icons.
    if (stoneBatch) {
        // Fragments are gathered first because removing a child changes the list being walked.
        std::vector<Node*> fragments;
        for (Node* child : stoneBatch->getChildren()) {
            if (child->getTag() == kTagFragment) {
                fragments.push_back(child);
            }
        }
        for (Node* fragment : fragments) {
            stoneBatch->removeChild(fragment);
        }
    }
}

// The spirit, glow and poison pictures go with the stone's opacity: the next board draws its own (a
// poison mark kept unseen would otherwise stay unseen on a poisoned cell of that board).
void BoardView::hideStones() {
    for (auto& row : stones) {
        for (Sprite* stone : row) {
            // updateBoard restores visibility but not opacity, so a refresh alone does not bring
            // the faces back.
            stone->setOpacity(0);
            removeSpiritPictures(stone);
            stone->removeChildByTag(kTagStonePoison);
        }
    }
}
