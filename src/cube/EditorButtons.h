#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace murvo {

// A button of a cube page's move panel, placed inside the panel.
struct EditorButton {
    std::string name;     // "SBtnU", "SBtn4Uwd", "SBtn2Undo", ...
    std::string caption;  // the move for a move button, "Undo" or "Clear"
    std::string hint;     // the move, "アンドゥ" or "ｽｸﾗﾝﾌﾞﾙｸﾘｱ"
    int left, top, width, height;
};

// Name prefix of a page's move buttons: "SBtn" (3x3x3), "SBtn2", "SBtn4", "SBtn5".
std::string EditorPrefix(int order);
// "SBtnU" for "U", "SBtn4Uwd" for "Uw'"; no check that such a button exists.
std::string MoveButtonName(int order, std::string_view move);
// Every button of the move panel of a cube page: the move buttons, undo, clear.
std::vector<EditorButton> EditorButtons(int order);

// What a cube page's change rules enable, recomputed from the scramble text
// on every change.
struct EditorState {
    int order = 3;
    bool cleared = false;          // empty text: reset the net, scrambler name = user name
    bool scrambleActions = false;  // Action10, Action13 and the page's BtnSam/BtnScr buttons
    bool undo = false;
    bool clear = false;
    std::map<std::string, bool> moves;  // every move button of the page by name

    // Any governed control by name: a move button, the page's undo or clear
    // button, "Action10", "Action13", "BtnSam3x3", "BtnScr3x3", ... False for
    // names the rules do not govern.
    bool Enabled(std::string_view name) const;
};

EditorState ChangeRules(std::string_view text, int order);

}  // namespace murvo
