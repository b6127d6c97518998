// The main window (TForm1).
#pragma once

#include <QMainWindow>
#include <memory>
#include <optional>
#include <string>

#include "history/ui/HistoryController.h"
#include "model/AppState.h"
#include "model/Ports.h"
#include "platform/ActionList.h"
#include "storage/SafeFile.h"
#include "timer/ui/TimingController.h"

namespace murvo {

class RecordKeeper;
class StackmatInput;
class TForm8;
struct MainViews;
struct RecordOutcome;

// The main window: shows the page records and forwards events to the core.
//
// Every control and action carries its name as objectName (Action1, Button1,
// LabelStW, Memo3x3, Pan3C17 ...). The window owns the records (AppState) and
// hands them to the parts that work on them; from outside they are read only.
class TForm1 : public QMainWindow, private TimingHost, private HistoryHost {
    Q_OBJECT

  public:
    // exePath names the executable; the settings and record files lie beside it.
    TForm1(const AppPorts& ports, const std::string& exePath, QWidget* parent = nullptr);
    ~TForm1() override;

    const AppState& State() const { return state_; }
    std::optional<PuzzleKind> ActiveKind() const override;
    QAction* Act(ActionId id) const { return actions_[id]; }

    // Stores a new scramble text for a page, shows it, runs the page's change
    // rules (editor buttons, scramble actions, net reset when emptied) and
    // repaints the net, which the caller has turned as it needs.
    void SetScrambleText(PuzzleKind kind, const std::string& text);

    // Before the splash sequence has ended (the records are not loaded yet).
    bool FirstShowPending() const { return firstShowPending_; }
    // One tick of the splash timer (100 ms); true once the splash is over.
    bool SplashTick();
    TForm8* Splash() const { return splash_; }

  public slots:
    // Timing and recording (MainActions.cpp, MainRecords.cpp).
    void Action1Execute();
    void Action3Execute();
    void Action4Execute();
    void Action5Execute();
    void Action6Execute();
    void Action8Execute();
    void Action14Execute();
    void Action15Execute();
    void Action20Execute();

    // Frame, pages and scrambles (Main.cpp).
    void Action9Execute();
    void Action10Execute();  // the picture viewer (MainViewer.cpp)
    void PageControl1Change();
    void X1Click();
    void N1Click();
    void Murvo1Click();

    // Settings dialog and side tools (MainSettings.cpp).
    void N4Click();
    void Action18Execute();
    void Action19Execute();

    // Scramble editor of the cube pages (MainEditor.cpp).
    void SBtnUClick(const QString& move);
    void SBtnUndoClick();
    void SBtnClearClick();
    void Memo2x2Change();
    void Memo3x3Change();
    void Memo4x4Change();
    void Memo5x5Change();
    void Memo90x90Change();

    // Scramble files and reports (MainScrambleFiles.cpp, MainReports.cpp).
    void Action11Execute();
    void Action12Execute();
    void Action13Execute();
    void Action16Execute();

    // The contest run and its report (MainContest.cpp).
    void Action7Execute();
    void Action17Execute();
    void Edit90x90Change();

    // The Fewest page (MainFewest.cpp).
    void Btn91x91Click();
    void SBtn91UClick(const QString& move);
    void SBtn91UndoClick();
    void Edit91x91Change();
    void BtnScr91x91Click();

  protected:
    bool event(QEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    // Tests set up states that later features reach (a contest run) and
    // refresh pages they changed: tests/support/MainWindowAccess.h.
    friend struct MainWindowAccess;

    // TimingHost
    void ShowPage(PuzzleKind kind);
    void RecordPending() override;
    void AddTwoToLastContestResult() override;
    void NewScrambleOnShow() override { Action9Execute(); }
    void PreloadSounds() override;
    void AdvanceContest() override;

    // HistoryHost
    void ShowRecords(PuzzleKind kind) override;
    void ReloadRecords() override { LoadRecordData(); }
    std::string SaveDir() const override;

    // Connects the contest and Fewest controls (MainContest.cpp, MainFewest.cpp).
    void BuildContest();
    void BuildFewest();
    void ShowContestState();
    void ShowFewestNet();  // solved, then the scramble, then the solution

    void BuildActions();
    void BuildMenu();
    void BuildStatusBar();
    void BuildTimeArea(QWidget* parent);
    void BuildPages(QWidget* parent);
    void BuildCubeStatistics(PuzzleKind kind);
    void BuildJsccStatistics();
    TimingControls TimingControlsOf() const;

    void PaintNet(PuzzleKind kind, bool reset);
    void GenerateScrambleFor(PuzzleKind kind);
    void RunChangeRules(PuzzleKind kind);
    void ShowScrambleChange(PuzzleKind kind);  // the record's text changed
    void RunEditorRules(PuzzleKind kind);
    void FocusAfterScramble();
    void SetStatisticCaptions(bool english);
    void ApplySettings();
    void ClearPages(bool everyPage);
    void ShowRecorded(PuzzleKind kind, const RecordOutcome& out);
    void ShowReport(bool rolling);
    // The reset of the page on show, then the records as the keeper loads them.
    void LoadRecordData();
    // The Fewest page changed: on the disk at once.
    void FewestChanged();
    // Listens to the audio input the settings name for a StackMat timer, or
    // to nothing (MainStackmat.cpp).
    void ListenToStackmat();
    std::string SettingsFilePath() const;
    std::string RecordFilePath() const;

    AppPorts ports_;
    std::string exePath_;
    AppState state_;
    ActionList actions_;
    bool firstShowPending_ = true;
    int splashTicks_ = 0;
    TForm8* splash_ = nullptr;
    std::unique_ptr<MainViews> views_;
    std::unique_ptr<TimingController> timing_;
    std::unique_ptr<StackmatInput> stackmat_;  // after timing_: goes first
    std::unique_ptr<RecordKeeper> keeper_;     // its thread reports to the window: goes first
    HistoryController* history_ = nullptr;
    std::string stackmatDevice_;
};

}  // namespace murvo
