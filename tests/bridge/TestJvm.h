#pragma once

#include <jni.h>

#include <string>

// The JVM of the test process, created on first use with the test classes on its class path (or,
// with SW_BRIDGE_WITHOUT_CLASSES set, with an empty one) and handed to the engine's JNI helper.
JNIEnv* TestJvmEnv();
// Everything the JVM printed through its message hook so far.
std::string TestJvmMessages();

// Small calls into the test classes.
std::string TakeLeaderboardCalls();
// The texts the share request was handed, separated by newlines; forgets them.
std::string TakeSharedTexts();
void ClearActivityStore();
void PutActivityBytes(const char* key, const std::string& bytes);
int EngineActivityCount(const char* field);
// Makes every call of the class's activity methods throw (the class's static "throwing" flag).
void SetJavaThrowing(const char* classPath, bool throwing);
// Live Java threads of the main thread group (Thread.activeCount).
int JavaThreadCount();
// Heap bytes in use after a full collection.
long JavaHeapInUse();
