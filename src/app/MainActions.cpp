// The action list, the main menu and the status bar of the main window.
#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>

#include "app/Main.h"
#include "app/MainViews.h"
#include "platform/Widgets.h"

namespace murvo {

namespace {

struct ActionRow {
    ActionId id;
    const char* category;
    const char* caption;
    const char* hint;
    const char* shortcut;
    bool enabled;
    bool visible;
    void (TForm1::*handler)();
};

// Actions whose work belongs to windows not yet in the program have no
// handler; they exist so that their buttons and menu items follow them.
const ActionRow kActions[] = {
    {ActionId::StartStop, "計測", "スタート", "計測スタート", "Ctrl+G", true, true,
     &TForm1::Action1Execute},
    {ActionId::Inspection, "計測", "インスペクション", "イスペクションスタート", "Ctrl+I", true,
     true, &TForm1::Action3Execute},
    {ActionId::Record, "計測", "記録する", "計測データを記録", "Ctrl+R", false, true,
     &TForm1::Action4Execute},
    {ActionId::Cancel, "計測", "キャンセル", "計測データをキャンセル", "Ctrl+C", false, true,
     &TForm1::Action5Execute},
    {ActionId::Reset, "ファイル", "リセット", "各ページリセット", "Shift+Del", true, true,
     &TForm1::Action6Execute},
    {ActionId::JsccImport, "スクランブル", "JSCC取込", "JSCCリマインダー取り込み", "", true, true,
     &TForm1::Action7Execute},
    {ActionId::AllClear, "ファイル", "オールクリア", "全てクリアする", "Ctrl+Del", true, true,
     &TForm1::Action8Execute},
    {ActionId::Scramble, "スクランブル", "スクランブル", "スクランブル自動生成", "Ctrl+S", true,
     true, &TForm1::Action9Execute},
    {ActionId::ShowScramble, "スクランブル", "ｽｸﾗﾝﾌﾞﾙ表示", "スクランブルの解説表示", "", false,
     true, &TForm1::Action10Execute},
    {ActionId::LoadScramble, "スクランブル", "ｽｸﾗﾝﾌﾞﾙ取込", "保存されたスクランブルを取込", "",
     true, true, &TForm1::Action11Execute},
    {ActionId::SaveRecent, "ファイル", "直近ﾃﾞｰﾀ保存", "直近の計測データを保存", "", true, true,
     &TForm1::Action12Execute},
    {ActionId::SaveScramble, "スクランブル", "ｽｸﾗﾝﾌﾞﾙ保存", "作成されたスクランブルを保存", "",
     true, true, &TForm1::Action13Execute},
    {ActionId::Lap, "計測", "ラップ", "ラップタイムを計測", "Ctrl+L", false, false,
     &TForm1::Action14Execute},
    {ActionId::Dnf, "計測", "DNF", "Did Not Finish 未完成", "Ctrl+D", false, false,
     &TForm1::Action15Execute},
    {ActionId::SaveRolling, "ファイル", "RAﾃﾞｰﾀ保存", "ﾛｰﾘﾝｸﾞ･ｱﾍﾞﾚｰｼﾞ･データを保存", "", true, true,
     &TForm1::Action16Execute},
    {ActionId::JsccReport, "スクランブル", "JSCC報告", "JSCCへの報告データの作成", "", false, true,
     &TForm1::Action17Execute},
    {ActionId::XSecond, "ツール", "X秒スタジアム", "", "", true, false, &TForm1::Action18Execute},
    {ActionId::KitchenTimer, "ツール", "キッチンタイマー", "", "", true, false,
     &TForm1::Action19Execute},
    {ActionId::PlusTwo, "計測", "+2", "ペナルティ 競技前中後で計+6まで", "", true, true,
     &TForm1::Action20Execute},
};

// A menu item with its own caption that follows an action and triggers it.
QAction* MenuProxy(QMenu* menu, QAction* action, const QString& caption) {
    auto* item = menu->addAction(caption);
    item->setObjectName(action->objectName() + "Menu");
    auto sync = [item, action] {
        item->setEnabled(action->isEnabled());
        item->setVisible(action->isVisible());
        item->setStatusTip(action->statusTip());
    };
    sync();
    QObject::connect(action, &QAction::changed, item, sync);
    QObject::connect(item, &QAction::triggered, action, &QAction::trigger);
    return item;
}

}  // namespace

void TForm1::BuildActions() {
    for (const ActionRow& row : kActions) {
        auto* a = new QAction(QString::fromUtf8(row.caption), this);
        a->setObjectName(ActionName(row.id));
        a->setStatusTip(QString::fromUtf8(row.hint));
        a->setProperty("category", QString::fromUtf8(row.category));
        if (*row.shortcut) a->setShortcut(QKeySequence(QString::fromLatin1(row.shortcut)));
        a->setShortcutContext(Qt::WindowShortcut);
        a->setEnabled(row.enabled);
        a->setVisible(row.visible);
        // Hidden actions keep their shortcuts: the window holds them all.
        addAction(a);
        // The pages are all made before a command works on them: an action can
        // be triggered without a key or a click (a screen reader).
        if (row.handler)
            connect(a, &QAction::triggered, this, [this, handler = row.handler] {
                BuildRemainingPages();
                (this->*handler)();
            });
        actions_.Add(row.id, a);
    }
}

void TForm1::BuildMenu() {
    QMenuBar* bar = menuBar();
    bar->setObjectName("MainMenu1");
    bar->setNativeMenuBar(false);

    QMenu* file = bar->addMenu("ファイル(&F)");
    file->setObjectName("File1");
    file->addAction(Act(ActionId::Reset));
    file->addSeparator();
    file->addAction(Act(ActionId::AllClear));
    file->addSeparator();
    QAction* quit = file->addAction("終了(&X)");
    quit->setObjectName("X1");
    connect(quit, &QAction::triggered, this, &TForm1::X1Click);

    QMenu* scramble = bar->addMenu("スクランブル(&S)");
    scramble->setObjectName("Scramble1");
    scramble->addAction(Act(ActionId::Scramble));
    scramble->addAction(Act(ActionId::ShowScramble));
    scramble->addSeparator();
    scramble->addAction(Act(ActionId::LoadScramble));
    scramble->addAction(Act(ActionId::SaveScramble));
    scramble->addSeparator();
    MenuProxy(scramble, Act(ActionId::JsccImport), "JSCC取込...");
    MenuProxy(scramble, Act(ActionId::JsccReport), "JSCC報告...");

    QMenu* timer = bar->addMenu("タイマー(&W)");
    timer->setObjectName("Timer1Menu");
    timer->addAction(Act(ActionId::Inspection));
    timer->addAction(Act(ActionId::StartStop));
    timer->addSeparator();
    timer->addAction(Act(ActionId::Dnf));
    timer->addSeparator();
    timer->addAction(Act(ActionId::Record));
    timer->addAction(Act(ActionId::Cancel));

    QMenu* tools = bar->addMenu("ツール(&T)");
    tools->setObjectName("Tool1");
    QAction* settings = tools->addAction("設定(&O)...");
    settings->setObjectName("N4");
    connect(settings, &QAction::triggered, this, &TForm1::N4Click);
    tools->addSeparator();
    MenuProxy(tools, Act(ActionId::XSecond), "X秒スタジアム...");
    MenuProxy(tools, Act(ActionId::KitchenTimer), "キッチンタイマー...");

    QMenu* help = bar->addMenu("ヘルプ(&H)");
    help->setObjectName("Help1");
    QAction* helpItem = help->addAction("Murvoヘルプ(&P)");
    helpItem->setObjectName("Murvo1");
    helpItem->setShortcut(QKeySequence(Qt::Key_F1));
    addAction(helpItem);
    connect(helpItem, &QAction::triggered, this, &TForm1::Murvo1Click);
    help->addSeparator();
    QAction* about = help->addAction("バージョン情報(&A)...");
    about->setObjectName("N1");
    connect(about, &QAction::triggered, this, &TForm1::N1Click);
}

void TForm1::BuildStatusBar() {
    auto* bar = new QStatusBar(this);
    bar->setObjectName("StatusBar1");
    bar->setSizeGripEnabled(false);
    bar->setFixedHeight(kStatusBarHeight);
    const int widths[4] = {150, 150, 100, 50};
    for (int i = 0; i < 4; ++i) {
        auto* panel = new QLabel(bar);
        panel->setObjectName(QStringLiteral("StatusPanel%1").arg(i));
        panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        panel->setFixedWidth(widths[i]);
        bar->addWidget(panel);
        views_->panels[i] = panel;
    }
    SetFittedText(views_->panels[2], QString::fromStdString(state_.Display.UserName));
    setStatusBar(bar);
}

}  // namespace murvo
