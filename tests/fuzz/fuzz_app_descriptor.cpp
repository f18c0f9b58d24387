// The application descriptor (its version number and id).
// fuzz-seeds: assets/Parlino-app.xml
// fuzz-dict: xml.dict
#include "FuzzSupport.h"
#include "shell/APPData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto d = APPData::readDescriptor(Fuzz::bytes(data, size));
    if (d && (d->versionNum != d->versionNum.trimmed() || d->packgeId != d->packgeId.trimmed()))
        Fuzz::fail("descriptor texts not trimmed");
    return 0;
}
