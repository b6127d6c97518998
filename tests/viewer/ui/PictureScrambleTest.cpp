// The viewer window and its pictures, found by name, offscreen.
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <memory>

#include "platform/KeyGate.h"
#include "platform/Widgets.h"
#include "viewer/ViewerSteps.h"
#include "viewer/ui/PicturePainter.h"
#include "viewer/ui/PictureScramble.h"

using namespace murvo;

namespace {

// The picture as the viewer shows it: on white.
QImage OnWhite(const QImage& picture) {
    QImage out(picture.size(), QImage::Format_RGB32);
    out.fill(Qt::white);
    QPainter p(&out);
    p.drawImage(0, 0, picture);
    return out;
}

int CountPixels(const QImage& image, bool (*pick)(QRgb)) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) n += pick(image.pixel(x, y)) ? 1 : 0;
    return n;
}

bool IsRed(QRgb c) { return qRed(c) > 180 && qGreen(c) < 80 && qBlue(c) < 80; }
bool IsNotWhite(QRgb c) { return (c & 0xffffff) != 0xffffff; }

QImage WhiteImage() {
    QImage white(105, 105, QImage::Format_RGB32);
    white.fill(Qt::white);
    return white;
}

// A key as the window system delivers it: at a time (ms), flagged as a
// repeat or not.
void Key(QWidget* window, QEvent::Type type, int key, quint64 time, bool flagged = false) {
    const QString text = key == Qt::Key_Space ? " " : key == Qt::Key_Return ? "\r" : "";
    QKeyEvent e(type, key, Qt::NoModifier, text, flagged);
    e.setTimestamp(time);
    QApplication::sendEvent(window->windowHandle(), &e);
}

}  // namespace

class PictureScrambleTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TForm4> Open(int order, const std::string& text) {
        auto form = std::make_unique<TForm4>(order);
        form->LoadSteps(text);
        form->show();
        form->activateWindow();
        QApplication::setActiveWindow(form.get());
        KeyGate::Instance().Forget();  // the fake key times start again at every rig
        return form;
    }
    static QString Text(TForm4& f, const char* name) { return f.findChild<QLabel*>(name)->text(); }
    static QImage Shown(TForm4& f) {
        return f.findChild<QLabel*>("Image1")->pixmap().toImage().convertToFormat(
            QImage::Format_RGB32);
    }
    static QImage Expected(int order, int index) {
        QImage canvas = WhiteImage();
        QPainter p(&canvas);
        p.drawImage(0, 0, PictureImage(order, index));
        return canvas;
    }
    static void Click(TForm4& f, const char* name) {
        QTest::mouseClick(f.findChild<QPushButton*>(name), Qt::LeftButton);
    }

  private slots:
    void initTestCase() { InstallFontSubstitutes(); }

    void everyPictureIsDrawnAndDiffersFromTheOthers() {
        std::vector<std::pair<QString, QImage>> seen;
        for (int order : {2, 3, 4, 5})
            for (int i = 0; i < PictureCount(order); ++i) {
                const QImage img = PictureImage(order, i);
                const QString name =
                    QString("%1:%2").arg(order).arg(PictureToken(order, i).c_str());
                QCOMPARE(img.size(), QSize(100, 100));
                QVERIFY2(img.hasAlphaChannel(), qPrintable(name));
                QVERIFY2(qAlpha(img.pixel(0, 99)) == 0, qPrintable(name + " corner not clear"));
                const QImage shown = OnWhite(img);
                QVERIFY2(CountPixels(shown, IsNotWhite) > 2000, qPrintable(name + " is blank"));
                QVERIFY2(CountPixels(shown, IsRed) > 30, qPrintable(name + " has no arrow"));
                for (const auto& [other, image] : seen)
                    QVERIFY2(image != shown, qPrintable(name + " looks like " + other));
                seen.emplace_back(name, shown);
            }
        QCOMPARE(int(seen.size()), 108);
    }

    void halfTurnHasTwiceTheRedOfAQuarterTurn() {
        for (int order : {2, 3, 4, 5})
            for (const char* face : {"U", "L", "F", "R", "B", "D"})
                for (const char* wide : {"", "w"}) {
                    if (*wide && order < 4) continue;
                    const std::string quarter = std::string(face) + wide;
                    const int q = CountPixels(
                        OnWhite(PictureImage(order, *PictureIndex(order, quarter))), IsRed);
                    const int h = CountPixels(
                        OnWhite(PictureImage(order, *PictureIndex(order, quarter + "2"))), IsRed);
                    const double ratio = double(h) / q;
                    QVERIFY2(ratio > 1.6 && ratio < 2.4, qPrintable(QString("%1 %2: %3 / %4")
                                                                        .arg(order)
                                                                        .arg(quarter.c_str())
                                                                        .arg(h)
                                                                        .arg(q)));
                }
    }

    void opensOnTheFirstStep() {
        auto f = Open(3, "R U2 F'");
        QCOMPARE(f->windowTitle(), QString("絵で解説 スクランブル"));
        QCOMPARE(f->size(), QSize(210, 174));
        QCOMPARE(Text(*f, "Label1"), QString("1"));
        QCOMPARE(Text(*f, "Label3"), QString("/"));
        QCOMPARE(Text(*f, "Label2"), QString("3"));
        QCOMPARE(Text(*f, "Label4"), QString("R"));
        QCOMPARE(f->findChild<QLabel*>("Label4")->font().pixelSize(), 32);
        QCOMPARE(f->findChild<QLabel*>("Image1")->size(), QSize(105, 105));
        QCOMPARE(Shown(*f), Expected(3, 9));
        QCOMPARE(QApplication::focusWidget(), f->findChild<QPushButton*>("Button2"));
        const char* captions[][2] = {{"Button3", "<<"},
                                     {"Button1", "<"},
                                     {"Button2", ">"},
                                     {"Button4", ">>"},
                                     {"Button5", "閉じる"}};
        for (auto [name, caption] : captions)
            QCOMPARE(f->findChild<QPushButton*>(name)->text(), QString(caption));
    }

    void buttonsStepThroughTheScramble() {
        auto f = Open(3, "R U2 F'");
        Click(*f, "Button2");
        QCOMPARE(Text(*f, "Label1"), QString("2"));
        QCOMPARE(Text(*f, "Label4"), QString("U2"));
        QCOMPARE(Shown(*f), Expected(3, 2));
        Click(*f, "Button2");
        QCOMPARE(Text(*f, "Label4"), QString("F'"));
        QCOMPARE(Shown(*f), Expected(3, 7));
        Click(*f, "Button2");  // on the last step: nothing
        QCOMPARE(Text(*f, "Label1"), QString("3"));
        Click(*f, "Button1");
        QCOMPARE(Text(*f, "Label4"), QString("U2"));
        Click(*f, "Button3");
        QCOMPARE(Text(*f, "Label4"), QString("R"));
        Click(*f, "Button1");  // on the first step: nothing
        QCOMPARE(Text(*f, "Label1"), QString("1"));
        Click(*f, "Button4");
        QCOMPARE(Text(*f, "Label1"), QString("3"));
        QCOMPARE(Text(*f, "Label4"), QString("F'"));
    }

    void tokenWithoutPictureShowsWhite() {
        auto f = Open(3, "Rw' x (25)");
        QCOMPARE(Text(*f, "Label4"), QString("Rw'"));
        QCOMPARE(Shown(*f), WhiteImage());
        auto big = Open(4, "Rw'");
        QCOMPARE(Shown(*big), Expected(4, 22));
        QVERIFY(Shown(*big) != WhiteImage());
    }

    void pictureIsClearedBetweenSteps() {
        auto f = Open(5, "Dw2 M");
        QCOMPARE(Shown(*f), Expected(5, 35));
        Click(*f, "Button2");
        QCOMPARE(Text(*f, "Label4"), QString("M"));
        QCOMPARE(Shown(*f), WhiteImage());
    }

    void emptyTextShowsNoStepAndButtonsDoNothing() {
        auto f = Open(3, " \r\n ");
        QCOMPARE(Text(*f, "Label1"), QString("0"));
        QCOMPARE(Text(*f, "Label2"), QString("0"));
        QCOMPARE(Text(*f, "Label4"), QString(""));
        for (const char* b : {"Button1", "Button2", "Button3", "Button4"}) {
            Click(*f, b);
            QCOMPARE(Text(*f, "Label1"), QString("0"));
        }
        QCOMPARE(Shown(*f), WhiteImage());
    }

    void heldKeyStepsOnce_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("flagged");
        // Repeats come flagged, or (as seen under X11) as unflagged
        // release/press pairs of one instant.
        QTest::newRow("Enter, flagged") << int(Qt::Key_Return) << true;
        QTest::newRow("Enter, pairs") << int(Qt::Key_Return) << false;
        QTest::newRow("Space, flagged") << int(Qt::Key_Space) << true;
        QTest::newRow("Space, pairs") << int(Qt::Key_Space) << false;
    }
    void heldKeyStepsOnce() {
        QFETCH(int, key);
        QFETCH(bool, flagged);
        auto f = Open(3, "R U2 F' D");
        QCOMPARE(QApplication::focusWidget(), f->findChild<QPushButton*>("Button2"));
        // Held down: one press, then from 660 ms the repeats at 25 Hz.
        Key(f.get(), QEvent::KeyPress, key, 1000);
        for (quint64 t = 1660; t < 2500; t += 40) {
            Key(f.get(), QEvent::KeyRelease, key, t, flagged);
            Key(f.get(), QEvent::KeyPress, key, t, flagged);
        }
        Key(f.get(), QEvent::KeyRelease, key, 2510);
        QCOMPARE(Text(*f, "Label1"), QString("2"));
        // A second press steps again.
        Key(f.get(), QEvent::KeyPress, key, 2700);
        Key(f.get(), QEvent::KeyRelease, key, 2780);
        QCOMPARE(Text(*f, "Label1"), QString("3"));
    }

    void closeButtonAndEscClose_data() {
        QTest::addColumn<bool>("esc");
        QTest::newRow("閉じる") << false;
        QTest::newRow("Esc") << true;
    }
    void closeButtonAndEscClose() {
        QFETCH(bool, esc);
        auto f = Open(3, "R");
        QSignalSpy finished(f.get(), &QDialog::finished);
        if (esc)
            Key(f.get(), QEvent::KeyPress, Qt::Key_Escape, 1000);
        else
            Click(*f, "Button5");
        QCOMPARE(finished.count(), 1);
        QVERIFY(!f->isVisible());
    }
};

QTEST_MAIN(PictureScrambleTest)
#include "PictureScrambleTest.moc"
