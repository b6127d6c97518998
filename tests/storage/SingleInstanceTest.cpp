// The single-instance lock: one holder at a time, nothing left behind by a
// holder that is gone, nothing inherited by a child process.
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "storage/SingleInstance.h"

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
        SingleInstance nowhere("/nonexistent-folder-for-murvo/sub/Murvo.lock");
        QVERIFY(!nowhere.TryAcquire());
    }

    void lockPathFollowsRuntimeFolder() {
        QTemporaryDir dir;
        qputenv("XDG_RUNTIME_DIR", dir.path().toUtf8());
        QCOMPARE(QString::fromStdString(SingleInstance::LockPathFor("Murvo")),
                 dir.filePath("Murvo.lock"));
        qunsetenv("XDG_RUNTIME_DIR");
        const QString fallback = QString::fromStdString(SingleInstance::LockPathFor("Murvo"));
        QVERIFY(fallback.endsWith(QStringLiteral("/Murvo-%1/Murvo.lock").arg(getuid())));
    }

    // Without a runtime folder the lock lies in a folder of the user's own
    // inside the shared temporary folder, made private when it is created.
    void withoutRuntimeFolderTheLockFolderIsPrivate() {
        QTemporaryDir shared;
        QVERIFY(chmod(QFile::encodeName(shared.path()).constData(), 01777) == 0);
        qunsetenv("XDG_RUNTIME_DIR");
        qputenv("TMPDIR", shared.path().toUtf8());
        const std::string path = SingleInstance::LockPathFor("Murvo");
        qunsetenv("TMPDIR");
        QVERIFY(QString::fromStdString(path).startsWith(shared.path() + "/"));
        SingleInstance lock(path);
        QVERIFY(lock.TryAcquire());
        const std::string folder = path.substr(0, path.rfind('/'));
        QVERIFY(folder != shared.path().toStdString());
        struct stat st {};
        QVERIFY(lstat(folder.c_str(), &st) == 0);
        QVERIFY(S_ISDIR(st.st_mode));
        QCOMPARE(int(st.st_mode & 07777), 0700);
        QCOMPARE(st.st_uid, geteuid());
    }

    // What another user (or anyone) could have put in the lock's place is
    // refused, told apart from a running copy, and left as it was.
    void plantedFoldersAndLinksAreRefused() {
        QTemporaryDir dir;
        const std::string base = dir.path().toStdString();
        const std::string target = base + "/elsewhere";
        QVERIFY(mkdir((base + "/open").c_str(), 0700) == 0);
        QVERIFY(chmod((base + "/open").c_str(), 0777) == 0);
        QVERIFY(mkdir((base + "/linked-file").c_str(), 0700) == 0);
        QVERIFY(symlink(target.c_str(), (base + "/linked-file/Murvo.lock").c_str()) == 0);
        QVERIFY(mkdir((base + "/real").c_str(), 0700) == 0);
        QVERIFY(symlink((base + "/real").c_str(), (base + "/linked-folder").c_str()) == 0);
        struct Case {
            const char* name;
            std::string path;
        };
        const Case cases[] = {
            {"folder open to others", base + "/open/Murvo.lock"},
            {"lock file is a symbolic link", base + "/linked-file/Murvo.lock"},
            {"folder is a symbolic link", base + "/linked-folder/Murvo.lock"},
        };
        for (const Case& c : cases) {
            SingleInstance lock(c.path);
            QVERIFY2(lock.Acquire() == SingleInstance::Outcome::Failed, c.name);
            QVERIFY2(!lock.Held(), c.name);
            QVERIFY2(!lock.Error().empty(), c.name);
        }
        QVERIFY(access(target.c_str(), F_OK) != 0);  // the link was not followed
        QVERIFY(access((base + "/real/Murvo.lock").c_str(), F_OK) != 0);
    }

    void aFolderOfAnotherUserIsRefused() {
        if (geteuid() != 0) QSKIP("needs root to give a folder away");
        QTemporaryDir dir;
        const std::string folder = dir.path().toStdString() + "/theirs";
        QVERIFY(mkdir(folder.c_str(), 0700) == 0);
        QVERIFY(chown(folder.c_str(), 65534, 65534) == 0);
        SingleInstance lock(folder + "/Murvo.lock");
        QVERIFY(lock.Acquire() == SingleInstance::Outcome::Failed);
    }

    void aRunningCopyIsToldApartFromAFailure() {
        QTemporaryDir dir;
        const std::string path = dir.filePath("Murvo.lock").toStdString();
        SingleInstance first(path);
        QVERIFY(first.Acquire() == SingleInstance::Outcome::Acquired);
        SingleInstance second(path);
        QVERIFY(second.Acquire() == SingleInstance::Outcome::HeldElsewhere);
        QVERIFY(second.Error().empty());
    }
};

QTEST_GUILESS_MAIN(SingleInstanceTest)
#include "SingleInstanceTest.moc"
