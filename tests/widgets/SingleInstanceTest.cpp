// One copy per program folder: a second copy is refused and brings the first forward; a lock
// left by a copy that was killed does not block the next start.

#include "app/widgets/SingleInstance.h"
#include "common/ProgramLock.h"

#include <QLockFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include <sys/wait.h>
#include <unistd.h>

using namespace tesseron;

class SingleInstanceTest : public QObject {
    Q_OBJECT
private slots:
    void secondCopyIsRefusedAndWakesTheFirst() {
        QTemporaryDir folder;
        SingleInstance first(folder.path().toStdString());
        QVERIFY(first.Claim());
        QWidget window;
        window.showMinimized();
        first.SetWindow(&window);
        QSignalSpy woken(&first, &SingleInstance::ActivationRequested);

        SingleInstance second(folder.path().toStdString());
        QVERIFY(!second.Claim());
        QVERIFY(woken.wait(3000));
        QVERIFY(window.isVisible());
        QVERIFY(!window.isMinimized());

        // Another folder is another installation.
        QTemporaryDir otherFolder;
        SingleInstance other(otherFolder.path().toStdString());
        QVERIFY(other.Claim());
    }

    void lockIsFreeAgainWhenTheFirstCopyEnds() {
        QTemporaryDir folder;
        {
            SingleInstance first(folder.path().toStdString());
            QVERIFY(first.Claim());
        }
        SingleInstance next(folder.path().toStdString());
        QVERIFY(next.Claim());
    }

    void staleLockOfAKilledCopyDoesNotBlock() {
        QTemporaryDir folder;
        const QString lockPath = folder.filePath(SingleInstance::LockFileName());
        const pid_t child = fork();
        if (child == 0) {
            // The killed copy: takes the lock and dies without releasing it.
            QLockFile lock(lockPath);
            _exit(lock.tryLock(0) ? 0 : 1);
        }
        int status = 0;
        QCOMPARE(waitpid(child, &status, 0), child);
        QCOMPARE(WEXITSTATUS(status), 0);
        QVERIFY(QFile::exists(lockPath));
        QVERIFY(!IsProgramLockHeld(folder.path().toStdString()));  // the command line may write

        SingleInstance next(folder.path().toStdString());
        QVERIFY(next.Claim());
    }

    // The command-line tool asks the same lock before it writes the stores.
    void commandLineSeesTheLockWhileTheProgramRuns() {
        QTemporaryDir folder;
        const std::filesystem::path path = folder.path().toStdString();
        QVERIFY(!IsProgramLockHeld(path));
        {
            SingleInstance running(path);
            QVERIFY(running.Claim());
            QVERIFY(IsProgramLockHeld(path));
            QVERIFY(IsProgramLockHeld(path));  // asking does not take it away
            SingleInstance second(path);
            QVERIFY(!second.Claim());
        }
        QVERIFY(!IsProgramLockHeld(path));
        SingleInstance next(path);
        QVERIFY(next.Claim());  // nor does asking leave anything behind that blocks a start
    }
};

QTEST_MAIN(SingleInstanceTest)
#include "SingleInstanceTest.moc"
