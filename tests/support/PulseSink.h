#pragma once
// A private PulseAudio server with one null sink ("nullsink", stereo, 44,100 Hz) for tests that
// need a real sound sink. It runs from its own runtime folder and only this process is pointed
// at it (PULSE_SERVER), so tests running beside it never see it. Start it before anything
// asks QMediaDevices: Qt connects to the sound server once per process and never again.
#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

class PulseSink {
public:
    PulseSink() = default;
    /// Stops the processes it started, by their ids.
    ~PulseSink();
    PulseSink(const PulseSink&) = delete;
    PulseSink& operator=(const PulseSink&) = delete;

    /// Starts the server, waits (at most timeoutMs) until it answers and, with keepBusy, a
    /// silent stream keeps its sink busy (new streams would otherwise stall for a second or
    /// two), then points this process at it. False, with error() saying why, when that cannot
    /// be done.
    bool start(int timeoutMs = 8000, bool keepBusy = true);
    /// Loads a mono remap source of the null sink's monitor (Qt lists no monitor as a
    /// microphone) and makes it the default source: what plays on the sink is heard on it.
    /// Call it before anything asks Qt about sound devices.
    bool addMicrophone(const QString& name = QStringLiteral("testmic"));
    /// Plays a raw file (16-bit little-endian stereo at 44,100 Hz) on the null sink (pacat),
    /// until stopPlayback() or its end.
    bool startPlayback(const QString& rawFile);
    void stopPlayback();
    /// Ends the server at once (its clients see it go away); true when it was running.
    bool kill();
    QString error() const { return m_error; }
    /// "unix:<socket>", the value given to PULSE_SERVER.
    QString address() const { return m_address; }

private:
    bool ask(const QStringList& args, QByteArray* out = nullptr);
    void stopProcess(QProcess& p);

    QTemporaryDir m_dir;
    QProcess m_server;
    QProcess m_keepBusy;
    QProcess m_playback;
    QString m_pactl;
    QString m_address;
    QString m_error;
    QByteArray m_previousServer;
    bool m_hadPreviousServer = false;
    bool m_pointed = false;
};
