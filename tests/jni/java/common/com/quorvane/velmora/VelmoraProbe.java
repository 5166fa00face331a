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

    /** The bridge's UTF-8 for a Java string. */
    static native byte[] utf8Of(String text);
}
