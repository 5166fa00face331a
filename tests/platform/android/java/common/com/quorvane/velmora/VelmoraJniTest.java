package com.quorvane.velmora;

import java.io.File;
import java.io.IOException;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.Comparator;
import java.util.List;
import java.util.Objects;
import java.util.function.BooleanSupplier;
import java.util.stream.Stream;

/**
 * Plays the phone's host against the real library in a real JVM.
 * Arguments: LIBRARY SCENARIO ASSET_DIR PROBE_LIBRARY. Exit code 0 when every check holds.
 */
public final class VelmoraJniTest {
    private static final int WIDTH = 640, HEIGHT = 1136;  // tall: design 320 x 568, 2 pixels a point
    private static final int TITLE_FRAMES = 126;  // the loading scene hands over after 2.1 s

    private static final List<String> failures = new ArrayList<>();

    /** A stop on the first failure that makes the rest meaningless. */
    private static final class Abort extends RuntimeException {
        private static final long serialVersionUID = 1;

        Abort(String why) { super(why); }
    }

    public static void main(String[] args) throws Exception {
        if (args.length < 4) {
            System.err.println("usage: VelmoraJniTest LIBRARY SCENARIO ASSET_DIR PROBE_LIBRARY");
            System.exit(2);
        }
        System.load(new File(args[0]).getAbsolutePath());
        String scenario = args[1];
        String assets = args[2];
        String probe = args[3];
        try {
            switch (scenario) {
                case "game": game(assets); break;
                case "japanese-locale": japanese(assets, null); break;
                case "language-override": japanese(assets, "ja-JP"); break;
                case "missing-method": missingMethod(assets); break;
                case "no-host": noHost(assets); break;
                case "throwing": throwing(assets); break;
                case "gl": gl(probe, assets); break;
                case "sensor": sensor(probe); break;
                case "thread": threads(probe, assets, false); break;
                case "thread-isolated": threads(probe, assets, true); break;
                default: fail("unknown scenario " + scenario);
            }
        } catch (Abort a) {
            // already recorded
        } catch (Throwable t) {
            fail("unexpected " + t);
            t.printStackTrace();
        }
        if (failures.isEmpty()) {
            System.out.println("PASS " + scenario);
            System.exit(0);
        }
        for (String f : failures) System.out.println("FAIL " + scenario + ": " + f);
        System.out.println("last host calls: " + recentCalls());
        System.exit(1);
    }

    // --- checks -----------------------------------------------------------------

    private static void fail(String what) { failures.add(what); }

    private static void check(boolean ok, String what) {
        if (!ok) fail(what + " (last host calls: " + recentCalls() + ")");
    }

    private static void require(boolean ok, String what) {
        if (ok) return;
        check(false, what);
        throw new Abort(what);
    }

    private static List<HostLog.Call> recentCalls() {
        List<HostLog.Call> calls = HostLog.calls();
        return calls.subList(Math.max(0, calls.size() - 12), calls.size());
    }

    private static long count(String method) {
        return HostLog.calls().stream().filter(c -> c.method.equals(method)).count();
    }

    private static List<String> commands() {
        List<String> words = new ArrayList<>();
        for (HostLog.Call c : HostLog.calls())
            if (c.method.equals("showMessageBox") && "command".equals(c.args.get(1))) words.add(c.args.get(0));
        return words;
    }

    private static long commandCount(String word) {
        return commands().stream().filter(word::equals).count();
    }

    private static HostLog.Call last() {
        List<HostLog.Call> calls = HostLog.calls();
        return calls.isEmpty() ? null : calls.get(calls.size() - 1);
    }

    // --- driving the library -------------------------------------------------------

    // An exception left pending by the library surfaces here, in the host's code.
    // The display's frame clock: 60 Hz unless a test says otherwise.
    private static long frameTimeNanos = 1_000_000_000L;
    private static long frameNanos = 16_666_667L;

    private static void frames(int n) {
        for (int i = 0; i < n; ++i) {
            frameTimeNanos += frameNanos;
            try {
                VelmoraNative.nativeRenderAt(frameTimeNanos);
            } catch (Throwable t) {
                require(false, "nativeRender threw " + t);
            }
        }
    }

    /** Frames run until the condition holds (at most max), or -1. */
    private static int framesUntil(BooleanSupplier done, int max) {
        for (int i = 1; i <= max; ++i) {
            frames(1);
            if (done.getAsBoolean()) return i;
        }
        return -1;
    }

    private static float px(float designX) { return designX * WIDTH / 320f; }

    private static float py(float designY) { return HEIGHT - designY * WIDTH / 320f; }

    /** Began and ended in one frame, at design points. */
    private static void tap(int[] ids, float[][] points) {
        float[] xs = new float[ids.length], ys = new float[ids.length];
        for (int i = 0; i < ids.length; ++i) {
            xs[i] = px(points[i][0]);
            ys[i] = py(points[i][1]);
        }
        VelmoraNative.nativeTouchesBegin(ids, xs, ys);
        VelmoraNative.nativeTouchesEnd(ids, xs, ys);
        frames(1);
    }

    private static void tap(float x, float y) { tap(new int[] {0}, new float[][] {{x, y}}); }

    private static void start(String assets) {
        VelmoraNative.nativeSetAssetRoot(assets);
        VelmoraNative.nativeInit(WIDTH, HEIGHT);
    }

    /** A fresh folder with a non-ASCII name, removed when the JVM exits. */
    private static Path tempDirectory() throws IOException {
        Path dir = Files.createTempDirectory("velmora-jni-ü-🐌");
        Runtime.getRuntime().addShutdownHook(new Thread(() -> {
            try (Stream<Path> all = Files.walk(dir)) {
                all.sorted(Comparator.reverseOrder()).forEach(p -> p.toFile().delete());
            } catch (IOException e) {
                // a leftover temporary folder is harmless
            }
        }));
        return dir;
    }

    private static void runToTitle() {
        int n = framesUntil(() -> commandCount("showCampaign") > 0, 3 * TITLE_FRAMES);
        require(n > 0, "the title never sent showCampaign");
    }

    // --- scenarios -------------------------------------------------------------------

    private static void game(String assets) throws Exception {
        Path dir = tempDirectory();
        Path store = dir.resolve("scores-日本.db");
        VelmoraNative.nativeSetStorePath(store.toString());
        start(assets);

        frames(60);
        check(HostLog.calls().size() == 1 && "startAd".equals(last().method),
                "the loading scene asks for startAd, and nothing else in its first second");

        // Background: the frame loop stops, so the title's 2.1 s do not run out.
        VelmoraNative.nativePause();
        check(Files.isRegularFile(store) && Files.size(store) > 0,
                "the settings store lives at the path the host gave (a non-ASCII path): " + store);
        frames(3 * TITLE_FRAMES);
        check(commandCount("showCampaign") == 0, "no frame runs in the background");

        VelmoraNative.nativeResume();
        // From here a 120 Hz display: twice the frames drawn, the same game time.
        frameNanos = 8_333_333L;
        int n = framesUntil(() -> commandCount("showCampaign") > 0, 6 * TITLE_FRAMES);
        frameNanos = 16_666_667L;
        int animated = 60 + n / 2;
        check(n > 0 && animated >= TITLE_FRAMES - 3 && animated <= TITLE_FRAMES + 3,
                "showCampaign after " + animated + " game frames (" + n + " drawn at 120 Hz); 2.1 s of 1/60 s frames is "
                        + TITLE_FRAMES);
        HostLog.Call campaign = last();
        check(campaign != null && campaign.args.equals(Arrays.asList("showCampaign", "command")),
                "a command word is showMessageBox(word, \"command\"): " + campaign);

        // A re-created surface: no new start-up, and the view keeps its first size,
        // so the taps below (computed for 640 x 1136) still land where intended.
        VelmoraNative.nativeInit(640, 960);
        frames(5);
        check(count("startAd") == 1 && commandCount("showCampaign") == 1, "a second renderer init changes nothing");

        VelmoraNative.nativeBackKey();
        frames(1);
        check(commands().equals(Arrays.asList("showCampaign", "ExitAd")), "the back key on the title sends ExitAd");
        VelmoraNative.nativeBackKey();
        frames(1);
        check(commandCount("ExitAd") == 2, "each back key on the title sends ExitAd");

        // Input that arrives in the background waits: no frame delivers it.
        VelmoraNative.nativePause();
        VelmoraNative.nativeBackKey();
        frames(5);
        check(commandCount("ExitAd") == 2, "a stopped frame loop delivers no input");
        VelmoraNative.nativeResume();
        frames(1);
        check(commandCount("ExitAd") == 3, "the back key queued in the background arrives after resuming");

        // The share button (93, 467) on tall screens; the title shares a null text.
        tap(97, 471);
        HostLog.Call share = last();
        check(share != null && share.method.equals("shareAction") && share.args.size() == 1 && share.args.get(0) == null,
                "the title's share button reaches the host as shareAction(null): " + share);

        // Where the other-games button sits on Japanese devices: nothing here.
        int before = HostLog.calls().size();
        tap(171, 72);
        check(HostLog.calls().size() == before, "no other-games button on a non-Japanese device");

        // Just below the start zone (y > 138); mirrored in y it would be far above it.
        tap(90, 130);
        check(commandCount("hideCampaign") == 0, "a tap below the start zone does nothing");

        // Both fingers of one event reach the game: the second one is in the zone.
        tap(new int[] {3, 4}, new float[][] {{90, 130}, {90, 150}});
        check(commandCount("hideCampaign") == 1, "the second touch of a two-finger event opens the stage select");

        frames(30);  // the 0.2 s fade to the stage select
        VelmoraNative.nativeAccelerometer(0.5f, -9.8f, 1.0f);
        VelmoraNative.nativeBackKey();
        n = framesUntil(() -> commandCount("showCampaign") == 2, 60);
        check(n > 0, "the back key on the stage select goes home to a new title");

        check(count("startAd") == 1, "startAd arrives exactly once");
        for (HostLog.Call c : HostLog.calls())
            check(c.thread == Thread.currentThread(), "host calls come on the thread that runs the frames: " + c);
    }

    /** The other-games and walkthrough buttons exist only when the game sees Japanese. */
    private static void japanese(String assets, String languageTag) throws Exception {
        // A non-ASCII asset folder: the walkthrough address carries it back out.
        Path dir = tempDirectory();
        Path root = Files.createSymbolicLink(dir.resolve("素材"), new File(assets).getAbsoluteFile().toPath());
        if (languageTag != null) VelmoraNative.nativeSetLanguage(languageTag);
        start(root.toString());
        runToTitle();

        tap(171, 72);
        check(count("showGameFeat") == 1 && count("showRevMobAds") == 0,
                "the other-games button on a Japanese device asks for showGameFeat");
        tap(11, 72);
        HostLog.Call url = last();
        check(url != null && url.method.equals("launchUrl") && url.args.get(0) != null
                        && url.args.get(0).contains(root.toString()),
                "the walkthrough address keeps the asset folder's characters: " + url + " vs " + root);
    }

    private static void missingMethod(String assets) {
        VelmoraNative.nativeSetLanguage("ja");  // for the walkthrough button
        start(assets);
        runToTitle();
        check(count("startAd") == 0, "this host has no startAd");
        VelmoraNative.nativeBackKey();
        frames(1);
        check(commandCount("ExitAd") == 1, "later calls still arrive after a missing method");
        tap(11, 72);  // launchUrl is not static in this host
        check(count("launchUrl") == 0, "an instance method is not called as a host method");
        tap(171, 72);
        check(count("showGameFeat") == 1, "later calls still arrive after a second failed lookup");
    }

    private static void noHost(String assets) {
        boolean absent;
        try {
            Class.forName("com.quorvane.velmora.Velmora");
            absent = false;
        } catch (ClassNotFoundException e) {
            absent = true;
        }
        require(absent, "this run must have no host class on its class path");
        start(assets);
        frames(3 * TITLE_FRAMES);
        VelmoraNative.nativeBackKey();
        frames(5);
        check(HostLog.calls().isEmpty(), "nothing can arrive without a host");
    }

    private static void throwing(String assets) {
        HostLog.throwing.add("startAd");
        start(assets);
        runToTitle();
        check(count("startAd") == 1, "startAd was called once although it threw");

        HostLog.throwing.add("showMessageBox");
        VelmoraNative.nativeBackKey();
        frames(1);
        HostLog.throwing.clear();
        VelmoraNative.nativeBackKey();
        frames(1);
        check(commandCount("ExitAd") == 2, "a throwing command leaves the next one working");
    }

    /** Frames draw only into a current context, and start afresh in a new one. */
    private static void gl(String probe, String assets) {
        System.load(new File(probe).getAbsolutePath());
        String error = VelmoraProbe.glStart(WIDTH, HEIGHT);
        require(error.isEmpty(), "no off-screen GL context: " + error);
        frames(1);  // before renderer init: nothing to draw, nothing to break
        start(assets);
        runToTitle();
        frames(1);
        int lit = VelmoraProbe.glLitPixels();
        // Counts only, so that it holds for any art (missing pictures draw a checker).
        check(lit > 0, "the title is drawn: " + lit + " lit pixels");

        VelmoraProbe.glStop();
        frames(3);  // no context: the game runs on without drawing
        require(VelmoraProbe.glStart(WIDTH, HEIGHT).isEmpty(), "no second GL context");
        VelmoraNative.nativeInit(WIDTH, HEIGHT);  // what the host does for a new surface
        frames(1);
        int again = VelmoraProbe.glLitPixels();
        check(again > 0 && Math.abs(again - lit) <= lit / 10,
                "a new context draws the same title: " + again + " lit pixels, before " + lit);
        check(count("startAd") == 1 && commandCount("showCampaign") == 1, "a new surface restarts nothing");
    }

    /** The game's attitude in g from the sensor's m/s²: sign, axes and double precision. */
    private static void sensor(String probe) {
        System.load(new File(probe).getAbsolutePath());
        final double g = 9.80665;
        float[][] samples = {
            {0f, 0f, 9.80665f},  // face up: z near -1
            {0f, 9.80665f, 0f},  // upright in portrait: y near -1
            {-4.9f, 0f, 8.5f},  // right edge lower: x > 0
            {0.1f, -0.3f, 12.7f},  // values whose float quotient differs from the double one
        };
        for (float[] s : samples) {
            double[] a = VelmoraProbe.accelerationOf(s[0], s[1], s[2]);
            double[] expected = {-(double) s[0] / g, -(double) s[1] / g, -(double) s[2] / g};
            check(Arrays.equals(a, expected),
                    Arrays.toString(s) + " m/s² became " + Arrays.toString(a) + ", not " + Arrays.toString(expected));
        }
        check((double) (-0.1f / 9.80665f) != -(double) 0.1f / g, "the last sample tells float from double");
        check(Math.abs(VelmoraProbe.accelerationOf(0f, 0f, 9.80665f)[2] + 1) < 1e-6, "face up reads z = -1");
        check(VelmoraProbe.accelerationOf(-4.9f, 0f, 8.5f)[0] > 0, "right edge lower reads x > 0");

        // Before renderer init there is no game to take it: nothing happens.
        VelmoraNative.nativeAccelerometer(1f, 2f, 3f);
    }

    private static byte[] utf8(String s) { return s.getBytes(StandardCharsets.UTF_8); }

    private static byte[] raw(int... values) {
        byte[] b = new byte[values.length];
        for (int i = 0; i < values.length; ++i) b[i] = (byte) values[i];
        return b;
    }

    private static String hex(byte[] b) {
        if (b == null) return "null";
        StringBuilder s = new StringBuilder();
        for (byte x : b) s.append(String.format("%02x ", x & 0xff));
        return s.toString().trim();
    }

    private static HostLog.Call probeText(byte[] text, boolean onNewThread) {
        VelmoraProbe.callWithText("shareAction", text, onNewThread);
        HostLog.Call c = last();
        require(c != null && c.method.equals("shareAction"), "shareAction did not arrive for " + hex(text));
        return c;
    }

    private static void threads(String probe, String assets, boolean isolated) throws Exception {
        System.load(new File(probe).getAbsolutePath());
        if (isolated) {
            boolean hidden;
            try {
                ClassLoader.getSystemClassLoader().loadClass("com.quorvane.velmora.Velmora");
                hidden = false;
            } catch (ClassNotFoundException e) {
                hidden = true;
            }
            require(hidden, "the isolated run must hide the host class from the system class loader");
        }
        Thread main = Thread.currentThread();

        VelmoraProbe.call("startAd", true);
        HostLog.Call c = last();
        require(c != null && c.method.equals("startAd"), "a call from a new native thread arrives");
        check(c.thread != main, "it ran on its own thread");
        check(!c.thread.isAlive(), "a thread attached for a call is detached after it");

        // Each failure on a foreign thread, then a call that must still arrive.
        VelmoraProbe.call("noSuchMethod", true);
        VelmoraProbe.callWithText("startAd", utf8("x"), true);  // exists, but not with a text
        VelmoraProbe.call("showAstAd", true);
        check(Objects.equals(last().method, "showAstAd"), "a new thread's call works after failed lookups");
        HostLog.throwing.add("hideAstAd");
        VelmoraProbe.call("hideAstAd", true);
        HostLog.throwing.clear();
        VelmoraProbe.messageBox(utf8("showCampaign"), utf8("command"), true);
        check(last().args.equals(Arrays.asList("showCampaign", "command")),
                "a new thread's message box works after a throwing method");

        // Many short-lived threads: each attaches and detaches in turn.
        for (int i = 0; i < 200; ++i) VelmoraProbe.call("showAstAd", true);
        long alive = HostLog.calls().stream().filter(x -> x.thread != main && x.thread.isAlive()).count();
        check(alive == 0, alive + " attached threads were left behind");

        String[] valid = {
            "Reverin12 Score: 9321",
            "Reverin12から脱出ゲームで脱出！Score 9321 脱出ゲーム",
            "snail 🐌 and 𝄞 beyond the BMP",
            "a\u0000b",  // a NUL inside a text (modified UTF-8 would need C0 80)
            "",
        };
        for (String s : valid) {
            for (boolean onNewThread : new boolean[] {false, true}) {
                c = probeText(utf8(s), onNewThread);
                check(s.equals(c.args.get(0)), "text " + hex(utf8(s)) + " arrived as " + c.args.get(0));
            }
            check(Arrays.equals(utf8(s), VelmoraProbe.utf8Of(s)),
                    "Java text " + s + " read back as " + hex(VelmoraProbe.utf8Of(s)));
        }
        c = probeText(null, true);
        check(c.args.size() == 1 && c.args.get(0) == null, "a null text arrives as null: " + c);

        // Malformed UTF-8 must not reach NewStringUTF (CheckJNI aborts on it):
        // each maximal ill-formed part becomes one U+FFFD.
        Object[][] malformed = {
            {raw(0xC0, 0x80), "\uFFFD\uFFFD"},  // modified UTF-8's NUL is overlong in UTF-8
            {raw(0xED, 0xA0, 0xBD, 0xED, 0xB0, 0x8C), "\uFFFD".repeat(6)},  // CESU-8 surrogates
            {raw(0x41, 0xE3, 0x81), "A\uFFFD"},  // cut short
            {raw(0xF4, 0x90, 0x80, 0x80), "\uFFFD".repeat(4)},  // above U+10FFFF
            {raw(0xFF, 0x41, 0x80, 0x42), "\uFFFDA\uFFFDB"},
            {raw(0xE3, 0x41, 0xF0, 0x9F, 0x90), "\uFFFDA\uFFFD"},
        };
        for (Object[] row : malformed) {
            byte[] b = (byte[]) row[0];
            c = probeText(b, false);
            check(row[1].equals(c.args.get(0)),
                    "malformed " + hex(b) + " arrived as " + hex(utf8(c.args.get(0))) + ", not " + hex(utf8((String) row[1])));
        }
        check(Arrays.equals(raw(0xEF, 0xBF, 0xBD, 0x78), VelmoraProbe.utf8Of("\uD800x")),
                "an unpaired surrogate reads back as U+FFFD: " + hex(VelmoraProbe.utf8Of("\uD800x")));

        // Local references made per call are released with it.
        int before = HostLog.calls().size();
        VelmoraProbe.callRepeatedly("showGameFeat", null, 100);
        VelmoraProbe.callRepeatedly("shareAction", utf8("脱出"), 100);
        VelmoraProbe.callRepeatedly("noSuchMethod", null, 100);
        check(HostLog.calls().size() == before + 200, "200 repeated calls arrive");

        VelmoraProbe.call("showRevMobAds", false);
        c = last();
        check(c.method.equals("showRevMobAds") && c.thread == main, "a call on the VM's own thread still works");

        // The game's own bridge, after all that.
        start(assets);
        frames(10);
        check(count("startAd") == 2, "the game's startAd still arrives");
    }
}
