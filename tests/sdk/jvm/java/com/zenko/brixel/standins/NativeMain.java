package com.zenko.brixel.standins;

/**
 * Runs the tests inside a native method called from Java, as SDL's activity runs the game's main
 * on Android: local references then belong to that method's frame, where check:jni counts them.
 */
public final class NativeMain {
    private NativeMain() {}

    public static native int run();
}
