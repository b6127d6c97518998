// The single-instance lock: one holder at a time, nothing left behind by a
// holder that is gone, nothing inherited by a child process.
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include "platform/SingleInstance.h"

using murvo::SingleInstance;

class SingleInstanceTest : public QObject {
    Q_OBJECT

  private slots:
    void secondHolderIsRefused() {
        QTemporaryDir dir;
        const std::string path = dir.filePath("Murvo.lock").toStdString();
        SingleInstance first(path);
        QVERIFY(first.TryAcquire());
        SingleInstance second(path);
        QVERIFY(!second.TryAcquire());
        QVERIFY(!second.Held());
        first.Release();
        QVERIFY(second.TryAcquire());
    }

    void destructionReleases() {
        QTemporaryDir dir;
        const std::string path = dir.filePath("Murvo.lock").toStdString();
        {
            SingleInstance gone(path);
            QVERIFY(gone.TryAcquire());
        }
        SingleInstance next(path);
        QVERIFY(next.TryAcquire());
    }

    void childProcessDoesNotInheritTheLock() {
        QTemporaryDir dir;
        const std::string path = dir.filePath("Murvo.lock").toStdString();
        SingleInstance holder(path);
        QVERIFY(holder.TryAcquire());
        QProcess child;
        child.start("sleep", {"30"});
        QVERIFY(child.waitForStarted());
        holder.Release();
        // Had the child inherited the descriptor, the lock would still be held.
        SingleInstance next(path);
        const bool acquired = next.TryAcquire();
        child.kill();
        child.waitForFinished();
        QVERIFY(acquired);
    }

    void unusableFolderRefuses() {
        SingleInstance nowhere("/nonexistent-folder-for-murvo/Murvo.lock");
        QVERIFY(!nowhere.TryAcquire());
    }

    void lockPathFollowsRuntimeFolder() {
        QTemporaryDir dir;
        qputenv("XDG_RUNTIME_DIR", dir.path().toUtf8());
        QCOMPARE(QString::fromStdString(SingleInstance::LockPathFor("Murvo")),
                 dir.filePath("Murvo.lock"));
        qunsetenv("XDG_RUNTIME_DIR");
        const QString fallback = QString::fromStdString(SingleInstance::LockPathFor("Murvo"));
        QVERIFY(fallback.endsWith(QStringLiteral("/Murvo-%1.lock").arg(getuid())));
    }
};

QTEST_GUILESS_MAIN(SingleInstanceTest)
#include "SingleInstanceTest.moc"
