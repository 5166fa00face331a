// The host's answers to the game: what reaches the clipboard, which
// addresses may start a program, and how the title's back key quits.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "FrontendHost.h"

namespace {

using frontend::FrontendHost;

// Each effect the host asks for becomes one line of text in a single log, so a test checks the
// order of the effects as well as their wording. The flags decide what the copy and the opening
// report back, and now replaces the clock, so a test needs neither a real clipboard or browser nor
// any waiting.
class RecordingEffects : public frontend::HostEffects {
public:
    std::vector<std::string> log;
    double now = 100;
    // A test clears one of these before the call that is to fail. The attempt still shows in the
    // log, because both methods push their line before they return the flag.
    bool clipboardWorks = true, openWorks = true;

    bool copyToClipboard(const std::string& text) override {
        log.push_back("clipboard " + text);
        return clipboardWorks;
    }
    bool openUrl(const std::string& url, std::string& error) override {
        log.push_back("open " + url);
        // The reason is written only on failure, so a test that finds this text in the host's log
        // knows that the host passed on what the effect told it.
        if (!openWorks) error = "xdg-open is not installed";
        return openWorks;
    }
    void showDialog(const std::string& title, const std::string& message) override {
        log.push_back("dialog " + title + ": " + message);
    }
    void showNotice(const std::string& text) override { log.push_back("notice " + text); }
    void quit() override { log.push_back("quit"); }
    // Reading the clock leaves no line in the log, so the expected lists do not depend on how
    // often the host asks for the time.
    double nowSeconds() override { return now; }
};

// The order of the members matters: host is built from fx and err, so both must be declared before
// it. They are then also destroyed after it.
struct Fixture {
    RecordingEffects fx;
    std::ostringstream err;
    // The false keeps the host from logging each call, so err holds refusals and failures alone.
    // The verbose test builds its own host with true.
    FrontendHost host{fx, false, err};
};

TEST(FrontendHost, ShareCopiesTheTextAndSaysSo) {
    Fixture f;
    f.host.callWithText("shareAction", std::string("I cleared room 12 in 00:05.21!"));
    f.host.callWithText("shareAction", std::nullopt);  // the title's share button
    // Each share gives two effects, the copy first and then the notice, since the notice has to
    // tell whether the copy worked. A share without text copies the invitation.
    EXPECT_EQ(f.fx.log, (std::vector<std::string>{"clipboard I cleared room 12 in 00:05.21!",
                                                   "notice Copied to clipboard",
                                                   std::string("clipboard ") + FrontendHost::kInvitation,
                                                   "notice Copied to clipboard"}));
    // The comparison above uses the same constant on both sides and would pass with whatever text
    // it held, so the wording is checked here separately.
    EXPECT_NE(std::string(FrontendHost::kInvitation).find("Reverin"), std::string::npos);
}

TEST(FrontendHost, AFailedCopyIsToldNotHidden) {
    Fixture f;
    f.fx.clipboardWorks = false;
    f.host.callWithText("shareAction", std::string("x"));
    // The last line is compared because the attempted copy is logged before the notice. The
    // failure must also leave something in err, which the next line checks.
    EXPECT_EQ(f.fx.log.back(), "notice Could not copy to the clipboard");
    EXPECT_FALSE(f.err.str().empty());
}

TEST(FrontendHost, OnlyWebAndFileAddressesAreOpened) {
    // The literal with \x9b is split in two because a hex escape takes in all hex digits that
    // follow it: written as one piece, the 2 of "2J" would become part of the escape. \x1b needs
    // no split, as the bracket after it is no hex digit.
    struct Case {
        const char* url;
        bool opened;
        const char* why;
    } cases[] = {
        {"https://example.org/reverin/walkthrough", true, "the walkthrough"},
        {"http://example.org/", true, "plain http"},
        {"HTTPS://EXAMPLE.ORG/", true, "schemes are case-insensitive"},
        {"file:///usr/share/doc/velmora/index.html", true, "a local page"},
        {"javascript:alert(1)", false, "script"},
        {"ftp://example.org/", false, "another scheme"},
        {"mailto:someone@example.org", false, "mail"},
        {"httpx://example.org/", false, "a scheme that only starts like http"},
        {"http", false, "no colon"},
        {"--help", false, "would be read as an option by xdg-open"},
        {"/etc/passwd", false, "a bare path"},
        {"https://example.org/\nfile:///etc/passwd", false, "a control character"},
        {"https://example.org/\xc2\x9b" "2J", false, "a C1 control character (CSI)"},
        {"https://example.org/\x1b[2J", false, "ESC"},
        {"", false, "empty"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // A new fixture for each address keeps the effects and messages of one case out of the
        // next.
        Fixture f;
        f.host.callWithText("launchUrl", std::string(c.url));
        if (c.opened) {
            EXPECT_EQ(f.fx.log, std::vector<std::string>{std::string("open ") + c.url});
            EXPECT_EQ(f.err.str(), "");
        } else {
            // A refused address gives no effect at all, not even a notice to the player; the
            // refusal shows in err alone.
            EXPECT_TRUE(f.fx.log.empty());
            EXPECT_NE(f.err.str().find("refusing"), std::string::npos) << f.err.str();
            // The unsigned type matters: where char is signed, byte 0xc2 would read as -62 and
            // count as below 0x20, and 0x9b would never be matched. A newline is let through
            // because it ends the host's own log lines.
            for (unsigned char ch : f.err.str())
                EXPECT_FALSE((ch < 0x20 && ch != '\n') || ch == 0x7f || ch == 0x9b) << "logged raw: " << f.err.str();
            // In UTF-8 the control character U+009B is the two bytes c2 9b, so the pair is looked
            // for as well as the single byte.
            EXPECT_EQ(f.err.str().find("\xc2\x9b"), std::string::npos) << f.err.str();
        }
    }
    Fixture f;
    // No address at all is refused in the same way as the empty one in the table.
    f.host.callWithText("launchUrl", std::nullopt);
    EXPECT_TRUE(f.fx.log.empty());
    EXPECT_NE(f.err.str().find("refusing"), std::string::npos);
}

TEST(FrontendHost, AnAddressThatCannotBeOpenedIsLogged) {
    Fixture f;
    f.fx.openWorks = false;
    f.host.callWithText("launchUrl", std::string("https://example.org/"));
    EXPECT_NE(f.err.str().find("xdg-open is not installed"), std::string::npos) << f.err.str();
}

TEST(FrontendHost, BackOnTheTitleQuitsOnlyWhenPressedTwiceWithinTwoSeconds) {
    Fixture f;
    // The clock is set before the press is sent, because the host reads the time while it handles
    // the message.
    auto exitAd = [&](double at) {
        f.fx.now = at;
        f.host.messageBox("ExitAd", "command");
    };
    // The wait counts from the latest ask, not from the first. The press at 12.5 comes 2.5 seconds
    // after the ask at 10.0 and asks anew; the one at 14.4 comes 1.9 seconds after that second ask
    // and quits.
    exitAd(10.0);
    exitAd(12.5);   // too late: asks again
    exitAd(14.4);   // within two seconds of the last ask
    EXPECT_EQ(f.fx.log, (std::vector<std::string>{"notice Press back again to quit", "notice Press back again to quit",
                                                   "quit"}));
    f.fx.log.clear();
    // This is only 0.6 seconds after the press that quit, yet the host asks again: the quitting
    // press does not itself count as an ask.
    exitAd(15.0);  // after a quit was asked for, a new press starts over
    EXPECT_EQ(f.fx.log, std::vector<std::string>{"notice Press back again to quit"});
}

TEST(FrontendHost, OtherCommandsAndAdvertsShowNothing) {
    Fixture f;
    // These come with the same "command" title as ExitAd, so it is the first argument that decides
    // whether anything happens.
    f.host.messageBox("showCampaign", "command");
    f.host.messageBox("hideCampaign", "command");
    for (const char* m : {"startAd", "showAstAd", "hideAstAd"}) f.host.call(m);
    EXPECT_TRUE(f.fx.log.empty());
    EXPECT_EQ(f.err.str(), "") << "quiet without --verbose";
}

TEST(FrontendHost, BothOtherGamesServicesOpenTheOtherGamesPage) {
    Fixture f;
    f.host.call("showGameFeat");  // no page set: nothing to open
    EXPECT_TRUE(f.fx.log.empty());
    f.host.setMoreGamesUrl("file:///usr/share/velmora/moregames/index.html");
    f.host.call("showGameFeat");   // Japanese devices
    f.host.call("showRevMobAds");  // the others
    EXPECT_EQ(f.fx.log, (std::vector<std::string>{"open file:///usr/share/velmora/moregames/index.html",
                                                   "open file:///usr/share/velmora/moregames/index.html"}));
}

TEST(FrontendHost, ABrowserThatFailsIsToldOverTheGame) {
    Fixture f;
    f.fx.openWorks = false;  // cannot even start
    f.host.callWithText("launchUrl", std::string("https://example.org/hints"));
    // The opening itself had reported success in such a case, so the failure arrives by a separate
    // call. The notice names the address, while the reason goes to err.
    f.host.browserFailed("file:///x/index.html", "xdg-open exited with status 4");  // started, then gave up
    EXPECT_EQ(f.fx.log, (std::vector<std::string>{"open https://example.org/hints",
                                                   "notice Could not open the browser: https://example.org/hints",
                                                   "notice Could not open the browser: file:///x/index.html"}));
    EXPECT_NE(f.err.str().find("exited with status 4"), std::string::npos) << f.err.str();
}

TEST(FrontendHost, NoticesFollowTheLanguage) {
    Fixture f;
    f.host.setTexts(frontend::FrontendTexts::of("ja"));
    f.fx.openWorks = false;
    f.host.callWithText("shareAction", std::string("x"));
    // With openWorks false this gives the failure notice, while the copy above still succeeds, so
    // three different notices are checked in Japanese.
    f.host.callWithText("launchUrl", std::string("https://example.org/"));
    f.host.messageBox("ExitAd", "command");
    EXPECT_EQ(f.fx.log, (std::vector<std::string>{"clipboard x", "notice クリップボードにコピーしました",
                                                   "open https://example.org/",
                                                   "notice ブラウザを開けませんでした: https://example.org/",
                                                   "notice もう一度戻るで終了します"}));
}

TEST(FrontendHost, VerboseLogsEveryCallAndCommand) {
    RecordingEffects fx;
    std::ostringstream err;
    FrontendHost host(fx, true, err);
    host.call("startAd");
    host.callWithText("shareAction", std::string("say \"hi\""));
    host.callWithText("shareAction", std::nullopt);
    host.messageBox("showCampaign", "command");
    // Quotes inside a text are escaped and a missing text is written as null without quotes, so it
    // cannot be taken for the text "null". The shares succeed and add no further lines.
    EXPECT_EQ(err.str(),
              "velmora: host startAd\n"
              "velmora: host shareAction \"say \\\"hi\\\"\"\n"
              "velmora: host shareAction null\n"
              "velmora: command showCampaign\n");
}

TEST(FrontendHost, AnyOtherTitleIsADialog) {
    Fixture f;
    // The message comes first and the title second, while the recorded line puts the title first.
    // A title other than "command" makes the message something to show.
    f.host.messageBox("Saved.", "Reverin");
    EXPECT_EQ(f.fx.log, std::vector<std::string>{"dialog Reverin: Saved."});
}

}  // namespace
