// The audio listener for a StackMat timer without a sound card: what it does
// when there is nothing to listen to. Hearing a real input is shown end to
// end under a private PulseAudio (tests/e2e/stackmat_solve.sh).
#include <QTest>
#include <QThread>

#include "platform/StackmatInput.h"

using namespace murvo;

class StackmatInputTest : public QObject {
    Q_OBJECT

  private slots:
    void noInputStartsNoThread() {
        int calls = 0;
        StackmatInput in(QByteArray(), [&](const StackmatReading&) { ++calls; });
        QVERIFY(!in.Listening());
        QVERIFY(in.findChildren<QThread*>().isEmpty());
        QTest::qWait(100);
        QCOMPARE(calls, 0);
    }
    void anUnknownInputIsNotListenedTo() {
        int calls = 0;
        StackmatInput in("murvo-test-no-such-input", [&](const StackmatReading&) { ++calls; });
        QVERIFY(!in.Listening());
        QVERIFY(in.findChildren<QThread*>().isEmpty());
        QTest::qWait(300);
        QCOMPARE(calls, 0);
    }
};

QTEST_MAIN(StackmatInputTest)
#include "StackmatInputTest.moc"
