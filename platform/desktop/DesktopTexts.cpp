/*
 * Holds the desktop program's own wording as two constant tables, one per language; of() picks a
 * table and all() flattens it into a list of strings. The tables live until the program ends, so
 * references from of() stay valid, but they are built at start-up, so another file's static
 * initialiser must not rely on them.
 */
#include "DesktopTexts.h"

namespace desktop {

namespace {

// A text left out here would be a null pointer, which all() cannot turn into a std::string.
// browserFailed ends in a space because cannotOpen() appends the address directly.
const DesktopTexts kEnglish{
    .controls = "Controls",
    .helpHint = "F1 shows the controls",
    .tilt = "Tilt",
    .paused = "Paused",
    .copied = "Copied to clipboard",
    .copyFailed = "Could not copy to the clipboard",
    .pressBackAgain = "Press back again to quit",
    .browserFailed = "Could not open the browser: ",
    .saveFailed = "Your record could not be saved: ",
    .help = {
        {"Left button", "one finger"},
        {"Right button", "pin a finger; it stays down"},
        {"Right drag on a pin", "move that finger"},
        {"Right click on a pin", "lift that finger"},
        {"Left / Right", "tilt: right edge up / down"},
        {"Up / Down", "tilt: top edge up / down"},
        {"0 or Home", "lay the device flat"},
        {"F", "turn it face down / up"},
        {"Esc or Backspace", "back key"},
        {"F11 or Alt+Enter", "fullscreen / window"},
        {"F1", "show / hide this help"},
    },
};

const DesktopTexts kJapanese{
    .controls = "操作方法",
    .helpHint = "F1キーで操作方法を表示",
    .tilt = "傾き",
    .paused = "一時停止中",
    .copied = "クリップボードにコピーしました",
    .copyFailed = "クリップボードにコピーできませんでした",
    .pressBackAgain = "もう一度戻るで終了します",
    .browserFailed = "ブラウザを開けませんでした: ",
    .saveFailed = "記録を保存できませんでした: ",
    .help = {
        {"左ボタン", "指一本"},
        {"右ボタン", "指を置いたままにする"},
        {"置いた指を右ドラッグ", "その指を動かす"},
        {"置いた指を右クリック", "その指を離す"},
        {"左 / 右キー", "傾ける: 右端を上 / 下へ"},
        {"上 / 下キー", "傾ける: 上端を上 / 下へ"},
        {"0 または Home", "水平に戻す"},
        {"F", "裏返す / 表に戻す"},
        {"Esc または Backspace", "戻るキー"},
        {"F11 または Alt+Enter", "全画面 / ウィンドウ"},
        {"F1", "この説明を表示 / 閉じる"},
    },
};

}  // namespace

// The match is exact: "ja-JP" or "JA" gets English.
const DesktopTexts& DesktopTexts::of(std::string_view language) { return language == "ja" ? kJapanese : kEnglish; }

std::vector<std::string> DesktopTexts::all() const {
    // Nine single texts and two columns of eleven help rows make 31 strings. A new field has to be
    // added here by hand, or its characters go unchecked.
    std::vector<std::string> out = {controls, helpHint, tilt, paused, copied, copyFailed, pressBackAgain, browserFailed,
                                saveFailed};
    for (const HelpRow& r : help) {
        out.emplace_back(r.keys);
        out.emplace_back(r.what);
    }
    return out;
}

}  // namespace desktop
