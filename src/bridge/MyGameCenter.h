#pragma once

// Leaderboard calls into the activity ("com/Quillfen/SWSingle/StaticLeaderBoardClient") and the
// achievement and new-record hooks. A missing class or method makes every call a no-op.

// Opens the platform's list of leaderboards ("showBoardList").
void MyGameCenter_showLeaderboard();
// Whether an activity hosts the leaderboards: a Java VM runs the game (the Android library). The
// desktop game has none, and a button that opens nothing is not shown there.
bool MyGameCenter_hasService();

// One value to one board ("sendMyScore" with the board name).
void MyGameCenter_report_leaderboards_highscore(int value);         // "high"
void MyGameCenter_report_leaderboards_stagecleared(int value);      // "stage"
void MyGameCenter_report_leaderboards_scorebyonemove(int value);    // "move"
void MyGameCenter_report_leaderboards_beststage_easy(int value);    // "easy"
void MyGameCenter_report_leaderboards_beststage_normal(int value);  // "normal"
void MyGameCenter_report_leaderboards_stonewrights(int value);      // "master"

// Hooks with nothing behind them in this game; the screens and the score store call them at the
// moments their names give.
void MyGameCenter_report_achievements_double();
void MyGameCenter_report_achievements_triple();
void MyGameCenter_report_achievements_quadruple();
void MyGameCenter_report_achievements_quintuple();
void MyGameCenter_report_achievements_greattuple();
void MyGameCenter_report_achievements_combo1();
void MyGameCenter_report_achievements_combo3();
void MyGameCenter_report_achievements_combo5();
void MyGameCenter_report_achievements_combo7();
void MyGameCenter_report_achievements_gainspirit50();
void MyGameCenter_report_achievements_gainspirit100();
void MyGameCenter_report_achievements_gainspirit150();
void MyGameCenter_report_achievements_gathermana5000();
void MyGameCenter_report_achievements_gathermana10000();
void MyGameCenter_report_achievements_gathermana20000();
void MyGameCenter_report_achievements_gathermana40000();
void MyGameCenter_report_achievements_surviveice1();
void MyGameCenter_report_achievements_surviveice2();
void MyGameCenter_report_achievements_surviveice3();
void MyGameCenter_show_message_new_stonewright();
void MyGameCenter_show_message_new_beststage_easy(int value);
void MyGameCenter_show_message_new_scorebyonemove(int value);
void MyGameCenter_show_message_new_highscore(int value);
void MyGameCenter_showAchievements();
