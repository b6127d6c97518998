// The picture viewer as the main window opens it: on the page's scramble,
// with the page's picture set, and the focus back on the timer afterwards.
#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>
#include <functional>
#include <memory>

#include "app/Main.h"
#include "platform/KeyGate.h"
#include "support/FakePorts.h"
#include "support/MainWindowAccess.h"
#include "support/ModalGuard.h"
#include "viewer/ui/PictureScramble.h"

using namespace murvo;
using murvo::testing::FakeTicks;
using murvo::testing::RecordingSound;
using murvo::testing::ScriptedDialogs;

namespace {

enum Tab { T3 = 0, T2 = 1, T4 = 2, T5 = 3, TJscc = 4, TFewest = 5 };

struct Rig {
    Rig() {
        form = std::make_unique<TForm1>(AppPorts{ticks, sound, dialogs},
                                        dir.filePath("murvo").toStdString());
        form->show();
        while (!form->SplashTick()) {
        }
        QCoreApplication::processEvents();
        QApplication::setActiveWindow(form.get());
        KeyGate::Instance().Forget();  // the fake key times start again at every rig
    }
    template <class W = QWidget>
    W* Get(const QString& name) const {
        W* w = form->findChild<W*>(name);
        if (!w) qWarning("no control %s", qPrintable(name));
        return w;
    }
    void ShowTab(Tab t) { Get<QTabWidget>("PageControl1")->setCurrentIndex(t); }

    QTemporaryDir dir;
    FakeTicks ticks;
    RecordingSound sound;
    ScriptedDialogs dialogs;
    std::unique_ptr<TForm1> form;
};

// What the viewer showed when it opened.
struct Seen {
    bool opened = false;
    int order = 0;
    QString title, step, count, token;
    QPoint pos;
    QString focus;  // the viewer's focused control
};

Seen OpenViewer(const std::function<void()>& open) {
    Seen seen;
    murvo::testing::OnNextModal([&](QWidget* box) {
        auto* viewer = qobject_cast<TForm4*>(box);
        if (!viewer) return;
        seen.opened = true;
        seen.order = viewer->Steps().Order();
        seen.title = viewer->windowTitle();
        seen.step = viewer->findChild<QLabel*>("Label1")->text();
        seen.count = viewer->findChild<QLabel*>("Label2")->text();
        seen.token = viewer->findChild<QLabel*>("Label4")->text();
        seen.pos = viewer->pos();
        if (QWidget* f = viewer->focusWidget()) seen.focus = f->objectName();
        QTest::mouseClick(viewer->findChild<QPushButton*>("Button5"), Qt::LeftButton);
    });
    open();
    // Lets the guard's timers run out when nothing opened.
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
    return seen;
}

}  // namespace

class MainViewerTest : public QObject {
    Q_OBJECT

  private slots:
    void samButtonOpensTheViewerOnThePageScramble_data() {
        QTest::addColumn<int>("tab");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("order");
        QTest::newRow("3x3x3") << int(T3) << 3 << "BtnSam3x3" << 3;
        QTest::newRow("2x2x2") << int(T2) << 2 << "BtnSam2x2" << 2;
        QTest::newRow("4x4x4") << int(T4) << 4 << "BtnSam4x4" << 4;
        QTest::newRow("5x5x5") << int(T5) << 5 << "BtnSam5x5" << 5;
    }
    void samButtonOpensTheViewerOnThePageScramble() {
        QFETCH(int, tab);
        QFETCH(int, kind);
        QFETCH(QString, button);
        QFETCH(int, order);
        Rig rig;
        rig.ShowTab(Tab(tab));
        rig.form->SetScrambleText(PuzzleKind(kind), "R U2  F' :");
        const std::string before = rig.form->State().Pages.Page(PuzzleKind(kind)).ScrambleText;
        auto* sam = rig.Get<QPushButton>(button);
        QVERIFY(sam->isEnabled());
        QVERIFY(rig.form->Act(ActionId::ShowScramble)->isEnabled());
        rig.Get<QWidget>("Memo" + button.mid(6))->setFocus();

        const Seen seen = OpenViewer([&] { QTest::mouseClick(sam, Qt::LeftButton); });
        QVERIFY(seen.opened);
        QCOMPARE(seen.order, order);
        QCOMPARE(seen.title, QString("絵で解説 スクランブル"));
        QCOMPARE(seen.step, QString("1"));
        QCOMPARE(seen.count, QString("3"));
        QCOMPARE(seen.token, QString("R"));
        QCOMPARE(seen.pos, rig.form->pos() + QPoint(24, 24));
        QCOMPARE(seen.focus, QString("Button2"));
        // Nothing of the page changed; the focus is back on the timer.
        QCOMPARE(rig.form->State().Pages.Page(PuzzleKind(kind)).ScrambleText, before);
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
        QCOMPARE(QApplication::activeWindow(), rig.form.get());
        QCOMPARE(QApplication::focusWidget(), rig.Get<QWidget>("Button3"));
    }

    // Enter held on the button opens the viewer once; its repeats, which
    // reach the viewer's ">" (flagged, or as release/press pairs of one
    // instant), step nothing.
    void heldEnterOnTheButtonOpensOnceAndStepsNothing() {
        Rig rig;
        rig.form->SetScrambleText(PuzzleKind::Cube3, "R U2 F'");
        auto* sam = rig.Get<QPushButton>("BtnSam3x3");
        sam->setFocus();
        auto send = [](QWindow* w, QEvent::Type type, quint64 time, bool flagged) {
            QKeyEvent e(type, Qt::Key_Return, Qt::NoModifier, "\r", flagged);
            e.setTimestamp(time);
            QApplication::sendEvent(w, &e);
        };
        int opened = 0;
        QString step;
        murvo::testing::OnNextModal([&](QWidget* box) {
            ++opened;
            for (quint64 t = 1660; t < 2000; t += 40) {
                send(box->windowHandle(), QEvent::KeyRelease, t, t < 1800);
                send(box->windowHandle(), QEvent::KeyPress, t, t < 1800);
            }
            step = box->findChild<QLabel*>("Label1")->text();
        });
        send(rig.form->windowHandle(), QEvent::KeyPress, 1000, false);
        for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
        QCOMPARE(opened, 1);
        QCOMPARE(step, QString("1"));
    }

    void menuItemOpensItToo() {
        Rig rig;
        rig.form->SetScrambleText(PuzzleKind::Cube3, "D2 B");
        const Seen seen = OpenViewer([&] { rig.form->Act(ActionId::ShowScramble)->trigger(); });
        QVERIFY(seen.opened);
        QCOMPARE(seen.count, QString("2"));
        QCOMPARE(seen.token, QString("D2"));
    }

    void focusGoesToStartStopWithoutInspection() {
        Rig rig;
        rig.form->SetScrambleText(PuzzleKind::Cube3, "R");
        rig.form->Act(ActionId::Inspection)->setEnabled(false);
        rig.Get<QWidget>("Memo3x3")->setFocus();
        const Seen seen = OpenViewer([&] { rig.form->Action10Execute(); });
        QVERIFY(seen.opened);
        QCOMPARE(QApplication::focusWidget(), rig.Get<QWidget>("Button1"));
    }

    void contestPageUsesTheThreeByThreeSet() {
        Rig rig;
        rig.ShowTab(TJscc);
        MainWindowAccess::State(*rig.form).Pages.Page(PuzzleKind::Jscc).ScrambleText = "Rw' U";
        const Seen seen = OpenViewer([&] { rig.form->Action10Execute(); });
        QVERIFY(seen.opened);
        QCOMPARE(seen.order, 3);
        QCOMPARE(seen.token, QString("Rw'"));
        QCOMPARE(seen.count, QString("2"));
    }

    void contestPageWithoutScrambleOpensEmpty() {
        Rig rig;
        rig.ShowTab(TJscc);
        MainWindowAccess::State(*rig.form).Pages.Page(PuzzleKind::Jscc).ScrambleText.clear();
        const Seen seen = OpenViewer([&] { rig.form->Action10Execute(); });
        QVERIFY(seen.opened);
        QCOMPARE(seen.step, QString("0"));
        QCOMPARE(seen.count, QString("0"));
    }

    void fewestPageOpensNothing() {
        Rig rig;
        rig.ShowTab(TFewest);
        QVERIFY(!rig.form->Act(ActionId::ShowScramble)->isEnabled());
        MainWindowAccess::State(*rig.form).Pages.Page(PuzzleKind::Fewest).ScrambleText = "R U";
        const Seen seen = OpenViewer([&] { rig.form->Action10Execute(); });
        QVERIFY(!seen.opened);
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
    }
};

QTEST_MAIN(MainViewerTest)
#include "MainViewerTest.moc"
