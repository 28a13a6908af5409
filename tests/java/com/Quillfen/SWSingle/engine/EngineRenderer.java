package com.Quillfen.SWSingle.engine;

// The activity's renderer side of the native library: loading it and the native entry points, as
// the activity declares them. The activity calls them on its rendering thread: the language, the
// files directory and the asset root before the first nativeInit, nativeInit at every new surface,
// nativeRender for every frame, and the input and life cycle as they come.
public class EngineRenderer {
    static {
        System.loadLibrary("stonewright");
    }

    public static native void nativeSetLanguage(String code);

    public static native void nativeSetFilesDir(String path);

    public static native void nativeSetAssetRoot(String path);

    // The surface size in pixels; the first call launches the game, a later one follows a new
    // graphics context.
    public static native void nativeInit(int width, int height);

    // One frame, the given seconds after the one before.
    public static native void nativeRender(float seconds);

    // Touches by pointer id, in surface pixels with the origin at the top left.
    public static native void nativeTouchesBegin(int id, float x, float y);

    public static native void nativeTouchesEnd(int id, float x, float y);

    public static native void nativeTouchesMove(int[] ids, float[] xs, float[] ys);

    public static native void nativeTouchesCancel(int[] ids, float[] xs, float[] ys);

    // True when the game took the key (back and menu).
    public static native boolean nativeKeyDown(int keyCode);

    public static native void nativeOnPause();

    public static native void nativeOnResume();
}
