package com.quorvane.velmora;

import java.util.ArrayList;
import java.util.Arrays;
import java.util.Collections;
import java.util.List;
import java.util.Set;
import java.util.concurrent.ConcurrentHashMap;

/** What the test host was asked to do, in order, and which of its methods fail on purpose. */
public final class HostLog {
    public static final class Call {
        public final String method;
        public final List<String> args;
        public final Thread thread;

        Call(String method, List<String> args, Thread thread) {
            this.method = method;
            this.args = args;
            this.thread = thread;
        }

        @Override
        public String toString() {
            return method + args;
        }
    }

    private static final List<Call> calls = Collections.synchronizedList(new ArrayList<>());
    /** Methods named here throw after being recorded. */
    public static final Set<String> throwing = ConcurrentHashMap.newKeySet();

    private HostLog() {}

    public static void record(String method, String... args) {
        calls.add(new Call(method, Collections.unmodifiableList(Arrays.asList(args)), Thread.currentThread()));
        if (throwing.contains(method)) throw new IllegalStateException("host failure in " + method);
    }

    public static List<Call> calls() {
        synchronized (calls) {
            return new ArrayList<>(calls);
        }
    }
}
