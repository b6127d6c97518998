#include "app/Main.h"

#include <QAction>
#include <QCloseEvent>
#include <QDateTime>
#include <QDesktopServices>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QStatusTipEvent>
#include <QTabWidget>
#include <QTimer>
#include <QUrl>
#include <QWindow>
#include <vector>

#include "app/HelpWindow.h"
#include "app/MainViews.h"
#include "app/Splash.h"
#include "app/Unit1.h"
#include "cube/PageScramble.h"
#include "cube/Random.h"
#include "cube/RandomState.h"
#include "cube/ScramblePrefetcher.h"
#include "history/RecordKeeper.h"
#include "platform/Accessibility.h"
#include "platform/Lookup.h"
#include "platform/QtPorts.h"
#include "platform/StackmatInput.h"
#include "platform/Widgets.h"
#include "records/Clearing.h"
#include "storage/FilePaths.h"
#include "storage/SettingsFile.h"
#include "storage/SolveHistory.h"

namespace murvo {

namespace {

std::string FolderOf(const std::string& path) { return path.substr(0, path.rfind('/')); }

// Has the hidden pages made once the window has been painted for the first
// time, or at once when a key or a click comes first.
class PagesWatch : public QObject {
  public:
    explicit PagesWatch(TForm1* form) : QObject(form), form_(form) {
        QCoreApplication::instance()->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
            case QEvent::Expose:
                // Queued: the paint of this expose comes first.
                if (auto* w = qobject_cast<QWindow*>(watched);
                    w && w->isExposed() && w == form_->windowHandle())
                    QTimer::singleShot(0, form_, &TForm1::BuildRemainingPages);
                break;
            case QEvent::KeyPress:
            case QEvent::KeyRelease:
            case QEvent::ShortcutOverride:
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonRelease:
            case QEvent::MouseButtonDblClick:
            case QEvent::Wheel:
            case QEvent::ContextMenu:
            case QEvent::TouchBegin:
                form_->BuildRemainingPages();
                break;
            default:
                break;
        }
        return false;
    }

  private:
    TForm1* form_;
};

}  // namespace

TForm1::TForm1(const AppPorts& ports, const std::string& exePath, QWidget* parent)
    : TForm1(ports, DataPlace{FolderOf(exePath), exePath, true}, FolderOf(exePath), parent) {}

TForm1::TForm1(const AppPorts& ports, const DataPlace& place, const std::string& programFiles,
               QWidget* parent, PageBuilding building)
    : QMainWindow(parent, Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                              Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                              Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      ports_(ports),
      place_(place),
      exePath_(place.FilesBase),
      programFiles_(programFiles),
      views_(std::make_unique<MainViews>()),
      ahead_(std::make_unique<ScramblePrefetcher>()) {
    keeper_ = std::make_unique<RecordKeeper>(
        RecordFiles::For(exePath_), &ports_.dialogs,
        [] { return int64_t(QDateTime::currentSecsSinceEpoch()); },
        [this](const FileResult& failed) {
            QMetaObject::invokeMethod(
                this, [this, failed] { keeper_->BackgroundFailed(failed, state_.Pages); },
                Qt::QueuedConnection);
        });
    setObjectName("Form1");
    setWindowTitle("Ralvenix");
    setFont(TahomaPx(11));

    BuildActions();
    BuildMenu();
    auto* client = new QWidget(this);
    client->setObjectName("ClientArea");
    client->setFixedSize(kClientWidth, kClientHeight - kStatusBarHeight);
    BuildTimeArea(client);
    BuildPageControl(client);
    // The first page is the one shown at start.
    for (PuzzleKind kind : kAllKinds)
        if (building == PageBuilding::AllAtOnce || kind == PuzzleKind::Cube3)
            BuildPageContent(kind);
    setCentralWidget(client);
    BuildStatusBar();

    // FormCreate: settings, solved nets; the solve logs are the page records'.
    ApplySettings();
    TimingHost& timingHost = *this;
    timing_ = std::make_unique<TimingController>(*this, state_, ports_, actions_,
                                                 TimingControlsOf(), timingHost);
    history_ = new HistoryController(*this, state_, *keeper_, ports_.dialogs, *this);
    history_->AddMenuItems(*Need<QMenu>(menuBar(), "File1"), *Need<QAction>(menuBar(), "X1"),
                           *Need<QMenu>(menuBar(), "Tool1"));
    if (!place_.Portable)
        history_->AddPortableImport(*Need<QMenu>(menuBar(), "File1"),
                                    *Need<QAction>(menuBar(), "X1"), place_.FilesBase);
    // Its audio input opens after the first show, with the sounds.
    stackmat_ = new StackmatController(*this, *timing_);
    for (PuzzleKind kind : kAllKinds)
        if (PageBuilt(kind)) AttachPage(kind);

    GiveAccessibleNames(this);
    setFixedSize(kClientWidth, kClientHeight + menuBar()->sizeHint().height());
    firstShowPending_ = true;
    views_->pageControl->setCurrentIndex(0);
    if (building == PageBuilding::VisibleFirst) WatchForFirstPaint();
}

void TForm1::AttachPage(PuzzleKind kind) {
    PageViews& v = views_->pages[kind];
    WindowHost& host = *this;
    if (kind == PuzzleKind::Jscc)
        contest_ = new ContestController(*this, state_, actions_, *timing_, ports_.dialogs, host,
                                         keeper_->Files().Backups);
    if (kind == PuzzleKind::Fewest)
        fewest_ = new FewestController(*this, state_, *keeper_, ports_.dialogs, ports_.ticks,
                                       ports_.sound, host);
    if (v.pending) timing_->AddPendingField(kind, v.pending);
    PaintNet(kind, true);
    GiveActionShortcutsPrecedence(this, v.tab);
    ShowPage(kind);
}

bool TForm1::PageBuilt(PuzzleKind kind) const { return views_->pages.at(kind).built; }

void TForm1::WatchForFirstPaint() { pagesWatch_ = new PagesWatch(this); }

void TForm1::BuildRemainingPages() {
    if (!pagesWatch_) return;
    // Deleted later: this may run inside the watcher's own filter.
    QCoreApplication::instance()->removeEventFilter(pagesWatch_);
    pagesWatch_->deleteLater();
    pagesWatch_ = nullptr;
    const Settings settings = ReadSettings(SettingsFilePath());
    std::vector<QWidget*> made;
    for (PuzzleKind kind : kAllKinds) {
        if (PageBuilt(kind)) continue;
        BuildPageContent(kind);
        ShowPageSettings(kind, settings);
        AttachPage(kind);
        made.push_back(views_->pages[kind].tab);
    }
    // The captions first: a value's screen-reader name says the caption above it.
    SetStatisticCaptions(state_.Display.EnglishLabels);
    for (QWidget* tab : made) GiveAccessibleNames(tab);
}

TForm1::~TForm1() {
    // Their threads report to this window: they end while it is whole.
    delete stackmat_;
    keeper_.reset();
}

std::string TForm1::SettingsFilePath() const { return SettingsPath(exePath_); }
std::string TForm1::RecordFilePath() const { return RecordDataPath(exePath_); }

std::optional<PuzzleKind> TForm1::ActiveKind() const {
    QWidget* current = views_->pageControl->currentWidget();
    for (const auto& [kind, v] : views_->pages)
        if (v.tab == current) return kind;
    return std::nullopt;
}

bool TForm1::event(QEvent* e) {
    // Hints go to status-bar panel 0 only.
    if (e->type() == QEvent::StatusTip) {
        views_->panels[0]->setText(static_cast<QStatusTipEvent*>(e)->tip());
        return true;
    }
    return QMainWindow::event(e);
}

void TForm1::showEvent(QShowEvent* e) {
    QMainWindow::showEvent(e);
    if (!firstShowPending_ || splash_) return;
    // FormShow: the clock runs behind the splash for about a second, and the
    // records are read meanwhile.
    keeper_->Preload();
    splash_ = new TForm8(this);
    splash_->show();
    // Placed once it exists, so that no frame is added to the position.
    splash_->move(pos() + QPoint(3, 50));
    views_->labelStW->show();
    views_->labelIns->hide();
    // The start behind the splash plays a sound, and the sound and audio
    // objects load their libraries and servers: that waits until the window
    // is on the screen.
    startBehindSplashPending_ = true;
    QTimer::singleShot(0, this, &TForm1::StartBehindSplash);
}

void TForm1::StartBehindSplash() {
    if (!startBehindSplashPending_) return;
    startBehindSplashPending_ = false;
    mediaReady_ = true;
    PreloadSounds();
    Action1Execute();
    if (splash_) splash_->Start();
    stackmat_->Listen(ReadSettings(SettingsFilePath()).StackmatInput);
}

bool TForm1::SplashTick() {
    if (!firstShowPending_) return true;
    BuildRemainingPages();
    StartBehindSplash();
    if (++splashTicks_ <= 9) return false;
    firstShowPending_ = false;
    if (splash_) splash_->Stop();
    // The reset that opens LoadRecordData stops the display timer and ends in
    // the cancel step, which brings the first scramble.
    LoadRecordData();
    // The clock started behind the splash stops; the action reads "start".
    timing_->Dispatch(SplashEnd{});
    if (splash_) {
        splash_->deleteLater();
        splash_ = nullptr;
    }
    return true;
}

void TForm1::closeEvent(QCloseEvent* e) {
    // A refused save keeps the window open; the message names the file.
    if (!keeper_->Close(state_.Pages)) {
        e->ignore();
        return;
    }
    e->accept();
}

void TForm1::X1Click() { close(); }

void TForm1::N1Click() {
    TAboutBox about(place_.Folder, this);
    about.exec();
}

void TForm1::Murvo1Click() {
    // The folder's name may not be UTF-8: Qt reaches it through its bytes.
    const QString chm = FolderForQt(programFiles_) + "/Murvo.chm";
    if (QFileInfo::exists(chm) && QDesktopServices::openUrl(QUrl::fromLocalFile(chm))) return;
    ShowHelp(this);
}

void TForm1::FocusAfterScramble() { timing_->FocusInspectionOrStart(); }

bool TForm1::focusNextPrevChild(bool next) {
    // Qt moves the focus on from a control it disables to the next in the
    // chain (a +2 disabled by its third use gave the focus to cancel).
    if (QWidget* f = focusWidget(); f && !f->isEnabled()) {
        timing_->FocusAwayFromDisabled();
        return true;
    }
    return QMainWindow::focusNextPrevChild(next);
}

void TForm1::GenerateScrambleFor(PuzzleKind kind) {
    if (!IsCubeKind(kind)) return;
    PuzzlePage& page = state_.Pages.Page(kind);
    // The net goes back to solved before the new scramble turns it.
    if (randomState_[kind]) {
        // Made ahead by the worker; only a press before its first one is
        // ready (within a second of the start) makes one here.
        auto made = ahead_->Take(CubeOrder(kind));
        if (!made) {
            static RandomSource random = RandomSource::FromClock();
            made = MakeRandomStateScramble(CubeOrder(kind), random);
        }
        SetScramble(page, made->Text);
    } else {
        NewScramble(page);
    }
    ShowScrambleChange(kind);
}

void TForm1::Action9Execute() {
    const auto kind = ActiveKind();
    if (kind && IsCubeKind(*kind)) GenerateScrambleFor(*kind);
    FocusAfterScramble();
}

void TForm1::PageControl1Change() {
    // A tab can be chosen without a key or a click (a screen reader).
    BuildRemainingPages();
    actions_[ActionId::Dnf]->setVisible(false);
    actions_.SetEnabled(ActionId::StartStop, true);
    actions_.SetEnabled(ActionId::ShowScramble, true);
    if (state_.Timer.InspectionSeconds > 0) actions_.SetEnabled(ActionId::Inspection, true);

    const auto kind = ActiveKind();
    auto jsccVisibility = [this] {
        actions_.SetEnabled(ActionId::ShowScramble, false);
        actions_[ActionId::Dnf]->setVisible(true);
        actions_[ActionId::PlusTwo]->setVisible(true);
    };
    if (kind && IsCubeKind(*kind)) {
        if (state_.Pages.Page(*kind).ScrambleText.empty()) GenerateScrambleFor(*kind);
    } else if (kind == PuzzleKind::Jscc) {
        jsccVisibility();
    } else if (kind == PuzzleKind::Fewest) {
        // The viewer has no pictures for a fewest-moves solution.
        actions_.SetEnabled(ActionId::ShowScramble, false);
        if (state_.Pages.Page(PuzzleKind::Fewest).ScrambleText.empty())
            PaintNet(PuzzleKind::Fewest, true);
    } else {
        views_->pageControl->setCurrentWidget(views_->pages[PuzzleKind::Cube3].tab);
    }

    if (state_.Contest.InProgress) {
        ports_.dialogs.ShowMessage("JSCC計測中です。");
        {
            const QSignalBlocker block(views_->pageControl);
            views_->pageControl->setCurrentWidget(views_->pages[PuzzleKind::Jscc].tab);
        }
        jsccVisibility();
        const bool more =
            ContestScrambleWaiting(state_.Contest, state_.Pages.Page(PuzzleKind::Jscc));
        actions_.SetEnabled(ActionId::StartStop, more);
        actions_.SetEnabled(ActionId::Inspection, more);
        actions_.SetEnabled(ActionId::ShowScramble, more);
    }
    timing_->PageChanged();
}

}  // namespace murvo
