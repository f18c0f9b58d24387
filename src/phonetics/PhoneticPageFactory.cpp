/*
 * Builds the phonetics page factory on the first call and returns that same instance by reference
 * afterwards.
 */
#include "phonetics/PhoneticPageFactory.h"

#include "phonetics/PhoneticPages.h"

namespace PhoneticExam {

Exam::PageFactory& pageFactory() {
    static Exam::PageFactory factory = [] {
        Exam::PageFactory f;
        PhoneticPages::installInto(f);
        return f;
    }();
    return factory;
}

} // namespace PhoneticExam
