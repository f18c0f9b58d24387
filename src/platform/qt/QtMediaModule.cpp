// The media module's entry point: the app loads libparlino_media at the first use of sound,
// video, the microphone or the camera, and asks it for the back end here.
#include "platform/qt/QtMultimediaBackend.h"

#include <QtGlobal>

extern "C" Q_DECL_EXPORT QtMediaBackend* parlinoMediaBackend(const QtMediaHost* host) {
    return host ? QtMedia::makeBackend(*host).release() : nullptr;
}
