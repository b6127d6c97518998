#pragma once

#include <QString>
#include <map>
#include <vector>

#include "model/PageState.h"
#include "platform/ActionList.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QWidget;

namespace murvo {

class Lamp;
class MovePanel;
class NetView;

// The controls of one page; a page lacks what its kind does not have (null).
struct PageViews {
    QWidget* tab = nullptr;
    bool built = false;                 // the controls below exist (the tab always does)
    QPlainTextEdit* memo = nullptr;     // Memo<i>: ScrambleText
    QLineEdit* name = nullptr;          // Edit<i>Name: ScramblerName
    QLineEdit* pending = nullptr;       // EditK<i>: PendingTime
    QPlainTextEdit* list = nullptr;     // Edit<i>: MeasuredList (SolutionText on Fewest)
    QLabel* num = nullptr;              // Lbl<k>Num
    QLabel* allAver = nullptr;          // Lbl<k>AllAver
    QLabel* aver = nullptr;             // Lbl<k>Aver
    QLabel* best = nullptr;             // Lbl<k>Best
    QLabel* worst = nullptr;            // Lbl<k>Worst
    QLabel* raAver = nullptr;           // Lbl<k>RAAver
    QLabel* raBest = nullptr;           // Lbl<k>RABest
    QLabel* raWorst = nullptr;          // Lbl<k>RAWorst
    QLabel* raList = nullptr;           // Lbl<i>RA (hidden)
    QLabel* target = nullptr;           // Lbl<k>TargetTime
    QLabel* averageOf = nullptr;        // Lbl<k>AverageOf
    QLabel* raAverageOf = nullptr;      // Lbl<k>RAAverageOf
    QLabel* targetAverageOf = nullptr;  // Lbl<k>TargetAverageOf (hidden)
    QLabel* targetAverage = nullptr;    // Lbl<k>TargetAverage (hidden)
    QPushButton* dsave = nullptr;       // Btn<k>DSave
    QPushButton* rasave = nullptr;      // Btn<k>RASave
    QPushButton* sam = nullptr;         // BtnSam<i>
    QPushButton* scr = nullptr;         // BtnScr<i>
    QPushButton* import = nullptr;      // the import button: Button8 ..., Button6, Btn91x91
    NetView* net = nullptr;             // Pan<i>
    MovePanel* movePanel = nullptr;     // PanM<i>
};

struct MainViews {
    std::map<PuzzleKind, PageViews> pages;
    QTabWidget* pageControl = nullptr;
    QLabel* labelStW = nullptr;
    QLabel* labelIns = nullptr;
    QLabel* lblAutoStart = nullptr;
    Lamp* shape1 = nullptr;
    Lamp* shape2 = nullptr;
    std::map<ActionId, QPushButton*> timeButtons;  // Button1 ... by the action they show
    QLabel* panels[4] = {};
    // Statistic captions switched between Japanese and English.
    struct Caption {
        QWidget* widget;
        QString japanese;
        QString english;
    };
    std::vector<Caption> captions;
};

}  // namespace murvo
