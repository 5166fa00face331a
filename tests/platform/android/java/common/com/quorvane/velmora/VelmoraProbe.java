package com.quorvane.velmora;

/**
 * Test-only library (jni_thread_probe) built from the same host bridge sources:
 * makes host calls with raw UTF-8 bytes, on this thread or on a fresh native
 * thread the VM has never seen.
 */
final class VelmoraProbe {
    private VelmoraProbe() {}

    static native void call(String method, boolean onNewThread);

    /** utf8 null: a null text. */
    static native void callWithText(String method, byte[] utf8, boolean onNewThread);

    static native void messageBox(byte[] message, byte[] title, boolean onNewThread);

    /** On this thread, in one native call: call(method) or, with a text, callWithText. */
    static native void callRepeatedly(String method, byte[] utf8, int times);

    /** Makes a GLES2 context with a w x h off-screen buffer current here; "" or what failed. */
    static native String glStart(int w, int h);

    /** Destroys that context, as a lost surface does. */
    static native void glStop();

    /** Pixels of the buffer that are not black; -1 without a context. */
    static native int glLitPixels();

    /** An accelerometer sample (m/s²) as the game receives it (g): x, y, z. */
    static native double[] accelerationOf(float x, float y, float z);

    /** The bridge's UTF-8 for a Java string. */
    static native byte[] utf8Of(String text);
}
