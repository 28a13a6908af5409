package com.Quillfen.SWSingle.engine;

// The static methods of the engine's activity base class, counting their calls for the tests.
public class EngineActivity {
    public static int loadingImageEnded = 0;
    public static int quitRequests = 0;

    public static void endLoadingImageStatic() {
        ++loadingImageEnded;
    }

    public static void quitApplication() {
        ++quitRequests;
    }
}
