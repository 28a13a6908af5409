package com.Quillfen.SWSingle.engine;

// An activity that breaks its promise of one rendering thread: several threads call the native
// entry points at once, frames, touches, keys and the life cycle mixed.
public class ManyThreads {
    public static void run(int threads, final int rounds) throws InterruptedException {
        Thread[] all = new Thread[threads];
        for (int t = 0; t < threads; ++t) {
            final int id = t;
            all[t] = new Thread(() -> {
                int[] ids = {id};
                float[] xs = {540f};
                float[] ys = {960f + id};
                for (int r = 0; r < rounds; ++r) {
                    EngineRenderer.nativeRender(1f / 60f);
                    EngineRenderer.nativeTouchesBegin(id, 540f, 960f);
                    EngineRenderer.nativeTouchesMove(ids, xs, ys);
                    EngineRenderer.nativeTouchesEnd(id, 540f, 960f);
                    if (r % 50 == id) {
                        EngineRenderer.nativeOnPause();
                        EngineRenderer.nativeOnResume();
                        EngineRenderer.nativeKeyDown(82);
                    }
                }
            });
            all[t].start();
        }
        for (Thread thread : all) {
            thread.join();
        }
    }
}
