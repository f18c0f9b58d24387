// The home list file ("XML/navigator.xml"): sections, lesson entries, videos and card rows.
// fuzz-seeds: assets/XML/navigator.xml tests/textbook/data/home/pkg/XML/navigator.xml
// fuzz-seeds: tests/textbook/data/home/walk.xml
// fuzz-dict: xml.dict
#include "FuzzSupport.h"
#include "core/records/CardAlphaRef.h"
#include "core/records/HomeSection.h"
#include "core/records/LessonEntry.h"
#include "textbook/HomeList.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Fuzz::installPlatform();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto built = HomeList::parse(Fuzz::bytes(data, size));
    if (!built) return 0;
    if (!built->sections || !built->alphaArray) Fuzz::fail("a parsed home list without its lists");
    // The home view and the lesson list read these records; the store keeps a copy of both
    // lists, which share the card rows.
    for (const HomeSection& section : recordsOf<HomeSection>(built->sections)) {
        section.title();
        section.subtitle();
        for (const LessonEntry& entry : recordsOf<LessonEntry>(section.ac()))
            entry.classTitleNum();
    }
    for (const CardAlphaRef& ref : recordsOf<CardAlphaRef>(built->alphaArray))
        ref.alpha();
    const Value both(Array::of({Value(built->sections), Value(built->alphaArray)}));
    if (Fuzz::walk(copyData(both)) != Fuzz::walk(both)) Fuzz::fail("a copy of the home list differs");
    return 0;
}
