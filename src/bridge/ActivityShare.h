#pragma once

// The activity's share request ("com/Quillfen/SWSingle/StonewrightPuzzle", "shareText"): hands a
// line of text (UTF-8) to the activity, which offers it to the player's other apps.
// False only when the Java method cannot be found (the desktop, the tests without the classes).
bool J_shareText(const char* text);
