// The single-instance lock: one holder at a time, nothing left behind by a
// holder that is gone, nothing inherited by a child process.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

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
        int channel[2];
        QVERIFY(pipe(channel) == 0);
        // A holder that starts a long-lived child and dies without unlocking:
        // had the child inherited the descriptor, the lock would still be held.
        const pid_t holder = fork();
        if (holder == 0) {
            SingleInstance held(path);
            if (!held.TryAcquire()) _exit(1);
            // The exec closes this pipe's end, so its end of file tells that
            // the child runs the new program.
            int execed[2];
            if (pipe2(execed, O_CLOEXEC) != 0) _exit(1);
            const pid_t child = fork();
            if (child == 0) {
                execlp("sleep", "sleep", "30", static_cast<char*>(nullptr));
                _exit(127);
            }
            close(execed[1]);
            char byte;
            while (read(execed[0], &byte, 1) > 0) {
            }
            [[maybe_unused]] ssize_t n = write(channel[1], &child, sizeof child);
            _exit(0);
        }
        close(channel[1]);
        pid_t child = -1;
        const ssize_t got = read(channel[0], &child, sizeof child);
        close(channel[0]);
        int status = 0;
        waitpid(holder, &status, 0);
        SingleInstance next(path);
        const bool acquired = next.TryAcquire();
        if (got == sizeof child && child > 0) kill(child, SIGKILL);
        QCOMPARE(WEXITSTATUS(status), 0);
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
