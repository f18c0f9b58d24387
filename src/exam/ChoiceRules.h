#pragma once
// The decisions of the choice pages: the text an option row shows (and writes into its record),
// the gap between option rows, and the press-and-select states of the option button with the
// colours of each state.
#include "core/Value.h"
#include "exam/EngineSettings.h"

#include <QString>

namespace Exam {

namespace ChoiceRules {
/// Writes the option text of a row into its record by the display direction: the French text
/// ("cnToWord", "soundToWord"), the Chinese text ("wordToCn", "soundToCn"), or the row's
/// letter "A." to "D." ("cnToSound", "wordToSound"); any other direction, and an empty record,
/// leave the record as it is. Returns the record's `option` afterwards.
QString writeOption(const ObjectPtr& record, const QString& direction, int row);
/// The gap between option rows: 0.04 of the screen height on a "phoneX" screen, else 0.06 of
/// the screen width.
double listGap(const SettingValues& s);
/// The default width of an option button: 0.8 of the screen width.
double buttonWidth(const SettingValues& s);
} // namespace ChoiceRules

/// The colours of a pressable button in one state; 0 is "the base look" (the state sets none).
struct ButtonColours {
    quint32 back = 0;
    quint32 face = 0;
    quint32 border = 0;
    quint32 label = 0;
};

/// The option button's states: "noSelect", "selectUp", "selectDown", "noSelectUp" and
/// "noSelectDown", entered by press, release, roll-out and the selection flag.
class SelectButtonState {
public:
    QString state() const { return m_state; }
    bool hasSelect() const { return m_hasSelect; }
    /// "down" from press to release, else "normal".
    QString currentControl() const { return m_down ? QStringLiteral("down") : QStringLiteral("normal"); }
    /// The face sinks while a press is shown.
    bool faceDown() const { return m_faceDown; }

    /// false returns the button to "noSelect"; true changes no state by itself.
    void setHasSelect(bool on);
    void press();
    /// Release over the button: a press under way selects it.
    void release();
    /// The pointer left the button during a press: the look of before the press comes back;
    /// the press stays under way.
    void rollOut();
    void focusOut() { m_faceDown = false; }
    /// The press ended elsewhere: nothing is selected.
    void cancel();
    /// A tap (a press and its release over the button) selects it.
    void tapped() {
        m_down = true;
        release();
    }

    static ButtonColours colours(const QString& state);

private:
    QString m_state = QStringLiteral("noSelect");
    QString m_remembered = m_state;
    bool m_hasSelect = false;
    bool m_down = false;
    bool m_faceDown = false;
};

} // namespace Exam
