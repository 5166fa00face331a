package com.quorvane.velmora;

/**
 * The game library's entry points. The game runs on one thread: call every
 * method on the GL thread (post input there with GLSurfaceView.queueEvent).
 * The host loads the library itself (System.loadLibrary("velmora_jni")) before
 * the first call; its host methods are the static methods of {@code Velmora}.
 */
public final class VelmoraNative {
    private VelmoraNative() {}

    /** Folder of the pictures, fonts and sounds; before the first nativeInit. */
    public static native void nativeSetAssetRoot(String path);

    /** File of the saved scores; before the first nativeInit. Null or never set: nothing is kept. */
    public static native void nativeSetStorePath(String path);

    /** "ja", "ja-JP" or "en"...; null or never set: the JVM's default locale. Takes effect at once. */
    public static native void nativeSetLanguage(String languageTag);

    /**
     * From Renderer.onSurfaceCreated, with the surface size in pixels. The first
     * call starts the game; later ones only tell it that the EGL context is new.
     */
    public static native void nativeInit(int widthPx, int heightPx);

    /**
     * From Renderer.onDrawFrame: draws a frame (if a GL context is current) after
     * running the game's 1/60 s steps that are due by the clock, so a 90 or 120 Hz
     * display does not run the game fast.
     */
    public static native void nativeRender();

    /**
     * The same with the display's own frame time (Choreographer's frameTimeNanos,
     * any monotonic nanoseconds), which paces the game more evenly than the clock
     * read at the call.
     */
    public static native void nativeRenderAt(long frameTimeNanos);

    /** One event each: pointer ids and positions in pixels, origin top-left. */
    public static native void nativeTouchesBegin(int[] ids, float[] xs, float[] ys);

    public static native void nativeTouchesMove(int[] ids, float[] xs, float[] ys);

    public static native void nativeTouchesEnd(int[] ids, float[] xs, float[] ys);

    public static native void nativeTouchesCancel(int[] ids, float[] xs, float[] ys);

    public static native void nativeBackKey();

    /** SensorEvent.values of the accelerometer, in m/s². */
    public static native void nativeAccelerometer(float x, float y, float z);

    /** From Activity.onPause and onResume. */
    public static native void nativePause();

    public static native void nativeResume();
}
