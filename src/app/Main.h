// The main window (TForm1).
#pragma once

#include <QMainWindow>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "cube/FaceColours.h"
#include "history/ui/HistoryController.h"
#include "jscc/ui/ContestController.h"
#include "jscc/ui/FewestController.h"
#include "model/AppState.h"
#include "model/Ports.h"
#include "platform/ActionList.h"
#include "platform/WindowHost.h"
#include "stackmat/ui/StackmatController.h"
#include "storage/DataFolder.h"
#include "storage/SafeFile.h"
#include "timer/ui/TimingController.h"

namespace murvo {

class RecordKeeper;
class ScramblePrefetcher;
class TForm8;
struct MainViews;
struct RecordOutcome;
struct Settings;

// The main window: shows the page records and forwards events to the core
// and to one controller per feature (timing, the contest, the Fewest page,
// the solve history, the StackMat input); the handlers keep their names here.
//
// Every control and action carries its name as objectName (Action1, Button1,
// LabelStW, Memo3x3, Pan3C17 ...). The window owns the records (AppState) and
// hands them to the parts that work on them; from outside they are read only.
class TForm1 : public QMainWindow, private TimingHost, private WindowHost {
    Q_OBJECT

  public:
    // When the pages' controls are made. The program shows the first page as
    // soon as it can and makes the five hidden ones right after the window's
    // first paint, or at the first key or click if that comes sooner.
    enum class PageBuilding { AllAtOnce, VisibleFirst };

    // exePath names the executable; the settings and record files lie beside it.
    TForm1(const AppPorts& ports, const std::string& exePath, QWidget* parent = nullptr);
    // The settings and records lie in place.Folder, named from place.FilesBase;
    // relative sound files and the help file in programFiles.
    TForm1(const AppPorts& ports, const DataPlace& place, const std::string& programFiles,
           QWidget* parent = nullptr, PageBuilding building = PageBuilding::AllAtOnce);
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
    void StartBehindSplash();
    TForm8* Splash() const { return splash_; }
    // Makes the pages not made yet; nothing once all are.
    void BuildRemainingPages() override;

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

    // The contest run and its report (jscc/ui/ContestController).
    void Action7Execute() { contest_->Action7Execute(); }
    void Action17Execute() { contest_->Action17Execute(); }
    void Edit90x90Change() { contest_->Edit90x90Change(); }

    // The Fewest page (jscc/ui/FewestController).
    void Btn91x91Click() { fewest_->Btn91x91Click(); }
    void SBtn91UClick(const QString& move) { fewest_->SBtn91UClick(move); }
    void SBtn91UndoClick() { fewest_->SBtn91UndoClick(); }
    void Edit91x91Change() { fewest_->Edit91x91Change(); }
    void BtnScr91x91Click() { fewest_->BtnScr91x91Click(); }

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
    void RecordPending() override;
    void AddTwoToLastContestResult() override { contest_->AddTwoToLastContestResult(); }
    void NewScrambleOnShow() override { Action9Execute(); }
    void PreloadSounds() override;
    void AdvanceContest() override { contest_->AdvanceContest(); }

    // WindowHost
    void ShowTab(PuzzleKind kind) override;
    void ShowPage(PuzzleKind kind) override;
    void PaintNet(PuzzleKind kind, bool reset) override;
    std::string SaveDir() const override;
    void ReloadRecords() override { LoadRecordData(); }
    void ReloadSettingsAndRecords() override;

    void BuildActions();
    void BuildMenu();
    void BuildStatusBar();
    void BuildTimeArea(QWidget* parent);
    // The tab control with its six empty tabs; then each page's controls.
    void BuildPageControl(QWidget* parent);
    void BuildPageContent(PuzzleKind kind);
    // What a page needs once the timing and the keeper exist: its controller,
    // its settings, net, names and records on screen.
    void AttachPage(PuzzleKind kind);
    void ShowPageSettings(PuzzleKind kind, const Settings& settings);
    bool PageBuilt(PuzzleKind kind) const;
    void WatchForFirstPaint();
    void BuildCubeStatistics(PuzzleKind kind);
    void BuildJsccStatistics();
    TimingControls TimingControlsOf() const;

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
    std::string SettingsFilePath() const;
    std::string RecordFilePath() const;

    AppPorts ports_;
    DataPlace place_;
    std::string exePath_;  // names the settings and record files (place_.FilesBase)
    std::string programFiles_;
    AppState state_;
    ActionList actions_;
    bool firstShowPending_ = true;
    int splashTicks_ = 0;
    // The first show's start behind the splash, run from the event loop.
    bool startBehindSplashPending_ = false;
    // Sounds and audio input are loaded once the window has been shown.
    bool mediaReady_ = false;
    TForm8* splash_ = nullptr;
    std::unique_ptr<MainViews> views_;
    // Watches for the first paint, key or click while pages are still to be made.
    QObject* pagesWatch_ = nullptr;
    // The face colours of each page's net, as the settings last gave them.
    std::map<PuzzleKind, FaceColours> colours_;
    // The cube pages whose settings ask for random-state scrambles, and the
    // worker that makes the next one of each ahead.
    std::map<PuzzleKind, bool> randomState_;
    std::unique_ptr<ScramblePrefetcher> ahead_;
    std::unique_ptr<TimingController> timing_;
    std::unique_ptr<RecordKeeper> keeper_;  // its thread reports to the window: goes first
    // Children of the window, made once the timing and the keeper are.
    ContestController* contest_ = nullptr;
    FewestController* fewest_ = nullptr;
    HistoryController* history_ = nullptr;
    StackmatController* stackmat_ = nullptr;
};

}  // namespace murvo
