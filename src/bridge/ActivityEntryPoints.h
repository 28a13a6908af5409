#pragma once

#include <jni.h>

// The native methods of the activity's renderer class com.Quillfen.SWSingle.engine.EngineRenderer.
// The activity calls them on its rendering thread: the language, the files directory and the
// asset root first, then the renderer's initialisation with the surface size at every new
// graphics context, one frame per drawn frame, and the touches, keys and the life cycle as they
// come. They reach the game through ActivityHost.
extern "C" {

JNIEXPORT void JNICALL Java_com_Quillfen_SWSingle_engine_EngineRenderer_nativeSetLanguage(JNIEnv* env, jclass,
                                                                                          jstring code);
JNIEXPORT void JNICALL Java_com_Quillfen_SWSingle_engine_EngineRenderer_nativeSetFilesDir(JNIEnv* env, jclass,
                                                                                          jstring path);
JNIEXPORT void JNICALL Java_com_Quillfen_SWSingle_engine_EngineRenderer_nativeSetAssetRoot(JNIEnv* env,
                                                                                           jclass,
                                                                                           jstring path);
JNIEXPORT void JNICALL Java_com_Quillfen_SWSingle_engine_EngineRenderer_nativeInit(JNIEnv*, jclass,
                                                                                   jint width, jint height);
JNIEXPORT void JNICALL Java_com_Quillfen_SWSingle_engine_EngineRenderer_nativeRender(JNIEnv*, jclass,
                                                                                     jfloat seconds);
JNIEXPORT void JNICALL Java_com_Quillfen_SWSingle_engine_EngineRenderer_nativeTouchesBegin(JNIEnv*, jclass,
                                                                                           jint id, jfloat x,
                                                                                           jfloat y);
JNIEXPORT void JNICALL Java_com_Quillfen_SWSingle_engine_EngineRenderer_nativeTouchesEnd(JNIEnv*, jclass,
                                                                                         jint id, jfloat x,
                                                                                         jfloat y);
JNIEXPORT void JNICALL Java_com_Quillfen_SWSingle_engine_EngineRenderer_nativeTouchesMove(JNIEnv* env, jclass,
                                                                                          jintArray ids,
                                                                                          jfloatArray xs,
                                                                                          jfloatArray ys);
JNIEXPORT void JNICALL Java_com_Quillfen_SWSingle_engine_EngineRenderer_nativeTouchesCancel(
    JNIEnv* env, jclass, jintArray ids, jfloatArray xs, jfloatArray ys);
JNIEXPORT jboolean JNICALL Java_com_Quillfen_SWSingle_engine_EngineRenderer_nativeKeyDown(JNIEnv*, jclass,
                                                                                          jint keyCode);
JNIEXPORT void JNICALL Java_com_Quillfen_SWSingle_engine_EngineRenderer_nativeOnPause(JNIEnv*, jclass);
JNIEXPORT void JNICALL Java_com_Quillfen_SWSingle_engine_EngineRenderer_nativeOnResume(JNIEnv*, jclass);
}
