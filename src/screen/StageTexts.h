#pragma once

#include <string>

namespace engine {
class Node;
}  // namespace engine

class PuzzleLayer;

// The floating words, the picture texts and the hint arrows over the board. They come and go by
// themselves; the only state kept is how many words are still floating, so that new ones stack below.
class StageTexts {
public:
    // Words and arrows go on `effects`, pictures on `screen`; no word is floating yet.
    void attach(PuzzleLayer* screen, engine::Node* effects);
    // A new stage starts with no word floating.
    void resetCount() { textCount = 0; }

    // A word over the cell (col, row); colours beyond 0-4 show nothing.
    void showText(const std::string& text, int colour, float col, float row);
    void endShowText(engine::Node* node);
    void showBmpText(const std::string& frameName, float growTime, float holdTime, float fadeTime,
                     float delay);
    // The arrows of the body's hint, unless the body is busy or an arrow is still showing.
    void showHint();
    // A swap takes the arrows away.
    void clearHints();

private:
    friend class PuzzleLayerProbe;  // the tests count the floating words

    PuzzleLayer* screen = nullptr;
    engine::Node* effectLayer = nullptr;
    int textCount = 0;
};
