package com.zenko.brixel.standins;

import java.util.ArrayList;
import java.util.List;
import java.util.Map;
import java.util.concurrent.ConcurrentHashMap;

/** What the tests set for the stand-in classes, and the calls those received, in order. */
public final class StandIns {
    private static final Map<String, String> settings = new ConcurrentHashMap<>();
    private static final List<String> calls = new ArrayList<>();

    private StandIns() {}

    public static void set(String key, String value) {
        settings.put(key, value);
    }

    public static String get(String key, String fallback) {
        return settings.getOrDefault(key, fallback);
    }

    public static synchronized void record(String call) {
        calls.add(call);
    }

    /** The calls received since the last take, one a line. */
    public static synchronized String takeCalls() {
        String taken = String.join("\n", calls);
        calls.clear();
        return taken;
    }

    public static synchronized void reset() {
        settings.clear();
        calls.clear();
    }

    /** The names of the live threads, one a line. */
    public static String threadNames() {
        StringBuilder names = new StringBuilder();
        for (Thread thread : Thread.getAllStackTraces().keySet()) names.append(thread.getName()).append('\n');
        return names.toString();
    }
}
