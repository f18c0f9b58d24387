#pragma once
// The phonetics exam engine's own sound player, the one player of its runner, pages and
// widgets: the rules of the textbook engine's player, but a player of its own, which does not
// stop that one or the app's shared player, nor they it.
#include "exam/CustomPlayMp3.h"

namespace PhoneticExam {

using CustomPlayMp3 = Exam::EnginePlayer<struct PhoneticCourse>;

} // namespace PhoneticExam
