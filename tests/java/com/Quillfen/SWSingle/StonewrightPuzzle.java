package com.Quillfen.SWSingle;

import java.util.ArrayList;
import java.util.Arrays;
import java.util.HashMap;
import java.util.List;
import java.util.Map;

// The activity's byte store as the native side uses it, kept in memory for the tests, and its share
// request, which keeps the texts it is handed.
public class StonewrightPuzzle {
    private static final Map<String, byte[]> store = new HashMap<>();
    private static final List<String> shared = new ArrayList<>();
    // Set by the tests: every call throws, as a broken store might.
    public static boolean throwing = false;

    public static void saveGameData(byte[] data, String key, int length) {
        if (throwing) {
            throw new IllegalStateException("store refuses " + key);
        }
        store.put(key, Arrays.copyOf(data, length));
    }

    public static byte[] loadGameData(String key) {
        if (throwing) {
            throw new IllegalStateException("store refuses " + key);
        }
        byte[] data = store.get(key);
        return data == null ? null : data.clone();
    }

    public static void shareText(String text) {
        shared.add(text);
        if (throwing) {
            throw new IllegalStateException("no share sheet");
        }
    }

    // The texts shared so far, separated by newlines, and forgets them.
    public static String takeShared() {
        String all = String.join("\n", shared);
        shared.clear();
        return all;
    }

    // Test controls: put any bytes under a key, forget everything.
    public static void put(String key, byte[] data) {
        store.put(key, data);
    }

    public static void clear() {
        store.clear();
    }
}
