#pragma once

#include <cstdint>

// What the game body is told of the stage it prepares: the difficulty and the loadout chosen in the
// level preparation (four slots of item ids, -1 empty; the instant item, -1 none).
struct StageContext {
    bool easy = false;
    int16_t slotItems[4] = {-1, -1, -1, -1};
    int instantItem = -1;
};

// What the body hands back when a level ends, for the game state to apply: the gold earned with the
// figures of the result panel, and for a cleared hard level its stars.
struct LevelResult {
    int level = 0;
    int32_t gold = 0;
    int32_t manaScore = 0;
    int32_t moveBonus = 0;
    int32_t levelBonus = 0;
    int32_t mana = 0;
    int32_t moves = 0;
    int32_t moveLimit = 0;
    int chancesLeft = 0;  // of a lost level
    int starStage = -1;   // the hard stage whose stars the level earned, or -1
    uint8_t stars = 0;
};

// The game state as the body sees it. The state registers the one link the body uses; without one
// the body plays normal mode with an empty loadout and its results go nowhere.
class BodyStateLink {
public:
    virtual ~BodyStateLink() = default;
    virtual StageContext Context() const = 0;
    // The stage took its loadout: the instant item is used up.
    virtual void LoadoutTaken() = 0;
    // A cleared level; true when clearing it opened a stage.
    virtual bool LevelCleared(const LevelResult& result) = 0;
    virtual void LevelLost(const LevelResult& result) = 0;

    static void Register(BodyStateLink* link);
    // The registered link, or one that keeps nothing.
    static BodyStateLink& Current();
};
