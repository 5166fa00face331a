package com.quorvane.velmora;

/** The host as the phone's activity offers it, recording instead of acting. */
public class Velmora {
    public static void startAd() { HostLog.record("startAd"); }

    public static void showAstAd() { HostLog.record("showAstAd"); }

    public static void hideAstAd() { HostLog.record("hideAstAd"); }

    public static void showGameFeat() { HostLog.record("showGameFeat"); }

    public static void showRevMobAds() { HostLog.record("showRevMobAds"); }

    public static void launchUrl(String url) { HostLog.record("launchUrl", url); }

    public static void shareAction(String text) { HostLog.record("shareAction", text); }

    public static void showMessageBox(String message, String title) { HostLog.record("showMessageBox", message, title); }
}
