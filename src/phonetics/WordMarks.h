#pragma once
// The example words of a sound lesson mark the letters that make the sound: "#" opens a run,
// "&" closes it ("b#eau&coup", "#ai&-#è&"). A word row shows each run red and bold.
#include <QString>

namespace WordMarks {

/// The word as simple HTML: every piece of text escaped, then each run in
/// <font color='#ff0000'><b>...</b></font>. Doubled marks nest; a "&" that closes nothing is
/// dropped and runs still open at the end are closed.
QString toHtml(const QString& eSub);

/// The word without its marks.
QString toPlain(const QString& eSub);

} // namespace WordMarks
