/*
 * Chooses and carries out the moves of three kinds of bot, one action for each call of Act. The
 * random bot draws a legal swap, the hint bot takes the game's first hint, and the greedy bot
 * finishes a pending crash or paint, then rates the swaps on a mask copy of the board and may use
 * an item instead of swapping. Swaps reach the body as two touched stones. Cells are passed
 * between the methods as single bit numbers, which Col and Row take apart.
 */
#include "SimBots.h"

#include <bit>

#include "SimScreen.h"
#include "rules/HintSearch.h"
#include "rules/KPuzzleBody_SinglePlay.h"

namespace {

// Three loadouts, taken in turn from game to game, so that every item is taken and used in a run.
constexpr int kLoadoutCount = 3;
constexpr int16_t kLoadouts[kLoadoutCount][4] = {
    {ITEM_DOUBLE_MANA, ITEM_GATHER_SPIRITS, ITEM_WIND_OF_CHANGE, ITEM_JUMP_SWAP},
    {ITEM_MANA_PLUS5, ITEM_NEW_SPIRITS, ITEM_CRASH_STONE, ITEM_MANA_PLUS1},
    {ITEM_DOUBLE_SPIRIT, ITEM_PAINT, ITEM_WIND_OF_CHANGE, ITEM_DOUBLE_MANA},
};

// Bits count down one column after another, bit = column * kBoardRows + row; the numbering of
// KHintSearch::Bit has to agree.
int Col(int bit) {
    return bit / kBoardRows;
}
int Row(int bit) {
    return bit % kBoardRows;
}

int CountCells(const KPuzzleBody_SinglePlay& body, uint16_t flag) {
    int n = 0;
    for (const auto& cell : body.board.cells) {
        n += cell->Has(flag) ? 1 : 0;
    }
    return n;
}

}  // namespace

// The state only steps by a constant and the mixing works on a copy, so equal seeds replay the
// same choices.
uint64_t SimRandom::Next() {
    // splitmix64
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// The loadout may be a running game number: 7 becomes row 1 of the three.
SimPlayer::SimPlayer(const SimOptions& options, uint64_t seed, int loadout)
    : bot_(options.bot), items_(options.items), loadout_(loadout % kLoadoutCount), random_(seed) {}

// Without items every slot gets -1.
void SimPlayer::ChooseItems(int16_t slots[4]) const {
    for (int i = 0; i < 4; ++i) {
        slots[i] = items_ ? kLoadouts[loadout_][i] : int16_t{-1};
    }
}

// A swap is two selections, first from and then to, so it has to start with nothing selected.
// Nothing is returned: whether the pair is legal is the caller's concern.
void SimPlayer::Touch(KPuzzleBody_SinglePlay& body, int fromBit, int toBit) {
    if (body.stateFlags & BODY_SELECTED) {
        // Touching the selected stone again clears a selection left from before.
        body.CTRL_SelectRune(static_cast<uint16_t>(body.selCol), static_cast<uint16_t>(body.selRow));
    }
    body.CTRL_SelectRune(static_cast<uint16_t>(Col(fromBit)), static_cast<uint16_t>(Row(fromBit)));
    body.CTRL_SelectRune(static_cast<uint16_t>(Col(toBit)), static_cast<uint16_t>(Row(toBit)));
}

bool SimPlayer::RandomSwap(KPuzzleBody_SinglePlay& body) {
    // Rejection sampling over (stone, offset) is uniform over the legal swaps; a board with very few
    // legal swaps is searched in full.
    const int reach = body.CheckEffect(ITEM_JUMP_SWAP) ? 2 : 1;
    const int side = 2 * reach + 1;
    for (int attempt = 0; attempt < 512; ++attempt) {
        const int a = static_cast<int>(random_.Below(KHintSearch::kCells));
        const int offset = static_cast<int>(random_.Below(static_cast<uint32_t>(side * side)));
        // The offset is a cell of a square around the stone. With reach 1 the side is 3, and
        // offset 5 gives dc = 1, dr = 0, the right neighbour; offset 4 is the stone itself and is
        // drawn again.
        const int dc = offset % side - reach;
        const int dr = offset / side - reach;
        if (dc == 0 && dr == 0) {
            continue;
        }
        const int c2 = Col(a) + dc;
        const int r2 = Row(a) + dr;
        // The partner may lie off the board here, as with stone 0 and dc = -1, and this call is
        // the only check before the touch.
        if (body.GD__Changable(static_cast<int16_t>(Col(a)), static_cast<int16_t>(Row(a)),
                               static_cast<int16_t>(c2), static_cast<int16_t>(r2))) {
            Touch(body, a, KHintSearch::Bit(c2, r2));
            return true;
        }
    }
    // This takes the first legal swap from cell 0 on, so false means that there is none within
    // reach.
    for (int a = 0; a < KHintSearch::kCells; ++a) {
        for (int dc = -reach; dc <= reach; ++dc) {
            for (int dr = -reach; dr <= reach; ++dr) {
                const int c2 = Col(a) + dc;
                const int r2 = Row(a) + dr;
                if ((dc != 0 || dr != 0) &&
                    body.GD__Changable(static_cast<int16_t>(Col(a)), static_cast<int16_t>(Row(a)),
                                       static_cast<int16_t>(c2), static_cast<int16_t>(r2))) {
                    Touch(body, a, KHintSearch::Bit(c2, r2));
                    return true;
                }
            }
        }
    }
    return false;
}

// Tries each pair on the masks, adds up the mana of the lines it would make and takes the swap
// back. The body itself is not changed. When the board cannot be loaded or no swap earns mana,
// fromBit stays -1 and mana 0, which the callers test for.
SimPlayer::Swap SimPlayer::BestSwap(const KPuzzleBody_SinglePlay& body, bool jumps) const {
    Swap best;
    KHintSearch masks;
    if (!masks.Load(body.board)) {
        return best;
    }
    const int reach = jumps ? 2 : 1;
    const uint64_t movable = masks.MovableMask();
    for (int a = 0; a < KHintSearch::kCells; ++a) {
        if (((movable >> a) & 1u) == 0) {
            continue;
        }
        // With reach 1 this leaves four partners of the eight around a stone: (0, 1), (1, -1), (1,
        // 0) and (1, 1).
        for (int dc = 0; dc <= reach; ++dc) {
            for (int dr = -reach; dr <= reach; ++dr) {
                // Each unordered pair once: the partner lies to the right, or below in the same column.
                if (dc == 0 && dr <= 0) {
                    continue;
                }
                const int c2 = Col(a) + dc;
                const int r2 = Row(a) + dr;
                if (!IsBoardCell(c2, r2)) {
                    continue;
                }
                const int b = KHintSearch::Bit(c2, r2);
                const int ka = masks.ColourAt(a);
                const int kb = masks.ColourAt(b);
                if (((movable >> b) & 1u) == 0 || ka == kb) {
                    continue;
                }
                masks.Swap(a, b);
                float mana = 0.f;
                // A swap changes the masks of these two colours alone, so no others need scoring.
                // A negative index stands for a cell without a colour and earns nothing.
                for (int k : {ka, kb}) {
                    const int points = k >= 0 ? KHintSearch::LinePoints(masks.ColourMask(k)) : 0;
                    if (points > 0) {
                        mana += body.PassMana(body.board, points, 0);
                    }
                }
                // The same swap again restores the masks; without it the next pair would be rated
                // on a changed board.
                masks.Swap(a, b);
                // Strictly more is asked for, so the first of equal swaps stays and one worth
                // nothing is never taken.
                if (mana > best.mana) {
                    best = {a, b, mana};
                }
            }
        }
    }
    return best;
}

// Goes through the slots in order and uses at most one item, the first that is usable and whose
// condition holds. best has to come from the board as it stands now.
bool SimPlayer::UseItem(KPuzzleBody_SinglePlay& body, const Swap& best) {
    const int spirits = CountCells(body, CELL_SPIRIT);
    for (int slot = 0; slot < 4; ++slot) {
        if (body.tryUseItem(slot) != ITEM_USABLE) {
            continue;
        }
        bool use = false;
        switch (body.itemSlots[slot].itemId) {
            case ITEM_DOUBLE_MANA:
            case ITEM_MANA_PLUS5:
                use = best.mana >= 6.f;
                break;
            case ITEM_MANA_PLUS1:
                use = best.mana >= 2.f;
                break;
            case ITEM_GATHER_SPIRITS:
                // At life 4 it takes three spirits, at life 3 or less a single one is enough.
                use = spirits >= 3 || (spirits > 0 && body.life <= 3);
                break;
            case ITEM_NEW_SPIRITS:
                use = body.life <= 5;
                break;
            case ITEM_WIND_OF_CHANGE:
                use = best.mana == 0.f;
                break;
            case ITEM_JUMP_SWAP:
                // The second search also looks two cells away, so the item is spent only when a
                // jump would score and no swap in best does. With a jump already in effect best
                // has covered those cells, and the item is kept.
                use = best.mana == 0.f && BestSwap(body, true).mana > 0.f;
                break;
            case ITEM_CRASH_STONE:
                use = CountCells(body, CELL_FROZEN) >= 3;
                break;
            case ITEM_PAINT:
                // Wind of change has the same condition, so the slot order decides: in the third
                // loadout paint comes first.
                use = best.mana == 0.f;
                break;
            case ITEM_DOUBLE_SPIRIT:
                use = spirits >= 2 && best.mana > 0.f;
                break;
            default:
                break;
        }
        if (use) {
            // A crash stone or paint still needs its stones picked; Act does that on a later call,
            // once CheckEffect reports the item.
            body.doUseItem(slot);
            ++itemsUsed_;
            return true;
        }
    }
    return false;
}

bool SimPlayer::PickCrashStone(KPuzzleBody_SinglePlay& body, SimScreen& screen) {
    // Frees a frozen stone when there is one, else crashes the first stone.
    int target = 0;
    for (int b = 0; b < KHintSearch::kCells; ++b) {
        if (body.board.Cell(Col(b), Row(b)).Has(CELL_FROZEN)) {
            target = b;
            break;
        }
    }
    // The crash runs and the screen is told only when the body accepts the point. The result is
    // true either way, so Act counts the attempt as its action.
    if (body.CTRL_CrashPoint(static_cast<int16_t>(Col(target)), static_cast<int16_t>(Row(target))) > 0) {
        body.GD__DoCrash();
        screen.ItemPickDone();
    }
    return true;
}

bool SimPlayer::PaintPath(KPuzzleBody_SinglePlay& body, SimScreen& screen) {
    // The path of three adjacent unfrozen stones whose painting in the first one's colour gives the
    // most line points (the first such path in hint order on a tie).
    KHintSearch masks;
    if (!masks.Load(body.board)) {
        return false;
    }
    const uint64_t movable = masks.MovableMask();
    // Starting below zero lets a path that scores no points win as well, so path stays at -1 only
    // when no path exists.
    int bestPoints = -1;
    int path[3] = {-1, -1, -1};
    auto neighbour = [&](int bit, int n) {
        const KHintSearch::Neighbour& nb = KHintSearch::kNeighbours[n];
        const int c = Col(bit) + nb.dc;
        const int r = Row(bit) + nb.dr;
        return IsBoardCell(c, r) ? KHintSearch::Bit(c, r) : -1;
    };
    for (int a = 0; a < KHintSearch::kCells; ++a) {
        const int k = masks.ColourAt(a);
        if (k < 0 || ((movable >> a) & 1u) == 0) {
            continue;
        }
        for (int n1 = 0; n1 < 8; ++n1) {
            const int b = neighbour(a, n1);
            if (b < 0 || ((movable >> b) & 1u) == 0) {
                continue;
            }
            for (int n2 = 0; n2 < 8; ++n2) {
                const int c = neighbour(b, n2);
                // Going back to the first stone is ruled out, so the three cells are always
                // different.
                if (c < 0 || c == a || ((movable >> c) & 1u) == 0) {
                    continue;
                }
                // The first stone already has colour k, so only the other two are added to its
                // mask. Lines of other colours are not rated.
                const uint64_t painted = masks.ColourMask(k) | (uint64_t{1} << b) | (uint64_t{1} << c);
                const int points = KHintSearch::LinePoints(painted);
                if (points > bestPoints) {
                    bestPoints = points;
                    path[0] = a;
                    path[1] = b;
                    path[2] = c;
                }
            }
        }
    }
    if (path[0] < 0) {
        // False sends Act on to an ordinary swap.
        return false;
    }
    int count = 0;
    for (int bit : path) {
        // The points go in path order because the first stone sets the colour; count keeps the
        // answer to the last one.
        count = body.CTRL_PaintPoint(static_cast<int16_t>(Col(bit)), static_cast<int16_t>(Row(bit)));
    }
    if (count > 2) {
        body.GD__DoPaint();
        screen.ItemPickDone();
    }
    return true;
}

bool SimPlayer::HintSwap(KPuzzleBody_SinglePlay& body) {
    stHintArray hint;
    if (!body.MakeHint(hint) || hint.hintCount <= 0) {
        return false;
    }
    const stHintEntry& e = hint.entries[0];
    Touch(body, KHintSearch::Bit(e.fromCol, e.fromRow), KHintSearch::Bit(e.toCol, e.toRow));
    return true;
}

// The random and hint bots never look at items. For the greedy bot a crash or paint in effect
// comes before any swap, because the item is waiting for its stones.
bool SimPlayer::Act(KPuzzleBody_SinglePlay& body, SimScreen& screen) {
    if (bot_ == SimBot::Random) {
        return RandomSwap(body);
    }
    if (bot_ == SimBot::Hint) {
        return HintSwap(body) || RandomSwap(body);
    }
    if (body.CheckEffect(ITEM_CRASH_STONE)) {
        return PickCrashStone(body, screen);
    }
    if (body.CheckEffect(ITEM_PAINT) && PaintPath(body, screen)) {
        return true;
    }
    const bool jumps = body.CheckEffect(ITEM_JUMP_SWAP);
    const Swap best = BestSwap(body, jumps);
    // Using an item ends the action, so the next call searches the board afresh instead of playing
    // a swap chosen before the item.
    if (items_ && UseItem(body, best)) {
        return true;
    }
    if (best.fromBit >= 0) {
        Touch(body, best.fromBit, best.toBit);
        return true;
    }
    // No swap earns mana in its first pass, so any legal one will do; false comes back only when
    // the random search finds none either.
    return HintSwap(body) || RandomSwap(body);
}
