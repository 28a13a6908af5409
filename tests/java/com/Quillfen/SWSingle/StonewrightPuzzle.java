package com.Quillfen.SWSingle;

import java.util.Arrays;
import java.util.HashMap;
import java.util.Map;

// The activity's byte store as the native side uses it, kept in memory for the tests.
public class StonewrightPuzzle {
    private static final Map<String, byte[]> store = new HashMap<>();

    public static void saveGameData(byte[] data, String key, int length) {
        store.put(key, Arrays.copyOf(data, length));
    }

    public static byte[] loadGameData(String key) {
        byte[] data = store.get(key);
        return data == null ? null : data.clone();
    }

    // Test controls: put any bytes under a key, forget everything.
    public static void put(String key, byte[] data) {
        store.put(key, data);
    }

    public static void clear() {
        store.clear();
    }
}
