package com.Quillfen.SWSingle;

import java.util.ArrayList;
import java.util.List;

// Records every leaderboard call so the tests can read them back in order.
public class StaticLeaderBoardClient {
    private static final List<String> calls = new ArrayList<>();
    // Set by the tests: every call is recorded and then throws, as a failing service might.
    public static boolean throwing = false;

    public static void showBoardList() {
        calls.add("showBoardList");
        if (throwing) {
            throw new IllegalStateException("no leaderboard service");
        }
    }

    public static int sendMyScore(String board, int value) {
        calls.add(board + "=" + value);
        if (throwing) {
            throw new IllegalStateException("no leaderboard service");
        }
        return 1;
    }

    // The calls so far, separated by ";", and forgets them.
    public static String takeCalls() {
        String all = String.join(";", calls);
        calls.clear();
        return all;
    }
}
