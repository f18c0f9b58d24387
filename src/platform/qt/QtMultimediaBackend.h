#pragma once
// The media back end on Qt Multimedia: QtSoundOutput, QtSampleOutput, QtVideoStream,
// QtMicrophone and QtCamera, each made only after the sound device has been looked for.
#include "platform/qt/QtMediaBackend.h"

namespace QtMedia {
std::unique_ptr<QtMediaBackend> makeBackend(const QtMediaHost& host);
} // namespace QtMedia
