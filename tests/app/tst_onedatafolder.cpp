// One app per data folder, run as a person would run it: a second copy of the app on the
// folder of a running one is refused and changes nothing, store-dump still reads the store
// beside the running app, and once the first app has been killed the folder is free again.
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {
QString buildDir() {
    return qEnvironmentVariable("PARLINO_BUILD_DIR");
}

struct Run {
    int exitCode = -1;
    QByteArray out, err;
};

class TstOneDataFolder : public QObject {
    Q_OBJECT
    QTemporaryDir m_data;
    QTemporaryDir m_runtime;

    QProcessEnvironment env() const {
        QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
        e.insert("QT_QPA_PLATFORM", "offscreen");
        e.insert("XDG_RUNTIME_DIR", m_runtime.path());
        e.insert("PARLINO_DATA_DIR", m_data.path());
        e.insert("PARLINO_SWITCH_URL", ""); // no remote switch fetch
        return e;
    }
    Run run(const QString& program, const QStringList& args) const {
        QProcess p;
        p.setProcessEnvironment(env());
        p.start(program, args);
        Run r;
        if (!p.waitForFinished(60000)) return r;
        r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
        r.out = p.readAllStandardOutput();
        r.err = p.readAllStandardError();
        return r;
    }
    QString app() const { return buildDir() + "/src/app/parlino"; }
    // The store as store-dump prints it, or an empty object when it cannot.
    QJsonObject dump(int* exitCode = nullptr) const {
        const Run r =
            run(buildDir() + "/tools/store-dump/store-dump", {"--data-dir", m_data.path(), "--compact"});
        if (exitCode) *exitCode = r.exitCode;
        return QJsonDocument::fromJson(r.out).object();
    }

private slots:
    void initTestCase() {
        QVERIFY2(QFile::exists(app()), qPrintable(app()));
        QFile::setPermissions(m_runtime.path(),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    void secondAppOnOneFolderIsRefused();
};

void TstOneDataFolder::secondAppOnOneFolderIsRefused() {
    QProcess first;
    first.setProcessEnvironment(env());
    first.start(app(), {});
    QVERIFY(first.waitForStarted(10000));
    // Running once its start-up bookkeeping is saved; read beside it by the tool meanwhile.
    int dumpCode = -1;
    QTRY_VERIFY_WITH_TIMEOUT(dump(&dumpCode).value("loginTime").toInt() == 1, 30000);
    QCOMPARE(dumpCode, 0);
    QCOMPARE(first.state(), QProcess::Running);

    const Run second = run(app(), {"--exit-when-ready"});
    QCOMPARE(second.exitCode, 2);
    QVERIFY2(second.err.contains("another copy of the app (process " + QByteArray::number(first.processId())),
             second.err.constData());
    QVERIFY(!second.out.contains("home view ready"));
    QCOMPARE(dump().value("loginTime").toInt(), 1); // the refused app counted no launch

    first.kill(); // SIGKILL: its lock is left behind, and no longer counts
    QVERIFY(first.waitForFinished(10000));
    QVERIFY(QFile::exists(m_data.filePath("store.lock")));
    const Run third = run(app(), {"--exit-when-ready"});
    QCOMPARE(third.exitCode, 0);
    QVERIFY2(third.out.contains("home view ready"), third.err.constData());
    QCOMPARE(dump().value("loginTime").toInt(), 2);
}
} // namespace

QTEST_GUILESS_MAIN(TstOneDataFolder)
#include "tst_onedatafolder.moc"
