/*
 * Runs a throwaway PulseAudio daemon and its helper clients as child processes, and steers the
 * daemon through short pactl calls. start() has to succeed first: it fills in the address, the
 * pactl path and the environment that the other calls reuse. Playback and the busy stream are
 * separate pacat processes, both ended before the daemon they connect to. PULSE_SERVER is changed
 * only as the last step of a start that worked, and the destructor puts the old value back.
 */
#include "support/PulseSink.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QThread>

#include <csignal>
#include <sys/prctl.h>

namespace {
// The server and its client end with this process, even when it crashes or is killed.
void endWithParent() {
    ::prctl(PR_SET_PDEATHSIG, SIGTERM);
}
} // namespace

// A PULSE_SERVER that was absent before start() is removed again, not left as an empty string. If
// start() never got as far as changing it, it is not touched.
PulseSink::~PulseSink() {
    stopProcess(m_playback);
    stopProcess(m_keepBusy);
    stopProcess(m_server);
    if (m_pointed) {
        if (m_hadPreviousServer)
            qputenv("PULSE_SERVER", m_previousServer);
        else
            qunsetenv("PULSE_SERVER");
    }
}

// Sends SIGTERM and, after two seconds without an exit, SIGKILL. Waiting for the exit leaves the
// QProcess free to be started again, which startPlayback() relies on. A process that was never
// started returns at once.
void PulseSink::stopProcess(QProcess& p) {
    if (p.state() == QProcess::NotRunning) return;
    p.terminate();
    if (!p.waitForFinished(2000)) {
        p.kill();
        p.waitForFinished(2000);
    }
}

bool PulseSink::addMicrophone(const QString& name) {
    if (m_server.state() == QProcess::NotRunning) {
        m_error = QStringLiteral("no server");
        return false;
    }
    // The || runs the second command only after the module has loaded, since the new source must
    // exist before it can become the default. nullsink.monitor is the monitor PulseAudio makes for
    // the sink that start() names nullsink.
    if (!ask({QStringLiteral("load-module"), QStringLiteral("module-remap-source"),
              QStringLiteral("source_name=") + name, QStringLiteral("master=nullsink.monitor"),
              QStringLiteral("channels=1"), QStringLiteral("channel_map=mono")}) ||
        !ask({QStringLiteral("set-default-source"), name})) {
        m_error = QStringLiteral("the remap source could not be loaded");
        return false;
    }
    return true;
}

bool PulseSink::startPlayback(const QString& rawFile) {
    const QString pacat = QStandardPaths::findExecutable(QStringLiteral("pacat"));
    if (pacat.isEmpty() || m_server.state() == QProcess::NotRunning) {
        m_error = QStringLiteral("pacat is not installed, or no server");
        return false;
    }
    // A QProcess runs one program at a time, so a new call replaces the sound still playing.
    stopProcess(m_playback);
    m_playback.setProcessEnvironment(m_server.processEnvironment());
    m_playback.setChildProcessModifier(endWithParent);
    m_playback.start(pacat, {QStringLiteral("--server=") + m_address, QStringLiteral("--playback"),
                             QStringLiteral("--raw"), QStringLiteral("--format=s16le"),
                             QStringLiteral("--rate=44100"), QStringLiteral("--channels=2"),
                             QStringLiteral("--latency-msec=20"), rawFile});
    if (!m_playback.waitForStarted(3000)) {
        m_error = QStringLiteral("pacat did not start: ") + m_playback.errorString();
        return false;
    }
    return true;
}

void PulseSink::stopPlayback() {
    stopProcess(m_playback);
}

bool PulseSink::kill() {
    if (m_server.state() == QProcess::NotRunning) return false;
    stopProcess(m_playback);
    stopProcess(m_keepBusy);
    // No SIGTERM here, so the daemon cannot close down in order. PULSE_SERVER goes on naming its
    // socket until the destructor runs.
    m_server.kill();
    m_server.waitForFinished(2000);
    return true;
}

// Runs one pactl command, blocking for up to three seconds. Success needs both a normal exit and
// code 0; out is filled before that check, so it may hold the output of a failed command.
bool PulseSink::ask(const QStringList& args, QByteArray* out) {
    QProcess p;
    p.setProcessEnvironment(m_server.processEnvironment());
    p.start(m_pactl, QStringList{QStringLiteral("--server=") + m_address} + args);
    if (!p.waitForFinished(3000)) {
        p.kill();
        p.waitForFinished(1000);
        return false;
    }
    if (out) *out = p.readAllStandardOutput();
    return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

bool PulseSink::start(int timeoutMs, bool keepBusy) {
    const QString server = QStandardPaths::findExecutable(QStringLiteral("pulseaudio"));
    m_pactl = QStandardPaths::findExecutable(QStringLiteral("pactl"));
    const QString pacat = QStandardPaths::findExecutable(QStringLiteral("pacat"));
    if (server.isEmpty() || m_pactl.isEmpty()) {
        m_error = QStringLiteral("pulseaudio or pactl is not installed");
        return false;
    }
    if (!m_dir.isValid()) {
        m_error = QStringLiteral("no temporary folder");
        return false;
    }
    QFile::setPermissions(m_dir.path(),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    const QString socket = m_dir.path() + QStringLiteral("/native");
    m_address = QStringLiteral("unix:") + socket;

    // HOME and the XDG folders lead into the temporary folder, which keeps the user's own
    // PulseAudio settings out of the daemon.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), m_dir.path());
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_dir.path());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_dir.path());
    env.remove(QStringLiteral("PULSE_SERVER"));
    env.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
    m_server.setProcessEnvironment(env);
    m_server.setProgram(server);
    m_server.setChildProcessModifier(endWithParent);
    // -n skips the default start-up script, so the modules loaded are the two given with -L.
    // Staying in the foreground keeps the daemon the very child that m_server watches and stops.
    m_server.setArguments(
        {QStringLiteral("-n"), QStringLiteral("--daemonize=no"), QStringLiteral("--exit-idle-time=-1"),
         QStringLiteral("--use-pid-file=no"), QStringLiteral("--log-target=stderr"),
         QStringLiteral("--log-level=error"), QStringLiteral("-L"),
         QStringLiteral("module-native-protocol-unix auth-anonymous=1 socket=") + socket,
         QStringLiteral("-L"), QStringLiteral("module-null-sink sink_name=nullsink rate=44100 channels=2")});
    m_server.start();
    if (!m_server.waitForStarted(3000)) {
        m_error = QStringLiteral("pulseaudio did not start: ") + m_server.errorString();
        return false;
    }

    // An external daemon comes up in its own time: poll it, within the deadline.
    QDeadlineTimer deadline(timeoutMs);
    // Both waits below share one deadline: if the daemon takes 6 of 8 seconds to answer, the busy
    // stream has 2 left. ready() is tried before the clock is checked, so it runs at least once.
    auto waitFor = [&](auto ready) {
        while (!ready()) {
            if (deadline.hasExpired() || m_server.state() == QProcess::NotRunning) return false;
            QThread::msleep(25);
        }
        return true;
    };
    if (!waitFor([&] { return QFileInfo::exists(socket) && ask({QStringLiteral("info")}); })) {
        m_error = QStringLiteral("pulseaudio did not answer: ") +
                  QString::fromLocal8Bit(m_server.readAllStandardError());
        stopProcess(m_server);
        return false;
    }

    if (keepBusy && !pacat.isEmpty()) {
        m_keepBusy.setProcessEnvironment(env);
        m_keepBusy.setChildProcessModifier(endWithParent);
        m_keepBusy.start(pacat, {QStringLiteral("--server=") + m_address, QStringLiteral("--playback"),
                                 QStringLiteral("--raw"), QStringLiteral("--format=s16le"),
                                 QStringLiteral("--rate=44100"), QStringLiteral("--channels=2"),
                                 QStringLiteral("--latency-msec=20"), QStringLiteral("/dev/zero")});
        QByteArray streams;
        // A started pacat may not be connected yet; a non-empty list of sink inputs shows that its
        // stream has reached the sink.
        const bool busy =
            m_keepBusy.waitForStarted(3000) && waitFor([&] {
                return ask({QStringLiteral("list"), QStringLiteral("short"), QStringLiteral("sink-inputs")},
                           &streams) &&
                       !streams.trimmed().isEmpty();
            });
        if (!busy) stopProcess(m_keepBusy); // new streams may stall at first, but play
    }

    m_hadPreviousServer = qEnvironmentVariableIsSet("PULSE_SERVER");
    m_previousServer = qgetenv("PULSE_SERVER");
    qputenv("PULSE_SERVER", m_address.toLocal8Bit());
    m_pointed = true;
    return true;
}
