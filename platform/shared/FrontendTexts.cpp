/*
 * Holds two sets of interface texts, English and Japanese, as constants. `of` picks one by
 * language code and returns a reference to it, so a caller can keep its address, as FrontendHost
 * does, and change language by pointing at the other set. isJapanese relies on that same address,
 * and `all` flattens one set into a plain list of strings. A new text has to be given in both sets
 * and added to the list in `all`.
 */
#include "FrontendTexts.h"

namespace frontend {

namespace {

// Designated initializers have to follow the order in which FrontendTexts declares its members,
// and one left out still compiles and takes its default value. The two %d of hintStep stand for
// the step and then the total. The 74° and 89° in the help rows repeat DeviceTilt's kKeyDegrees
// and kDragMaxDegrees as plain text, so a change there needs a change here.
const FrontendTexts kEnglish{
    .controls = "Controls",
    .helpHint = "F1 shows the controls",
    .tilt = "Tilt",
    .paused = "Paused",
    .copied = "Copied to clipboard",
    .copyFailed = "Could not copy to the clipboard",
    .pressBackAgain = "Press back again to quit",
    .browserFailed = "Could not open the browser: ",
    .hint = "? Hint",
    .hintStep = "Hint: step %d of %d",
    .hintNext = "H or click: next step",
    .hintLast = "H or click: close",
    .hintNextTouch = "Tap: next step",
    .hintLastTouch = "Tap: close",
    .hintNone = "No hint for this stage.",
    .hintUnread = "The hints could not be read.",
    .close = "×",
    .saveFailed = "Your record could not be saved: ",
    .gear = "⚙",
    .settings = "Settings",
    .sound = "Sound",
    .soundOn = "On",
    .soundOff = "Off",
    .volume = "Volume",
    .language = "Language",
    .pause = "Pause",
    .pauseButton = "Pause the game",
    .reset = "Progress",
    .resetButton = "Reset progress…",
    .resetAsk = "Empty every best score, star and open stage? This cannot be undone.",
    .resetYes = "Reset",
    .resetNo = "Cancel",
    .progressReset = "Progress reset",
    .settingsFoot = "S, F2 or Esc: close",
    .resume = "P or click: go on",
    .help = {
        {"Left button", "one finger"},
        {"Right button", "pin a finger; it stays down"},
        {"Right drag on a pin", "move that finger"},
        {"Right click on a pin", "lift that finger"},
        {"Left / Right", "tilt: right edge up / down"},
        {"Up / Down", "tilt: top edge up / down"},
        {"Number keys 4 6 8 2", "tilt 74° at once: left / right / top / bottom edge down"},
        {"Number keys 7 9 1 3, 5", "a corner down; flat (top row or keypad)"},
        {"Ctrl or middle drag", "tilt as far as you move (up to 89°)"},
        {"0 or Home", "lay the device flat"},
        {"F", "turn it face down / up"},
        {"Esc or Backspace", "back key"},
        {"F11 or Alt+Enter", "fullscreen / window"},
        {"H or ? Hint", "the stage's hint, step by step"},
        {"S, F2 or ⚙", "settings: sound, language, pause, progress"},
        {"P", "pause / go on"},
        {"F1", "show / hide this help"},
    },
};

// Has the same members as kEnglish and the same 17 help rows in the same order. hintStep keeps the
// step before the total, since plain %d takes its values by position. The tilt angles are written
// out here too.
const FrontendTexts kJapanese{
    .controls = "操作方法",
    .helpHint = "F1キーで操作方法を表示",
    .tilt = "傾き",
    .paused = "一時停止中",
    .copied = "クリップボードにコピーしました",
    .copyFailed = "クリップボードにコピーできませんでした",
    .pressBackAgain = "もう一度戻るで終了します",
    .browserFailed = "ブラウザを開けませんでした: ",
    .hint = "? ヒント",
    .hintStep = "ヒント: 手順%d / %d",
    .hintNext = "H かクリックで次の手順",
    .hintLast = "H かクリックで閉じる",
    .hintNextTouch = "タップで次の手順",
    .hintLastTouch = "タップで閉じる",
    .hintNone = "このステージのヒントはありません。",
    .hintUnread = "ヒントを読み込めませんでした。",
    .close = "×",
    .saveFailed = "記録を保存できませんでした: ",
    .gear = "⚙",
    .settings = "設定",
    .sound = "サウンド",
    .soundOn = "オン",
    .soundOff = "オフ",
    .volume = "音量",
    .language = "言語",
    .pause = "一時停止",
    .pauseButton = "ゲームを止める",
    .reset = "記録",
    .resetButton = "記録を消す…",
    .resetAsk = "すべてのベストスコア、星、開いたステージを消しますか？元には戻せません。",
    .resetYes = "消す",
    .resetNo = "やめる",
    .progressReset = "記録を消しました",
    .settingsFoot = "S、F2 か Esc で閉じる",
    .resume = "P かクリックで再開",
    .help = {
        {"左ボタン", "指一本"},
        {"右ボタン", "指を置いたままにする"},
        {"置いた指を右ドラッグ", "その指を動かす"},
        {"置いた指を右クリック", "その指を離す"},
        {"左 / 右キー", "傾ける: 右端を上 / 下へ"},
        {"上 / 下キー", "傾ける: 上端を上 / 下へ"},
        {"数字キー 4 6 8 2", "すぐに74°傾ける: 左端 / 右端 / 上端 / 下端を下へ"},
        {"数字キー 7 9 1 3, 5", "角を下へ / 水平に (テンキーも可)"},
        {"Ctrl か中ボタンでドラッグ", "動かした分だけ傾ける (89°まで)"},
        {"0 または Home", "水平に戻す"},
        {"F", "裏返す / 表に戻す"},
        {"Esc または Backspace", "戻るキー"},
        {"F11 または Alt+Enter", "全画面 / ウィンドウ"},
        {"H か ? ヒント", "このステージのヒントを手順ごとに"},
        {"S、F2 か ⚙", "設定: サウンド、言語、一時停止、記録"},
        {"P", "一時停止 / 再開"},
        {"F1", "この説明を表示 / 閉じる"},
    },
};

}  // namespace

// Each language by its own name, the same on every page.
const char* const kLanguageNames[2] = {"English", "日本語"};

// The match is exact: "JA", "ja-JP" and an empty string all give English, so the result is always
// a usable set.
const FrontendTexts& FrontendTexts::of(std::string_view language) { return language == "ja" ? kJapanese : kEnglish; }

// Compares addresses, not texts, so it is true only for the very object that `of("ja")` returns; a
// copy of that object answers false.
bool FrontendTexts::isJapanese() const { return this == &kJapanese; }

// Returns the 35 single texts and then two strings for each help row, 69 in all for either
// language. hintStep comes with its %d unfilled, and kLanguageNames is not part of the list, so a
// caller that needs the language names has to add them.
std::vector<std::string> FrontendTexts::all() const {
    std::vector<std::string> out = {controls,      helpHint, tilt,     paused,   copied,   copyFailed, pressBackAgain,
                                    browserFailed, hint,     hintStep, hintNext, hintLast, hintNextTouch, hintLastTouch,
                                    hintNone, hintUnread, close, saveFailed, gear, settings, sound, soundOn, soundOff, volume, language,
                                    pause, pauseButton, reset, resetButton, resetAsk, resetYes, resetNo,
                                    progressReset, settingsFoot, resume};
    for (const HelpRow& r : help) {
        out.emplace_back(r.keys);
        out.emplace_back(r.what);
    }
    return out;
}

}  // namespace frontend
