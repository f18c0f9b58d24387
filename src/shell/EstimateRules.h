#pragma once
// When the rate-the-app prompts show and what their answers store. The lesson list's prompt
// guards the listen-and-record run and the sound lesson's prompt guards the sound's test;
// the three-step screens have a prompt of their own that guards their record step and shares
// the store key "hasEstimate" with the others.
//
// A host guards its feature like this: on the guarded tap it asks its prompt (isCanOpen());
// a prompt that shows itself answers true, and the host then opens nothing; false opens the
// feature at once.
#include <QString>

class EstimateRules {
public:
    EstimateRules() = delete;

    /// True once the learner answered a prompt by the store page.
    static inline const QString APP_ESTIMATE = QStringLiteral("appEstimate");
    /// False once a prompt was dismissed; true once the three-step prompt was confirmed.
    static inline const QString HAS_ESTIMATE = QStringLiteral("hasEstimate");

    /// The two prompts that the chrome builds.
    enum class Kind {
        Textbook,  ///< the lesson list's: shows until a store-page answer
        Phonetics, ///< the sound lesson's: also stays away once "hasEstimate" or
                   ///< Config::isAppEstimate is set
    };

    /// Whether a prompt of this kind shows on its guarded tap. Never while the remote switch
    /// turned the prompts off (`isOpenEstimate` false).
    static bool shouldShow(Kind kind);
    /// The store page that the prompt's answer opens: the build's market id for the textbook
    /// prompt, the application id for the phonetics one.
    static QString storePage(Kind kind);
    /// An answer by the store page: stores "appEstimate" = true; the textbook prompt saves at
    /// once, the phonetics one sets Config::isAppEstimate and leaves the write to the next save.
    static void answeredByStorePage(Kind kind);
    /// A dismissal: stores "hasEstimate" = false and saves. The prompt comes again at the next
    /// guarded tap.
    static void dismissed();

    /// The three-step record step opens at once while the prompts are off or "hasEstimate" is
    /// stored true.
    static bool threeStepOpensAtOnce();
    /// The three-step prompt's unlock: stores "hasEstimate" = true and saves.
    static void threeStepConfirmed();

private:
    static bool storedTrue(const QString& key);
};
