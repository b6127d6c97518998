// The main window's frame, pages, nets, editor, settings and records, with
// the controls found by name in a window living in a temporary folder.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <memory>

#include "app/Main.h"
#include "app/Splash.h"
#include "cube/FaceColours.h"
#include "cube/Notation.h"
#include "platform/Widgets.h"
#include "storage/RecordData.h"
#include "storage/RecordJournal.h"
#include "support/FakePorts.h"
#include "support/MainWindowAccess.h"
#include "support/ModalGuard.h"
#include "support/TextFit.h"
#include "timer/ui/Lamp.h"

using namespace murvo;
using murvo::testing::FakeTicks;
using murvo::testing::RecordingSound;
using murvo::testing::ScriptedDialogs;

namespace {

enum Tab { T3 = 0, T2 = 1, T4 = 2, T5 = 3, TJscc = 4, TFewest = 5 };

void WriteFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// A main window in a folder of its own, with optional settings and records.
class Rig {
  public:
    Rig(const QByteArray& settings = {}, const QByteArray& records = {},
        TForm1::PageBuilding building = TForm1::PageBuilding::AllAtOnce) {
        if (!settings.isEmpty()) WriteFile(dir.filePath("murvo.ini"), settings);
        if (!records.isEmpty()) WriteFile(dir.filePath("murvo.adf"), records);
        form = std::make_unique<TForm1>(AppPorts{ticks, sound, dialogs},
                                        DataPlace{dir.path().toStdString(), Exe(), true},
                                        dir.path().toStdString(), nullptr, building);
    }
    std::string Exe() const { return dir.filePath("murvo").toStdString(); }
    QString Path(const char* name) const { return dir.filePath(name); }

    // Shown and past its splash, as a user first sees it.
    Rig& Started() {
        form->show();
        while (!form->SplashTick()) {
        }
        QCoreApplication::processEvents();
        return *this;
    }

    template <class W = QWidget>
    W* Get(const QString& name) const {
        W* w = form->findChild<W*>(name);
        if (!w) qWarning("no control %s", qPrintable(name));
        return w;
    }
    QString Text(const QString& name) const {
        QObject* o = form->findChild<QObject*>(name);
        if (auto* l = qobject_cast<QLabel*>(o)) return l->text();
        if (auto* e = qobject_cast<QLineEdit*>(o)) return e->text();
        if (auto* m = qobject_cast<QPlainTextEdit*>(o)) return m->toPlainText();
        if (auto* b = qobject_cast<QAbstractButton*>(o)) return b->text();
        if (auto* g = qobject_cast<QGroupBox*>(o)) return g->title();
        if (auto* a = qobject_cast<QAction*>(o)) return a->text();
        return "<no " + name + ">";
    }
    bool Enabled(const QString& name) const {
        QObject* o = form->findChild<QObject*>(name);
        if (auto* a = qobject_cast<QAction*>(o)) return a->isEnabled();
        if (auto* w = qobject_cast<QWidget*>(o)) return w->isEnabled();
        return false;
    }
    bool Visible(const QString& name) const {
        QObject* o = form->findChild<QObject*>(name);
        if (auto* a = qobject_cast<QAction*>(o)) return a->isVisible();
        if (auto* w = qobject_cast<QWidget*>(o)) return w->isVisibleTo(form.get());
        return false;
    }
    void ShowTab(Tab t) { Get<QTabWidget>("PageControl1")->setCurrentIndex(t); }
    QAction* Act(int n) const { return Get<QAction>(QStringLiteral("Action%1").arg(n)); }
    QLabel* Panel(int i) const { return Get<QLabel>(QStringLiteral("StatusPanel%1").arg(i)); }
    QColor CellColour(int kind, int number) const {
        return Get<QWidget>(QStringLiteral("Pan%1C%2").arg(kind).arg(number))
            ->palette()
            .color(QPalette::Window);
    }

    QTemporaryDir dir;
    FakeTicks ticks;
    RecordingSound sound;
    ScriptedDialogs dialogs;
    std::unique_ptr<TForm1> form;
};

QColor FromColourRef(uint32_t bgr) {
    return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

// The net of a page must show the facelets of its scramble, turned from
// solved by the core, in the scheme's colours.
void CompareNet(const Rig& rig, int kind, int order, const std::string& turns,
                const FaceColours& scheme) {
    FaceletState expected(order);
    ApplyScramble(expected, turns);
    for (int f = 1; f <= expected.Count(); ++f) {
        const QColor want = FromColourRef(scheme.Of(expected.At(f)));
        if (rig.CellColour(kind, f) != want)
            QFAIL(qPrintable(QStringLiteral("Pan%1C%2 is %3, expected %4")
                                 .arg(kind)
                                 .arg(f)
                                 .arg(rig.CellColour(kind, f).name(), want.name())));
    }
}

QString Q(const std::string& s) { return QString::fromStdString(s); }

// What a user can see of every named control and action: text, state,
// font, colour and the name a screen reader says.
QStringList Face(const TForm1& form) {
    QStringList face;
    for (const QWidget* w : form.findChildren<QWidget*>()) {
        if (w->objectName().isEmpty() || w->objectName().startsWith("qt_")) continue;
        QString text;
        if (auto* l = qobject_cast<const QLabel*>(w)) text = l->text();
        if (auto* e = qobject_cast<const QLineEdit*>(w)) text = e->text();
        if (auto* m = qobject_cast<const QPlainTextEdit*>(w)) text = m->toPlainText();
        if (auto* b = qobject_cast<const QAbstractButton*>(w)) text = b->text();
        if (auto* g = qobject_cast<const QGroupBox*>(w)) text = g->title();
        face << QStringLiteral(
                    "%1 %2 '%3' enabled=%4 shown=%5 tip='%6' font=%7 colour=%8 name='%9'")
                        .arg(w->objectName(), w->metaObject()->className(), text)
                        .arg(w->isEnabled())
                        .arg(w->isVisibleTo(&form))
                        .arg(w->toolTip(), w->font().toString(),
                             w->palette().color(QPalette::Window).name(), w->accessibleName()) +
                    " described='" + w->accessibleDescription() + "'";
    }
    for (const QAction* a : form.findChildren<QAction*>())
        if (!a->objectName().isEmpty())
            face << QStringLiteral("%1 '%2' enabled=%3 visible=%4")
                        .arg(a->objectName(), a->text())
                        .arg(a->isEnabled())
                        .arg(a->isVisible());
    face.sort();
    return face;
}

}  // namespace

class MainWindowTest : public QObject {
    Q_OBJECT

  private slots:
    void everyControlIsNamed();
    void actionTable_data();
    void actionTable();
    void buttonsAndMenusFollowActions();
    void mainMenu();
    void layoutSizes();
    void freshStartShowsDefaults();
    void splashSequence();
    void pageChangeGeneratesOnlyForEmptyPage();
    void pageChangeDuringContest();
    void pageChangeKeepsInspectionOffWhenZeroSeconds();
    void scrambleActionPaintsSchemeColours();
    void scrambleActionFocus();
    void editorPresses_data();
    void editorPresses();
    void editorLockedBySlice();
    void applySettings_data();
    void applySettings();
    void settingsMenuAppliesAgain();
    void handEditedXClearsNothingUnasked();
    void recordDataLoadedAndWrittenBack();
    void refusedSaveKeepsWindowOpen();
    void closeDuringSplashKeepsRecordFile();
    void unreadableRecordsAreNotOverwrittenUnasked();
    void unreadableRecordsNeverEndASessionUnsaved_data();
    void unreadableRecordsNeverEndASessionUnsaved();
    void clearingReachesTheDiskAtOnce();
    void aCrashedSessionIsFoldedInAtTheStart();
    void damagedRecordsAreNotShortenedUnasked();
    void captionsFitTheirControls();
    void hintsOnlyInStatusPanel();
    void shortcutsActInReadOnlyFields_data();
    void shortcutsActInReadOnlyFields();
    void helpOpensContents();
    void helpHandsChmToDesktop();
    void aboutBox();
    void layoutFontsHaveJapaneseGlyphs();
    void hiddenPagesMadeAfterFirstPaint_data();
    void hiddenPagesMadeAfterFirstPaint();
    void inputBeforeFirstPaintMakesThePagesFirst_data();
    void inputBeforeFirstPaintMakesThePagesFirst();
};

void MainWindowTest::everyControlIsNamed() {
    Rig rig;
    QStringList names = {
        "GroupBox1",      "LabelStW",      "LabelIns",         "LblAutoStart",   "Panel6",
        "Shape1",         "Shape2",        "Panel2",           "Button1",        "Button3",
        "Button4",        "Button5",       "Button2",          "Button10",       "Button12",
        "PageControl1",   "StatusBar1",    "MainMenu1",        "EditJSCCName",   "Button6",
        "Button34",       "BtnSam90x90",   "Memo90x90",        "GB90x90",        "EditK90x90",
        "Edit90x90",      "Lbl90Num",      "Lbl90Aver",        "Lbl90Best",      "Lbl90Worst",
        "Lbl90AllAver",   "LblJSCCSolved", "LblJSCCAverageOf", "LblJSCCFastest", "LblJSCCSlowest",
        "LblJSCCAverage", "TabSheetJSCC",  "TabSheetFewest",   "Memo91x91",      "Edit91x91Name",
        "Edit91x91",      "Btn91x91",      "BtnScr91x91",      "PanM91",         "SBtn91Undo",
        "SBtn91Clear",    "Button8",       "Button17",         "Button23",       "Button31",
        "GBoxEnglish",    "GBox2English",  "GBox4English",     "GBox5English",   "GroupBox3",
        "GroupBox9",      "GroupBox13",    "GroupBox17"};
    for (int n = 1; n <= 20; ++n)
        if (n != 2) names << QStringLiteral("Action%1").arg(n);
    for (const char* i : {"3x3", "2x2", "4x4", "5x5"}) {
        const QString k = QString(i).left(1);
        for (const char* pattern :
             {"Memo%1", "Edit%1Name", "Pan%1", "EditK%1", "Edit%1", "GB%1", "GB%1RA", "Lbl%1RA",
              "Btn%1", "BtnSam%1", "BtnScr%1", "PanM%1", "TabSheet%1"})
            names << QString(pattern).arg(i);
        for (const char* pattern :
             {"Lbl%1Num",         "Lbl%1AllAver",         "Lbl%1Aver",          "Lbl%1Best",
              "Lbl%1Worst",       "Lbl%1RAAver",          "Lbl%1RABest",        "Lbl%1RAWorst",
              "Lbl%1TargetTime",  "Btn%1DSave",           "Btn%1RASave",        "Lbl%1AverageOf",
              "Lbl%1RAAverageOf", "Lbl%1TargetAverageOf", "Lbl%1TargetAverage", "Lbl%1Solved",
              "Lbl%1Average",     "Lbl%1Target",          "Lbl%1Fastest",       "Lbl%1Slowest",
              "Lbl%1RAFastest",   "Lbl%1RASlowest"})
            names << QString(pattern).arg(k);
    }
    // Facelet panels of every net, and the 72 move buttons with undo and clear.
    const std::pair<int, int> nets[] = {{2, 24}, {3, 54}, {4, 96}, {5, 150}, {90, 54}, {91, 54}};
    for (auto [kind, count] : nets)
        for (int f = 1; f <= count; ++f) names << QStringLiteral("Pan%1C%2").arg(kind).arg(f);
    int moveButtons = 0;
    for (auto [prefix, wide] : {std::pair{"SBtn", false}, std::pair{"SBtn2", false},
                                std::pair{"SBtn4", true}, std::pair{"SBtn5", true}}) {
        for (QChar face : QString("UDLRFB"))
            for (const char* suffix : {"", "d", "w", "wd"}) {
                if (!wide && QString(suffix).startsWith('w')) continue;
                names << QString(prefix) + face + suffix;
                ++moveButtons;
            }
        names << QString(prefix) + "Undo" << QString(prefix) + "Clear";
    }
    QCOMPARE(moveButtons, 72);
    for (QChar face : QString("UDLRFB"))
        names << QString("SBtn91") + face << QString("SBtn91") + face + "d";

    QStringList missing;
    for (const QString& n : names)
        if (!rig.form->findChild<QObject*>(n)) missing << n;
    QVERIFY2(missing.isEmpty(), qPrintable(missing.join(' ')));
    // Every name is unique: code that composes a name reaches one control.
    for (const QString& n : names)
        QVERIFY2(rig.form->findChildren<QObject*>(n).size() == 1, qPrintable(n));
}

void MainWindowTest::actionTable_data() {
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("category");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("hint");
    QTest::addColumn<QString>("shortcut");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("visible");
    struct Row {
        int n;
        const char *cat, *cap, *hint, *key;
        bool en, vis;
    } const rows[] = {
        {1, "計測", "スタート", "計測スタート", "Ctrl+G", true, true},
        {3, "計測", "インスペクション", "イスペクションスタート", "Ctrl+I", true, true},
        {4, "計測", "記録する", "計測データを記録", "Ctrl+R", false, true},
        {5, "計測", "キャンセル", "計測データをキャンセル", "Ctrl+C", false, true},
        {6, "ファイル", "リセット", "各ページリセット", "Shift+Del", true, true},
        {7, "スクランブル", "JSCC取込", "JSCCリマインダー取り込み", "", true, true},
        {8, "ファイル", "オールクリア", "全てクリアする", "Ctrl+Del", true, true},
        {9, "スクランブル", "スクランブル", "スクランブル自動生成", "Ctrl+S", true, true},
        {10, "スクランブル", "ｽｸﾗﾝﾌﾞﾙ表示", "スクランブルの解説表示", "", false, true},
        {11, "スクランブル", "ｽｸﾗﾝﾌﾞﾙ取込", "保存されたスクランブルを取込", "", true, true},
        {12, "ファイル", "直近ﾃﾞｰﾀ保存", "直近の計測データを保存", "", true, true},
        {13, "スクランブル", "ｽｸﾗﾝﾌﾞﾙ保存", "作成されたスクランブルを保存", "", true, true},
        {14, "計測", "ラップ", "ラップタイムを計測", "Ctrl+L", false, false},
        {15, "計測", "DNF", "Did Not Finish 未完成", "Ctrl+D", false, false},
        {16, "ファイル", "RAﾃﾞｰﾀ保存", "ﾛｰﾘﾝｸﾞ･ｱﾍﾞﾚｰｼﾞ･データを保存", "", true, true},
        {17, "スクランブル", "JSCC報告", "JSCCへの報告データの作成", "", false, true},
        {18, "ツール", "X秒スタジアム", "", "", true, false},
        {19, "ツール", "キッチンタイマー", "", "", true, false},
        {20, "計測", "+2", "ペナルティ 競技前中後で計+6まで", "", true, true},
    };
    for (const Row& r : rows)
        QTest::addRow("Action%d", r.n) << r.n << QString(r.cat) << QString(r.cap) << QString(r.hint)
                                       << QString(r.key) << r.en << r.vis;
}

void MainWindowTest::actionTable() {
    QFETCH(int, number);
    QFETCH(QString, category);
    QFETCH(QString, caption);
    QFETCH(QString, hint);
    QFETCH(QString, shortcut);
    QFETCH(bool, enabled);
    QFETCH(bool, visible);
    // As created: no settings file, window not yet shown.
    Rig rig;
    QAction* a = rig.Act(number);
    QVERIFY(a);
    QCOMPARE(a->objectName(), QStringLiteral("Action%1").arg(number));
    QCOMPARE(a->property("category").toString(), category);
    QCOMPARE(a->text(), caption);
    QCOMPARE(a->statusTip(), hint);
    QCOMPARE(a->shortcut(), QKeySequence(shortcut));
    QCOMPARE(a->isVisible(), visible);
    // A hidden action reads as disabled; shown, it has its own state back.
    a->setVisible(true);
    QCOMPARE(a->isEnabled(), enabled);
    // Hidden actions keep their shortcuts: the window holds every action.
    QVERIFY(rig.form->actions().contains(a));
}

void MainWindowTest::buttonsAndMenusFollowActions() {
    Rig rig;
    const std::pair<const char*, int> bound[] = {
        {"Button1", 1},  {"Button3", 3},   {"Button4", 4},   {"Button5", 5},
        {"Button2", 20}, {"Button10", 14}, {"Button12", 15}, {"Btn3x3", 9},
        {"Button8", 11}, {"Button6", 7},   {"Button34", 17}};
    for (auto [name, n] : bound) {
        auto* b = rig.Get<QPushButton>(name);
        QAction* a = rig.Act(n);
        QCOMPARE(b->text(), a->text());
        QCOMPARE(b->statusTip(), a->statusTip());
        QCOMPARE(b->isEnabled(), a->isEnabled());
        a->setEnabled(!a->isEnabled());
        a->setText("x" + a->text());
        QCOMPARE(b->isEnabled(), a->isEnabled());
        QCOMPARE(b->text(), a->text());
    }
    // A click runs the action: the scramble button fills the empty memo.
    rig.Act(9)->setEnabled(true);
    QVERIFY(rig.Text("Memo3x3").isEmpty());
    rig.Get<QPushButton>("Btn3x3")->click();
    QVERIFY(!rig.Text("Memo3x3").isEmpty());
    // The data-save buttons stay disabled while their action is enabled.
    QVERIFY(rig.Act(12)->isEnabled());
    QVERIFY(!rig.Enabled("Btn3DSave"));
    QVERIFY(!rig.Enabled("Btn4RASave"));
    // A menu item with its own caption follows its action.
    QAction* jsccMenu = rig.Get<QMenuBar>("MainMenu1")->findChild<QAction*>("Action7Menu");
    QVERIFY(jsccMenu);
    QCOMPARE(jsccMenu->text(), QString("JSCC取込..."));
    rig.Act(7)->setEnabled(false);
    QVERIFY(!jsccMenu->isEnabled());
}

void MainWindowTest::mainMenu() {
    Rig rig;
    QMenuBar* bar = rig.Get<QMenuBar>("MainMenu1");
    QStringList got;
    for (QAction* top : bar->actions()) {
        QStringList items;
        for (QAction* item : top->menu()->actions())
            items << (item->isSeparator() ? QString("-") : item->text());
        got << top->text() + ": " + items.join(" | ");
    }
    const QStringList want = {
        "ファイル(&F): リセット | - | オールクリア | - | ソルブのエクスポート... | "
        "ソルブのインポート... | バックアップから復元... | - | 終了(&X)",
        "スクランブル(&S): スクランブル | ｽｸﾗﾝﾌﾞﾙ表示 | - | ｽｸﾗﾝﾌﾞﾙ取込 | ｽｸﾗﾝﾌﾞﾙ保存 | - | "
        "JSCC取込... | JSCC報告...",
        "タイマー(&W): インスペクション | スタート | - | DNF | - | 記録する | キャンセル",
        "ツール(&T): 設定(&O)... | - | X秒スタジアム... | キッチンタイマー... | - | 進歩グラフ...",
        "ヘルプ(&H): Murvoヘルプ(&P) | - | バージョン情報(&A)...",
    };
    QCOMPARE(got, want);
    QCOMPARE(rig.Get<QMenuBar>("MainMenu1")->findChild<QAction*>("Murvo1")->shortcut(),
             QKeySequence(Qt::Key_F1));
}

void MainWindowTest::layoutSizes() {
    Rig rig;
    rig.Started();
    QWidget* client = rig.form->centralWidget();
    QCOMPARE(client->width(), 486);
    QCOMPARE(client->height() + rig.form->statusBar()->height(), 438);
    QCOMPARE(rig.form->minimumSize(), rig.form->maximumSize());  // fixed border
    QCOMPARE(rig.Get("GroupBox1")->geometry().bottom() < 92, true);
    QCOMPARE(rig.Get("PageControl1")->y(), 92);
    QCOMPARE(rig.Get("Panel6")->width(), 30);
    QCOMPARE(rig.Get("Shape1")->size(), QSize(20, 20));
    QVERIFY(rig.Get("Shape1")->y() < rig.Get("Shape2")->y());
    QCOMPARE(rig.Get("Button4")->width(), 82);
    QCOMPARE(rig.Get("Button1")->height(), 2 * rig.Get("Button3")->height());
    QCOMPARE(rig.Get("Pan3x3")->geometry(), QRect(166, 65, 136, 104));
    QCOMPARE(rig.Get("PanM4x4")->geometry(), QRect(302, 65, 164, 104));
    QCOMPARE(rig.Get("Pan2C1")->size(), QSize(15, 15));
    QCOMPARE(rig.Get("Pan5C150")->size(), QSize(6, 6));
    QCOMPARE(rig.Get("LabelStW")->font().pixelSize(), 53);
    QCOMPARE(rig.Get("LabelIns")->font().pixelSize(), 67);
    QList<int> widths;
    for (int i = 0; i < 4; ++i) widths << rig.Panel(i)->width();
    QCOMPARE(widths, (QList<int>{150, 150, 100, 50}));
    // Opens on the 3x3x3 page; the tabs stand in page order.
    auto* pc = rig.Get<QTabWidget>("PageControl1");
    QCOMPARE(pc->currentIndex(), 0);
    QStringList tabs;
    for (int i = 0; i < pc->count(); ++i) tabs << pc->tabText(i);
    QCOMPARE(tabs, (QStringList{"3x3x3", "2x2x2", "4x4x4", "5x5x5", "JSCC", "Fewest"}));
    QCOMPARE(rig.form->windowTitle(), QString("Ralvenix"));
}

void MainWindowTest::freshStartShowsDefaults() {
    Rig rig;
    rig.Started();
    const std::pair<const char*, const char*> targets[] = {
        {"3", "180.00"}, {"2", "120.00"}, {"4", "04:00.00"}, {"5", "06:00.00"}};
    for (auto [k, target] : targets) {
        const QString p = QString("Lbl") + k;
        QCOMPARE(rig.Text(p + "Num"), QString("0"));
        QCOMPARE(rig.Text(p + "AllAver"), QString("N/A"));
        QCOMPARE(rig.Text(p + "Aver"), QString("N/A"));
        QCOMPARE(rig.Text(p + "Best"), QString("99:99.99"));
        QCOMPARE(rig.Text(p + "Worst"), QString("00:00.00"));
        QCOMPARE(rig.Text(p + "RAAver"), QString("N/A"));
        QCOMPARE(rig.Text(p + "RABest"), QString("99:99.99"));
        QCOMPARE(rig.Text(p + "RAWorst"), QString("00:00.00"));
        QCOMPARE(rig.Text(p + "TargetTime"), QString(target));
        QCOMPARE(rig.Text(p + "AverageOf"), QString("Average of 5"));
        QCOMPARE(rig.Text(p + "Solved"), QString("完成"));
        QCOMPARE(rig.Text(QString("Edit%1x%1Name").arg(k)), QString("NoName"));
        QVERIFY(!rig.Enabled(QString("Btn%1DSave").arg(k)));
        QVERIFY(!rig.Enabled(QString("Btn%1RASave").arg(k)));
    }
    QCOMPARE(rig.Panel(2)->text(), QString("NoName"));
    QCOMPARE(rig.Text("GB3x3"), QString("直近データ"));
    for (const char* hidden : {"Action14", "Action18", "Action19", "Action15"})
        QVERIFY2(!rig.Visible(hidden), hidden);
    QVERIFY(rig.form->State().Timer.InspectionSeconds == 15);
    QVERIFY(rig.Enabled("Action3"));
    // The splash's end leaves the 3x3x3 page with a scramble, the others empty.
    QVERIFY(!rig.Text("Memo3x3").isEmpty());
    QVERIFY(rig.Text("Memo2x2").isEmpty());
    QCOMPARE(rig.Text("LabelStW"), QString("Ready..."));
    // With no settings file the nets use the default scheme; the 2x2x2 is solved.
    CompareNet(rig, 2, 2, "", FaceColours{});
    QCOMPARE(rig.CellColour(2, 1), QColor(Qt::white));
    QCOMPARE(rig.CellColour(2, 24), QColor(0, 0, 255));
}

void MainWindowTest::splashSequence() {
    // Records on file show only once the splash is over.
    Rig rig({}, "[3x3]\nFASTEST=11.11\n0=11.11 : R U \n");
    TForm1& form = *rig.form;
    QVERIFY(form.FirstShowPending());
    form.show();
    TForm8* splash = form.Splash();
    QVERIFY(splash);
    QVERIFY(splash->isVisible());
    QCOMPARE(splash->size(), QSize(480, 300));
    // Its place beside the window's corner is checked under a real X server
    // (tests/e2e/startup_instance.sh): the offscreen platform shifts it.
    // The start behind the splash, its sound included, waits for the event
    // loop, so that nothing delays the window's first appearance.
    QCOMPARE(form.State().Status.State, TimerState::Idle);
    QVERIFY(rig.sound.waves.empty());
    QVERIFY(!splash->Timer4()->isActive());
    QCoreApplication::processEvents();
    QVERIFY(splash->Timer4()->isActive());
    QCOMPARE(splash->Timer4()->interval(), 100);
    // The clock runs behind the splash: Action1 was executed.
    QCOMPARE(form.State().Status.State, TimerState::Running);
    QCOMPARE(rig.sound.waves.size(), size_t(1));
    for (int tick = 1; tick <= 9; ++tick) {
        splash->Timer4Timer();
        QVERIFY(form.FirstShowPending());
    }
    QCOMPARE(rig.Text("Lbl3Num"), QString("0"));
    splash->Timer4Timer();
    QVERIFY(!form.FirstShowPending());
    QVERIFY(!form.Splash());
    QCOMPARE(rig.Text("Lbl3Num"), QString("1"));
    QCOMPARE(rig.Text("Lbl3Best"), QString("11.11"));
    QCOMPARE(form.State().Status.State, TimerState::Idle);
    QCOMPARE(form.State().Status.Mode, StartStopMode::Start);
    QCOMPARE(rig.Text("Action1"), QString("スタート"));
    QCOMPARE(rig.Text("LabelStW"), QString("Ready..."));
    // A second showing runs no splash again.
    form.hide();
    form.show();
    QVERIFY(!form.Splash());
}

void MainWindowTest::pageChangeGeneratesOnlyForEmptyPage() {
    Rig rig;
    rig.Started();
    for (auto [tab, kind, order] :
         {std::tuple{T2, 2, 2}, std::tuple{T4, 4, 4}, std::tuple{T5, 5, 5}}) {
        QVERIFY(rig.Text(QString("Memo%1x%1").arg(kind)).isEmpty());
        rig.ShowTab(tab);
        const QString text = rig.Text(QString("Memo%1x%1").arg(kind));
        QVERIFY(!text.isEmpty());
        QCOMPARE(text, Q(rig.form->State().Pages.Page(PuzzleKind(kind)).ScrambleText));
        CompareNet(rig, kind, order, text.toStdString(), FaceColours{});
        // The editor rules ran: the scramble can be saved and viewed.
        QVERIFY(rig.Enabled(QString("BtnScr%1x%1").arg(kind)));
        rig.ShowTab(T3);
        rig.ShowTab(tab);
        QCOMPARE(rig.Text(QString("Memo%1x%1").arg(kind)), text);
    }
    // The Fewest page with an empty scramble gets a solved net, no scramble.
    rig.ShowTab(TFewest);
    QVERIFY(rig.Text("Memo91x91").isEmpty());
    CompareNet(rig, 91, 3, "", FaceColours{});
    // The JSCC page shows DNF and disables the picture action.
    rig.ShowTab(TJscc);
    QVERIFY(rig.Visible("Action15"));
    QVERIFY(!rig.Enabled("Action10"));
    rig.ShowTab(T3);
    QVERIFY(!rig.Visible("Action15"));
}

void MainWindowTest::pageChangeDuringContest() {
    struct Case {
        const char* name;
        int index;
        bool offered;
    } const cases[] = {{"scramble waiting", 1, true}, {"all solved", 2, false}};
    for (const Case& c : cases) {
        Rig rig;
        rig.Started();
        rig.ShowTab(TJscc);
        JsccContest& contest = MainWindowAccess::State(*rig.form).Contest;
        contest.InProgress = true;
        contest.Scrambles = {"R U ", "F B "};
        contest.ScrambleIndex = c.index;
        rig.form->SetScrambleText(PuzzleKind::Jscc, "F B ");
        rig.dialogs.messages.clear();
        rig.ShowTab(T2);
        QCOMPARE(rig.dialogs.messages, std::vector<std::string>{"JSCC計測中です。"});
        QCOMPARE(rig.form->ActiveKind(), std::optional(PuzzleKind::Jscc));
        QVERIFY2(rig.Visible("Action15") && rig.Visible("Action20"), c.name);
        QCOMPARE(rig.Enabled("Action1"), c.offered);
        QCOMPARE(rig.Enabled("Action3"), c.offered);
        QCOMPARE(rig.Enabled("Action10"), c.offered);
    }
}

void MainWindowTest::pageChangeKeepsInspectionOffWhenZeroSeconds() {
    Rig rig("[INSPECTION]\nSECOND=0\n");
    rig.Started();
    for (Tab t : {T2, T4, TJscc, TFewest, T3}) {
        rig.ShowTab(t);
        QVERIFY(!rig.Enabled("Action3"));
        QVERIFY(!rig.Enabled("Button3"));
        QVERIFY(rig.Enabled("Action1"));
    }
}

void MainWindowTest::scrambleActionPaintsSchemeColours() {
    // Schemes of the 3x3 and 4x4 sections; 2x2 and 5x5 keep the defaults.
    FaceColours s3, s4;
    s3.Colours = {0x000000FF, 0x0000FF00, 0x00FF0000, 0x00FFFFFF, 0x00000000, 0x00808080};
    s4.Colours = {0x00123456, 0x00654321, 0x00ABCDEF, 0x00FEDCBA, 0x00112233, 0x00445566};
    QByteArray ini;
    for (auto [section, scheme] : {std::pair{"3x3", &s3}, std::pair{"4x4", &s4}}) {
        ini += QByteArray("[") + section + "]\n";
        for (int i = 0; i < 6; ++i)
            ini += QByteArray(FaceColours::kKeys[i]) + "=" +
                   QByteArray::number(scheme->Colours[i]) + "\n";
    }
    Rig rig(ini);
    rig.Started();
    rig.Act(9)->trigger();
    const std::string text3 = rig.form->State().Pages.Page(PuzzleKind::Cube3).ScrambleText;
    QVERIFY(!text3.empty());
    QCOMPARE(rig.Text("Memo3x3"), Q(text3));
    CompareNet(rig, 3, 3, text3, s3);
    // The net of the record matches the core turning the text from solved.
    FaceletState expected(3);
    ApplyScramble(expected, text3);
    QVERIFY(rig.form->State().Pages.Page(PuzzleKind::Cube3).Facelets == expected);

    rig.ShowTab(T4);
    rig.Act(9)->trigger();
    CompareNet(rig, 4, 4, rig.form->State().Pages.Page(PuzzleKind::Cube4).ScrambleText, s4);
    rig.ShowTab(T5);
    CompareNet(rig, 5, 5, rig.form->State().Pages.Page(PuzzleKind::Cube5).ScrambleText,
               FaceColours{});
    // JSCC and Fewest nets follow the 3x3 section.
    CompareNet(rig, 90, 3, "", s3);
    CompareNet(rig, 91, 3, "", s3);

    // The scheme is read when the settings are applied, not at every paint:
    // a hand edit shows once the settings dialog has closed.
    WriteFile(rig.Path("murvo.ini"), "[3x3]\nT=65280\n");
    rig.ShowTab(T3);
    MainWindowAccess::PaintNet(*rig.form, PuzzleKind::Cube3, true);
    QCOMPARE(rig.CellColour(3, 1), FromColourRef(s3.Colours[0]));
    murvo::testing::OnNextModal([](QWidget* dialog) { dialog->close(); });
    rig.form->N4Click();
    QCOMPARE(rig.CellColour(3, 1), QColor(0, 255, 0));
    QCOMPARE(rig.CellColour(3, 10), FromColourRef(FaceColours::kDefaults[1]));

    // The scramble action does nothing on the JSCC page.
    rig.ShowTab(TJscc);
    rig.Act(9)->trigger();
    QVERIFY(rig.Text("Memo90x90").isEmpty());
}

void MainWindowTest::scrambleActionFocus() {
    {
        Rig rig;
        rig.Started();
        rig.Act(9)->trigger();
        QCOMPARE(rig.form->focusWidget(), rig.Get("Button3"));
    }
    {
        Rig rig("[INSPECTION]\nSECOND=0\n");
        rig.Started();
        rig.Act(9)->trigger();
        QCOMPARE(rig.form->focusWidget(), rig.Get("Button1"));
    }
}

void MainWindowTest::editorPresses_data() {
    QTest::addColumn<int>("tab");
    QTest::addColumn<QStringList>("presses");  // button names, "Undo" and "Clear" included
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("disabled");  // move buttons that must be off
    QTest::addColumn<bool>("undoClear");

    QTest::newRow("3x3 U") << int(T3) << QStringList{"SBtnU"} << "U " << QStringList{"SBtnUd"}
                           << true;
    QTest::newRow("3x3 U U") << int(T3) << QStringList{"SBtnU", "SBtnU"} << "U2 "
                             << QStringList{"SBtnU", "SBtnUd"} << true;
    QTest::newRow("3x3 U U undo") << int(T3) << QStringList{"SBtnU", "SBtnU", "SBtnUndo"} << ""
                                  << QStringList{} << false;
    QTest::newRow("3x3 R F' then clear")
        << int(T3) << QStringList{"SBtnR", "SBtnFd", "SBtnClear"} << "" << QStringList{} << false;
    QTest::newRow("2x2 F' F'") << int(T2) << QStringList{"SBtn2Fd", "SBtn2Fd"} << "F2 "
                               << QStringList{"SBtn2F", "SBtn2Fd"} << true;
    QTest::newRow("4x4 Uw R'") << int(T4) << QStringList{"SBtn4Uw", "SBtn4Rd"} << "Uw R' "
                               << QStringList{"SBtn4R"} << true;
    QTest::newRow("5x5 Bw' L undo") << int(T5) << QStringList{"SBtn5Bwd", "SBtn5L", "SBtn5Undo"}
                                    << "Bw' " << QStringList{"SBtn5Bw"} << true;
}

void MainWindowTest::editorPresses() {
    QFETCH(int, tab);
    QFETCH(QStringList, presses);
    QFETCH(QString, text);
    QFETCH(QStringList, disabled);
    QFETCH(bool, undoClear);
    Rig rig;
    rig.Started();
    rig.ShowTab(Tab(tab));
    const PuzzleKind kind = *rig.form->ActiveKind();
    const int n = KindNumber(kind);
    const QString infix = QStringLiteral("%1x%1").arg(n);
    const QString prefix = n == 3 ? QString("SBtn") : QStringLiteral("SBtn%1").arg(n);
    // Start from an empty text: the page change generated a scramble.
    rig.Get<QToolButton>(prefix + "Clear")->click();
    QVERIFY(rig.Text("Memo" + infix).isEmpty());
    CompareNet(rig, n, n, "", FaceColours{});

    for (const QString& press : presses) {
        auto* b = rig.Get<QToolButton>(press);
        QVERIFY2(b->isEnabled(), qPrintable(press));
        b->click();
    }
    QCOMPARE(rig.Text("Memo" + infix), text);
    QCOMPARE(Q(rig.form->State().Pages.Page(kind).ScrambleText), text);
    CompareNet(rig, n, n, text.toStdString(), FaceColours{});

    for (QToolButton* b : rig.Get("PanM" + infix)->findChildren<QToolButton*>()) {
        const QString name = b->objectName();
        if (name.endsWith("Undo") || name.endsWith("Clear"))
            QCOMPARE(b->isEnabled(), undoClear);
        else
            QVERIFY2(b->isEnabled() == !disabled.contains(name), qPrintable(name));
    }
    // Viewing and saving follow the text; an emptied text restores the user.
    QCOMPARE(rig.Enabled("BtnScr" + infix), !text.isEmpty());
    QCOMPARE(rig.Enabled("BtnSam" + infix), !text.isEmpty());
    QCOMPARE(rig.Enabled("Action13"), !text.isEmpty());
    QCOMPARE(rig.Text("Edit" + infix + "Name"), QString("NoName"));
}

void MainWindowTest::editorLockedBySlice() {
    Rig rig;
    rig.Started();
    rig.form->SetScrambleText(PuzzleKind::Cube3, "R M U ");
    for (QToolButton* b : rig.Get("PanM3x3")->findChildren<QToolButton*>())
        QCOMPARE(b->isEnabled(), b->objectName() == "SBtnClear");
    QVERIFY(!rig.Enabled("Action10"));
    rig.Get<QToolButton>("SBtnClear")->click();
    QVERIFY(rig.Text("Memo3x3").isEmpty());
    QVERIFY(rig.form->State().Pages.Page(PuzzleKind::Cube3).Facelets.IsSolved());
    QVERIFY(rig.Enabled("SBtnUd"));
}

void MainWindowTest::applySettings_data() {
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<QStringList>(
        "expect");  // "name=text", "name:on"/"name:off" (visible), "name+"/"name-" (enabled)

    QTest::newRow("english")
        << QByteArray("[DATA]\nENGLISH=1\n")
        << QStringList{
               "Lbl3Solved=Solved",     "Lbl2Average=Average",   "Lbl4Target=Target",
               "Lbl5Fastest=Fastest",   "Lbl3RASlowest=Slowest", "LblJSCCFastest=Fastest",
               "LblJSCCSolved=Solved",  "GB3x3=Recent Data",     "GB5x5RA=Rolling Average",
               "GBox4English=Measured", "GB90x90=JSCC",          "Lbl3AverageOf=Average of 5"};
    QTest::newRow("japanese") << QByteArray("[DATA]\nENGLISH=0\n")
                              << QStringList{"Lbl3Solved=完成", "GB2x2RA=ローリング・アベレージ",
                                             "GBoxEnglish=計測", "LblJSCCSlowest=最遅"};
    QTest::newRow("DEV=1") << QByteArray("[KORVEDAN]\nDEV=1\n")
                           << QStringList{"Action14:on", "Action18:on", "Action19:on",
                                          "Button10:on"};
    QTest::newRow("DEV=-1") << QByteArray("[KORVEDAN]\nDEV=-1\n")
                            << QStringList{"Action14:on", "Action18:on", "Action19:on"};
    QTest::newRow("DEV=0") << QByteArray("[KORVEDAN]\nDEV=0\n")
                           << QStringList{"Action14:off", "Action18:off", "Action19:off",
                                          "Button10:off"};
    QTest::newRow("DEV=text") << QByteArray("[KORVEDAN]\nDEV=yes\n")
                              << QStringList{"Action14:off", "Action18:off"};
    QTest::newRow("targets seconds and clock")
        << QByteArray(
               "[3x3]\nTARGETTIME=00:45.50\nTARGETAVERAGE=01:02.00\n"
               "[4x4]\nTARGETTIME=00:45.50\n[2x2]\nTARGETTIME=01:30.00\n")
        << QStringList{"Lbl3TargetTime=45.50",    "Lbl4TargetTime=00:45.50", "Lbl2TargetTime=90.00",
                       "Lbl3TargetAverage=62.00", "Lbl5TargetTime=06:00.00", "GroupBox3:off"};
    QTest::newRow("X read as hex, bad X default")
        << QByteArray("[5x5]\nRECORD=0x0A\n[2x2]\nRECORD=ten\n")
        << QStringList{"Lbl5AverageOf=Average of 10", "Lbl5RAAverageOf=Average of 10",
                       "Lbl5TargetAverageOf=Average of 10", "Lbl2AverageOf=Average of 5"};
    QTest::newRow("inspection off") << QByteArray("[INSPECTION]\nSECOND=0\n")
                                    << QStringList{"Action3-", "Button3-", "LblAutoStart:off"};
    QTest::newRow("autostart") << QByteArray("[INSPECTION]\nSECOND=10\nAUTOSTART=1\n")
                               << QStringList{"Action3+", "LblAutoStart:on"};
    QTest::newRow("user name") << QByteArray("[DATA]\nNAME=Taro\n")
                               << QStringList{"Edit3x3Name=Taro",  "Edit2x2Name=Taro",
                                              "Edit4x4Name=Taro",  "Edit5x5Name=Taro",
                                              "StatusPanel2=Taro", "EditJSCCName=NoName"};
}

void MainWindowTest::applySettings() {
    QFETCH(QByteArray, ini);
    QFETCH(QStringList, expect);
    Rig rig(ini);
    // The inspection digits are navy whenever inspection is on.
    if (rig.form->State().Timer.InspectionSeconds > 0)
        QCOMPARE(rig.Get("LabelIns")->palette().color(QPalette::WindowText), QColor(0, 0, 128));
    rig.Started();
    for (const QString& e : expect) {
        if (e.contains('=')) {
            const QString name = e.section('=', 0, 0);
            QCOMPARE(name + "=" + rig.Text(name), e);
        } else if (e.contains(':')) {
            const QString name = e.section(':', 0, 0);
            QCOMPARE(name + (rig.Visible(name) ? ":on" : ":off"), e);
        } else {
            const QString name = e.chopped(1);
            QCOMPARE(name + (rig.Enabled(name) ? "+" : "-"), e);
        }
    }
}

void MainWindowTest::settingsMenuAppliesAgain() {
    Rig rig("[DATA]\nENGLISH=1\nNAME=Ann\n");
    rig.Started();
    QCOMPARE(rig.Text("Lbl3Solved"), QString("Solved"));
    MainWindowAccess::State(*rig.form).Pages.Page(PuzzleKind::Cube4).ScramblerName = "Someone";
    MainWindowAccess::ShowPage(*rig.form, PuzzleKind::Cube4);
    QCOMPARE(rig.Text("Edit4x4Name"), QString("Someone"));
    WriteFile(rig.Path("murvo.ini"), "[DATA]\nENGLISH=0\nNAME=Bob\n");
    // Cancelled at once: the settings are taken up again all the same.
    murvo::testing::OnNextModal([](QWidget* dialog) { dialog->close(); });
    rig.form->N4Click();
    QCOMPARE(rig.Text("Lbl3Solved"), QString("完成"));
    QCOMPARE(rig.Text("Edit4x4Name"), QString("Bob"));
    QCOMPARE(rig.Panel(2)->text(), QString("Bob"));
}

void MainWindowTest::handEditedXClearsNothingUnasked() {
    const QByteArray records =
        "[3x3]\nRAAVERAGEOF=13.10\nRAMCOUNT=5\nMEASURED=12.00 13.00\n0=12.00 : R \n";
    Rig rig({}, records);
    rig.Started();
    WriteFile(rig.Path("murvo.ini"), "[3x3]\nRECORD=12\n");
    // The settings item, its dialog closed by the title bar: the solves stay.
    murvo::testing::OnNextModal([](QWidget* dialog) { dialog->close(); });
    rig.form->findChild<QAction*>("N4")->trigger();
    QCOMPARE(rig.Text("Lbl3Num"), QString("1"));
    QCOMPARE(rig.Text("Lbl3RAAver"), QString("13.10"));
    QVERIFY(rig.Enabled("Btn3RASave"));
}

void MainWindowTest::recordDataLoadedAndWrittenBack() {
    const QByteArray settings = "[4x4]\nRECORD=12\n";
    const QByteArray records =
        "[3x3]\nALLAVERAGE=14.20\nAVERAGEOF=13.50\nFASTEST=12.00\nSLOWEST=16.00\n"
        "RAAVERAGEOF=13.10\nRAFASTEST=11.50\nRASLOWEST=15.00\n"
        "MEASURED=12.00 13.00 B12.00 W16.00 14.00\nRAMEASURED=11.50 13.00 W15.00\n"
        "RAMCOUNT=5\n0=12.00 : R U \n1=13.00 : F \n3=16.00 : D \n"
        "[2x2]\nRAMCOUNT=4\nMEASURED=\n"
        "[4x4]\nRAMCOUNT=5\nFASTEST=01:02.03\n"
        "[5x5]\nRAMCOUNT=5\nSLOWEST=02:00.00\n"
        "[FEWEST]\nSCRAMBLE=R U F \nMEASURED=R U2\nOTHER=kept\n";
    Rig rig(settings, records);
    rig.Started();
    QCOMPARE(rig.Text("Lbl3Num"), QString("2"));  // the log ends at the gap
    QCOMPARE(rig.Text("Lbl3AllAver"), QString("14.20"));
    QCOMPARE(rig.Text("Lbl3Aver"), QString("13.50"));
    QCOMPARE(rig.Text("Lbl3Best"), QString("12.00"));
    QCOMPARE(rig.Text("Lbl3Worst"), QString("16.00"));
    QCOMPARE(rig.Text("Lbl3RAAver"), QString("13.10"));
    QCOMPARE(rig.Text("Lbl3RABest"), QString("11.50"));
    QCOMPARE(rig.Text("Lbl3RAWorst"), QString("15.00"));
    QCOMPARE(rig.Text("Edit3x3"), QString("12.00 13.00 B12.00 W16.00 14.00 "));
    QCOMPARE(rig.Text("Lbl3x3RA"), QString("11.50 13.00 W15.00 "));
    QCOMPARE(rig.Text("Lbl4Best"), QString("01:02.03"));
    QCOMPARE(rig.Text("Lbl5Worst"), QString("02:00.00"));
    QVERIFY(rig.Enabled("Btn3DSave"));
    QVERIFY(!rig.Enabled("Btn2DSave"));
    QVERIFY(rig.Enabled("Btn3RASave"));   // RAMCOUNT 5 with X 5
    QVERIFY(!rig.Enabled("Btn2RASave"));  // RAMCOUNT 4 with X 5
    QVERIFY(!rig.Enabled("Btn4RASave"));  // RAMCOUNT 5 with X 12
    QVERIFY(rig.Enabled("Btn5RASave"));
    QCOMPARE(rig.Text("Memo91x91"), QString("R U F"));
    QCOMPARE(rig.Text("Edit91x91"), QString("R U2 "));

    // One more solve in memory; closing writes everything back.
    MainWindowAccess::State(*rig.form)
        .Pages.Page(PuzzleKind::Cube3)
        .SolveLog.push_back("15.00 : B");
    MainWindowAccess::State(*rig.form).Pages.Page(PuzzleKind::Cube3).SolveCount = 3;
    QVERIFY(rig.form->close());
    QVERIFY(!rig.form->isVisible());

    PageSet reread;
    QVERIFY(LoadRecordData(rig.Path("murvo.adf").toStdString(), reread));
    for (PuzzleKind kind : kCubeKinds) {
        const PuzzlePage& a = reread.Page(kind);
        const PuzzlePage& b = rig.form->State().Pages.Page(kind);
        QCOMPARE(a.SolveLog, b.SolveLog);
        QCOMPARE(a.MeasuredList, b.MeasuredList);
        QCOMPARE(a.Fastest, b.Fastest);
        QCOMPARE(a.RollingList, b.RollingList);
        QCOMPARE(a.RollingCount, b.RollingCount);
    }
    QCOMPARE(reread.Page(PuzzleKind::Cube3).SolveLog,
             (std::vector<std::string>{"12.00 : R U", "13.00 : F", "15.00 : B"}));
    QCOMPARE(reread.Page(PuzzleKind::Fewest).ScrambleText, std::string("R U F"));
    QFile f(rig.Path("murvo.adf"));
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray written = f.readAll();
    QVERIFY(written.contains("OTHER=kept"));
    QVERIFY(!written.contains("16.00 : D"));  // beyond the gap: dropped
}

void MainWindowTest::refusedSaveKeepsWindowOpen() {
    Rig rig;
    rig.Started();
    // A folder where the record file should be: the write is refused.
    QVERIFY(QDir(rig.dir.path()).mkdir("murvo.adf"));
    rig.dialogs.messages.clear();
    QVERIFY(!rig.form->close());
    QVERIFY(rig.form->isVisible());
    QCOMPARE(rig.dialogs.messages.size(), size_t(1));
    QVERIFY2(Q(rig.dialogs.messages[0]).contains(rig.Path("murvo.adf")),
             rig.dialogs.messages[0].c_str());
    // Once the folder is gone the close goes through and writes the file.
    QVERIFY(QDir(rig.dir.path()).rmdir("murvo.adf"));
    QVERIFY(rig.form->close());
    QVERIFY(QFile::exists(rig.Path("murvo.adf")));
}

void MainWindowTest::closeDuringSplashKeepsRecordFile() {
    const QByteArray records = "[3x3]\nFASTEST=10.00\n0=10.00 : R \n";
    Rig rig({}, records);
    rig.form->show();
    rig.form->SplashTick();
    QVERIFY(rig.form->close());
    QFile f(rig.Path("murvo.adf"));
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), records);
}

void MainWindowTest::unreadableRecordsAreNotOverwrittenUnasked() {
    Rig rig;
    QVERIFY(QDir(rig.dir.path()).mkdir("murvo.adf"));
    rig.Started();
    // Loading said so, naming the file, and the pages start empty.
    QCOMPARE(rig.dialogs.messages.size(), size_t(1));
    QVERIFY(Q(rig.dialogs.messages[0]).contains(rig.Path("murvo.adf")));
    QCOMPARE(rig.Text("Lbl3Num"), QString("0"));
    rig.dialogs.answers = {Answer::No};
    QVERIFY(rig.form->close());
    QCOMPARE(rig.dialogs.questions.size(), size_t(1));
    QVERIFY(QFileInfo(rig.Path("murvo.adf")).isDir());
}

void MainWindowTest::unreadableRecordsNeverEndASessionUnsaved_data() {
    QTest::addColumn<QList<int>>("answers");  // after the No to overwriting
    QTest::addColumn<bool>("chooseFile");
    QTest::addColumn<bool>("closes");
    QTest::addColumn<bool>("savedElsewhere");
    const int yes = int(Answer::Yes), no = int(Answer::No);
    QTest::newRow("saved to another file") << QList<int>{yes} << true << true << true;
    QTest::newRow("file dialog cancelled") << QList<int>{yes} << false << false << false;
    QTest::newRow("left unsaved by choice") << QList<int>{no, yes} << false << true << false;
    QTest::newRow("neither: window stays") << QList<int>{no, no} << false << false << false;
}

void MainWindowTest::unreadableRecordsNeverEndASessionUnsaved() {
    QFETCH(QList<int>, answers);
    QFETCH(bool, chooseFile);
    QFETCH(bool, closes);
    QFETCH(bool, savedElsewhere);
    Rig rig("[3x3]\nTARGETTIME=00:00.01\n");  // no target question
    QVERIFY(QDir(rig.dir.path()).mkdir("murvo.adf"));
    rig.Started();
    // A solve of this session; the user keeps the unreadable file.
    MainWindowAccess::State(*rig.form).Pages.Page(PuzzleKind::Cube3).PendingTime = "12.00 ";
    rig.dialogs.answers = {Answer::No};
    rig.form->Action4Execute();
    QCOMPARE(rig.Text("Lbl3Num"), QString("1"));
    QCOMPARE(rig.dialogs.questions.size(), size_t(1));
    // Asked once: the close does not ask again about overwriting.
    for (int a : answers) rig.dialogs.answers.push_back(Answer(a));
    const QString other = rig.Path("elsewhere.adf");
    if (chooseFile) rig.dialogs.paths = {other.toStdString()};
    QCOMPARE(rig.form->close(), closes);
    QCOMPARE(rig.dialogs.questions.size(), size_t(1 + answers.size()));
    QCOMPARE(QFile::exists(other), savedElsewhere);
    if (savedElsewhere) {
        PageSet reread;
        QVERIFY(LoadRecordData(other.toStdString(), reread));
        QCOMPARE(reread.Page(PuzzleKind::Cube3).SolveCount, 1);
    }
    QVERIFY(QFileInfo(rig.Path("murvo.adf")).isDir());
}

void MainWindowTest::clearingReachesTheDiskAtOnce() {
    const QByteArray records =
        "[3x3]\nMEASURED=12.00 13.00\nFASTEST=12.00\n0=12.00 : R \n1=13.00 : F \n"
        "[2x2]\nMEASURED=05.00\n0=05.00 : U \n";
    for (ActionId step : {ActionId::Reset, ActionId::AllClear}) {
        Rig rig({}, records);
        rig.Started();
        rig.ShowTab(T3);
        rig.form->Act(step)->trigger();
        // No close: a crash now must not bring the solves back.
        PageSet reread;
        QVERIFY(LoadRecordData(rig.Path("murvo.adf").toStdString(), reread));
        QVERIFY(reread.Page(PuzzleKind::Cube3).SolveLog.empty());
        QCOMPARE(reread.Page(PuzzleKind::Cube2).SolveLog.size(),
                 size_t(step == ActionId::Reset ? 1 : 0));
    }
}

// The journal a killed session left is replayed and folded into the file as
// the window starts; what does not fit the file is kept aside, and said so.
void MainWindowTest::aCrashedSessionIsFoldedInAtTheStart() {
    const QByteArray records = "[3x3]\nMEASURED=12.00 13.00\n0=12.00 : R \n1=13.00 : F \n";
    PageSet session;
    PuzzlePage& page = session.Page(PuzzleKind::Cube3);
    page.SolveLog = {"12.00 : R", "13.00 : F", "11.00 : U"};
    page.MeasuredList = "12.00 13.00 11.00 ";
    const std::string good =
        JournalFirstLine(IdentityOf(records.toStdString())) + CubeJournalEntry(page, 2);
    page.SolveLog = {"99.00 : not this file's"};
    const std::string foreign = CubeJournalEntry(page, 1);  // made on another log
    for (const bool withForeign : {false, true}) {
        Rig rig({}, records);
        WriteFile(rig.Path("murvo.adf-journal"),
                  QByteArray::fromStdString(good + (withForeign ? foreign : "")));
        rig.Started();
        QCOMPARE(rig.Text("Lbl3Num"), QString("3"));
        QVERIFY(!QFile::exists(rig.Path("murvo.adf-journal")));
        PageSet onDisk;  // the file alone, no journal
        QVERIFY(LoadRecordData(rig.Path("murvo.adf").toStdString(), onDisk));
        QCOMPARE(onDisk.Page(PuzzleKind::Cube3).SolveLog.size(), size_t(3));
        QCOMPARE(QFile::exists(rig.Path("murvo.adf-journal.1")), withForeign);
        QCOMPARE(rig.dialogs.messages.size(), size_t(withForeign ? 1 : 0));
        if (withForeign) {
            QVERIFY(QString::fromStdString(rig.dialogs.messages[0])
                        .contains(rig.Path("murvo.adf-journal.1")));
            QFile aside(rig.Path("murvo.adf-journal.1"));
            QVERIFY(aside.open(QIODevice::ReadOnly));
            QCOMPARE(aside.readAll(), QByteArray::fromStdString(good + foreign));
        }
    }
}

void MainWindowTest::damagedRecordsAreNotShortenedUnasked() {
    // A block of NUL bytes, as an unclean shutdown leaves, between two pages.
    const QByteArray records = QByteArray("[3x3]\n0=12.00 : R \n") + QByteArray(64, '\0') +
                               QByteArray("\n[2x2]\n0=05.00 : U \n");
    for (Answer answer : {Answer::No, Answer::Yes}) {
        Rig rig({}, records);
        rig.Started();
        QCOMPARE(rig.dialogs.messages.size(), size_t(1));  // told at the load
        QCOMPARE(rig.Text("Lbl2Num"), QString("1"));       // the page after the NULs
        rig.ShowTab(T3);
        rig.dialogs.answers = {answer};
        rig.form->Act(ActionId::Reset)->trigger();
        QCOMPARE(rig.dialogs.questions.size(), size_t(1));
        PageSet reread;
        QVERIFY(LoadRecordData(rig.Path("murvo.adf").toStdString(), reread));
        if (answer == Answer::No) {
            QFile f(rig.Path("murvo.adf"));
            QVERIFY(f.open(QIODevice::ReadOnly));
            QCOMPARE(f.readAll(), records);
            rig.dialogs.answers = {Answer::No, Answer::Yes};  // not elsewhere; leave it
            QVERIFY(rig.form->close());
        } else {
            QVERIFY(reread.Page(PuzzleKind::Cube3).SolveLog.empty());
            QCOMPARE(reread.Page(PuzzleKind::Cube2).SolveLog.size(), size_t(1));
        }
    }
}

void MainWindowTest::captionsFitTheirControls() {
    InstallFontSubstitutes();
    // Times as long as each page shows them: the clock form of the 5x5x5 at
    // its longest, with a DNF and penalties in the lists; Japanese and
    // English labels; every page on show in turn.
    const QByteArray slowest =
        "ALLAVERAGE=59:59.99\nAVERAGEOF=59:59.99\nFASTEST=59:58.88\nSLOWEST=59:59.99\n"
        "RAAVERAGEOF=59:59.99\nRAFASTEST=59:58.88\nRASLOWEST=59:59.99\n";
    QByteArray records;
    for (const char* page : {"3x3", "2x2", "4x4", "5x5"})
        records += QByteArray("[") + page + "]\n" + slowest + "0=59:59.99 : R U \n";
    for (const QByteArray& english : {QByteArray("0"), QByteArray("1")}) {
        Rig rig("[DATA]\nENGLISH=" + english + "\n", records);
        rig.Started();
        for (Tab t : {T3, T2, T4, T5, TJscc, TFewest}) {
            rig.ShowTab(t);
            // The solve lists and the scramble fields scroll by design.
            const QStringList cut = murvo::testing::CutTexts(
                rig.form.get(), {"Edit3x3", "Edit2x2", "Edit4x4", "Edit5x5", "EditJSCC"});
            QVERIFY2(cut.isEmpty(), qPrintable("english " + english + " tab " + QString::number(t) +
                                               ": " + cut.join("; ")));
        }
    }
}

void MainWindowTest::hintsOnlyInStatusPanel() {
    Rig rig;
    rig.Started();
    const std::pair<const char*, const char*> hints[] = {
        {"Button1", "計測スタート"},
        {"Memo3x3", "スクランブル"},
        {"Pan3x3", "参考キューブ"},
        {"EditK4x4", "計測タイム"},
        {"Edit2x2", "計測データ"},
        {"SBtnUd", "U'"},
        {"SBtn4Undo", "アンドゥ"},
        {"Panel6", "スタックランプ"},
        {"GroupBox1", "タイム"},
        {"Edit5x5Name", "スクランブラー"},
        {"Btn91x91", "出題されたスクランブルを取込"}};
    for (auto [name, hint] : hints) {
        QWidget* w = rig.Get(name);
        QStatusTipEvent tip(w->statusTip());
        QApplication::sendEvent(w, &tip);
        QCOMPARE(rig.Panel(0)->text(), QString(hint));
    }
    QStatusTipEvent leave("");
    QApplication::sendEvent(rig.Get("Button1"), &leave);
    QVERIFY(rig.Panel(0)->text().isEmpty());
    for (QWidget* w : rig.form->findChildren<QWidget*>())
        QVERIFY2(w->toolTip().isEmpty(), qPrintable(w->objectName()));
}

void MainWindowTest::shortcutsActInReadOnlyFields_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("action");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("enabled");
    const int ctrl = Qt::ControlModifier, shift = Qt::ShiftModifier;
    struct Row {
        const char* field;
        int action, key, modifiers;
        bool enabled;
    } const rows[] = {
        {"EditK3x3", 5, Qt::Key_C, ctrl, true},
        {"Edit3x3Name", 5, Qt::Key_C, ctrl, true},
        {"EditJSCCName", 5, Qt::Key_C, ctrl, true},
        {"EditK4x4", 5, Qt::Key_C, ctrl, false},
        {"Memo3x3", 5, Qt::Key_C, ctrl, true},
        {"Edit3x3", 5, Qt::Key_C, ctrl, true},
        {"Button1", 5, Qt::Key_C, ctrl, true},
        {"EditK3x3", 6, Qt::Key_Delete, shift, true},
        {"Edit2x2Name", 8, Qt::Key_Delete, ctrl, true},
        {"EditK3x3", 9, Qt::Key_S, ctrl, true},
    };
    for (const Row& r : rows)
        QTest::addRow("%s Action%d %s", r.field, r.action, r.enabled ? "on" : "off")
            << QString(r.field) << r.action << r.key << r.modifiers << r.enabled;
}

void MainWindowTest::shortcutsActInReadOnlyFields() {
    QFETCH(QString, field);
    QFETCH(int, action);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(bool, enabled);
    Rig rig;
    rig.Started();
    rig.form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(rig.form.get()));
    QWidget* w = rig.Get(field);
    auto* pages = rig.Get<QTabWidget>("PageControl1");
    for (int i = 0; i < pages->count(); ++i)
        if (pages->widget(i)->isAncestorOf(w)) pages->setCurrentIndex(i);
    // Only the key routing is under test: the action's work is left out.
    QAction* a = rig.Act(action);
    QObject::disconnect(a, &QAction::triggered, rig.form.get(), nullptr);
    a->setEnabled(enabled);
    int triggered = 0;
    QObject::connect(a, &QAction::triggered, [&triggered] { ++triggered; });
    if (auto* edit = qobject_cast<QLineEdit*>(w)) {
        edit->setText("12.34 ");
        edit->selectAll();
    }
    QApplication::clipboard()->setText("before");
    w->setFocus();
    QCOMPARE(QApplication::focusWidget(), w);
    QTest::keyClick(w, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    // An enabled action takes its keys wherever the focus is; a disabled one
    // leaves them to the field, which copies its selection on Ctrl+C.
    QCOMPARE(triggered, enabled ? 1 : 0);
    if (!enabled) QCOMPARE(QApplication::clipboard()->text(), QString("12.34 "));
}

void MainWindowTest::helpOpensContents() {
    Rig rig;
    rig.Started();
    rig.form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(rig.form.get()));
    QTest::keyClick(rig.form.get(), Qt::Key_F1);
    auto* help = rig.form->findChild<QTextBrowser*>("HelpBrowser");
    QVERIFY(help);
    QVERIFY(help->isVisible());
    QVERIFY(help->isWindow());
    QVERIFY(help->toPlainText().contains("目次"));
    QCOMPARE(help->verticalScrollBar()->value(), 0);
    // Scrolled away and asked again: back at the contents, one window only.
    help->verticalScrollBar()->setValue(help->verticalScrollBar()->maximum());
    rig.form->Murvo1Click();
    QCOMPARE(rig.form->findChildren<QTextBrowser*>("HelpBrowser").size(), 1);
    QCOMPARE(help->verticalScrollBar()->value(), 0);
}

// Receives the URLs the window hands to the desktop.
class UrlCatcher : public QObject {
    Q_OBJECT

  public slots:
    void open(const QUrl& url) { urls << url; }

  public:
    QList<QUrl> urls;
};

void MainWindowTest::helpHandsChmToDesktop() {
    Rig rig;
    WriteFile(rig.Path("Murvo.chm"), "ITSF");
    UrlCatcher catcher;
    QDesktopServices::setUrlHandler("file", &catcher, "open");
    rig.form->Murvo1Click();
    QDesktopServices::unsetUrlHandler("file");
    QCOMPARE(catcher.urls, QList<QUrl>{QUrl::fromLocalFile(rig.Path("Murvo.chm"))});
    QVERIFY(!rig.form->findChild<QTextBrowser*>("HelpBrowser"));
}

void MainWindowTest::aboutBox() {
    Rig rig;
    rig.Started();
    QString title;
    QStringList labels;
    bool okDefault = false;
    murvo::testing::OnNextModal([&](QWidget* box) {
        title = box->windowTitle();
        for (QLabel* l : box->findChildren<QLabel*>()) labels << l->text();
        auto* ok = box->findChild<QPushButton*>("OKButton");
        okDefault = ok && ok->isDefault() && ok->text() == "OK";
        if (ok) ok->click();
    });
    rig.form->N1Click();
    QCOMPARE(title, QString("バージョン情報"));
    QVERIFY(labels.contains("Murvo"));
    QVERIFY(labels.contains(" (Ralvenix)"));
    // The folder the settings and records are in: beside the program here.
    QVERIFY2(labels.contains("データの保存先: " + QFileInfo(rig.dir.filePath("murvo")).path()),
             qPrintable(labels.join(" | ")));
    QVERIFY(okDefault);
}

void MainWindowTest::layoutFontsHaveJapaneseGlyphs() {
    InstallFontSubstitutes();
    for (const QFont& f : {TahomaPx(11), ArialPx(12, true)}) {
        const QFontMetrics m(f);
        // 計, ス and the full-width-less ｽ of the captions all have glyphs.
        for (char32_t c : {U'計', U'ス', U'ｽ', U'A'})
            QVERIFY2(m.inFontUcs4(c), qPrintable(QFontInfo(f).family()));
        QVERIFY2(QFontInfo(f).family().contains("CJK"), qPrintable(QFontInfo(f).family()));
    }
}

void MainWindowTest::hiddenPagesMadeAfterFirstPaint_data() {
    QTest::addColumn<QByteArray>("settings");
    QTest::addColumn<QByteArray>("records");
    QTest::newRow("defaults") << QByteArray() << QByteArray();
    QTest::newRow("settings and records")
        << QByteArray(
               "[DATA]\nENGLISH=1\nNAME=Taro\n[KORVEDAN]\nDEV=1\n"
               "[2x2]\nRECORD=12\nTARGETTIME=00:09.50\nTARGETAVERAGE=00:11.00\n"
               "[5x5]\nRECORD=0x0A\n[INSPECTION]\nSECOND=10\nAUTOSTART=1\n")
        << QByteArray(
               "[2x2]\nALLAVERAGE=8.20\nAVERAGEOF=7.50\nFASTEST=5.00\nSLOWEST=9.99\n"
               "MEASURED=5.00 9.99\nRAMCOUNT=2\n0=5.00 : R U \n1=9.99 : F \n"
               "[4x4]\nFASTEST=01:02.03\n"
               "[FEWEST]\nSCRAMBLE=R U F \nMEASURED=R U2\n");
}

// The program makes the five hidden pages after the window's first paint;
// once made, and once the records are in, they show what a window made
// whole at once shows, down to fonts, colours and screen-reader names.
void MainWindowTest::hiddenPagesMadeAfterFirstPaint() {
    QFETCH(QByteArray, settings);
    QFETCH(QByteArray, records);
    Rig whole(settings, records);
    whole.Started();

    Rig rig(settings, records, TForm1::PageBuilding::VisibleFirst);
    QVERIFY(rig.form->findChild<QWidget*>("Memo3x3"));
    for (const char* hidden : {"Memo2x2", "PanM4x4", "Lbl5Num", "Edit90x90", "PanM91"})
        QVERIFY2(!rig.form->findChild<QWidget*>(hidden), hidden);
    rig.form->show();
    QTRY_VERIFY(rig.form->findChild<QWidget*>("Edit91x91"));
    QVERIFY(rig.form->FirstShowPending());  // made by the paint, not by the splash's end
    while (!rig.form->SplashTick()) {
    }
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);  // the splash
    // The first page's scramble is drawn at random: the same one on both.
    for (Rig* r : {&whole, &rig}) {
        r->form->SetScrambleText(PuzzleKind::Cube3, "R U F' L2");
        MainWindowAccess::PaintNet(*r->form, PuzzleKind::Cube3, true);
    }

    const QStringList want = Face(*whole.form), got = Face(*rig.form);
    for (const QString& line : got)
        if (!want.contains(line))
            qWarning("only in the window made in two steps: %s", qPrintable(line));
    for (const QString& line : want)
        if (!got.contains(line)) qWarning("only in the window made at once: %s", qPrintable(line));
    QCOMPARE(got, want);
}

void MainWindowTest::inputBeforeFirstPaintMakesThePagesFirst_data() {
    QTest::addColumn<QString>("how");
    for (const char* how : {"key", "click", "action", "menu", "tab"}) QTest::newRow(how) << how;
}

// Whatever comes before the first paint finds every page made: a key, a
// click, or an action or a tab change with no input event behind it (a screen
// reader's press). It never reaches a page or a controller still missing.
void MainWindowTest::inputBeforeFirstPaintMakesThePagesFirst() {
    QFETCH(QString, how);
    Rig rig({}, {}, TForm1::PageBuilding::VisibleFirst);
    rig.form->show();
    QVERIFY(!rig.form->findChild<QWidget*>("Edit90x90"));
    if (how == "key") {
        QTest::keyClick(rig.form->findChild<QTabBar*>(), Qt::Key_Right);
    } else if (how == "click") {
        QTest::mouseClick(rig.Get("Memo3x3"), Qt::LeftButton);
    } else if (how == "action") {
        rig.Act(8)->trigger();  // all clear: every page's buttons
        rig.Act(7)->trigger();  // the contest's import
    } else if (how == "menu") {
        rig.Get<QAction>("ImportSolves")->trigger();
    } else {
        rig.Get<QTabWidget>("PageControl1")->setCurrentIndex(T2);
    }
    QVERIFY(rig.form->findChild<QWidget*>("Edit90x90"));
    QVERIFY(rig.form->findChild<QWidget*>("PanM91"));
    if (how == "key" || how == "tab") {
        // The page moved to is shown whole: its controls on show, its scramble.
        QCOMPARE(rig.Get<QTabWidget>("PageControl1")->currentIndex(), int(T2));
        QVERIFY(rig.Get("Memo2x2")->isVisible());
        QVERIFY(rig.Get("PanM2x2")->isVisible());
        QVERIFY(!rig.Text("Memo2x2").isEmpty());
    }
}

QTEST_MAIN(MainWindowTest)
#include "MainWindowTest.moc"
