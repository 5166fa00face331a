package com.quorvane.velmora;

/** An older host without startAd, and whose launchUrl is not static: both lookups fail. */
public class Velmora {
    public static void showAstAd() { HostLog.record("showAstAd"); }

    public static void hideAstAd() { HostLog.record("hideAstAd"); }

    public static void showGameFeat() { HostLog.record("showGameFeat"); }

    public static void showRevMobAds() { HostLog.record("showRevMobAds"); }

    public void launchUrl(String url) { HostLog.record("launchUrl", url); }

    public static void shareAction(String text) { HostLog.record("shareAction", text); }

    public static void showMessageBox(String message, String title) { HostLog.record("showMessageBox", message, title); }
}
