#pragma once

// Tags of the pictures a board stone carries as children: the board view adds them, the effects and
// the end of a dissolve take them off.
inline constexpr int kTagStoneSpirit = 1;  // the spirit of a spirit stone
inline constexpr int kTagStoneGlow = 2;    // the spirit's glowing border
inline constexpr int kTagStonePoison = 4;  // the poison mark
