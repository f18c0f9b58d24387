/*
 * Holds the single textbook factory, created on its first use.
 */
#include "exam/PageFactory.h"

namespace Exam {

PageFactory& PageFactory::textbook() {
    static PageFactory factory;
    return factory;
}

} // namespace Exam
