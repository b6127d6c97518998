#pragma once

#include <QMainWindow>
#include <QString>
#include <memory>
#include <optional>
#include <string>

#include "model/PageState.h"
#include "model/Ports.h"

class QAction;
class QLabel;
class QTimer;
class QAbstractButton;

namespace murvo {
class TimingController;
}

// Deleting the controller needs its complete type, known only in the timing
// file; this deleter is defined there.
template <>
struct std::default_delete<murvo::TimingController> {
    void operator()(murvo::TimingController* controller) const;
};

namespace murvo {

// The platform services the window works through; tests pass doubles.
struct AppPorts {
    TickSource* ticks = nullptr;
    SoundSink* sound = nullptr;
    DialogPort* dialogs = nullptr;
};

class Lamp;
class TForm1;
class TForm8;
struct MainViews;

// The controller is complete only in the timing file (MainTiming.cpp), so it
// is made there; its deleter is defined there too (see above).
std::unique_ptr<TimingController> MakeTimingController(TForm1& form);

// The main window: shows the page records and forwards events to the core.
//
// Every control and action carries its name as objectName (Action1, Button1,
// LabelStW, Memo3x3, Pan3C17 ...). The window connects each action's
// triggered() to its ...Execute slot; the timing code does not connect them.
class TForm1 : public QMainWindow {
    Q_OBJECT

  public:
    // exePath names the executable; the settings and record files lie beside it.
    TForm1(const AppPorts& ports, const std::string& exePath, QWidget* parent = nullptr);
    ~TForm1() override;

    std::optional<PuzzleKind> ActiveKind() const;
    PuzzlePage& Page(PuzzleKind kind) { return pages_.Page(kind); }
    PageSet& Pages() { return pages_; }

    // Views of the records: refresh every control of a page, or just its net.
    // ShowPage runs the scramble change rules when the memo's text changes.
    void ShowPage(PuzzleKind kind);
    void PaintNet(PuzzleKind kind, bool reset);
    // Generates a scramble for a cube page into its record and shows it.
    void GenerateScrambleFor(PuzzleKind kind);
    // Writes the record data file; on a refused write shows a message naming
    // the file and returns false (the data stays in memory).
    bool SaveRecordData();
    void LoadRecordData();
    void ApplySettings();
    // Loads the configured sounds so that playing them returns at once.
    void PreloadSounds();

    // Stores a new scramble text for a page, shows it, runs the page's change
    // rules (editor buttons, scramble actions, net reset when emptied) and
    // repaints the net, which the caller has turned as it needs.
    void SetScrambleText(PuzzleKind kind, const std::string& text);

    const std::string& ExePath() const { return exePath_; }
    const AppPorts& Ports() const { return ports_; }
    TimerSettings& Timer() { return timerSettings_; }
    TimerStatus& Status() { return timerStatus_; }
    JsccContest& Contest() { return contest_; }
    DisplaySettings& Display() { return display_; }

    // Action<n> of the action list; nullptr for a number that has none.
    QAction* Act(int number) const;
    // Status-bar panels 0..3 (hint, stack keys, user name, contest).
    QLabel* StatusPanel(int index) const;
    Lamp* Lamp1() const;  // Shape1
    Lamp* Lamp2() const;  // Shape2

    bool FirstShowPending() const { return firstShowPending_; }
    // One tick of the splash timer (100 ms); true once the splash is over.
    bool SplashTick();
    TForm8* Splash() const { return splash_; }

  public slots:
    // Timing and recording (MainTiming.cpp).
    void Action1Execute();
    void Action3Execute();
    void Action4Execute();
    void Action5Execute();
    void Action6Execute();
    void Action8Execute();
    void Action14Execute();
    void Action15Execute();
    void Action20Execute();

    // Frame, pages and scrambles (Main.cpp and its siblings).
    void Action9Execute();
    void PageControl1Change();
    void X1Click();
    void N1Click();
    void N4Click();
    void Murvo1Click();

    // Scramble editor of the cube pages (MovePanel.cpp).
    void SBtnUClick();
    void SBtnUndoClick();
    void SBtnClearClick();
    void Memo2x2Change();
    void Memo3x3Change();
    void Memo4x4Change();
    void Memo5x5Change();
    void Memo90x90Change();

  protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    void BuildActions();
    void BuildMenu();
    void BuildStatusBar();
    void BuildTimeArea(QWidget* parent);
    void BuildPages(QWidget* parent);
    void BuildNet(PuzzleKind kind, QWidget* upper);
    void BuildMovePanel(PuzzleKind kind, QWidget* upper);
    void RunChangeRules(PuzzleKind kind);
    void ShowScrambleChange(PuzzleKind kind);  // the record's text changed
    void RunEditorRules(PuzzleKind kind);
    void FocusAfterScramble();
    void SetStatisticCaptions(bool english);
    // The clock started behind the splash stops; the action reads "start" (MainTiming.cpp).
    void EndSplashClock();
    std::string SettingsFilePath() const;
    std::string RecordFilePath() const;

    AppPorts ports_;
    std::string exePath_;
    PageSet pages_;
    TimerSettings timerSettings_;
    TimerStatus timerStatus_;
    JsccContest contest_;
    DisplaySettings display_;
    bool firstShowPending_ = true;
    int splashTicks_ = 0;
    bool recordFileUnreadable_ = false;  // loaded as empty; ask before replacing it
    bool recordsLoaded_ = false;         // LoadRecordData has run
    TForm8* splash_ = nullptr;
    std::unique_ptr<MainViews> views_;

    // Owned by the window; drives the stack keys, lamps, clock and inspection.
    std::unique_ptr<TimingController> timing_;
};

}  // namespace murvo
