package com.quorvane.velmora;

import java.io.File;
import java.lang.reflect.Method;
import java.net.URL;
import java.net.URLClassLoader;
import java.util.Arrays;

/**
 * Runs the test in its own class loader, as a phone loads the app's classes:
 * the system class loader, which a natively attached thread searches, cannot
 * see the host class. Arguments: class path of the test, then its own arguments.
 */
public final class IsolatedLauncher {
    public static void main(String[] args) throws Exception {
        String[] parts = args[0].split(File.pathSeparator);
        URL[] urls = new URL[parts.length];
        for (int i = 0; i < parts.length; ++i) urls[i] = new File(parts[i]).toURI().toURL();
        ClassLoader loader = new URLClassLoader(urls, ClassLoader.getPlatformClassLoader());
        Method main = loader.loadClass("com.quorvane.velmora.VelmoraJniTest").getMethod("main", String[].class);
        main.invoke(null, (Object) Arrays.copyOfRange(args, 1, args.length));
    }
}
