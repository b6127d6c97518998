#pragma once

#include <QString>
#include <map>

class QAction;

namespace murvo {

// The main window's commands. The value is the action's number: the action
// is named "Action<number>" (objectName), and its buttons and menu items
// follow it.
enum class ActionId : int {
    StartStop = 1,
    Inspection = 3,
    Record = 4,
    Cancel = 5,
    Reset = 6,
    JsccImport = 7,
    AllClear = 8,
    Scramble = 9,
    ShowScramble = 10,  // the picture viewer
    LoadScramble = 11,
    SaveRecent = 12,
    SaveScramble = 13,
    Lap = 14,
    Dnf = 15,
    SaveRolling = 16,
    JsccReport = 17,
    XSecond = 18,
    KitchenTimer = 19,
    PlusTwo = 20,
};

inline QString ActionName(ActionId id) { return QStringLiteral("Action%1").arg(int(id)); }

// The actions by id. Every id the window uses is registered once at start;
// asking for one that is not fails loudly.
class ActionList {
  public:
    void Add(ActionId id, QAction* action);
    QAction* operator[](ActionId id) const;
    void SetEnabled(ActionId id, bool on) const;
    bool IsEnabled(ActionId id) const;

  private:
    std::map<ActionId, QAction*> actions_;
};

}  // namespace murvo
