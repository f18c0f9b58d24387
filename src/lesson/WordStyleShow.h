#pragma once
// The styled word card: like the plain card, but the French text is simple rich text from the
// lesson file (font colour and size, bold, italic, underline), shown through SafeRichText so
// nothing else of the markup takes effect. A tap does nothing.
#include "lesson/WordCard.h"

class WordStyleShow : public WordCard {
public:
    explicit WordStyleShow(QWidget* parent = nullptr);
    /// The rich-text area holding the French text.
    QLabel* txt() const { return m_txt; }

protected:
    void showFrench(const LessonLine& line) override;
    void sizeFrench(double H) override;

private:
    QLabel* m_txt;
};
