#pragma once

#include <functional>

namespace engine {
class Node;
}

class MenuLayerBase;

// The pages of the menu scene, by the number the scene's page switch takes.
enum MenuPage {
    kPageMain = 0,
    kPageStageN = 1,
    kPageStageH = 2,
    kPageReadyLevel = 3,
    kPageSelectMode = 4,
    kPageStageEasy = 5,
    kPageTutorial = 6,
    kPageDaily = 7,
    kPageCount = 8
};

// How a page was reached (g_Data.menuReturnPage), which decides the side its panel slides in from.
enum MenuReturn { kReturnForward = 0, kReturnFromGame = 1, kReturnFromLaterPage = 2 };

// Shows another page of the multiplexer that holds `page`; a page outside a multiplexer (a test
// that shows it alone) switches nothing.
void showMenuPage(engine::Node* page, int number);

// The gap between the start of a slide-out and the page switch that follows it.
inline constexpr float kPageLeaveDelay = 0.2f;

// A page's way out: its centre panel slides sideways by dx (design units), and then runs after
// kPageLeaveDelay (the page switch, as a rule).
void slidePageAway(MenuLayerBase* page, int dx, std::function<void()> then);
