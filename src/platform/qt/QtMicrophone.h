#pragma once
// The default microphone through a QAudioSource in push mode: mono at 44,100 Hz, taken as
// 32-bit float when the device offers it and converted from its own sample format otherwise
// (the first channel of a device that gives more than one). Blocks reach the listeners as
// they arrive, on the thread of the object.
//
// A desktop asks no permission for the microphone: the permission reads granted while an
// input device exists and refused without one, and a request is answered with it from the
// event loop. Without a sound server, or when the device fails, start() returns false, or the
// capture ends quietly; no block arrives then.
#include "platform/Microphone.h"

#include <QAudioFormat>
#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <vector>

class QAudioSource;
class QIODevice;

class QtMicrophone : public Microphone {
public:
    QtMicrophone();
    ~QtMicrophone() override;
    QtMicrophone(const QtMicrophone&) = delete;
    QtMicrophone& operator=(const QtMicrophone&) = delete;

    bool isSupported() const override;
    Permission permission() const override;
    void requestPermission() override;
    /// 0 to 100; the source's volume is gain / 100.
    void setGain(double gain) override;
    /// Kept for the callers' sake: the source delivers every block whatever its level.
    void setSilenceLevel(double level) override;

    bool isRunning() const { return m_source != nullptr; }
    double gain() const { return m_gain; }
    double silenceLevel() const { return m_silenceLevel; }
    QAudioFormat format() const { return m_format; }

    /// Appends the first channel of every whole frame in data (of the given format) to out as
    /// float in [-1, 1]; returns the bytes used (a partial frame at the end is left over).
    static qsizetype toMono(const char* data, qsizetype bytes, const QAudioFormat& format,
                            std::vector<float>& out);

protected:
    bool start() override;
    void stop() override;

private:
    void readBlock();

    QObject m_context; // receiver of the source's signals and of the permission answer
    QAudioSource* m_source = nullptr;
    QPointer<QIODevice> m_io;
    QAudioFormat m_format;
    QByteArray m_pending; // a partial frame left from the last read
    std::vector<float> m_block;
    double m_gain = 50;
    double m_silenceLevel = 0;
};
